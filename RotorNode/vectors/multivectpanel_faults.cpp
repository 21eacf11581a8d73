// The panel's fault-frequency sets: their labels in the chart's right margin, their dotted lines at every
// harmonic of a spectrum or every period of a waveform, the bearing defect sets and the revolution views.

#include "RotorNode/vectors/multivectpanel.h"

#include "platform/odbc/connection.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/plant/db_bearings.h"

#include <wx/dcclient.h>
#include <wx/log.h>

#include <cmath>

namespace
{
constexpr int kBindRightEdge = 0x200;
} // namespace

// Returns the number of sets after the addition, so the new set's index is one less. Nothing is
// drawn until DrawFaultLines runs.
int wxMultiVectPanel::AppendFaultSet(double factor, const wxString& letter, const wxString& name,
                                     const wxColour& colour)
{
    FaultFreqSet set;
    set.factor = factor;
    set.letter = letter;
    set.name = name;
    set.colour = colour;
    m_faultSets.push_back(set);
    return static_cast<int>(m_faultSets.size());
}

int wxMultiVectPanel::AddFaultSet(double factor, const wxString& name)
{
    const int n = static_cast<int>(m_faultSets.size());
    // Letters run from A to H and then repeat: the set added when nine exist gets 'A' + 9 % 8,
    // which is B.
    return AppendFaultSet(factor, wxString(wxUniChar('A' + n % 8)), name, FaultSetColour(n));
}

// A transient call changes what is visible now and refreshes the labels but leaves the shown flag
// alone. A lasting call stores the flag and leaves the labels to the caller, so ShowAllFaultSets
// can update them once for all sets.
void wxMultiVectPanel::ShowFaultSet(unsigned index, bool show, bool transient)
{
    if (index >= m_faultSets.size())
        return;
    FaultFreqSet& set = m_faultSets[index];
    wxDataViewChartEx& chart = Chart();
    // Lines carry the id of their set's label; a set with id zero has not been labelled yet and
    // has no lines to switch.
    if (set.textId != 0)
    {
        for (int line : chart.FindLines(static_cast<unsigned long>(set.textId)))
            chart.Line(static_cast<unsigned>(line)).SetVisible(show);
    }
    if (transient)
        UpdateFaultTexts(0);
    else
        set.shown = show;
}

void wxMultiVectPanel::ShowAllFaultSets(bool show)
{
    for (unsigned i = 0; i < m_faultSets.size(); ++i)
        ShowFaultSet(i, show, false);
    // Without this the current set's label would stay visible, since being current is enough for
    // UpdateFaultTexts to show it.
    if (!show)
        m_currentFaultSet = -1;
    UpdateFaultTexts(0);
}

