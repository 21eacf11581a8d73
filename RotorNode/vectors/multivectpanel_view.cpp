// The panel's context menu and view commands: units and decibels, instances, the vector dialogs, the chart
// settings, the analysis pane, the current plot, the start line and the two zooms from it.

#include "RotorNode/vectors/multivectpanel.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/dialogs/vector_comp_dlg.h"
#include "wxDbVibro/dialogs/vector_option_dlg.h"
#include "wxUtils/settingsui.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

#include <cmath>
#include <memory>

namespace
{
// The result that stands for acceptance, from the vector's option dialog as well as from the chart
// settings reported by the parent window.
constexpr int kDialogOk = 5100;
constexpr int kMenuIcon = 16;

// The bitmap is set before the item is appended, as some platforms need it in that order. The menu
// owns the item; the pointer is returned so that callers can enable or disable it directly.
wxMenuItem* AddItem(wxMenu& menu, int id, const wxString& label, const wxString& image = wxString())
{
    auto* item = new wxMenuItem(&menu, id, label);
    if (!image.empty())
        item->SetBitmap(wxMultiVectPanel::Picture(image, kMenuIcon));
    return menu.Append(item);
}

// Reads a toggle or a radio button alike. A null window fails both casts and counts as not
// pressed, so the result of FindWindow can be passed in untested.
bool IsPressed(wxWindow* window)
{
    if (auto* toggle = dynamic_cast<wxToggleButtonBase*>(window))
        return toggle->GetValue();
    if (auto* radio = dynamic_cast<wxRadioButton*>(window))
        return radio->GetValue();
    return false;
}
} // namespace

