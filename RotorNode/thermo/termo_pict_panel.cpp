/*
 * Paints the thermal picture with the markers over it, and passes wheel turns and context menu
 * choices on to the parent. Each painting of a valid picture rebuilds m_rects, which SetSelected
 * and HitMarker then read, so both work with the layout last drawn. The context menu stores its
 * point in m_contextPoint, and the handler of a marker command tests that point again before
 * letting the command through. For the status bar, the camera device is asked for the temperature
 * of a pixel, using the emissivity of the marker under it if that has one.
 */
#include "RotorNode/thermo/termo_pict_panel.h"

#include "RotorNode/thermo/marker_draw.h"
#include "RotorNode/thermo/marker_hit.h"
#include "devices/camera/deviceirbase.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(wxTermoPictPanel, wxPanel)
    EVT_PAINT(wxTermoPictPanel::OnPaint)
    EVT_MOUSE_EVENTS(wxTermoPictPanel::OnMouse)
    EVT_MOUSEWHEEL(wxTermoPictPanel::OnMouseWheel)
    EVT_CONTEXT_MENU(wxTermoPictPanel::OnContextMenu)
    EVT_MENU_RANGE(ID_TERMO_ADD_POINT, ID_TERMO_ADD_POLYGON, wxTermoPictPanel::OnAddMode)
    EVT_MENU(ID_TERMO_DELETE_ALL, wxTermoPictPanel::OnDeleteAll)
    EVT_MENU(ID_TERMO_DELETE_MARKER, wxTermoPictPanel::OnMarkerCommand)
    EVT_MENU(ID_TERMO_EDIT_MARKER, wxTermoPictPanel::OnMarkerCommand)
    EVT_MENU(ID_TERMO_MARKER_HISTOGRAM, wxTermoPictPanel::OnMarkerCommand)
wxEND_EVENT_TABLE()

wxTermoPictPanel::wxTermoPictPanel(wxWindow* parent, wxDeviceIRBase* device, const wxBitmap* picture,
                                   TermoParams* settings, std::int32_t zoom, std::vector<sIRMarker>* markers)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_device(device), m_picture(picture), m_markers(markers), m_zoom(zoom), m_settings(settings)
{
    // The toolkit no longer erases the background before OnPaint, which avoids flicker when a
    // marker's area is repainted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void wxTermoPictPanel::SetPicture(const wxBitmap* picture, std::int32_t zoom)
{
    m_picture = picture;
    m_zoom = zoom;
}

void wxTermoPictPanel::SetSelected(std::int32_t index)
{
    // The painting draws the selection: both markers' areas are painted again.
    const auto refreshMarker = [this](std::int32_t i)
    {
        // A marker added since the last painting has no rectangle yet, and index -1 never has one;
        // the whole panel is then repainted.
        if (i >= 0 && static_cast<size_t>(i) < m_rects.size())
            RefreshRect(m_rects[i], false);
        else
            Refresh(false);
    };
    // The old index may be out of date, because the viewer erases markers before it calls this. If
    // marker 4 of five was deleted, the size is now 4 and the old area is skipped.
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_markers->size())
        refreshMarker(m_selected);
    m_selected = index;
    refreshMarker(index);
}

std::int32_t wxTermoPictPanel::HitMarker(const wxPoint& point, std::int32_t* part) const
{
    return HitTermoMarker(*m_markers, m_rects, m_zoom, point, part);
}

void wxTermoPictPanel::OnPaint(wxPaintEvent&)
{
    // The paint DC is created even when there is nothing to draw, because on Windows the area
    // would otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
    if (!m_picture || !m_picture->IsOk())
        return;
    dc.DrawBitmap(*m_picture, 0, 0, true);
    // Rebuilt in marker order, so that entry i is the rectangle of marker i.
    m_rects.clear();
    const bool showTemperature = m_settings && m_settings->ShowMarkerTemp;
    for (size_t i = 0; i < m_markers->size(); ++i)
    {
        m_rects.push_back(DrawTermoMarker(dc, (*m_markers)[i], static_cast<std::int32_t>(i) == m_selected,
                                          m_zoom, showTemperature, *wxNORMAL_FONT));
    }
}

// Only the direction counts: a rotation of 120 or 240 gives 1, and a negative one gives -1. The
// parent receives it in the position of a scroll event, where it is a step and not a place on a
// scale.
void wxTermoPictPanel::OnMouseWheel(wxMouseEvent& event)
{
    wxScrollEvent step(wxEVT_SCROLL_CHANGED, wxID_ANY, event.GetWheelRotation() > 0 ? 1 : -1);
    step.SetId(-1);
    step.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(step);
}

