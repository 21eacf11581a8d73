// The number that a field or a list label begins with, as the instrument dialogs read their texts.
#pragma once

#include <wx/string.h>

// The value of the leading decimal digits of text ("12ms" 12, "5000 Hz" 5000); 0 without digits. Digits
// beyond nine are not read.
int LeadingNumber(const wxString& text);
