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