void wxTermoPictPanel::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint point = ScreenToClient(event.GetPosition());
    const std::int32_t h = HitMarker(point, nullptr);
    // The two automatic markers get no menu.
    if (h == 0 || h == 1)
        return;
    const auto item = [](wxMenu& menu, int id, const wxString& text, const char* bitmap)
    {
        auto* entry = new wxMenuItem(&menu, id, text);
        entry->SetBitmap(GetResourceBitmap(bitmap, wxART_MISSING_IMAGE));
        // The menu takes ownership of the entry; the returned pointer lets the caller enable or
        // disable it.
        return menu.Append(entry);
    };
    wxMenu menu;
    if (h < 0)
    {
        item(menu, ID_TERMO_ADD_POINT, _("Add point"), "IDC_BMP_POINT16");
        item(menu, ID_TERMO_ADD_POINT + 1, _("Add line"), "IDC_BMP_LINEA16");
        item(menu, ID_TERMO_ADD_POINT + 2, _("Add rect"), "IDC_BMP_RECT16");
        item(menu, ID_TERMO_ADD_POINT + 3, _("Add ellipse"), "IDC_BMP_ELLIP16");
        item(menu, ID_TERMO_ADD_POLYGON, _("Add polygon"), "IDC_BMP_POLYGON16");
        menu.AppendSeparator();
        item(menu, ID_TERMO_DELETE_ALL, _("Delete all"), "IDC_BITMAP_DELALL")->Enable(m_markers->size() > 2);
    }
    else
    {
        item(menu, ID_TERMO_EDIT_MARKER, _("Edit marker"), "IDC_BMP_PROP");
        item(menu, ID_TERMO_DELETE_MARKER, _("Delete marker"), "IDC_BITMAP_DELITEM");
        menu.AppendSeparator();
        item(menu, ID_TERMO_MARKER_HISTOGRAM, _("Show histogram"), "IDC_BMP_LEVELS")
            ->Enable((*m_markers)[h].type != TERMO_MARKER_POINT);
    }
    // Stored before the menu opens, since OnMarkerCommand reads it when a command is chosen.
    m_contextPoint = point;
    PopupMenu(&menu, point);
}

// Without a Skip the event ends here; the mode is used by the next left press.
void wxTermoPictPanel::OnAddMode(wxCommandEvent& event)
{
    m_addMode = event.GetId() - ID_TERMO_ADD_POINT;
}

void wxTermoPictPanel::OnDeleteAll(wxCommandEvent& event)
{
    // Skip(true) lets the command travel on to the parent, while Skip(false) ends it here, so
    // nothing is passed on when only the two automatic markers exist.
    event.Skip(m_markers->size() > 2);
}

void wxTermoPictPanel::OnMarkerCommand(wxCommandEvent& event)
{
    // Only a marker beyond the two automatic ones lets the command through; empty ground gives -1
    // and stops it.
    event.Skip(HitMarker(m_contextPoint, nullptr) > 1);
}

void wxTermoPictPanel::SetStatus(const wxString& text, int field)
{
    // The cast gives null if the top-level window is not a wxFrame, and a frame may have no status
    // bar or fewer fields; in these cases the text is dropped.
    auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    if (frame && frame->GetStatusBar() && field < frame->GetStatusBar()->GetFieldsCount())
        frame->SetStatusText(text, field);
}

// On false the temperature is left as it was, so the caller's starting value stays in place.
bool wxTermoPictPanel::ReadTemperature(const wxPoint& pixel, std::int32_t hit, double& temperature) const
{
    sIRInfo info;
    if (!m_device->GetInfo(info) || pixel.x < 0 || pixel.y < 0 || pixel.x >= info.width ||
        pixel.y >= info.height)
        return false;
    // An emissivity of 0 means the marker has none of its own. A marker with 0.8 on a picture with
    // 0.95 is read with 0.8; one with 0, or no marker at all, with 0.95.
    const double own = hit >= 0 ? (*m_markers)[hit].emissivity : 0;
    temperature = m_device->GetTemperature(pixel.x, pixel.y, own != 0 ? own : info.emissivity);
    return true;
}

// Field 0 describes the marker under the mouse, with its anchor and stored mean, and is cleared
// when there is none. Field 1 shows the pixel itself, where NaN stands for no reading and leaves
// the temperature out.
void wxTermoPictPanel::ShowStatus(std::int32_t hit, const wxPoint& pixel, double temperature)
{
    if (hit >= 0)
    {
        const sIRMarker& marker = (*m_markers)[hit];
        const wxPoint anchor = marker.Anchor();
        SetStatus(wxString::Format(L"%s x=%3d y=%3d T=%.2lf\u00B0C (%s)", marker.name, anchor.x, anchor.y,
                                   marker.mean, marker.comment),
                  0);
    }
    else
        SetStatus(wxEmptyString, 0);
    // Beyond the thermogram nothing is asked of the camera.
    SetStatus(std::isnan(temperature)
                  ? wxString::Format("x=%3d y=%3d", pixel.x, pixel.y)
                  : wxString::Format(L"x=%3d y=%3d        T=%.2lf\u00B0C", pixel.x, pixel.y, temperature),
              1);
}
