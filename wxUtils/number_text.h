// Numbers in the texts of controls: shown in the notation of the user's locale and read back in it, a
// number typed with the C notation's point taken too. Numbers stored, sent or written to files never pass
// through here: they are in the C notation.
#pragma once

#include <wx/string.h>

// value with decimals digits after the locale's decimal separator ("2,500" under de_DE for 2.5 and 3).
wxString NumberToText(double value, int decimals);

// The number a control shows, blanks around it allowed: in the locale's notation, else in the C
// notation ("2,5" and "2.5" under de_DE). False, value untouched, when text is neither a whole number
// of the one nor of the other.
bool TextToNumber(const wxString& text, double& value);