// Builds a new menu from the current state of panel and tools; the caller owns it and the submenus
// attached to it. Without vectors it comes back empty.
wxMenu* wxMultiVectPanel::BuildContextMenu()
{
    auto* menu = new wxMenu;
    if (m_vectors.empty())
        return menu;
    const sCompBlock& first = m_vectors.front().GetBlock();
    const bool spectrum = first.kind == 'S';
    // Narrower than measured below: a spectrum counts as measured whatever its subtype, while a
    // waveform needs 'R' or 'E'.
    const bool waveform = first.kind == 'T' && (first.subtype == 'R' || first.subtype == 'E');
    const bool measured = spectrum || first.subtype == 'R' || first.subtype == 'E';

    auto* units = new wxMenu;
    const char letters[] = {'A', 'V', 'S'};
    for (int i = 0; i < 3; ++i)
    {
        // The entries reuse the ids of the radio buttons, so one handler can serve both; OnUnits
        // tells them apart by the event's source.
        wxMenuItem* item =
            units->AppendRadioItem(ID_VECTOR_UNIT_A + i, wxVectorData::GetQuantityName(letters[i], 'R'));
        item->Enable(measured);
    }
    // The check mark follows the tool row, and A is taken when neither V nor S is pressed.
    units->Check(IsPressed(FindWindow(ID_VECTOR_UNIT_V))   ? ID_VECTOR_UNIT_V
                 : IsPressed(FindWindow(ID_VECTOR_UNIT_S)) ? ID_VECTOR_UNIT_S
                                                           : ID_VECTOR_UNIT_A,
                 true);
    units->AppendSeparator();
    wxWindow* decibel = FindWindow(ID_VECTOR_DECIBEL);
    // The entry follows the tool button, which ShowFirstVectors enables for spectra alone.
    units->AppendCheckItem(ID_VECTOR_DECIBEL, _("In decibel"))
        ->Enable(decibel && decibel->IsEnabled() && measured);
    units->Check(ID_VECTOR_DECIBEL, IsPressed(decibel));
    menu->AppendSubMenu(units, _("Units"));

    auto* tools = new wxMenu;
    AddItem(*tools, ID_VECTOR_PROPERTIES, _("Data properties"), "IDC_BMP_PROP")->Enable(measured);
    AddItem(*tools, ID_VECTOR_COMPUTING, _("Advanced computing"), "IDC_BMP_COMP")->Enable(measured);
    AddItem(*tools, ID_VECTOR_SAVE, _("Save data as ..."), "IDC_BMP_SAVE");
    menu->AppendSubMenu(tools, _("Tools"));

    auto* faults = new wxMenu;
    AddItem(*faults, ID_VECTOR_PREV_FAULT, _("Prev Fault Frequency"), "IDC_BMP_LEFT");
    AddItem(*faults, ID_VECTOR_CHECK_FAULTS, _("Check Fault Frequencies"), "IDC_BMP_CHECK");
    AddItem(*faults, ID_VECTOR_NEXT_FAULT, _("Next Fault Frequency"), "IDC_BMP_RIGHT");
    AddItem(*faults, ID_VECTOR_ADD_BEARING, _("Add bearing"), "IDC_BMP_BEAR");
    // The two period commands have a use for waveforms alone, matching the buttons BuildTools
    // inserts.
    if (waveform)
    {
        faults->AppendSeparator();
        AddItem(*faults, ID_VECTOR_FIRST_PERIOD, _("Show the first period"), "IDC_BMP_REVOL");
        AddItem(*faults, ID_VECTOR_FROM_START, _("Show from start"), "IDC_BMP_START");
        faults->AppendSeparator();
    }
    AddItem(*faults, ID_VECTOR_HIDE_FAULTS, _("Hide all Fault Frequencies"), "IDC_BITMAP_DELITEM");
    menu->AppendSubMenu(faults, _("Fault frequencies"));

    if (spectrum)
    {
        auto* peaks = new wxMenu;
        AddItem(*peaks, ID_VECTOR_CHECK_PEAKS, _("Check Peaks"), "IDC_BMP_CHECK");
        peaks->AppendCheckItem(ID_VECTOR_AUTO_PEAKS, _("Auto Peaks"));
        // The check box exists for spectra after BuildTools has run; before that the entry is
        // unchecked.
        peaks->Check(ID_VECTOR_AUTO_PEAKS, m_autoPeaksCheck && m_autoPeaksCheck->GetValue());
        AddItem(*peaks, ID_VECTOR_HIDE_PEAKS, _("Hide all Peaks"), "IDC_BITMAP_DELITEM");
        menu->AppendSubMenu(peaks, _("Peaks"));
    }

    auto* cursors = new wxMenu;
    if (spectrum)
    {
        AddItem(*cursors, ID_VECTOR_PREV_PEAK, _("Cursor to prev peak"), "IDC_BMP_LEFT");
        AddItem(*cursors, ID_VECTOR_NEAREST_PEAK, _("Cursor to nearest peak"), "IDC_BMP_UP");
        AddItem(*cursors, ID_VECTOR_NEXT_PEAK, _("Cursor to next peak"), "IDC_BMP_RIGHT");
        AddItem(*cursors, ID_VECTOR_SERIES, _("Harmonic and Side band series"), "IDC_BMP_CHECK");
    }
    AddItem(*cursors, ID_VECTOR_REMOVE_CURSORS, _("Remove all Cursors"), "IDC_BITMAP_DELITEM");
    menu->AppendSubMenu(cursors, _("Cursors"));

    // Held by a smart pointer because the submenu may end up empty; it is then deleted here
    // instead of being attached.
    auto analysis = std::make_unique<wxMenu>();
    if (spectrum)
        AddItem(*analysis, ID_VECTOR_CEPSTRUM, _("Cepstral analysis"), "IDC_ICO_CEPSTR");
    if (waveform)
    {
        AddItem(*analysis, ID_VECTOR_SPECTRUM, _("Spectrum"), "IDC_ICO_SPECTR");
        AddItem(*analysis, ID_VECTOR_CORRELATION, _("Correlation function"), "IDC_ICO_AUTOCORR");
        AddItem(*analysis, ID_VECTOR_POLAR, _("Polar plot"), "IDC_ICO_POLAR");
        if (m_vectors.size() > 1 && m_simultaneous)
        {
            analysis->AppendSeparator();
            AddItem(*analysis, ID_VECTOR_ORBIT, _("Orbit Y(X)"), "IDC_ICO_ORBIT");
            AddItem(*analysis, ID_VECTOR_CROSS_CORRELATION, _("Cross Correlation Y(X)"), "IDC_ICO_CROSSCORR");
        }
    }
    if (analysis->GetMenuItemCount() > 0)
    {
        menu->AppendSeparator();
        // release() hands the submenu over to the menu, which deletes it later; keeping it here as
        // well would delete it twice.
        menu->AppendSubMenu(analysis.release(), _("Analysis"));
    }

    menu->AppendSeparator();
    AddItem(*menu, ID_VECTOR_CHART_SETTINGS, _("Chart settings"), "IDC_ICO_PROPGRID");
    if (wxMenu* charts = Chart().MenuChart())
        menu->AppendSubMenu(charts, _("Charts"));
    return menu;
}

