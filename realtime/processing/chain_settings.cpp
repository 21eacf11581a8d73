/*
 * Reads the processing options from the stored settings and replaces unusable ones by fixed
 * fallbacks. Nothing is kept here between calls, so each call asks wxSettingsUI again.
 */
#include "realtime/processing/chain_settings.h"

#include "signal/windows.h"
#include "wxUtils/settingsui.h"

#include <cmath>

namespace
{
bool IsOctaveType(long n)
{
    return n == 1 || n == 2 || n == 3 || n == 6 || n == 12;
}
} // namespace

int ReadWindowType()
{
    const long window = wxSettingsUI::GetLong("WindowType", 3);
    // The range is tested on the long, before the cast could change the value.
    return window >= 0 && window < static_cast<long>(kWindowCount) ? static_cast<int>(window) : 3;
}

ChainSettings ReadChainSettings()
{
    ChainSettings settings;
    settings.windowType = ReadWindowType();
    // Passed on without a range check: AverageBuffers::Apply does nothing for a mode other than 1
    // and 2.
    settings.meanMode = static_cast<int>(wxSettingsUI::GetLong("MeanMode", 0));
    const long octave = wxSettingsUI::GetLong("OctaveType", 3);
    settings.octaveType = IsOctaveType(octave) ? static_cast<int>(octave) : 3;
    settings.centre = wxSettingsUI::GetBool("Centre", false);
    const long nums = wxSettingsUI::GetLong("MeanNums", 1);
    settings.meanNums = nums >= 1 && nums <= 1000000 ? static_cast<int>(nums) : 1;
    return settings;
}

double ReadDecibelBase(char unit)
{
    const char* key = unit == 'V' ? "dBV_base" : unit == 'S' ? "dBS_base" : "dBA_base";
    const double fallback = unit == 'V' ? 5e-5 : unit == 'S' ? 1e-6 : 3e-4;
    const wxVariant value = wxSettingsUI::GetValue(key);
    if (value.IsNull())
        return fallback;
    const wxString text = value.GetString();
    double base = 0.0;
    // The C notation comes first, so "0.0003" does not depend on the locale; "0,0003" is left to
    // the second attempt, for a locale with a decimal comma.
    if (!text.ToCDouble(&base) && !text.ToDouble(&base))
        return fallback;
    // Text such as "inf" can parse as a number, hence the test for a finite value.
    return std::isfinite(base) && base > 0.0 ? base : fallback;
}
