/*
 * Stores doubles as configuration text that parses back to the same value; reading falls back to
 * the caller's default when the key is absent or its text is no number.
 */
#include "realtime/startup/config_number.h"

#include "realtime/files/checked_file.h"

#include <wx/config.h>

double ReadConfigNumber(wxConfigBase* config, const wxString& key, double defaultValue)
{
    wxString text;
    if (!config->Read(key, &text))
        return defaultValue;
    text.Trim(true).Trim(false);
    double number = defaultValue;
    return text.ToCDouble(&number) || text.ToDouble(&number) ? number : defaultValue;
}

void WriteConfigNumber(wxConfigBase* config, const wxString& key, double value)
{
    // The shortest of the two forms that reads back as the same number.
    wxString text = wxString::FromAscii(CFormat("%.15g", value).c_str());
    double back = 0.0;
    // 15 digits keep 0.1 as "0.1", but 0.1 + 0.2 would come back as 0.3 and so needs the 17
    // digits.
    if (!text.ToCDouble(&back) || back != value)
        text = wxString::FromAscii(CFormat("%.17g", value).c_str());
    config->Write(key, text);
}