// The label starts empty and hidden; UpdateFaultTexts gives it text, position and visibility. The
// return value is the label's index in the chart.
int wxMultiVectPanel::CreateFaultText(const FaultFreqSet& set)
{
    const wxFont font(7, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    wxCurvaTextObj text(wxCurvaText(wxString(), wxPoint(), font, *wxWHITE, set.colour, wxTRANSPARENT, 0, 0),
                        kBindRightEdge, 0, 4, 0);
    text.SetID(static_cast<std::uint32_t>(set.textId));
    text.SetVisible(false);
    return static_cast<int>(Chart().AddText(text)) - 1;
}

// The margin grows but never shrinks here: a label 80 pixels wide turns a margin of 60 into 84,
// and a later one of 50 leaves it at 84. The size event makes the chart lay itself out again.
void wxMultiVectPanel::WidenRightMargin(int width)
{
    wxDataViewChartEx& chart = Chart();
    if (width + 4 >= chart.Rspace().width)
    {
        chart.Rspace().width = width + 4;
        chart.PostSizeEvent();
    }
}

// Creates missing labels, rewrites their text and stacks the visible ones downwards. Zero for f0
// means the active vector's F0; if that is no more than 0.001, the labels are hidden and keep
// their old text.
void wxMultiVectPanel::UpdateFaultTexts(double f0)
{
    if (f0 == 0)
    {
        const wxVectorData* vector = ActiveVector();
        f0 = vector ? vector->GetBlock().F0 : 0;
    }
    wxDataViewChartEx& chart = Chart();
    wxClientDC dc(&chart);
    int width = 0, height = 0;
    if (chart.TextNums() > 3)
        chart.Text(3).GetExtent(&dc, &width, &height);
    // The stack begins below the chart's fourth text when there is one. With that text 12 pixels
    // high the first label sits at 14, and if it is 10 high the next sits at 26.
    int y = height + 2;
    const bool known = f0 > 0.001;
    for (size_t i = 0; i < m_faultSets.size(); ++i)
    {
        FaultFreqSet& set = m_faultSets[i];
        int index = wxNOT_FOUND;
        if (set.textId == 0)
        {
            // Ids are the set's index plus one, which keeps zero free for "no label yet". They
            // remain unique only while sets are appended and not removed or reordered.
            set.textId = static_cast<int>(i) + 1;
            index = CreateFaultText(set);
        }
        else
            index = chart.FindText(static_cast<unsigned long>(set.textId));
        if (index == wxNOT_FOUND)
            continue;
        wxCurvaTextObj& text = chart.Text(static_cast<unsigned>(index));
        if (known)
        {
            wxString label = wxString::Format("%s-%s", set.letter, set.name);
            if (!set.suffix.empty())
                label += " (" + set.suffix + ")";
            // The frequency is the factor times the rotation frequency: a factor of 3.5 at 25 Hz
            // is written as 87.5 Hz.
            label += wxString::Format(" %.1f %s", set.factor * f0, _("Hz"));
            text.SetText(label);
        }
        const bool visible = known && (set.shown || m_currentFaultSet == static_cast<int>(i));
        text.SetVisible(visible);
        // A hidden label takes no room, so the visible ones close up without gaps.
        if (!visible)
            continue;
        text.SetY(y);
        text.GetExtent(&dc, &width, &height);
        y += height + 2;
        WidenRightMargin(width);
    }
}

// Replaces the lines of every labelled set, as their positions depend on f0, on the start line and
// on the axis end. Call it after any of these changes or after adding sets.
void wxMultiVectPanel::DrawFaultLines(double f0)
{
    if (f0 == 0)
    {
        const wxVectorData* vector = ActiveVector();
        f0 = vector ? vector->GetBlock().F0 : 0;
    }
    // The labels come first because this call gives new sets their ids, and the loop below skips a
    // set without one.
    UpdateFaultTexts(f0);
    wxDataViewChartEx& chart = Chart();
    const sCompBlock* first = m_vectors.empty() ? nullptr : &m_vectors.front().GetBlock();
    const bool waveform = first && first->kind == 'T';
    double start = 0;
    // For these waveforms the periods are counted from the chart's first line, which the user can
    // place; otherwise they start at zero.
    if (waveform && (first->subtype == 'R' || first->subtype == 'E') && chart.LineNums() > 0)
        start = chart.Line(0).GetVal();
    const double end = chart.AxisX().GetConstrMax();
    for (size_t i = 0; i < m_faultSets.size(); ++i)
    {
        const FaultFreqSet& set = m_faultSets[i];
        if (set.textId == 0)
            continue;
        const wxArrayInt lines = chart.FindLines(static_cast<unsigned long>(set.textId));
        for (size_t k = lines.size(); k-- > 0;)
            chart.DelLine(static_cast<unsigned>(lines[k]));
        const bool visible = set.shown || m_currentFaultSet == static_cast<int>(i);
        for (double position : FaultLinePositions(set.factor, f0, waveform, start, end))
        {
            wxCurvaLine line(position, -1, wxPen(set.colour, 1, wxPENSTYLE_DOT), set.letter);
            // Lines of hidden sets are added too, so ShowFaultSet can reveal them later without
            // computing positions again.
            line.SetVisible(visible);
            line.SetID(static_cast<std::uint32_t>(set.textId));
            chart.AddLine(line);
        }
    }
}

void wxMultiVectPanel::ShowRevolution(int n)
{
    const wxVectorData* vector = ActiveVector();
    const double f0 = vector ? vector->GetBlock().F0 : 0;
    wxDataViewChartEx& chart = Chart();
    // Written as a negation so that an F0 that is not a number is refused as well as one that is
    // too small.
    if (!(f0 > 0.001) || chart.LineNums() == 0)
        return;
    const double start = chart.Line(0).GetVal();
    // Revolution n lasts 1 / f0 from the start line: with the start at 0.1 s, 25 Hz and n = 2 the
    // axis runs from 0.18 to 0.22 s. A negative n shows everything from the start line to the end
    // of the data.
    if (n >= 0)
        chart.AxisX().SetRange(start + n / f0, start + (n + 1) / f0);
    else
    {
        double min = 0, max = 0;
        chart.GetRealRangeX(min, max, false);
        chart.AxisX().SetRange(start, max);
    }
    chart.Refresh();
}

// Adds the defect sets of one catalogue bearing and returns the total number of sets. A count
// equal to the one before the call means nothing was added, whether for lack of the table, the
// record or a usable geometry.
int wxMultiVectPanel::AddBearingMarks(int bearingId)
{
    if (!m_db || !m_db->TableExists("bearnmarks"))
        return static_cast<int>(m_faultSets.size());
    wxDbVibroBearnM bearings(m_db, false);
    bearings.SetWhereClause("ID = ?", wxDbParams().AddLong(bearingId));
    if (!bearings.Query() || !bearings.GetNext())
        return static_cast<int>(m_faultSets.size());
    const wxString designation = bearings.GetName();
    BearingFactors factors{};
    if (!ComputeBearingFactors(bearings.Din, bearings.Dout, bearings.Angl, bearings.Drol, bearings.Nrol,
                               factors))
    {
        wxLogWarning(_("The bearing %s has no valid geometry: its defect frequencies are not shown."),
                     designation);
        return static_cast<int>(m_faultSets.size());
    }
    const struct
    {
        const char* name;
        double factor;
    } sets[] = {{"FTF", factors.ftf}, {"BSF", factors.bsf}, {"BPFO", factors.bpfo}, {"BPFI", factors.bpfi}};
    for (const auto& set : sets)
    {
        // A set without a step would draw nothing: a bearing without rolling elements has no race sets.
        if (!std::isfinite(set.factor) || set.factor <= 0)
            continue;
        AddFaultSet(set.factor, set.name);
        // AddFaultSet appends, so the set just made is the last one. The suffix puts the bearing's
        // designation in brackets in the label, which tells apart equal set names from several
        // bearings.
        m_faultSets.back().suffix = designation;
    }
    return static_cast<int>(m_faultSets.size());
}
