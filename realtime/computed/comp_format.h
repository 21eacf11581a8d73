// The number format of a computed value: a printf format of one double, applied only when it holds one
// floating-point conversion at most; any other format is replaced by "%.3g".
#pragma once

#include <wx/string.h>

// Whether format may be given one double: plain text ("%%" counts as text), or text with one conversion
// e, E, f, F, g or G with flags (each once), a width and a precision of two digits at most (no "*") and at
// most the length letter "l".
bool IsValueFormat(const wxString& format);
// value in format when IsValueFormat, else in "%.3g"; in the notation of the user's locale.
wxString FormatValue(const wxString& format, double value);
