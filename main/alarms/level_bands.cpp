/*
 * Turns a frequency range into band edges, works back from stored edges to the division that fits
 * them, and converts between level factors, their texts and the levels of the bands. The functions
 * share no state: a result leaves by return value or reference argument, and refused input leaves
 * those arguments as they were.
 */
#include "main/alarms/level_bands.h"

#include "wxUtils/number_text.h"

#include <cmath>

bool DivideBands(double fMin, double fMax, bool logarithmic, int bands, int octave,
                 std::vector<double>& edges)
{
    if (!std::isfinite(fMin) || !std::isfinite(fMax) || fMin >= fMax)
        return false;
    double step = 0;
    double ratio = 1;
    if (logarithmic)
    {
        // From 0 or below no power of the ratio ever reaches fMax.
        if (fMin <= 0 || octave < 0 || octave >= octaveChoices)
            return false;
        ratio = std::pow(2.0, 1.0 / (octave + 1));
        bands = 0;
        // The count runs at most one past the limit, so the check below refuses an overlong
        // division. From 10 to 100 in whole octaves x takes 10, 20, 40 and 80: 4 bands.
        for (double x = fMin; x < fMax && bands <= maxLevelBands; x *= ratio)
            ++bands;
    }
    else if (bands >= 1)
        step = (fMax - fMin) / bands;
    if (bands < 1 || bands > maxLevelBands)
        return false;
    std::vector<double> made{fMin};
    for (int i = 1; i < bands; ++i)
        made.push_back(logarithmic ? made.back() * ratio : made.back() + step);
    made.push_back(fMax);
    edges = std::move(made);
    return true;
}

void GuessQuantizing(const std::vector<double>& edges, bool& logarithmic, int& octave)
{
    const size_t n = edges.size();
    const double first = n >= 2 ? edges[1] - edges[0] : 0;
    logarithmic = n >= 2 && (edges[n - 1] - edges[n - 2]) - first > first;
    octave = 0;
    if (!logarithmic || edges[0] <= 0)
        return;
    // From 10 to 160, 4 bands answer 0 and 8 bands answer 1.
    const double range = std::log10(edges[n - 1]) - std::log10(edges[0]);
    const double bands = static_cast<double>(n - 1);
    if (bands <= std::trunc(range / std::log10(2.0)) + 1)
        octave = 0;
    else if (bands <= std::trunc(range / std::log10(std::sqrt(2.0))) + 1)
        octave = 1;
    else
        octave = 2;
}

bool FactorFromDecibelText(const wxString& text, double& factor)
{
    double value = 0;
    if (!TextToNumber(text, value))
        return false;
    factor = std::pow(10.0, value / 20);
    return true;
}

bool FactorFromPercentText(const wxString& text, double& factor)
{
    double value = 0;
    if (!TextToNumber(text, value))
        return false;
    factor = (value + 100) / 100;
    return true;
}

wxString DecibelText(double factor)
{
    // Whole dB lose precision: factor 3 is 9.54 dB, shown as "10", which reads back as 3.16.
    return wxString::Format("%.0f", 20 * std::log10(factor));
}

wxString PercentText(double factor)
{
    return wxString::Format("%.0f", 100 * factor - 100);
}

void LevelsFromSums(const std::vector<double>& sums, int count, double warningFactor, double alarmFactor,
                    std::vector<double>& warning, std::vector<double>& alarm)
{
    warning.clear();
    alarm.clear();
    for (const double sum : sums)
    {
        const double base = count > 0 ? sum / count : 1.0;
        warning.push_back(base * warningFactor);
        alarm.push_back(base * alarmFactor);
    }
}

bool EdgesAboveFirst(const std::vector<double>& edges)
{
    // The negated comparison also refuses an edge that is not a number.
    for (size_t i = 1; i < edges.size(); ++i)
        if (!(edges[i] > edges[0]))
            return false;
    return true;
}
