// The panel's peak and cursor commands: the peak and series tables, automatic peaks, the cursor stepped
// from peak to peak, placed by a click or removed.

#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/peak_tables.h"
#include "RotorNode/vectors/popupwindow.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxDbChart/dataviewchart.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace
{
constexpr long kCursorStyle = 0xA500;
// A list's height for the ten rows a peak table shows before it grows: 17 pixels a row and its frame.
constexpr int kTenRowsHeight = 10 * 17 + 4;
} // namespace

// Filters selection events for the popup tables. It gives wxNOT_FOUND while PopupTable is opening
// a list, and also when the list's selection no longer matches the row in the event, so that
// handlers act only on a real choice.
int wxMultiVectPanel::SelectedRow(const wxCommandEvent& event) const
{
    const auto* list = dynamic_cast<const wxControlWithItems*>(event.GetEventObject());
    const int row = event.GetSelection();
    return m_openingList || (list && list->GetSelection() != row) ? wxNOT_FOUND : row;
}

// Each plot has its own cursor mark, with the id kCursorTextId plus the plot number. On false x is
// left untouched, so the caller's initial value stands.
bool wxMultiVectPanel::ActiveCursorX(double& x)
{
    const unsigned active = Chart().GetActivePlot();
    const wxCurvaPlotEx* plot = PlotEx(active);
    if (!plot)
        return false;
    const wxArrayInt marks = plot->FindMarks(kCursorTextId + active);
    if (marks.empty())
        return false;
    x = plot->Mark(marks[0]).x;
    return true;
}

void wxMultiVectPanel::MoveActiveCursor(double x)
{
    wxDataViewChartEx& chart = Chart();
    const unsigned active = chart.GetActivePlot();
    wxCurvaPlotEx* plot = PlotEx(active);
    if (!plot)
        return;
    const unsigned long id = kCursorTextId + active;
    const wxArrayInt marks = plot->FindMarks(id);
    // An existing cursor is moved, so a plot never gains a second one here. The mark and its text
    // are created together the first time.
    if (!marks.empty())
        plot->Mark(marks[0]).x = x;
    else
    {
        PlotMarkCursor cursor(x, kCursorStyle, *wxBLUE_PEN);
        cursor.id = id;
        plot->AddMark(cursor);
        AddCursorText(cursor);
    }
    UpdateCursorTexts();
    chart.Refresh();
}

