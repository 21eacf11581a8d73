/*
 * Keeps doubles in a wxFileConfig as text that does not depend on the locale, by overriding the
 * hooks through which it reads and writes them. The conversions are from_chars and to_chars, which
 * ignore the locale.
 */
#include "DataFileMSPlugins/metaconfig.h"

#include <charconv>
#include <string>
#include <system_error>

namespace
{
bool WholeNumber(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    // Leftover text, as in "1.5x", makes it no number; value is set only on success.
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    value = parsed;
    return true;
}
} // namespace

wxMetaConfig::wxMetaConfig(wxInputStream& text, const wxMBConv& conv) : wxFileConfig(text, conv)
{
}

bool wxMetaConfig::DoReadDouble(const wxString& key, double* value) const
{
    wxString stored;
    if (!Read(key, &stored))
        return false;
    std::string text = stored.Strip(wxString::both).utf8_string();
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    if (WholeNumber(text, *value))
        return true;
    // Only a single comma without a point is taken as decimal: "0,001" becomes "0.001", while
    // "1,234.5" and "1,2,3" are refused.
    const size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
        text.find('.') != std::string::npos)
        return false;
    text[comma] = '.';
    return WholeNumber(text, *value);
}

bool wxMetaConfig::DoWriteDouble(const wxString& key, double value)
{
    char text[64];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return result.ec == std::errc() && Write(key, wxString(text, result.ptr - text));
}
