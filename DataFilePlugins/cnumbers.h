// Numbers of descriptors and text data, read with "." as the decimal point whatever the process locale is.
#pragma once

// strtod in the C locale: the number at the start of text (after white space), end set past it (to text when
// there is none).
double CStrToDouble(const char* text, char** end);