// Opens the menu inside the plot area alone. A click elsewhere, on an axis for example, is skipped
// so that other handlers can take it.
void wxMultiVectPanel::OnContextMenu(wxContextMenuEvent& event)
{
    wxDataViewChartEx& chart = Chart();
    // The event gives screen coordinates, while the area test and PopupMenu expect those of the
    // chart.
    const wxPoint point = chart.ScreenToClient(event.GetPosition());
    if (!chart.IsInsidePlotArea(point.x, point.y))
    {
        event.Skip();
        return;
    }
    const std::unique_ptr<wxMenu> menu(BuildContextMenu());
    // PopupMenu returns when the menu has closed, so the menu may be deleted at the end of this
    // method.
    chart.PopupMenu(menu.get(), point);
}

// Serves the tool row, the context menu and, through OnUnitsMenu, the keys. One event changes
// either the unit or the decibel state, and the other is kept from the present display.
void wxMultiVectPanel::OnUnits(wxCommandEvent& event)
{
    const int id = event.GetId();
    // A control that sent the event has already changed itself; for another source it has to be
    // brought into line below, because the menu and UpdateInfoText read their state from the
    // controls.
    const bool fromControl = event.GetEventObject() && event.GetEventObject() == FindWindow(id);
    char unit = 'A';
    bool decibel = false;
    GetUnitAndDecibel(unit, decibel);
    if (id == ID_VECTOR_DECIBEL)
        decibel = event.IsChecked();
    else
        unit = id == ID_VECTOR_UNIT_V ? 'V' : id == ID_VECTOR_UNIT_S ? 'S' : 'A';
    if (!fromControl)
    {
        // The decibel button takes the state of the menu entry, while a chosen radio button is
        // simply switched on, which releases the others of its group. Setting them from code sends
        // no event, so this method is not entered again.
        if (auto* toggle = dynamic_cast<wxToggleButtonBase*>(FindWindow(id)))
            toggle->SetValue(event.IsChecked());
        else if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id)))
            radio->SetValue(true);
    }
    SetDisplayUnit(unit, decibel);
}

// Turns a key command into the matching unit command by its distance from the first key id: a
// distance of 2 leads from A to S. Both groups of ids must therefore run in the order A, V, S.
void wxMultiVectPanel::OnUnitsMenu(wxCommandEvent& event)
{
    wxCommandEvent units(wxEVT_MENU, ID_VECTOR_UNIT_A + (event.GetId() - ID_VECTOR_KEY_A));
    // With the panel as source the event does not look like one from the button, so OnUnits sets
    // the button as well.
    units.SetEventObject(this);
    units.SetInt(1);
    OnUnits(units);
}

// The new instance is not read here; the plots are refreshed with unit and decibels unchanged.
void wxMultiVectPanel::OnInstanceChoice(wxCommandEvent&)
{
    char unit = 'A';
    bool decibel = false;
    GetUnitAndDecibel(unit, decibel);
    RefreshPlots(unit, decibel, false);
}

void wxMultiVectPanel::OnDataProperties(wxCommandEvent&)
{
    wxVectorData* vector = ActiveVector();
    if (!vector)
        return;
    // Copied before the dialog opens, since the dialog gets the vector itself and may change its
    // block.
    const double before = vector->GetBlock().F0;
    wxVectorOptionDlg dialog(this, vector);
    // An accepted dialog whose rotation frequency moved by no more than 0.001 Hz needs no
    // redrawing.
    if (dialog.ShowModal() != kDialogOk || std::abs(vector->GetBlock().F0 - before) <= 0.001)
        return;
    const double f0 = vector->GetBlock().F0;
    // The new frequency affects the speed lines, the fault lines, the fault names on peaks and the
    // orders. Peaks are identified before the cursor texts, which take amplitudes from m_peaks.
    UpdateInfoText();
    DrawFaultLines(f0);
    IdentifyPeaks();
    UpdateCursorTexts();
    Chart().Refresh();
    SetF0(f0);
}

