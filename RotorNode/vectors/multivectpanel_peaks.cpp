// The peaks of the active plot: identified from the automatic candidates, marked and labelled on the chart,
// and searched for harmonic series and side-band families, which can be marked with their read-out.

#include "RotorNode/vectors/multivectpanel.h"

#include "signal/spectra.h"
#include "signal/windows.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/plant/db_decibels.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr long kPeakMarkStyle = 0x4500;

// The window's noise bandwidth is known for codes 0 to 8; the vector format treats any other as uniform.
unsigned WindowOf(const sCompBlock& block)
{
    const unsigned window = block.flags & compWindowMask;
    return window < kWindowCount ? window : 0;
}
} // namespace

// Rebuilds m_peaks together with the marks of id 0 on the active plot, one mark per peak in the
// same order, because UpdatePeakLabels pairs them by index. BuildTools makes the auto-peaks check
// box for spectra alone, so with a waveform shown this returns at once.
void wxMultiVectPanel::IdentifyPeaks()
{
    wxDataViewChartEx& chart = Chart();
    const unsigned active = chart.GetActivePlot();
    wxCurvaPlotEx* plot = PlotEx(active);
    if (!m_autoPeaksCheck || !plot || plot->Data().GetSize() == 0 || active >= m_vectors.size())
        return;
    // Marks and peaks are dropped together; keeping one of the two would shift the pairing and put
    // labels on the wrong peaks.
    plot->ClearMarks(0);
    m_peaks.clear();

    const sCompBlock& block = m_vectors[active].GetBlock();
    const double df = block.DX;
    const unsigned window = WindowOf(block);
    const double* y = plot->Data().GetData();
    const unsigned n = plot->Data().GetSize();
    std::vector<std::pair<unsigned, double>> candidates;
    FindPeaks(candidates, y, n, static_cast<unsigned>(std::max(m_maxPeaks, 0)), m_minPeakFactor);

    char unit = 'A';
    bool decibel = false;
    GetUnitAndDecibel(unit, decibel);
    // The plotted values are in decibels when the display is; without a reference object they are
    // used as they stand.
    const bool linearise = decibel && m_decibelRef;
    const bool labelled = m_autoPeaksCheck->GetValue();
    double threshold = std::numeric_limits<double>::max();
    if (labelled)
    {
        // The wanted-th largest value becomes the threshold: values 5, 9 and 7 with two wanted
        // sort to 9, 7, 5 and give 7, so 9 and 7 are shown. Equal values at the threshold all
        // pass, so more marks than wanted can be visible.
        const size_t wanted =
            static_cast<size_t>(std::max(m_autoPeaksCount ? m_autoPeaksCount->GetValue() : 1, 1));
        std::vector<double> values;
        for (const auto& candidate : candidates)
            values.push_back(candidate.second);
        std::sort(values.begin(), values.end(), std::greater<double>());
        threshold = values.size() >= wanted ? values[wanted - 1] : 0;
    }

    wxPen pen = *wxBLUE_PEN;
    pen.SetColour(plot->Pen().GetColour());
    wxFont font = *wxSMALL_FONT;
    font.SetPointSize(std::max(font.GetPointSize() - 1, 1));
    font.SetFamily(wxFONTFAMILY_TELETYPE);
    for (const auto& [k, value] : candidates)
    {
        // The line and its two neighbours are read, so k must lie between 1 and n - 2; this relies
        // on FindPeaks giving inner lines.
        double three[3] = {y[k - 1], y[k], y[k + 1]};
        // Back to linear values before squaring, since the band calculation below works on powers
        // and decibels cannot be summed.
        if (linearise)
            m_decibelRef->FromDecibels(three, 3, unit, three);
        for (double& v : three)
            v *= v;
        // Both results start from the middle line, whose distance from the first of the three is
        // df.
        double f = df, power = three[1];
        SpectrumBand(three, 3, window, 1, df, 1, &f, &power);
        // f counts from line k - 1. With df = 0.5 and k = 100 the band begins at 49.5 Hz, so f =
        // 0.6 gives a peak at 50.1 Hz, between two lines. The square root turns the power back
        // into an amplitude.
        PeakPoint peak{(k - 1) * df + f, std::sqrt(power)};
        if (linearise)
            m_decibelRef->ToDecibels(&peak.amplitude, 1, unit, &peak.amplitude);
        m_peaks.push_back(peak);
        PlotMarkMarker mark(peak.frequency, kPeakMarkStyle, wxString(), font, pen);
        mark.id = 0;
        // Peaks below the threshold get a mark too, just a hidden one, which keeps marks and peaks
        // equal in number.
        mark.visible = labelled && value >= threshold;
        plot->AddMark(mark);
    }
    if (!candidates.empty())
        UpdatePeakLabels();
}

