// Numbers of descriptors and text data, read with "." as the decimal point whatever the process locale is.
#pragma once

#include <cstddef>

// strtod in the C locale: the number at the start of text (after white space), end set past it (to text when
// there is none).
double CStrToDouble(const char* text, char** end);

// The number at the very start of [begin, end) by the same rules (no white space skipped), into value;
// false, with value unchanged, when the text does not start with a number. Exactly rounded without a
// locale; the forms std::from_chars leaves to strtod (a leading "+", hexadecimal numbers, values beyond a
// double's range) give what strtod gives them.
bool CCharsToDouble(const char* begin, const char* end, double& value);