// Places a table under the tool that opened it and opens it. The popup must really be a
// wxPopupTransientWindow, as the cast below is unchecked. A growth of zero leaves the list at its
// natural height; a positive one is added to the 174 pixels of ten rows.
void wxMultiVectPanel::PopupTable(wxWindow* popup, wxControlWithItems* list, const wxString& header,
                                  int button, int growth)
{
    // A list sizes itself to all its rows here: a long one starts from ten.
    if (growth > 0)
    {
        const wxSize size(list->GetBestSize().x, kTenRowsHeight + growth);
        list->SetMinSize(size);
        // Equal minimum and maximum sizes stop the sizer from stretching the list to all its rows.
        list->SetMaxSize(size);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (!header.empty())
        sizer->Add(new wxStaticText(popup, wxID_ANY, header), 0, 0, 0);
    sizer->Add(list, 1, wxEXPAND | wxALL, 0);
    popup->SetSizerAndFit(sizer);
    // Without a tool row or the named tool in it, the popup opens at the panel's top left corner.
    wxPoint position = GetScreenPosition();
    int height = 0;
    if (wxWindow* row = FindWindow(ID_VECTOR_TOOLS))
    {
        if (wxWindow* tool = row->FindWindow(button))
        {
            position = tool->GetScreenPosition();
            height = tool->GetSize().y;
        }
    }
    popup->Move(position + wxPoint(0, height));
    const wxRect area =
        wxDisplay(static_cast<unsigned>(std::max(wxDisplay::GetFromWindow(this), 0))).GetClientArea();
    const int bottom = popup->GetRect().GetBottom();
    // A popup reaching below the display's usable area is moved up by the excess: a bottom at 1100
    // with the limit at 1040 moves it up 60 pixels.
    if (bottom > area.GetBottom())
        popup->Move(popup->GetPosition() - wxPoint(0, bottom - area.GetBottom()));
    // The list takes the focus, and with it GTK selects its first row: a table without a selected row
    // keeps none.
    const int selected = list->GetSelection();
    // While this flag is set, SelectedRow discards selection events, so the row selected by the
    // focus does not move a cursor or change a set.
    m_openingList = true;
    static_cast<wxPopupTransientWindow*>(popup)->Popup(list);
    m_openingList = false;
    if (selected == wxNOT_FOUND && list->GetSelection() != wxNOT_FOUND)
        list->SetSelection(wxNOT_FOUND);
}

// Lists the active plot's peak marks. Row n stands for the nth mark with id zero, and both
// OnPeakChecked and OnPeakSelected depend on that order.
void wxMultiVectPanel::OnCheckPeaks(wxCommandEvent&)
{
    const unsigned active = Chart().GetActivePlot();
    const wxCurvaPlotEx* plot = PlotEx(active);
    if (!plot)
        return;
    const wxVectorData* vector = ActiveVector();
    const double f0 = vector ? vector->GetBlock().F0 : 0;
    double cursor = 0;
    ActiveCursorX(cursor);
    auto* popup = new PopupWindowDestroyed(this, wxBORDER_NONE | wxPU_CONTAINS_CONTROLS);
    auto* list = new wxCheckListBox(popup, ID_VECTOR_CHECK_PEAKS);
    const wxArrayInt marks = plot->FindMarks(0);
    for (size_t n = 0; n < marks.size(); ++n)
    {
        const PlotMarkBase& mark = plot->Mark(marks[n]);
        // A mark without a matching entry in m_peaks is still listed, with its own position and
        // zero as the second value.
        const PeakPoint peak = n < m_peaks.size() ? m_peaks[n] : PeakPoint{mark.x, 0};
        const unsigned row =
            static_cast<unsigned>(list->Append(PeakTableRow(static_cast<int>(n) + 1, peak, f0)));
        list->Check(row, mark.visible);
        // Exact equality works because MoveActiveCursor stores a peak's frequency unchanged; a
        // cursor placed by a click between peaks selects no row.
        if (peak.frequency == cursor)
            list->SetSelection(static_cast<int>(row));
    }
    PopupTable(popup, list, PeakTableHeader(), ID_VECTOR_CHECK_PEAKS,
               PeakTableGrowth(static_cast<int>(marks.size())));
}

void wxMultiVectPanel::OnPeakChecked(wxCommandEvent& event)
{
    wxCurvaPlotEx* plot = PlotEx(Chart().GetActivePlot());
    auto* list = dynamic_cast<wxCheckListBox*>(event.GetEventObject());
    if (!plot || !list)
        return;
    const wxArrayInt marks = plot->FindMarks(0);
    const int row = event.GetInt();
    if (row < 0 || row >= static_cast<int>(marks.size()))
        return;
    // The mark copies the state of the box instead of being toggled, so the two cannot drift
    // apart.
    plot->Mark(marks[row]).visible = list->IsChecked(static_cast<unsigned>(row));
    Chart().Refresh();
}

void wxMultiVectPanel::OnPeakSelected(wxCommandEvent& event)
{
    const int row = SelectedRow(event);
    if (row >= 0 && row < static_cast<int>(m_peaks.size()))
        MoveActiveCursor(m_peaks[row].frequency);
}

void wxMultiVectPanel::OnAutoPeaks(wxCommandEvent& event)
{
    // A menu command carries the new state in the event, so the check box is brought into line
    // before the peaks are identified. SetValue sends no event, so this does not run twice.
    if (m_autoPeaksCheck && event.GetEventObject() != m_autoPeaksCheck)
        m_autoPeaksCheck->SetValue(event.IsChecked());
    IdentifyPeaks();
    Chart().Refresh();
}

void wxMultiVectPanel::OnAutoPeaksNumber(wxSpinEvent&)
{
    IdentifyPeaks();
    Chart().Refresh();
}

void wxMultiVectPanel::OnAutoPeaksOnOff(wxCommandEvent& event)
{
    const bool wanted = event.GetId() == ID_VECTOR_AUTO_PEAKS_ON;
    if (!m_autoPeaksCheck || m_autoPeaksCheck->GetValue() == wanted)
        return;
    // The command is passed on as if it came from the menu. With the panel as its object,
    // OnAutoPeaks sees that it is not from the check box and copies the integer, 1 or 0, into the
    // box.
    wxCommandEvent command(wxEVT_MENU, ID_VECTOR_AUTO_PEAKS);
    command.SetEventObject(this);
    command.SetInt(wanted ? 1 : 0);
    OnAutoPeaks(command);
}

void wxMultiVectPanel::OnAutoPeaksStep(wxCommandEvent& event)
{
    if (!m_autoPeaksCount)
        return;
    const int value = m_autoPeaksCount->GetValue();
    if (event.GetId() == ID_VECTOR_AUTO_PEAKS_MORE)
    {
        // The count stays between 0 and m_maxPeaks; a step beyond either end returns without
        // identifying the peaks again.
        if (value >= m_maxPeaks)
            return;
        m_autoPeaksCount->SetValue(value + 1);
    }
    else
    {
        if (value <= 0)
            return;
        m_autoPeaksCount->SetValue(value - 1);
    }
    // Setting the spin control from code sends no event, so the work of OnAutoPeaksNumber is done
    // here.
    IdentifyPeaks();
    Chart().Refresh();
}

void wxMultiVectPanel::OnHideAllPeaks(wxCommandEvent&)
{
    SetPeakMarksShown(static_cast<int>(Chart().GetActivePlot()), false);
}

void wxMultiVectPanel::OnCursorToPeak(wxCommandEvent& event)
{
    double x = 0;
    // Stepping needs a cursor to start from; without one the command does nothing.
    if (!ActiveCursorX(x) || m_peaks.empty())
        return;
    const int direction = event.GetId() == ID_VECTOR_PREV_PEAK   ? kPeakPrevious
                          : event.GetId() == ID_VECTOR_NEXT_PEAK ? kPeakNext
                                                                 : kPeakNearest;
    const int target = PeakCursorIndex(m_peaks, x, direction);
    if (target >= 0)
        MoveActiveCursor(m_peaks[target].frequency);
}

void wxMultiVectPanel::OnRemoveCursors(wxCommandEvent&)
{
    if (m_vectors.empty())
        return;
    wxDataViewChartEx& chart = Chart();
    const sCompBlock& first = m_vectors.front().GetBlock();
    if (first.kind == 'S')
    {
        for (unsigned i = 0; i < chart.PlotNums(); ++i)
        {
            if (wxCurvaPlotEx* plot = PlotEx(i))
                plot->ClearMarks(kCursorTextId + i);
            // The index is looked up again on each pass, since deleting a text can shift those
            // after it.
            const int text = chart.FindText(kCursorTextId + i);
            if (text != wxNOT_FOUND)
                chart.DelText(static_cast<unsigned>(text));
        }
        if (m_selectedSeries >= 0)
            MarkSeries(m_selectedSeries, false);
        m_selectedSeries = -1;
    }
    // The first line is set back to zero and not deleted, because DrawFaultLines and
    // ShowRevolution read it as the start position.
    if (chart.LineNums() > 0)
        chart.Line(0).SetVal(0);
    if (first.kind == 'T' && (first.subtype == 'R' || first.subtype == 'E'))
    {
        const wxVectorData* active = ActiveVector();
        // The fault lines of these waveforms are counted from the first line, so they are redrawn
        // after it has been reset.
        DrawFaultLines(active ? active->GetBlock().F0 : 0);
    }
    const int start = chart.FindText(kStartLineTextId);
    if (start != wxNOT_FOUND)
        chart.DelText(static_cast<unsigned>(start));
    chart.Refresh();
}

void wxMultiVectPanel::OnHarmonics(wxCommandEvent&)
{
    const wxVectorData* vector = ActiveVector();
    const double f0 = vector ? vector->GetBlock().F0 : 0;
    auto* popup = new PopupWindowDestroyed(this, wxBORDER_NONE | wxPU_CONTAINS_CONTROLS);
    auto* list = new wxListBox(popup, ID_VECTOR_SERIES_LIST);
    for (size_t k = 0; k < m_series.size(); ++k)
        list->Append(SeriesTableRow(static_cast<int>(k) + 1, m_series[k], f0));
    // Row numbers equal the indexes in m_series, so the selected series can be marked directly.
    if (m_selectedSeries >= 0 && m_selectedSeries < static_cast<int>(m_series.size()))
        list->SetSelection(m_selectedSeries);
    PopupTable(popup, list, SeriesTableHeader(), ID_VECTOR_SERIES, 0);
}

void wxMultiVectPanel::OnSeriesSelected(wxCommandEvent& event)
{
    const int row = SelectedRow(event);
    if (row < 0 || row >= static_cast<int>(m_series.size()))
        return;
    // The old series is unmarked before the index changes, as the index is the only record of
    // which one was marked.
    if (m_selectedSeries >= 0)
        MarkSeries(m_selectedSeries, false);
    m_selectedSeries = row;
    MarkSeries(row, true);
    UpdateCursorTexts();
    Chart().Refresh();
}

// A plain single click inside the plot area of a spectrum places the cursor. Double clicks, drags,
// clicks with a modifier key and other kinds of data are skipped, so that the chart's other
// handlers still receive them.
void wxMultiVectPanel::OnChartLeftDown(wxMouseEvent& event)
{
    wxDataViewChartEx& chart = Chart();
    const wxPoint point = event.GetPosition();
    if (event.ButtonDClick() || event.Dragging() || event.ControlDown() || event.ShiftDown() ||
        event.AltDown() || !chart.IsInsidePlotArea(point.x, point.y) || m_vectors.empty() ||
        m_vectors.front().GetBlock().kind != 'S')
    {
        event.Skip();
        return;
    }
    // The conversion expects pixels from the left edge of the plot area: a click at 130 with the
    // edge at 50 is passed as 80.
    MoveActiveCursor(chart.P2D_X(point.x - chart.PlotArea().GetBounds().x));
}
