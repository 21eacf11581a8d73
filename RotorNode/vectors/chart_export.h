// The chart data export of the vector charts: a .dsk descriptor with the data format "ASCII" and the .dat
// table of numbers beside it, for the visible rows of the plots that share plot 0's argument. Texts are
// written in code page 1251 ("?" for a character it lacks), numbers in the C notation, lines ended by CR LF.
#pragma once

#include "signal/vdata.h"
#include "wxUtils/codepage1251.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

struct ExportChannel
{
    // The plot's index + 1.
    int number = 0;
    wxString name;
    wxString unit;
    // The tick-label format of the plot's Y axis.
    wxString format;
    wxString description;
    // Alpha in the top byte, then blue, green and red.
    std::uint32_t colour = 0;
    const vData* data = nullptr;
};

struct ChartExport
{
    // The chart title, its lines after the first one per type name.
    wxString title;
    // "date time" of the first vector.
    wxString dateTime;
    wxString argName;
    wxString argUnit;
    wxString argFormat;
    // Plot 0's data: its argument gives the step (0 for explicit values) and the rows.
    const vData* argument = nullptr;
    // The visible X range.
    double min = 0;
    double max = 0;
    std::vector<ExportChannel> channels;
};

// The .dsk path of a name chosen in the save dialog, which adds no extension of its own: a name without one
// gets ".dsk"; false for any extension but "dsk" itself.
bool DskPathFromChoice(wxString& path);

// The .dat beside the .dsk of path: the same folder and base name.
wxString DatPath(const wxString& dskPath);

// Both files; false when either could not be written (a .dsk written before stays).
bool WriteChartExport(const wxString& dskPath, const ChartExport& data);
