// The settings of the block processing as it reads them for each block (group "SettingsUI" of the process
// configuration): a missing value, or one the settings page cannot offer, gives the reader's fallback, so
// that no stored value makes the processing divide by zero or take the logarithm of nothing.
#pragma once

struct ChainSettings
{
    int windowType = 3;  // "WindowType": window code 0 to 8
    int meanMode = 0;    // "MeanMode": 0 none, 1 spectra, 2 waveforms; any other value none
    int octaveType = 3;  // "OctaveType": bands per octave, 1, 2, 3, 6 or 12
    bool centre = false; // "Centre": remove each waveform's mean
    int meanNums = 1;    // "MeanNums": blocks of the exponential average, 1 or more
};

ChainSettings ReadChainSettings();

// "WindowType", 3 unless it is a window code 0 to 8: the window of the spectra that devices compute.
int ReadWindowType();

// The value shown as 0 dB in the unit of letter 'A', 'V' or 'S' (any other letter counts as 'A'):
// "dBA_base", "dBV_base" or "dBS_base", with 3e-4, 5e-5 and 1e-6 when missing, not a number or not above 0.
// The number is read in the C notation or in the notation of the locale it was stored under.
double ReadDecibelBase(char unit);
