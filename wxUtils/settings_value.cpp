// The reader of stored settings needs no display, so every module that reads settings can carry it.
#include "wxUtils/settingsui.h"

#include <wx/config.h>

wxVariant wxSettingsUI::GetValue(const wxString& name, wxConfigBase* config)
{
    wxConfigBase* source = config ? config : wxConfigBase::Get();
    if (!source)
        return wxVariant();
    const wxConfigPathChanger inGroup(source, "SettingsUI/");
    const wxString text = source->Read(name, wxString());
    return text.empty() ? wxVariant() : wxVariant(text);
}

long wxSettingsUI::GetLong(const wxString& name, long defaultValue, wxConfigBase* config)
{
    // A variant's own conversion reads any text as a number, "x" as 0: the text must be one.
    const wxVariant value = GetValue(name, config);
    long number = defaultValue;
    return !value.IsNull() && value.GetString().ToLong(&number) ? number : defaultValue;
}

bool wxSettingsUI::GetBool(const wxString& name, bool defaultValue, wxConfigBase* config)
{
    const wxVariant value = GetValue(name, config);
    bool on = defaultValue;
    return value.IsNull() || !value.Convert(&on) ? defaultValue : on;
}

double wxSettingsUI::GetDouble(const wxString& name, double defaultValue, wxConfigBase* config)
{
    const wxVariant value = GetValue(name, config);
    if (value.IsNull())
        return defaultValue;
    const wxString text = value.GetString().Strip(wxString::both);
    double number = defaultValue;
    return text.ToCDouble(&number) || text.ToDouble(&number) ? number : defaultValue;
}
