// The mouse gestures of the thermogram panel: creating, selecting, moving and reshaping markers.
#include "RotorNode/thermo/termo_pict_panel.h"

#include "RotorNode/thermo/marker_draw.h"
#include "RotorNode/thermo/marker_hit.h"
#include "RotorNode/thermo/resize_box.h"
#include "RotorNode/views/points_differ.h"
#include "devices/camera/deviceirbase.h"
#include "wxCurva/objects/curvaresource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Indexed by the add mode, so the order must follow the marker type values. AddModeMouse checks
// the upper bound before it reads an entry.
const char* const addCursors[] = {"IDC_CUR_POINT", "IDC_CUR_LINE", "IDC_CUR_RECT", "IDC_CUR_ELLIP",
                                  "IDC_CUR_POLY"};

// Screen to thermogram with fractions.
double ToImage(int screen, std::int32_t zoom)
{
    // Dividing by a floating value keeps the half pixels of a zoomed view: screen 151 at zoom 200
    // gives 75.5, where whole numbers would give 75.
    return screen * 100.0 / zoom;
}

// Cuts toward zero on both sides, so -2.7 becomes -2. That matters for lines, whose width and
// height can be negative.
std::int32_t Trunc(double v)
{
    return static_cast<std::int32_t>(std::trunc(v));
}

bool IsBox(const sIRMarker& marker)
{
    return marker.type == TERMO_MARKER_RECT || marker.type == TERMO_MARKER_ELLIPSE;
}

// The cursor of a part of a marker taken for a drag.
wxStockCursor DragCursor(const sIRMarker& marker, std::int32_t part)
{
    // The edges of a box are separate bits, and a corner is two of them together. Line ends are
    // compared as whole values and polygon vertices as a range, so the marker type has to be
    // looked at before the bits mean anything.
    const bool left = (part & TERMO_PART_LEFT) != 0;
    const bool right = (part & TERMO_PART_RIGHT) != 0;
    const bool top = (part & TERMO_PART_TOP) != 0;
    const bool bottom = (part & TERMO_PART_BOTTOM) != 0;
    if (marker.type == TERMO_MARKER_POINT ||
        (marker.type == TERMO_MARKER_LINE &&
         (part == TERMO_PART_LINE_START || part == TERMO_PART_LINE_END)) ||
        (marker.type == TERMO_MARKER_POLYGON && part >= TERMO_PART_VERTEX))
        return wxCURSOR_CROSS;
    if (IsBox(marker))
    {
        // Corners are tested before single edges, because a corner also has the left or right bit
        // set and would otherwise get the plain horizontal cursor.
        if ((left && top) || (right && bottom))
            return wxCURSOR_SIZENWSE;
        if ((left && bottom) || (right && top))
            return wxCURSOR_SIZENESW;
        if (left || right)
            return wxCURSOR_SIZEWE;
        if (top || bottom)
            return wxCURSOR_SIZENS;
    }
    // Left for a drag of the whole body of a line, box or polygon.
    return wxCURSOR_SIZING;
}

// The marker's shape in screen pixels at zoom, for the area a drag repaints.
wxRect ShapeBox(const sIRMarker& marker, std::int32_t zoom)
{
    // A polygon must have at least one vertex here, since the box starts from the first one and
    // grows over the rest.
    if (marker.type == TERMO_MARKER_POLYGON)
    {
        const std::vector<wxPoint> points = ScreenVertices(marker, zoom);
        wxRect box(points.front(), wxSize(1, 1));
        for (const wxPoint& p : points)
            box.Union(wxRect(p, wxSize(1, 1)));
        return box;
    }
    const wxPoint a(ZoomToScreen(marker.x, zoom), ZoomToScreen(marker.y, zoom));
    const wxPoint b(ZoomToScreen(marker.x + marker.w, zoom), ZoomToScreen(marker.y + marker.h, zoom));
    // A line drawn to the left or upwards has a negative width or height, so the corners are
    // sorted before the rectangle is made.
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                  wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// Room for a marker's handles and its label around its shape while it is dragged.
constexpr int dragMargin = 40;
} // namespace