// Writes the label texts of hidden and visible marks alike and returns how many of them are
// visible. The loop ends with the shorter list, so a mark without a peak keeps its old text. It
// does not redraw the chart.
int wxMultiVectPanel::UpdatePeakLabels()
{
    wxCurvaPlotEx* plot = PlotEx(Chart().GetActivePlot());
    if (!m_autoPeaksCount || !plot)
        return 0;
    const wxArrayInt marks = plot->FindMarks(0);
    int shown = 0;
    for (size_t i = 0; i < marks.size() && i < m_peaks.size(); ++i)
    {
        const PeakPoint& peak = m_peaks[i];
        wxString label;
        // Bit 1 asks for the frequency or fault name and bit 2 for the amplitude: a format of 3
        // gives "50.10 Hz 1.25", and 0 leaves the label empty.
        if (m_peaksFormat & 1)
        {
            int order = -1;
            const int set = m_autoPeaks ? FindFaultOrder(peak.frequency, order) : -1;
            // A matching fault set replaces the frequency by order and name, so a second harmonic
            // reads "2" and the set's name.
            if (set >= 0)
                label = wxString::Format("%d %s ", order, m_faultSets[set].name);
            else
                label = wxString::Format("%.2f %s ", peak.frequency, _("Hz"));
        }
        if (m_peaksFormat & 2)
            label += wxString::Format("%.2f", peak.amplitude);
        auto& mark = static_cast<PlotMarkMarker&>(plot->Mark(marks[i]));
        mark.text = label;
        shown += mark.visible ? 1 : 0;
    }
    return shown;
}

int wxMultiVectPanel::FindFaultOrder(double frequency, int& order)
{
    const wxVectorData* vector = ActiveVector();
    // With no active vector the search runs with a rotation frequency of 0.
    return ::FindFaultOrder(frequency, m_faultSets, vector ? vector->GetBlock().F0 : 0, m_peakWidth, order);
}

// Changes visibility alone: m_peaks stays, so hidden peaks still serve the series search and the
// cursor read-outs. A negative plot does nothing here, whereas ClearSeriesMarks takes it as the
// active plot.
void wxMultiVectPanel::SetPeakMarksShown(int plot, bool shown)
{
    wxCurvaPlotEx* target = plot < 0 ? nullptr : PlotEx(static_cast<unsigned>(plot));
    if (!target)
        return;
    const wxArrayInt marks = target->FindMarks(0);
    for (int mark : marks)
        target->Mark(mark).visible = shown;
    if (!marks.empty())
        Chart().Refresh(true);
}

// The ids to remove are derived from the size of m_series, so this has to run before that list is
// emptied or replaced; otherwise marks and texts of the old series would stay on the chart. The
// list itself is left alone.
void wxMultiVectPanel::ClearSeriesMarks(int plot)
{
    wxDataViewChartEx& chart = Chart();
    wxCurvaPlotEx* target = PlotEx(plot < 0 ? chart.GetActivePlot() : static_cast<unsigned>(plot));
    for (size_t k = 0; k < m_series.size(); ++k)
    {
        const unsigned long id = kSeriesId + k;
        if (target)
            target->ClearMarks(id);
        const int text = chart.FindText(id);
        if (text != wxNOT_FOUND)
            chart.DelText(static_cast<unsigned>(text));
    }
    m_selectedSeries = -1;
}

void wxMultiVectPanel::FindSeries()
{
    wxWindow* button = FindWindow(ID_VECTOR_SERIES);
    if (!button)
        return;
    // Clears the old marks while m_series still tells their ids.
    ClearSeriesMarks(-1);
    m_series.clear();
    // A series needs at least two peaks. They come from m_peaks, so IdentifyPeaks has to run
    // first.
    if (m_peaks.size() < 2)
        return;
    const wxCurvaPlotEx* plot = PlotEx(Chart().GetActivePlot());
    // The line spacing of the plot, or 0 when the plot has no argument data.
    const double df = plot && plot->Data().GetX() ? plot->Data().GetX()->GetStep() : 0;
    m_series = FindHarmonicSeries(m_peaks, df);
    button->Enable(!m_series.empty());
}

// Shows or hides one row of m_series. Marks and read-out text share the id kSeriesId + row, by
// which they are found again.
void wxMultiVectPanel::MarkSeries(int row, bool show)
{
    if (row < 0 || row >= static_cast<int>(m_series.size()))
        return;
    wxDataViewChartEx& chart = Chart();
    wxCurvaPlotEx* plot = PlotEx(chart.GetActivePlot());
    const unsigned long id = kSeriesId + row;
    // Old marks go first in both cases, so showing a row twice does not double its marks.
    if (plot)
        plot->ClearMarks(id);
    HarmonicSeries& series = m_series[row];
    series.shown = show;
    if (!show)
    {
        const int text = chart.FindText(id);
        if (text != wxNOT_FOUND)
            chart.DelText(static_cast<unsigned>(text));
        return;
    }
    if (!plot)
        return;
    // A positive spacing tells a side-band family from a harmonic series; it decides the colour
    // and the shape of the base mark.
    const bool family = series.spacing > 0;
    const wxPen pen(family ? wxColour(128, 0, 92, 160) : wxColour(0, 64, 0, 160));
    PlotMarkCursor base(series.frequency, family ? wxCURVA_MARK_TRIANGLE : wxCURVA_MARK_DIAMOND, pen);
    base.id = id;
    plot->AddMark(base);
    // The read-out starts empty and hidden; UpdateCursorTexts fills it once this row is
    // m_selectedSeries.
    AddCursorText(base);
    for (const PeakPoint& member : series.members)
    {
        PlotMarkCursor mark(member.frequency, wxCURVA_MARK_CIRCLE, pen);
        mark.id = id;
        plot->AddMark(mark);
    }
}
