/*
 * Reads and writes the viewing parameters in the configuration. Both functions enter the same
 * group and use the same keys, so a new parameter has to be added to each.
 */
#include "RotorNode/thermo/termo_params.h"

#include <wx/confbase.h>

#include <algorithm>

void LoadTermoParams(TermoParams& params, wxConfigBase& config)
{
    // The trailing slash makes the name a group to enter; the destructor restores the previous
    // path.
    const wxConfigPathChanger inGroup(&config, "TermoParams/");
    const TermoParams defaults;
    // A stored 5 is read as 10 and a stored 500 as 100. Saving writes values as they stand.
    params.HistSize = std::clamp(config.ReadLong("HistSize", defaults.HistSize), 10L, 100L);
    params.HistGrad = config.ReadBool("HistGrad", defaults.HistGrad);
    params.HistProc = config.ReadBool("HistProc", defaults.HistProc);
    params.HighQuality = config.ReadBool("HighQuality", defaults.HighQuality);
    params.AlphaProc = std::clamp(config.ReadLong("AlphaProc", defaults.AlphaProc), 0L, 100L);
    params.ShowMarkerTemp = config.ReadBool("ShowMarkerTemp", defaults.ShowMarkerTemp);
}

void SaveTermoParams(const TermoParams& params, wxConfigBase& config)
{
    const wxConfigPathChanger inGroup(&config, "TermoParams/");
    config.Write("HistSize", params.HistSize);
    config.Write("HistGrad", params.HistGrad);
    config.Write("HistProc", params.HistProc);
    config.Write("HighQuality", params.HighQuality);
    config.Write("AlphaProc", params.AlphaProc);
    config.Write("ShowMarkerTemp", params.ShowMarkerTemp);
}
