// The temperatures of a thermogram written as a text matrix (a header line of columns, one line per row),
// for spreadsheets: C-notation numbers and "\n" line ends in any locale.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class wxDeviceIRBase;

// Writes the pixels from first up to, not including, end of device's open thermogram to path, replacing
// it; an end column of 0 or less or not below the width means the width, the row likewise. Every cell,
// the last of a line too, is followed by separator: the corner of cellWidth blanks, "Col" and "Row"
// headers with the 1-based number left-aligned in cellWidth - 3, and each temperature (the thermogram's
// own emissivity) as "%#<cellWidth>.<precision>g". False, with the error logged, when the file cannot be
// written.
bool WriteTermoText(wxDeviceIRBase* device, const wxString& path, const wxString& separator,
                    std::int32_t cellWidth, std::int32_t precision, const wxPoint& first, const wxPoint& end);
