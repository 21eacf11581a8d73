// The panel's read-out texts: the information block with the rotation frequency and the scalar values of
// the computation library, and the read-outs of the start line, the plots' cursors and the marked series.

#include "RotorNode/vectors/multivectpanel.h"

#include "wxCurva/objects/curvaplotex.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"

#include <wx/dcclient.h>
#include <wx/radiobut.h>

#include <cmath>

namespace
{
constexpr int kBindRightEdge = 0x200;
constexpr int kBindBottomEdge = 0x400;

// The lines of the information block that the computation library's values fill.
enum class Info
{
    Rms,
    Frequency,
    Amplitude,
    Max,
    Min,
    Excess
};
// Ties a function of the computation library to the line its result fills. The order within a
// table is the order of the lines in the block.
struct InfoValue
{
    const char* function;
    Info line;
};
const InfoValue kSpectrumValues[] = {
    {"CompRMS_F1_F2", Info::Rms}, {"CompFmax_F1_F2", Info::Frequency}, {"CompStdmax_F1_F2", Info::Amplitude}};
const InfoValue kWaveformValues[] = {
    {"CompRMS", Info::Rms}, {"CompMax", Info::Max}, {"CompMin", Info::Min}, {"CompExc", Info::Excess}};

// Gives one finished line with its line break, so the caller can simply append it. The RMS case
// leaves the switch and is formatted by the last return, which also gives the function a result on
// every path.
wxString InfoLine(Info line, double value, char unit)
{
    switch (line)
    {
        case Info::Frequency:
            return wxString::Format("F = %.2f %s\n", value, _("Hz"));
        case Info::Amplitude:
        {
            // The measure named follows the display unit: 'A' reads as amplitude, 'S' as peak to
            // peak and any other letter as RMS.
            const wxString measure = unit == 'A' ? _("Ampl") : unit == 'S' ? _("PkPk") : _("RMS");
            return wxString::Format("A(%s)= %.2f\n", measure, value);
        }
        case Info::Max:
            return wxString::Format("%s = %.2f\n", _("Max"), value);
        case Info::Min:
            return wxString::Format("%s = %.2f\n", _("Min"), value);
        case Info::Excess:
            return wxString::Format("%s = %.2f\n", _("Exc"), value);
        case Info::Rms:
            break;
    }
    return wxString::Format("%s = %.2f\n", _("RMS"), value);
}
} // namespace

void wxMultiVectPanel::UpdateInfoText()
{
    if (m_vectors.empty())
        return;
    wxDataViewChartEx& chart = Chart();
    // The active plot is used as an index into m_vectors below, so a plot without a vector is
    // first replaced by plot 0.
    if (chart.GetActivePlot() >= m_vectors.size())
        chart.SetActivePlot(0);
    wxVectorData& v = m_vectors[chart.GetActivePlot()];
    const double f0 = v.GetBlock().F0;
    // F0 is in hertz, so 24.8 gives "Rpm = 1488.0" with "(24.80 Hz)" on the line under it.
    wxString info = wxString::Format("%s = %.1f\n(%.2f %s)\n", _("Rpm"), f0 * 60, f0, _("Hz"));

    char unit = 'A';
    // The unit comes straight from the radio buttons, which are used without a null test, so
    // BuildFixedTools must have run before this method.
    if (static_cast<wxRadioButton*>(FindWindow(ID_VECTOR_UNIT_V))->GetValue())
        unit = 'V';
    else if (static_cast<wxRadioButton*>(FindWindow(ID_VECTOR_UNIT_S))->GetValue())
        unit = 'S';
    sCompBlock params{};
    params.outUnit = unit;
    params.sourceKind = v.GetBlock().kind;
    // The functions receive the address compParamOffset bytes into the block, not its start.
    // Fields other than the two set above stay zero.
    const auto* part = reinterpret_cast<const unsigned char*>(&params) + compParamOffset;
    const bool spectrum = v.GetBlock().kind == 'S';
    const InfoValue* values = spectrum ? kSpectrumValues : kWaveformValues;
    const size_t count = spectrum ? std::size(kSpectrumValues) : std::size(kWaveformValues);
    for (size_t i = 0; i < count; ++i)
    {
        double result = 0;
        // A function that reports failure leaves its line out, so no false 0.00 is shown.
        if (v.CallCompute("comp_1", values[i].function, part, &result))
            info += InfoLine(values[i].line, result, unit);
    }

    // The information block is addressed by its position, index 3, so the order in which the
    // chart's texts are added matters.
    if (chart.TextNums() <= 3)
        return;
    wxCurvaTextObj& text = chart.Text(3);
    text.SetText(info);
    // The block takes the colour of the active plot, which shows whose values it holds.
    text.SetForegroundColor(chart.wxCurvaBase::Plot().Pen().GetColour());
    wxClientDC dc(&chart);
    int width = 0, height = 0;
    // Measured after the text is set, because the width handed to WidenRightMargin depends on it.
    text.GetExtent(&dc, &width, &height);
    WidenRightMargin(width);
}

