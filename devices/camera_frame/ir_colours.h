// The arithmetic of a thermogram's colours: the dew point of the air and the column of a palette strip
// that a temperature falls on.
#pragma once

#include <optional>

// The dew point in degrees Celsius of air at ambient degrees with relative humidity (a fraction), by the
// Magnus formula (17.27, 237.7 degrees); none where the formula has no answer: a humidity not above 0 or
// 17.27 ln-term at or beyond its pole.
std::optional<double> DewPointOf(double ambient, double humidity);

// The column of a strip width columns wide that temperature falls on when low maps to column 0 and high
// to the last, the nearest column with halves going up, held within the strip. Without a span (low not
// below high) temperatures at or below low take the first column, the others the last.
int PaletteColumn(double temperature, double low, double high, int width);
