#include "wxUtils/language.h"

#include <wx/intl.h>

int FindLanguageByName(const wxString& name)
{
    const wxLanguageInfo* info = name.empty() ? nullptr : wxLocale::FindLanguageInfo(name);
    return info ? info->Language : wxLANGUAGE_DEFAULT;
}
