// The viewing parameters of a machine's thermography page, kept in the configuration group "TermoParams"
// and shared by pointer with every thermogram viewer the page opens, which changes them in place.
#pragma once

#include <cstdint>

struct sTermoParams
{
    // The largest number of histogram bins.
    long HistSize = 50;
    // Histogram bins and temperature-line points carry the palette colour of their temperature.
    bool HistGrad = true;
    // Histogram bins in percent of the pixels counted ("%") instead of pixel counts ("N").
    bool HistProc = true;
    // Rescaled thermal pictures with the toolkit's high-quality resampling.
    bool HighQuality = true;
    // Opacity of the thermal picture over the visual one, percent.
    long AlphaProc = 50;
    // Markers are drawn with their mean temperature beside the name.
    bool ShowMarkerTemp = false;
};
