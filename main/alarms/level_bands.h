// The arithmetic of the alarm set editor: band edges from a frequency range and a quantizing rule, the
// quantizing that stored edges were made with, the level factors as dB and percent texts, and the levels
// from summed band values.
#pragma once

#include <wx/string.h>

#include <vector>

// The most bands a stored set holds (51 edges).
constexpr int maxLevelBands = 50;

// Octave fractions of the logarithmic division: index 0 "1/1 Octave", 1 "1/2", 2 "1/3".
constexpr int octaveChoices = 3;

// Edges E_0 = fMin ... E_N = fMax: N equal bands (linear), or steps of the ratio 2^(1/(octave + 1)) from
// fMin until fMax is reached, the top band ending at fMax (logarithmic). False, edges untouched, for a
// range that is not finite or not ascending, a logarithmic fMin at or below 0, a band count below 1 or
// more than maxLevelBands bands.
bool DivideBands(double fMin, double fMax, bool logarithmic, int bands, int octave,
                 std::vector<double>& edges);

// How stored edges were divided: logarithmic when the last band is more than twice as wide as the first,
// with the finest octave fraction whose band count over the range is not below the edges' one; a linear
// division answers octave 0.
void GuessQuantizing(const std::vector<double>& edges, bool& logarithmic, int& octave);

// A level factor (level = base level x factor) from its dB or percent text; false for text that is not
// a number.
bool FactorFromDecibelText(const wxString& text, double& factor);
bool FactorFromPercentText(const wxString& text, double& factor);
// The factor as whole dB (20 log10) and whole percent above the base level.
wxString DecibelText(double factor);
wxString PercentText(double factor);

// The mean of count summed band values (count 0: every base level 1, so the levels are the bare factors)
// scaled by the two factors.
void LevelsFromSums(const std::vector<double>& sums, int count, double warningFactor, double alarmFactor,
                    std::vector<double>& warning, std::vector<double>& alarm);

// Every edge after the first above the first one (each compared with the first only).
bool EdgesAboveFirst(const std::vector<double>& edges);
