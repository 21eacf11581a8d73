// The rows of the peak and series pop-up tables of the vector charts, how much taller a long peak table
// grows, and where the cursor steps from peak to peak.
#pragma once

#include "RotorNode/vectors/peak_search.h"

#include <wx/string.h>

#include <vector>

// Cursor steps among the peaks.
enum
{
    kPeakPrevious = -1,
    kPeakNearest = 0,
    kPeakNext = 1
};

// The peak (ascending frequency) the cursor at x goes to for direction, -1 where it stays.
int PeakCursorIndex(const std::vector<PeakPoint>& peaks, double x, int direction);

wxString PeakTableHeader();
// Row number (from 1), frequency, order over f0 and amplitude.
wxString PeakTableRow(int row, const PeakPoint& peak, double f0);
// Pixels a peak table of rows grows by: up to 32 rows show without scrolling.
int PeakTableGrowth(int rows);

wxString SeriesTableHeader();
// Row number (from 1), frequency, the spacing of a side-band family, order, RMS of the lines and N.
wxString SeriesTableRow(int row, const HarmonicSeries& series, double f0);
