// Numbers of the ini file: written in the C notation whatever the user's locale, and read in it (or, for a
// file edited by hand, in the locale's).
#pragma once

#include <wx/string.h>

class wxConfigBase;

double ReadConfigNumber(wxConfigBase* config, const wxString& key, double defaultValue);
void WriteConfigNumber(wxConfigBase* config, const wxString& key, double value);
