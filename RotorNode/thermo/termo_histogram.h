// The histogram of a thermogram's pixel temperatures (the whole picture or the pixels of a region) and the
// temperature line along a line marker, as the viewer's chart windows and the report show them.
#pragma once

#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/termo_params.h"

#include <wx/region.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class TermoTemperatures;
class wxDeviceIRBase;

// What TermoHistogram wrote besides the bins.
struct sTermoBins
{
    double firstCentre = 0;
    double width = 0;
    double min = 0;
    double max = 0;
    double mean = 0;
};

// The bins of the temperatures of the pixels that region holds (every pixel without one), asked of device
// with emissivity, rows outer and columns inner. At most options.HistSize bins of 0.1 degrees or wider
// covering min to max + 0.01; each bin is its pixel count, or with HistProc its percentage, followed with
// HistGrad by the colour (GetColour, as a double) of the last pixel counted in it, 0 for an empty bin.
// buffer is resized to the bins. 0 bins, buffer and out untouched, when no pixel is counted or the
// temperatures span less than 0.1 degrees.
std::int32_t TermoHistogram(wxDeviceIRBase* device, const TermoParams& options, std::vector<double>& buffer,
                            sTermoBins& out, const wxRegion* region, double emissivity);
// The same from the temperatures kept of the camera's thermogram.
std::int32_t TermoHistogram(TermoTemperatures& temperatures, const TermoParams& options,
                            std::vector<double>& buffer, sTermoBins& out, const wxRegion* region,
                            double emissivity);

// The temperatures along a line marker from its start, one per pixel of its walk inside the thermogram,
// with grad each followed by its colour; the marker's emissivity. buffer holds the line, however long; the
// number of pixels walked.
std::int32_t TermoTemperatureLine(wxDeviceIRBase* device, const sIRMarker& marker, bool grad,
                                  std::vector<double>& buffer);
std::int32_t TermoTemperatureLine(TermoTemperatures& temperatures, const sIRMarker& marker, bool grad,
                                  std::vector<double>& buffer);

// The statistics box of a chart window: "Tmin = %6.1lf\nTmax = %6.1lf\nTmean= %6.1lf", translated.
wxString TermoStatsText(double min, double max, double mean);
