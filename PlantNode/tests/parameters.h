// A node's parameter list as the tests compare it: pairs of name and value, printed as text on failure.
#pragma once

#include <wx/string.h>

#include <ostream>
#include <utility>
#include <vector>

using Parameters = std::vector<std::pair<wxString, wxString>>;

// Found by GoogleTest for every wxString it prints, inside pairs and lists too.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
