// A computed value: one number per channel and block, worked out by a user function with the values of
// its parameters, in the quantity wanted, shown in a format of its own.
#pragma once

#include "realtime/computed/comp_function.h"

#include <vector>

class ADCData;
class wxConfigBase;

struct sCompValue
{
    wxString Name;
    // A printf format of one double (see FormatValue).
    wxString Format;
    // The quantity wanted: 'A' acceleration, 'V' velocity, 'S' displacement.
    char AVS = 'A';
    std::vector<double> Params;
    // kDomainSpectrum; any other value means the waveform.
    int Domain = kDomainSpectrum;
    // The value's own copy, its entry included: later edits of the list do not reach it.
    sCompFunction function;

    // Reads the subgroup "Function" and the value's keys at the configuration's current path; the result
    // of resolving the function, whose keys are kept either way.
    bool Load(wxConfigBase* config);
    void Save(wxConfigBase* config) const;
    // Takes f with one parameter value 0 per parameter name, f's Domain unless it is kDomainAny (then
    // domain) and avs; whether f has an entry.
    bool SetFunction(const sCompFunction& f, int domain, char avs);
    // One result per channel of the block into results (room for its channel count): false without an
    // entry, or at the first channel the function fails on, the results of the channels before it written.
    bool Compute(const ADCData& block, double* results) const;
    // Name + " (" + "S" or "T" + ", " + AVS + ")": "RMS (S, V)".
    wxString GetLabel() const;
};

// The lists at the top of the configuration, in the groups "Functions" and "Computed", numbered from "1";
// reading stops at the first missing number. Every entry read is kept, resolved or not.
void LoadFunctions(wxConfigBase* config, std::vector<sCompFunction>& functions);
void LoadComputed(wxConfigBase* config, std::vector<sCompValue>& values);
// The group deleted first, then one subgroup per entry.
void SaveFunctions(wxConfigBase* config, const std::vector<sCompFunction>& functions);
void SaveComputed(wxConfigBase* config, const std::vector<sCompValue>& values);
