// The checks that stand between a tick-label format text (from settings, the axis dialog or the database)
// and the C formatting routines: a text reaches printf only with exactly one conversion of the expected
// kind, and strftime only with the directives the C run time of the original platform accepts.
#pragma once

#include <wx/string.h>

#include <ctime>

// Whether the text contains a directive of the number pattern "%[-+0 #]?[0-9]*(.[0-9]+)?[Ll]?[EefgG]"
// (integer false) or "%[-+0 #]?[0-9]*[Ll]?[iuoxX]" (integer true) anywhere.
bool HasNumberDirective(const wxString& text, bool integer);

// When text is literal text, "%%" and exactly one conversion for a double (e, E, f, g, G) or an int
// (i, u, o, x, X) with flags (each at most once), a width and a precision of at most two digits each and an
// optional length modifier l or L, gives in plain the same text without the modifier (so the one argument
// passed is always the double or the int) and returns true; any other text, and any with a NUL character, is
// refused.
bool CheckNumberFormat(const wxString& text, bool integer, wxString& plain);

// Whether every directive of text is one that the wide strftime of the original C run time knows (with its
// '#' flag and the E and O modifiers where it allows them) and the text yields between 1 and 255 characters
// for the current time in UTC; a text with a NUL character is refused.
bool CheckTimeFormat(const wxString& text);

// strftime of a checked text for a broken-down time; empty when it yields nothing.
wxString FormatTime(const wxString& format, const std::tm& time);