// Gives null when no gesture runs or the index no longer fits the list. The pointer goes into the
// vector itself, so adding or erasing markers makes it invalid.
sIRMarker* wxTermoPictPanel::EditedMarker()
{
    if (m_editIndex < 0 || static_cast<size_t>(m_editIndex) >= m_markers->size())
        return nullptr;
    return &(*m_markers)[m_editIndex];
}

// The order of the tests matters: add mode takes the event entirely, then come selection and
// double click, then the clicks of a polygon being drawn, and last the moves, starts and ends of
// ordinary drags.
void wxTermoPictPanel::OnMouse(wxMouseEvent& event)
{
    const wxPoint mouse = event.GetPosition();
    const wxPoint pixel(mouse.x * 100 / m_zoom, mouse.y * 100 / m_zoom);
    std::int32_t part = 0;
    const std::int32_t h = HitMarker(mouse, &part);
    // Not-a-number stands for no reading, and StartNewMarker turns it into 0.
    double temperature = std::numeric_limits<double>::quiet_NaN();
    ReadTemperature(pixel, h, temperature);

    if (m_addMode >= 0)
    {
        AddModeMouse(event, pixel, temperature);
        return;
    }

    // Selection does not change while a gesture runs, and a press on the marker already selected
    // sends nothing. The extra value 0 tells this notice from the one SendChanged sends with 1
    // under the same ID.
    if ((event.LeftDown() || event.RightDown()) && h >= 0 && h != m_selected && m_editIndex < 0)
    {
        SetSelected(h);
        wxCommandEvent selected(wxEVT_MENU, ID_TERMO_MARKER_INDEX);
        selected.SetInt(h);
        selected.SetExtraLong(0);
        selected.SetEventObject(this);
        GetParent()->GetEventHandler()->ProcessEvent(selected);
    }
    if (event.LeftDClick() && h >= 0)
    {
        wxCommandEvent edit(wxEVT_MENU, ID_TERMO_EDIT_MARKER);
        edit.SetInt(h);
        edit.SetEventObject(this);
        GetParent()->GetEventHandler()->ProcessEvent(edit);
    }
    // Looked up only now, because ProcessEvent runs the parent's handlers before it returns and
    // they may have changed the list.
    sIRMarker* edited = EditedMarker();
    const bool polygonDrawn =
        edited && m_editIndex > 0 && edited->type == TERMO_MARKER_POLYGON && m_drawingPolygon;
    if (event.LeftDown() && polygonDrawn)
    {
        // A polygon holds at most 24 vertices: further clicks add none.
        if (edited->count < maxMarkerVertices)
        {
            ++edited->count;
            ++m_vertexIndex;
            edited->vertices[m_vertexIndex] = pixel;
            // Vertex k is kept in the part as (k + 1) * TERMO_PART_VERTEX, so that 0 can mean no
            // vertex. After the first added click the index is 2 and the part holds 3 vertex
            // steps. The lower bits are kept.
            m_part = (m_part & (TERMO_PART_VERTEX - 1)) | ((m_vertexIndex + 1) * TERMO_PART_VERTEX);
            // The running position has to restart at the new vertex, because FollowMouse adds
            // differences to it and would otherwise carry on from the previous vertex.
            m_gx = pixel.x;
            m_gy = pixel.y;
        }
        return;
    }
    if (event.RightUp() && polygonDrawn)
    {
        // The index is copied because the gesture is closed before the parent is told.
        const std::int32_t index = m_editIndex;
        m_drawingPolygon = false;
        m_editIndex = -1;
        // Two vertices enclose no area, so a polygon closed with fewer than three is removed again
        // instead of being reported.
        if (edited->count >= 3)
        {
            SetCursor(wxNullCursor);
            m_created = false;
            SendChanged(index);
        }
        else
        {
            // The polygon being drawn is the last marker.
            const bool painted = static_cast<size_t>(index) < m_rects.size();
            // The rectangle is read before the erase. A marker that has none yet gets the whole
            // client area repainted.
            const wxRect last = painted ? m_rects[index] : GetClientRect();
            // Markers and rectangles are matched by index, so both lists lose the same entry.
            m_markers->erase(m_markers->begin() + index);
            if (painted)
                m_rects.erase(m_rects.begin() + index);
            // The removed marker may have been the selected one, and then the selection falls back
            // to the first marker.
            if (m_selected >= static_cast<std::int32_t>(m_markers->size()))
                m_selected = 0;
            m_created = false;
            RefreshRect(last, false);
        }
        return;
    }
    // Markers 0 and 1 can be selected but not dragged: the hand cursor and StartGesture both begin
    // at index 2.
    if (event.Moving() || event.Dragging())
    {
        ShowStatus(h, pixel, temperature);
        if (m_editIndex > 0)
        {
            // FollowMouse reads the marker's rectangle, which a marker just created may not have
            // yet. The last mouse position is left alone here, so the skipped distance still
            // counts in the next step.
            if (static_cast<size_t>(m_editIndex) >= m_rects.size())
                return;
            // FollowMouse measures its step from the last mouse position, so that position is
            // replaced only afterwards. Update paints at once, which keeps the marker under the
            // cursor during a fast drag.
            RefreshRect(FollowMouse(mouse), false);
            Update();
            m_lastMouse = mouse;
        }
        else if (event.Moving())
            SetCursor(h >= 2 ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
    }
    else if (event.LeftDown() && h >= 2)
        StartGesture(h, part, mouse);
    else if ((event.Leaving() || event.LeftUp()) && m_editIndex >= 0)
        EndGesture();
    event.Skip();
}

// Handles the mouse while a marker type waits to be placed. A left press places it, a right
// release cancels, and setting the mode to -1 hands later events back to the ordinary part of
// OnMouse.
void wxTermoPictPanel::AddModeMouse(wxMouseEvent& event, const wxPoint& pixel, double temperature)
{
    if (event.Entering())
    {
        if (m_addMode <= TERMO_MARKER_POLYGON)
            SetCursor(wxCurvaResources::GetCursor(addCursors[m_addMode], wxCURSOR_CROSS));
    }
    else if (event.LeftDown())
    {
        // A mode beyond the polygon has no marker to create, so the click only leaves add mode.
        if (m_addMode > TERMO_MARKER_POLYGON)
        {
            SetCursor(wxNullCursor);
            m_addMode = -1;
            return;
        }
        StartNewMarker(event.GetPosition(), pixel, temperature);
    }
    else if (event.RightUp())
    {
        m_addMode = -1;
        SetCursor(wxNullCursor);
    }
    else if (event.Moving())
    {
        ShowStatus(-1, pixel, temperature);
    }
}

// Appends the marker and fills the same gesture fields as StartGesture, so that the drag which
// follows treats it like an existing marker that was just pressed.
void wxTermoPictPanel::StartNewMarker(const wxPoint& mouse, const wxPoint& pixel, double temperature)
{
    const std::int32_t type = m_addMode;
    const wxString name = NewMarkerName(*m_markers, type);
    const double value = std::isnan(temperature) ? 0 : temperature;
    sIRMarker marker = type == TERMO_MARKER_POLYGON
                           ? sIRMarker(pixel, name, value, wxEmptyString, *wxBLACK)
                           : sIRMarker(type, pixel.x, pixel.y, name, value, wxEmptyString, *wxBLACK);
    sIRInfo info;
    // If the device gives no information, the marker keeps the emissivity its constructor set.
    if (m_device->GetInfo(info))
        marker.emissivity = info.emissivity;
    m_markers->push_back(marker);
    m_editIndex = static_cast<std::int32_t>(m_markers->size()) - 1;
    // Makes EndGesture report a new point, line or box even if the mouse never moved after the
    // press.
    m_created = true;
    m_lastMouse = mouse;
    // The marker starts exactly under the cursor, so there is no offset to keep.
    m_grab = wxPoint(0, 0);
    m_gx = pixel.x;
    m_gy = pixel.y;
    m_gw = 0;
    m_gh = 0;
    m_press = wxRect(pixel.x, pixel.y, 0, 0);
    switch (type)
    {
        case TERMO_MARKER_LINE:
            m_part = TERMO_PART_LINE_END;
            SetCursor(wxCursor(wxCURSOR_CROSS));
            break;
        case TERMO_MARKER_POLYGON:
            // Two vertex steps mean vertex 1: vertex 0 stays where the click was, and vertex 1
            // follows the mouse until the next click.
            m_part = 2 * TERMO_PART_VERTEX;
            m_drawingPolygon = true;
            m_vertexIndex = 1;
            SetCursor(wxCursor(wxCURSOR_CROSS));
            break;
        case TERMO_MARKER_RECT:
        case TERMO_MARKER_ELLIPSE:
            // The click fixes the top left corner, and the drag pulls the opposite one.
            m_part = TERMO_PART_RIGHT | TERMO_PART_BOTTOM;
            SetCursor(wxCursor(wxCURSOR_SIZENWSE));
            break;
        default:
            m_part = TERMO_PART_BODY;
            SetCursor(wxCursor(wxCURSOR_CROSS));
            break;
    }
    SetSelected(m_editIndex);
    m_addMode = -1;
}

// Remembers what was pressed and the geometry at that moment. FollowMouse works from the running
// values, EndGesture compares with m_press. The index must be valid, as nothing checks it here.
void wxTermoPictPanel::StartGesture(std::int32_t index, std::int32_t part, const wxPoint& mouse)
{
    m_editIndex = index;
    m_created = false;
    m_lastMouse = mouse;
    m_part = part;
    const sIRMarker& marker = (*m_markers)[index];
    SetCursor(wxCursor(DragCursor(marker, part)));
    if (marker.type == TERMO_MARKER_POLYGON)
    {
        // Undoes the coding of the part: 3 vertex steps give index 2. A press on the body uses
        // vertex 0 as the reference that MoveWhole shifts by.
        if (!m_drawingPolygon)
            m_vertexIndex = part >= TERMO_PART_VERTEX ? part / TERMO_PART_VERTEX - 1 : 0;
        const wxPoint v = marker.vertices[m_vertexIndex];
        m_gx = v.x;
        m_gy = v.y;
        m_press = wxRect(v.x, v.y, 0, 0);
        m_grab = wxPoint(Trunc(m_zoom * v.x / 100.0) - mouse.x, Trunc(m_zoom * v.y / 100.0) - mouse.y);
        return;
    }
    m_gx = marker.x;
    m_gy = marker.y;
    m_gw = marker.w;
    m_gh = marker.h;
    m_press = wxRect(marker.x, marker.y, marker.w, marker.h);
    // The distance from the cursor to the marker's origin keeps the marker from jumping at the
    // first move. With the origin at screen 100 and a press at 103 it is -3, so a move to 113 puts
    // the origin at 110.
    m_grab = wxPoint(ZoomToScreen(marker.x, m_zoom) - mouse.x, ZoomToScreen(marker.y, m_zoom) - mouse.y);
}

// Also runs when the mouse leaves the panel, so a drag ends there as it would on release.
void wxTermoPictPanel::EndGesture()
{
    const sIRMarker* marker = EditedMarker();
    bool changed = false;
    // One vertex is enough to compare: a vertex drag moves just that one, and a drag of the whole
    // polygon moves all by the same step.
    if (marker && marker->type == TERMO_MARKER_POLYGON)
        changed = !m_drawingPolygon && PointsDiffer(marker->vertices[m_vertexIndex], m_press.GetPosition());
    else if (marker)
        changed = m_created || Trunc(m_gx) != m_press.x || Trunc(m_gy) != m_press.y ||
                  Trunc(m_gw) != m_press.width || Trunc(m_gh) != m_press.height;
    if (changed)
    {
        SetCursor(wxNullCursor);
        m_created = false;
        SendChanged(m_editIndex);
    }
    // A polygon being drawn outlasts the button releases between its clicks; the right button ends
    // it in OnMouse.
    if (!m_drawingPolygon)
        m_editIndex = -1;
}

void wxTermoPictPanel::SendChanged(std::int32_t index)
{
    wxCommandEvent notice(wxEVT_MENU, ID_TERMO_MARKER_INDEX);
    notice.SetInt(index);
    notice.SetExtraLong(1);
    notice.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(notice);
}

// Applies one mouse step to the edited marker and returns the screen area to repaint. The marker
// must already have an entry in m_rects, which OnMouse checks.
wxRect wxTermoPictPanel::FollowMouse(const wxPoint& mouse)
{
    sIRMarker& marker = (*m_markers)[m_editIndex];
    const wxRect before = m_rects[m_editIndex];
    const wxPoint anchorBefore = marker.Anchor();
    wxRect repaint = before;
    const std::int32_t z = m_zoom;
    const int W = m_picture ? m_picture->GetWidth() : 0;
    const int H = m_picture ? m_picture->GetHeight() : 0;
    // Where the grabbed origin or vertex should now be on the screen.
    wxPoint a(mouse.x + m_grab.x, mouse.y + m_grab.y);
    if (m_part == TERMO_PART_BODY || marker.type == TERMO_MARKER_POINT)
        MoveWhole(marker, a);
    else if (marker.type == TERMO_MARKER_LINE && m_part == TERMO_PART_LINE_START)
    {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow, when there is no picture or a tiny one.
        a.x = std::clamp(a.x, 1, std::max(W - 1, 1));
        a.y = std::clamp(a.y, 1, std::max(H - 1, 1));
        // The size takes the opposite change, so the far end stays put: a start moved from 10 to
        // 12 turns a width of 30 into 28, and the end remains at 40.
        m_gx += ToImage(a.x, z) - marker.x;
        m_gw += marker.x - ToImage(a.x, z);
        m_gy += ToImage(a.y, z) - marker.y;
        m_gh += marker.y - ToImage(a.y, z);
    }
    else if (marker.type == TERMO_MARKER_LINE && m_part == TERMO_PART_LINE_END)
    {
        // The end is held inside the picture.
        const int dx = mouse.x - m_lastMouse.x;
        const int dy = mouse.y - m_lastMouse.y;
        const int endX = ZoomToScreen(marker.x + marker.w, z) + dx;
        const int endY = ZoomToScreen(marker.y + marker.h, z) + dy;
        // Each axis is tested alone, so an end stopped at one border can still slide along it.
        if (endX > 0 && endX < W)
            m_gw += ToImage(dx, z);
        if (endY > 0 && endY < H)
            m_gh += ToImage(dy, z);
    }
    else if (marker.type == TERMO_MARKER_POLYGON && m_part >= TERMO_PART_VERTEX)
    {
        wxPoint& v = marker.vertices[m_vertexIndex];
        m_gx += ToImage(a.x, z) - v.x;
        v.x = Trunc(m_gx);
        m_gy += ToImage(a.y, z) - v.y;
        v.y = Trunc(m_gy);
    }
    else if (IsBox(marker))
        ResizeEdges(marker, mouse, repaint);
    // Polygons were already changed vertex by vertex. For the others the fractions stay in the
    // running values and the marker gets whole pixels.
    if (marker.type != TERMO_MARKER_POLYGON)
    {
        marker.x = Trunc(m_gx);
        marker.y = Trunc(m_gy);
        marker.w = Trunc(m_gw);
        marker.h = Trunc(m_gh);
    }
    const wxPoint anchorAfter = marker.Anchor();
    wxRect moved = before;
    moved.Offset(ZoomToScreen(anchorAfter.x - anchorBefore.x, z),
                 ZoomToScreen(anchorAfter.y - anchorBefore.y, z));
    // The old rectangle wipes the previous drawing, the shifted one covers parts that travel with
    // the anchor, and the new shape with its margin covers a marker that grew.
    repaint.Union(moved);
    repaint.Union(ShapeBox(marker, z).Inflate(dragMargin));
    return repaint;
}

// For points, lines and boxes only the running position changes and FollowMouse writes it to the
// marker; polygon vertices are changed here directly.
void wxTermoPictPanel::MoveWhole(sIRMarker& marker, wxPoint a)
{
    const std::int32_t z = m_zoom;
    const int W = m_picture ? m_picture->GetWidth() : 0;
    const int H = m_picture ? m_picture->GetHeight() : 0;
    a.x = std::clamp(a.x, 1, std::max(W - 1, 1));
    a.y = std::clamp(a.y, 1, std::max(H - 1, 1));
    if (marker.type == TERMO_MARKER_LINE || IsBox(marker))
    {
        // The far corner stays inside too.
        const int EW = ZoomToScreen(marker.w, z);
        const int EH = ZoomToScreen(marker.h, z);
        // The size can be negative for a line, so the far corner is tested against both borders.
        // In a picture 640 wide, a box 100 wide wanted at 600 is put at 539, and its far edge
        // lands on 639.
        if (a.x + EW <= 0)
            a.x = 1 - EW;
        if (a.x + EW >= W)
            a.x = W - EW - 1;
        if (a.y + EH <= 0)
            a.y = 1 - EH;
        if (a.y + EH >= H)
            a.y = H - EH - 1;
    }
    if (marker.type == TERMO_MARKER_POLYGON)
    {
        const wxPoint first = marker.vertices[0];
        m_gx += ToImage(a.x, z) - first.x;
        m_gy += ToImage(a.y, z) - first.y;
        // One whole step, taken from vertex 0, is added to every vertex. Rounding each vertex by
        // itself could distort the shape.
        const wxPoint move(Trunc(m_gx - first.x), Trunc(m_gy - first.y));
        for (int k = 0; k < marker.VertexCount(); ++k)
            marker.vertices[k] += move;
        return;
    }
    m_gx += ToImage(a.x, z) - marker.x;
    m_gy += ToImage(a.y, z) - marker.y;
}

// Works by the mouse step since the last event, not by the grab offset. ResizeBox computes the new
// box on the screen and may change m_part.
void wxTermoPictPanel::ResizeEdges(sIRMarker& marker, const wxPoint& mouse, wxRect& repaint)
{
    const std::int32_t z = m_zoom;
    const int W = m_picture ? m_picture->GetWidth() : 0;
    const int H = m_picture ? m_picture->GetHeight() : 0;
    // Deflating takes 3 pixels off each side, so a rectangle 106 wide gives a box 100 wide. It is
    // done on a copy, and the stored rectangle stays as it is.
    const wxRect shrunk = wxRect(m_rects[m_editIndex]).Deflate(3);
    const std::int32_t before = m_part;
    const wxRect box = ResizeBox(shrunk, mouse - m_lastMouse, m_part, W, H);
    // An edge handed over to the other one moves the box's corner too: the edges both before and after.
    const std::int32_t edges = before | m_part;
    if (edges & TERMO_PART_LEFT)
        m_gx += ToImage(box.x, z) - marker.x;
    if (edges & TERMO_PART_TOP)
        m_gy += ToImage(box.y, z) - marker.y;
    // A left edge changes both position and width, a right edge the width alone; top and bottom
    // work the same way. Untouched edges are skipped so that converting from screen pixels does
    // not shift them.
    if (edges & (TERMO_PART_LEFT | TERMO_PART_RIGHT))
        m_gw += ToImage(box.width, z) - marker.w;
    if (edges & (TERMO_PART_TOP | TERMO_PART_BOTTOM))
        m_gh += ToImage(box.height, z) - marker.h;
    repaint.Union(wxRect(box).Inflate(6));
}
