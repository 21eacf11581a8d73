/*
 * Evaluates user functions on the channels of a measured block and keeps the lists of functions
 * and computed values in the configuration. LoadList and SaveList walk numbered subgroups and let
 * each entry read or write itself there. Load or SetFunction gives a value its own copy of a
 * function; Compute then fills one argument record for the block, changes the channel fields in
 * turn and calls the entry.
 */
#include "realtime/computed/comp_value.h"

#include "realtime/acquisition/adcdata.h"
#include "realtime/startup/config_number.h"

#include <wx/config.h>
#include <wx/intl.h>

#include <algorithm>
#include <cstdint>

namespace
{
// Taken from the record's own array, so the limit in Compute follows its size.
constexpr size_t kMaxParams = sizeof(sUserFuncArg::params) / sizeof(double);

// Reads (or writes) entry "<group>/<k>" for k = 1, 2, ... at the path it leaves as it found it.
template <class Entry, class Read>
void LoadList(wxConfigBase* config, const wxString& group, std::vector<Entry>& list, Read read)
{
    list.clear();
    for (int k = 1; config->HasGroup(wxString::Format("%s/%d", group, k)); ++k)
    {
        // The trailing slash matters: wxConfigPathChanger enters only what precedes the last
        // slash. The old path returns at the end of each pass, so the next HasGroup is again
        // tested from the starting path.
        const wxConfigPathChanger inEntry(config, wxString::Format("%s/%d/", group, k));
        Entry entry;
        (entry.*read)(config);
        list.push_back(entry);
    }
}

template <class Entry>
void SaveList(wxConfigBase* config, const wxString& group, const std::vector<Entry>& list)
{
    // A shorter list would otherwise leave its old tail behind: two entries saved over three would
    // load as three.
    config->DeleteGroup(group);
    for (size_t k = 0; k < list.size(); ++k)
    {
        const wxConfigPathChanger inEntry(config, wxString::Format("%s/%d/", group, static_cast<int>(k + 1)));
        list[k].Save(config);
    }
}
} // namespace

bool sCompValue::Load(wxConfigBase* config)
{
    bool resolved = false;
    {
        // The inner scope ends before the value's own keys are read. Function and value both use
        // "Name", "Domain" and "Params", so reading them at one path would mix them up.
        const wxConfigPathChanger inFunction(config, "Function/");
        resolved = function.LoadConfig(config);
    }
    Name = config->Read("Name", _("Name"));
    Format = config->Read("Format", "%.3g");
    Domain = static_cast<int>(config->ReadLong("Domain", kDomainSpectrum));
    const wxString avs = config->Read("AVS", "A");
    // Just the first character counts; an empty text falls back to acceleration.
    AVS = avs.empty() ? 'A' : static_cast<char>(avs[0].GetValue());
    Params.clear();
    for (int k = 1; config->HasGroup(wxString::Format("Params/%d", k)); ++k)
        Params.push_back(ReadConfigNumber(config, wxString::Format("Params/%d/Value", k), 0.0));
    return resolved;
}

void sCompValue::Save(wxConfigBase* config) const
{
    {
        const wxConfigPathChanger inFunction(config, "Function/");
        function.Save(config);
    }
    config->Write("Name", Name);
    config->Write("Format", Format);
    config->Write("Domain", Domain);
    config->Write("AVS", wxString(1, AVS));
    config->DeleteGroup("Params");
    for (size_t k = 0; k < Params.size(); ++k)
        WriteConfigNumber(config, wxString::Format("Params/%d/Value", static_cast<int>(k + 1)), Params[k]);
}

bool sCompValue::SetFunction(const sCompFunction& f, int domain, char avs)
{
    function = f;
    Params.assign(f.Params.size(), 0.0);
    // A function that wants one kind of data overrides the caller's choice.
    Domain = f.Domain != kDomainAny ? f.Domain : domain;
    AVS = avs;
    return f.entry != nullptr;
}

bool sCompValue::Compute(const ADCData& block, double* results) const
{
    if (!function.entry)
        return false;
    const sMeasParams& params = block.GetParams();
    // Zeroed first, so fields not set below, the reserved bytes among them, reach the function as
    // 0.
    sUserFuncArg arg{};
    arg.F0 = block.GetRotation();
    arg.Navg = 1;
    arg.outUnit = AVS;
    // Keeps the copy inside the record's fixed array: of 12 values, the first 10 are passed.
    arg.paramCount = static_cast<std::int32_t>(std::min(Params.size(), kMaxParams));
    std::copy_n(Params.begin(), arg.paramCount, arg.params);
    const bool spectrum = Domain == kDomainSpectrum;
    // A spectrum has half as many values as the waveform, stepped in Hz instead of seconds: Length
    // 1024 at 2048 Hz gives 512 values 2 Hz apart, or 1024 samples 1/2048 s apart.
    arg.Len = spectrum ? params.Length / 2 : params.Length;
    arg.DX = spectrum ? params.Freq1 / params.Length : 1.0 / params.Freq1;
    arg.kind = arg.sourceKind = spectrum ? 'S' : 'T';
    arg.flags = spectrum ? static_cast<std::uint8_t>(block.GetWindowType()) : 0;
    for (size_t j = 0; j < block.GetChannelCount(); ++j)
    {
        // The record's data is not const: the function gets a pointer to a const record and only reads.
        arg.data = const_cast<double*>(spectrum ? block.GetSpectrum(j) : block.GetWaveform(j));
        // A block may hold more channels than its parameters describe; the extra ones go out with
        // state 0 and unit 'A'.
        const sMeasChannel* channel = j < params.Chans.size() ? &params.Chans[j] : nullptr;
        arg.rangeUse = channel ? static_cast<std::uint8_t>(channel->State) : 0;
        arg.unit = channel ? channel->AVS : 'A';
        // A local result keeps a failing function from changing results[j].
        double result = 0.0;
        if (!function.entry(&arg, &result))
            return false;
        results[j] = result;
    }
    return true;
}

wxString sCompValue::GetLabel() const
{
    // The value's own Domain decides the letter only when the function accepts any kind of data.
    const bool spectrum =
        function.Domain == kDomainSpectrum || (function.Domain == kDomainAny && Domain == kDomainSpectrum);
    return Name + " (" + (spectrum ? "S" : "T") + ", " + wxString(1, AVS) + ")";
}

void LoadFunctions(wxConfigBase* config, std::vector<sCompFunction>& functions)
{
    LoadList(config, "Functions", functions, &sCompFunction::LoadConfig);
}

// Does not depend on LoadFunctions: each value stores its function's keys in its own group and
// resolves them itself.
void LoadComputed(wxConfigBase* config, std::vector<sCompValue>& values)
{
    LoadList(config, "Computed", values, &sCompValue::Load);
}

void SaveFunctions(wxConfigBase* config, const std::vector<sCompFunction>& functions)
{
    SaveList(config, "Functions", functions);
}

void SaveComputed(wxConfigBase* config, const std::vector<sCompValue>& values)
{
    SaveList(config, "Computed", values);
}