void wxMultiVectPanel::OnAdvancedComputing(wxCommandEvent&)
{
    wxVectorData* vector = ActiveVector();
    // The computing dialog works with the database, so without one the command does nothing.
    if (!m_db || !vector)
        return;
    wxVectorCompDlg dialog(this, vector, m_db);
    dialog.ShowModal();
}

// The parent window shows the settings, and the event carries the answer back in its integer.
// ProcessEvent runs the handler at once, so the result can be read straight after it.
void wxMultiVectPanel::OnChartSettings(wxCommandEvent& event)
{
    wxWindow* parent = GetParent();
    // Cleared first, so that a number already in the event cannot pass for an accepted dialog.
    event.SetInt(0);
    if (!parent || !parent->GetEventHandler()->ProcessEvent(event) || event.GetInt() != kDialogOk)
        return;
    // The label format may have changed, so the labels are rewritten; the peaks themselves are not
    // searched again.
    ReadPanelSettings();
    UpdatePeakLabels();
    Chart().Refresh();
}

void wxMultiVectPanel::OnShowAnalysisPane(wxCommandEvent& event)
{
    if (wxWindow* pane = FindWindow(ID_VECTOR_PANE))
        pane->Show(!event.IsChecked());
    // Showing or hiding a window does not move its neighbours; the size event makes the layout run
    // again.
    PostSizeEvent();
}

// Moves the read-outs, fault lines and peaks to the newly chosen plot. The event is skipped first,
// so other handlers see it on every path.
void wxMultiVectPanel::OnPlotSelected(wxGridEvent& event)
{
    event.Skip();
    if (m_vectors.empty())
        return;
    wxDataViewChartEx& chart = Chart();
    const unsigned active = chart.GetActivePlot();
    // With a single vector, plot 0 is the one with data, so a selection elsewhere is turned back.
    if (m_vectors.size() == 1)
    {
        if (active != 0)
            chart.SetActivePlot(0);
        return;
    }
    // The event brings the plot selected before, whose marks have to go.
    const int previous = static_cast<int>(event.GetExtraLong());
    if (static_cast<int>(active) == previous || active >= m_vectors.size())
        return;
    const wxVectorData& vector = m_vectors[active];
    UpdateInfoText();
    DrawFaultLines(vector.GetBlock().F0);
    // The text at index 1 holds the vector's time and is emptied when that is not valid.
    if (chart.TextNums() > 1)
        chart.Text(1).SetText(vector.m_time.IsValid() ? vector.m_time.Format("%x %X") : wxString());
    if (m_autoPeaksCheck)
    {
        // The order matters: the old plot's marks are hidden and the new plot's peaks found before
        // the series search needs them. The old plot's series marks are cleared while m_series
        // still gives their ids, because FindSeries replaces that list and clears just the active
        // plot.
        SetPeakMarksShown(previous, false);
        IdentifyPeaks();
        ClearSeriesMarks(previous);
        FindSeries();
    }
    chart.Refresh();
}

void wxMultiVectPanel::OnStartLine(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    if (m_vectors.empty() || chart.LineNums() == 0)
        return;
    const sCompBlock& first = m_vectors.front().GetBlock();
    // For a measured waveform the fault lines are drawn anew when the start line changes; other
    // data goes straight on to the read-out.
    if (first.kind == 'T' && (first.subtype == 'R' || first.subtype == 'E'))
    {
        const wxVectorData* active = ActiveVector();
        DrawFaultLines(active ? active->GetBlock().F0 : 0);
    }
    // The read-out is made once, at the first call with a line present. The mark is not added to a
    // plot; it just carries the id and the line's pen to AddCursorText.
    if (chart.FindText(kStartLineTextId) == wxNOT_FOUND)
    {
        PlotMarkCursor mark(0, 0, chart.Line(0).Pen());
        mark.id = kStartLineTextId;
        AddCursorText(mark);
    }
    UpdateCursorTexts();
}

void wxMultiVectPanel::OnShowFirstPeriod(wxCommandEvent&)
{
    const wxVectorData* active = ActiveVector();
    // One revolution lasts 1 / F0, so a frequency of practically zero gives no period to show.
    // OnShowFromStart keeps the same limit.
    if (active && active->GetBlock().F0 > 0.001)
        ShowRevolution(0);
}

void wxMultiVectPanel::OnShowFromStart(wxCommandEvent&)
{
    const wxVectorData* active = ActiveVector();
    if (active && active->GetBlock().F0 > 0.001)
        ShowRevolution(-1);
}