// Adds an empty, hidden read-out in the mark's colour. The result is what AddText returns less
// one; the callers here ignore it and find the text again by id.
int wxMultiVectPanel::AddCursorText(const PlotMarkBase& mark)
{
    wxCurvaTextObj text(wxCurvaText(wxString(), wxPoint(),
                                    wxFont(7, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT),
                                    *wxWHITE, mark.pen.GetColour(), wxTRANSPARENT, wxCURVA_ALIGN_BOTTOM, 0),
                        kBindRightEdge | kBindBottomEdge, 0, 4, 0);
    // The text carries the mark's id, so one number leads to both.
    text.SetID(static_cast<std::uint32_t>(mark.id));
    text.SetVisible(false);
    return static_cast<int>(Chart().AddText(text)) - 1;
}

// Stacks the read-outs upwards from the bottom edge: start line, then the plots' cursors, then the
// selected series. With heights 12 and 36 the first sits at 0, the second at -14 and the third at
// -52. Skipped texts take no room and keep their visibility.
void wxMultiVectPanel::UpdateCursorTexts()
{
    wxDataViewChartEx& chart = Chart();
    wxClientDC dc(&chart);
    int width = 0, height = 0;
    int y = 0;
    // A text shown at the running offset, which then moves up past it.
    const auto place = [&](wxCurvaTextObj& text)
    {
        text.SetVisible(true);
        text.SetY(y);
        text.GetExtent(&dc, &width, &height);
        y -= height + 2;
        WidenRightMargin(width);
    };

    const int start = chart.FindText(kStartLineTextId);
    if (start != wxNOT_FOUND && chart.LineNums() > 0)
    {
        wxCurvaTextObj& text = chart.Text(static_cast<unsigned>(start));
        text.SetText(wxString::Format("DC = %s %s", chart.AxisX().TickLabels().Format(chart.Line(0).GetVal()),
                                      chart.AxisX().GetUnit()));
        place(text);
    }
    for (size_t i = 0; i < m_vectors.size() && i < chart.PlotNums(); ++i)
    {
        const unsigned long id = kCursorTextId + i;
        const wxCurvaPlotEx* plot = PlotEx(static_cast<unsigned>(i));
        const int index = chart.FindText(id);
        if (!plot || index == wxNOT_FOUND)
            continue;
        const wxArrayInt marks = plot->FindMarks(id);
        // The plot has a read-out but no cursor at present.
        if (marks.empty())
            continue;
        // The first mark of this id stands for the cursor.
        const double x = plot->Mark(marks[0]).x;
        double value = 0;
        for (const PeakPoint& peak : m_peaks)
        {
            // Exact equality is met when the cursor carries a peak's own frequency. The peak's
            // amplitude, worked out from three lines, is then preferred to the value of a single
            // line.
            if (peak.frequency == x)
                value = peak.amplitude;
        }
        // Zero here means that no peak matched, so the value is looked up in the plotted data at
        // the cursor.
        if (value == 0)
        {
            const vData& data = plot->Data();
            if (const vDataArg* argument = data.GetX(); argument && data.GetSize() > 0)
                value = data.GetValue(static_cast<unsigned>(argument->FindIndex(x, 0)));
        }
        const double f0 = m_vectors[i].GetBlock().F0;
        wxCurvaTextObj& text = chart.Text(static_cast<unsigned>(index));
        // The order is the frequency as a multiple of the rotation: 99.2 Hz at 24.8 Hz gives 4.00.
        text.SetText(wxString::Format("F = %.2f %s\n%s = %.2f\n%s = %.2f", x, _("Hz"), _("RMS"), value,
                                      _("Order"), x / f0));
        place(text);
    }
    if (m_selectedSeries >= 0 && m_selectedSeries < static_cast<int>(m_series.size()))
    {
        const int index = chart.FindText(static_cast<unsigned long>(kSeriesId + m_selectedSeries));
        // A selected series that has not been marked has no text to fill.
        if (index == wxNOT_FOUND)
            return;
        const HarmonicSeries& s = m_series[m_selectedSeries];
        // The members add up by power, base included: amplitudes 3 and 4 give an RMS of 5.
        double sum = s.amplitude * s.amplitude;
        for (const PeakPoint& member : s.members)
            sum += member.amplitude * member.amplitude;
        const wxVectorData* active = ActiveVector();
        const double f0 = active ? active->GetBlock().F0 : 0;
        wxString label = wxString::Format("F = %.2f %s\n%s = %.2f\n%s = %.2f\n", s.frequency, _("Hz"),
                                          _("RMS"), std::sqrt(sum), _("Order"), s.frequency / f0);
        // A family's members are counted in pairs, one on either side of the base, so six members
        // give N = 3. A harmonic series counts its base as well, so four members give N = 5.
        if (s.spacing > 0)
            label += wxString::Format("df = %.2f %s\nN = %d", s.spacing, _("Hz"),
                                      static_cast<int>(s.members.size() / 2));
        else
            label += wxString::Format("N = %d", static_cast<int>(s.members.size() + 1));
        wxCurvaTextObj& text = chart.Text(static_cast<unsigned>(index));
        text.SetText(label);
        place(text);
    }
}
