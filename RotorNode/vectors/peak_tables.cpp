/*
 * Picks the peak a chart cursor moves to and turns peaks and series into rows of padded text under
 * matching headers. No state is kept between calls. Peaks must arrive in ascending frequency,
 * because the cursor search takes the first one not below x and treats its left neighbour as the
 * next lower.
 */
#include "RotorNode/vectors/peak_tables.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kShownRows = 10;
constexpr int kMostRows = 32;
constexpr int kRowHeight = 17;
const wxUniChar kPlusMinus(0x00B1);
} // namespace

int PeakCursorIndex(const std::vector<PeakPoint>& peaks, double x, int direction)
{
    const int n = static_cast<int>(peaks.size());
    if (n == 0)
        return -1;
    int i = static_cast<int>(
        std::find_if(peaks.begin(), peaks.end(), [x](const PeakPoint& p) { return p.frequency >= x; }) -
        peaks.begin());
    const double g = peaks[std::min(i, n - 1)].frequency;
    if (direction == kPeakPrevious)
        return i == 0 ? -1 : i - 1;
    if (direction == kPeakNext)
    {
        // On a peak itself the step must skip it: with peaks at 10 and 20 Hz, both x = 10 and x =
        // 12 give index 1.
        const int j = x == g ? i + 1 : i;
        return j >= n ? -1 : j;
    }
    if (x == g)
        return -1;
    // Beyond the last peak i equals n and is pulled back to a valid index. A tie goes to the
    // higher frequency: x = 15 between 10 and 20 gives 1.
    i = std::min(i, n - 1);
    if (i == 0)
        return 0;
    return std::abs(peaks[i].frequency - x) <= std::abs(peaks[i - 1].frequency - x) ? i : i - 1;
}

wxString PeakTableHeader()
{
    return wxString::Format("   #  %-10.10s%-8.8s%-5.5s", _("Frequency"), _("Order"), _("RMS"));
}

wxString PeakTableRow(int row, const PeakPoint& peak, double f0)
{
    return wxString::Format("%2d  %#5.4g %s (%5.2f) %#.4g", row, peak.frequency, _("Hz"), peak.frequency / f0,
                            peak.amplitude);
}

int PeakTableGrowth(int rows)
{
    // 12 rows add 2 x 17 = 34 pixels; from 32 rows on the growth stays at 374.
    return rows > kShownRows ? (std::min(rows, kMostRows) - kShownRows) * kRowHeight : 0;
}

wxString SeriesTableHeader()
{
    return wxString::Format("  #  %-15.15s%-8.8s%-5.5s N", _("Frequency"), _("Order"), _("RMS"));
}

wxString SeriesTableRow(int row, const HarmonicSeries& series, double f0)
{
    // The base peak counts along with its members: amplitudes 3 and 4 give 5.
    double sum = series.amplitude * series.amplitude;
    for (const PeakPoint& member : series.members)
        sum += member.amplitude * member.amplitude;
    const double rms = std::sqrt(sum);
    const int n = static_cast<int>(series.members.size() / 2);
    const double order = series.frequency / f0;
    if (series.spacing > 0)
        return wxString::Format(wxString("%2d  %#5.4g") + kPlusMinus + "%#.4g %s (%5.2f) %#.4g %d", row,
                                series.frequency, series.spacing, _("Hz"), order, rms, n);
    return wxString::Format("%2d  %#5.4g %s       (%5.2f) %#.4g %d", row, series.frequency, _("Hz"), order,
                            rms, n);
}
