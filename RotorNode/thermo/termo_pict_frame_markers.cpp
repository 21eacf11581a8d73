// The viewer's marker list: its rows and details, the selection shared with the picture, and the marker
// commands.
#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/marker_draw.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "RotorNode/thermo/termo_point_dlg.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cmath>

namespace
{
// The shape names of the details, translated once.
const wxString& ShapeName(std::int32_t type)
{
    // The order must follow the TERMO_MARKER_ values because the type is the index; a type out of
    // range falls back to "Point". The array is filled at the first call, so the language must be
    // set by then and a later change does not reach it.
    static const wxString names[] = {_("Point"), _("Line"), _("Rect"), _("Ellipse"), _("Polygon")};
    return names[type >= 0 && type <= TERMO_MARKER_POLYGON ? type : 0];
}
} // namespace

long wxTermoPictFrame::SelectedRow() const
{
    return m_markerList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void wxTermoPictFrame::SelectRow(long row)
{
    m_markerList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The toolkit does not always tell of a focus it was given by the program.
    MarkerFocused();
}

// Overwrites an existing row or adds one at the end: with 3 rows, index 2 is rewritten and index 3
// inserted. Rows and m_markers share their indices, so a new marker must be the last in both. The
// type also serves as the image index of the inserted row.
void wxTermoPictFrame::UpdateMarkerRow(const sIRMarker& marker, std::int32_t index)
{
    if (index < m_markerList->GetItemCount())
        m_markerList->SetItemText(index, marker.name);
    else
        m_markerList->InsertItem(index, marker.name, marker.type);
    m_markerList->SetItem(index, 1, wxString::Format("%.1lf", marker.mean));
    // A point has one temperature, shown as the mean, so its minimum and maximum cells are
    // blanked.
    const bool point = marker.type == TERMO_MARKER_POINT;
    m_markerList->SetItem(index, 2, point ? wxString() : wxString::Format("%.1lf", marker.min));
    m_markerList->SetItem(index, 3, point ? wxString() : wxString::Format("%.1lf", marker.max));
    if (index == SelectedRow())
        ShowMarkerDetails(marker);
}

void wxTermoPictFrame::ShowMarkerDetails(const sIRMarker& marker)
{
    wxString text = wxString::Format(_("Marker type: %s\n\n"), ShapeName(marker.type));
    switch (marker.type)
    {
        case TERMO_MARKER_POINT:
            text += wxString::Format(_("X = %4d; Y = %4d\n"), marker.x, marker.y);
            break;
        case TERMO_MARKER_LINE:
            // The second end is printed as a sum: a start of 10 with an offset of 30 shows 40, and
            // with an offset of -4 it shows 6.
            text += wxString::Format(_("X1=%4d; Y1=%4d; X2=%4d; Y2=%4d\n"), marker.x, marker.y,
                                     marker.x + marker.w, marker.y + marker.h);
            break;
        case TERMO_MARKER_RECT:
        case TERMO_MARKER_ELLIPSE:
            text += wxString::Format(_("X =%4d; Y =%4d; W =%4d; H =%4d\n"), marker.x, marker.y, marker.w,
                                     marker.h);
            break;
        default:
            for (int k = 0; k < marker.VertexCount(); ++k)
                text += wxString::Format(_("%2d   X =%4d; Y =%4d;\n"), k + 1, marker.vertices[k].x,
                                         marker.vertices[k].y);
            break;
    }
    if (marker.type == TERMO_MARKER_POINT)
        text += wxString::Format(_("T =%6.1lf"), marker.mean);
    else
    {
        text += wxString::Format(_("T mean=%6.1lf\n"), marker.mean);
        text += wxString::Format(_("T min =%6.1lf; X =%4d; Y =%4d\n"), marker.min, marker.minPos.x,
                                 marker.minPos.y);
        text += wxString::Format(_("T max =%6.1lf; X =%4d; Y =%4d"), marker.max, marker.maxPos.x,
                                 marker.maxPos.y);
    }
    // ChangeValue sends no text event, so filling the box is not taken for typing.
    m_markerDetails->ChangeValue(text);
}

void wxTermoPictFrame::OnMarkerFocused(wxListEvent&)
{
    MarkerFocused();
}

// Brings the controls, the buttons and the picture into line with the selected row. It runs for
// the list's own event, after a selection made by the program and after edits, so it may run twice
// for one change; the second run writes the same values.
void wxTermoPictFrame::MarkerFocused()
{
    const long i = SelectedRow();
    if (i < 0 || static_cast<size_t>(i) >= m_markers.size())
        return;
    const sIRMarker& marker = m_markers[i];
    // The control holds whole percent. Rounding is needed because 0.29 * 100 comes out slightly
    // below 29 in floating point and plain truncation would show 28.
    m_markerEmissivity->SetValue(static_cast<int>(std::lround(marker.emissivity * 100)));
    m_markerComment->ChangeValue(marker.comment);
    ShowMarkerDetails(marker);
    // Rows 0 and 1 are the automatic markers, which can be neither edited nor deleted.
    FindWindow(ID_TERMO_EDIT_MARKER)->Enable(i > 1);
    FindWindow(ID_TERMO_DELETE_MARKER)->Enable(i > 1);
    FindWindow(ID_TERMO_MARKER_HISTOGRAM)->Enable(marker.type != TERMO_MARKER_POINT);
    m_panel->SetSelected(static_cast<std::int32_t>(i));
}

void wxTermoPictFrame::OnMarkerActivated(wxListEvent& event)
{
    const long i = event.GetIndex();
    if (i < 0 || static_cast<size_t>(i) >= m_markers.size() || m_markers[i].type == TERMO_MARKER_POINT)
        return;
    // OnEditMarker works on the selected row and not on this event's index, and it turns the
    // automatic markers away itself.
    wxCommandEvent edit(wxEVT_MENU, ID_TERMO_EDIT_MARKER);
    OnEditMarker(edit);
}

void wxTermoPictFrame::OnAddMarkerButton(wxCommandEvent& event)
{
    // The id's distance from the first one is the shape: 6101 - 6099 = 2, a rectangle.
    m_panel->SetAddMode(event.GetId() - ID_TERMO_ADD_POINT);
}

void wxTermoPictFrame::OnEditMarker(wxCommandEvent&)
{
    const long i = SelectedRow();
    // The automatic markers are not edited, whichever way the command came.
    if (i < 2 || static_cast<size_t>(i) >= m_markers.size())
        return;
    sIRMarker& marker = m_markers[i];
    const wxPoint anchor = marker.Anchor();
    // The anchor is in picture pixels, so it is scaled by the zoom and then turned into screen
    // coordinates; the 4 pixels keep the dialog's corner off the anchor itself.
    const wxPoint position = m_panel->ClientToScreen(
        wxPoint(ZoomToScreen(anchor.x, m_zoom) + 4, ZoomToScreen(anchor.y, m_zoom) + 4));
    wxTermoPointDlg dialog(this, marker, position);
    if (dialog.ShowModal() != wxID_OK)
        return;
    marker = dialog.Marker();
    // The statistics come first because the row, the details and the chart label below all print
    // the stored values.
    TermoMarkerStats(m_temperatures, marker);
    UpdateMarkerRow(marker, static_cast<std::int32_t>(i));
    MarkerFocused();
    m_panel->Refresh(false);
    UpdateMarkerChart(marker);
    SetMarkersChanged(false);
}

// Does nothing without a chart. Clearing the pointer lets the histogram command open a new window
// and makes UpdateMarkerChart skip this marker.
void wxTermoPictFrame::DestroyChart(sIRMarker& marker)
{
    if (marker.chart)
    {
        marker.chart->Destroy();
        marker.chart = nullptr;
    }
}

void wxTermoPictFrame::OnDeleteMarker(wxCommandEvent&)
{
    const long i = SelectedRow();
    if (i < 2 || static_cast<size_t>(i) >= m_markers.size())
        return;
    // The chart goes before the erase, which drops the marker and with it the pointer to the
    // window. The list row is then removed at the same index, so rows and markers stay in step.
    DestroyChart(m_markers[i]);
    m_markers.erase(m_markers.begin() + i);
    m_markerList->DeleteItem(i);
    SelectRow(0);
    m_panel->SetSelected(0);
    m_panel->Refresh(false);
    FindWindow(ID_TERMO_DELETE_ALL)->Enable(m_markers.size() > 2);
    SetMarkersChanged(false);
}

void wxTermoPictFrame::OnDeleteAllMarkers(wxCommandEvent&)
{
    if (m_markers.size() < 3)
        return;
    // Counting down keeps the remaining indices valid: with 5 markers, rows 4, 3 and 2 go in turn.
    // The vector is cut only after the loop, since DestroyChart still needs its elements.
    for (long row = static_cast<long>(m_markers.size()) - 1; row >= 2; --row)
    {
        m_markerList->DeleteItem(row);
        DestroyChart(m_markers[row]);
    }
    m_markers.erase(m_markers.begin() + 2, m_markers.end());
    SelectRow(0);
    m_panel->SetSelected(0);
    m_panel->Refresh(false);
    FindWindow(ID_TERMO_DELETE_ALL)->Disable();
    SetMarkersChanged(false);
}

void wxTermoPictFrame::OnMarkerIndex(wxCommandEvent& event)
{
    const int i = event.GetInt();
    if (i < 0 || static_cast<size_t>(i) >= m_markers.size())
        return;
    // An extra long of 0 reports a plain selection, which changes no statistics and does not mark
    // the markers as changed.
    if (event.GetExtraLong() == 0)
    {
        SelectRow(i);
        return;
    }
    sIRMarker& marker = m_markers[i];
    TermoMarkerStats(m_temperatures, marker);
    // For a marker just drawn this call adds the row, so it must come before SelectRow, which
    // needs the row to exist.
    UpdateMarkerRow(marker, i);
    if (i == SelectedRow())
        MarkerFocused();
    else
    {
        SelectRow(i);
        FindWindow(ID_TERMO_DELETE_ALL)->Enable(m_markers.size() > 2);
    }
    m_panel->Refresh(false);
    SetMarkersChanged(true);
    UpdateMarkerChart(marker);
}

void wxTermoPictFrame::OnMarkerEmissivity()
{
    const long i = SelectedRow();
    if (i < 0 || static_cast<size_t>(i) >= m_markers.size())
        return;
    sIRMarker& marker = m_markers[i];
    // The control's percent becomes a fraction, so 95 is stored as 0.95.
    marker.emissivity = m_markerEmissivity->GetValue() / 100.0;
    TermoMarkerStats(m_temperatures, marker);
    UpdateMarkerChart(marker);
    UpdateMarkerRow(marker, static_cast<std::int32_t>(i));
    // The selection does not change here. The call repaints the marker's area, because the
    // temperature drawn beside it has just been recomputed.
    if (m_showTemperature->IsChecked())
        m_panel->SetSelected(static_cast<std::int32_t>(i));
    SetMarkersChanged(true);
}

// With enableSave false the save button keeps its state and is not disabled. With true it is
// enabled only if m_page is set, and disabled otherwise.
void wxTermoPictFrame::SetMarkersChanged(bool enableSave)
{
    m_markersChanged = true;
    if (wxWindow* save = FindWindow(ID_TERMO_STORE_INFO); save && enableSave)
        save->Enable(m_page != nullptr);
}
