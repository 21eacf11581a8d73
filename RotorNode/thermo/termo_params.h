// The viewing parameters of a machine's thermography page, kept in the configuration group "TermoParams"
// and shared by pointer with every viewer the page opens, which changes them in place.
#pragma once

class wxConfigBase;

struct TermoParams
{
    // The largest number of histogram bins, 10 to 100.
    long HistSize = 50;
    // Histogram bins carry the palette colour of their temperatures.
    bool HistGrad = true;
    // Histograms in percent of the pixels, else in pixel counts.
    bool HistProc = true;
    bool HighQuality = true;
    // Transparency of the fused picture, percent (0 to 100).
    long AlphaProc = 50;
    // Markers are drawn with their temperatures.
    bool ShowMarkerTemp = false;
};

// The six keys of the group "TermoParams" below config's current path, the defaults above for those
// missing; HistSize and AlphaProc are held within their ranges.
void LoadTermoParams(TermoParams& params, wxConfigBase& config);
void SaveTermoParams(const TermoParams& params, wxConfigBase& config);
