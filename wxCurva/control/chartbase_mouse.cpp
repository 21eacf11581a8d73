// The chart under the mouse and the keys: what lies under a pixel, dragging to scroll or zoom (with the
// rubber band on the plot area), the wheel, the keys, the mode's mouse cursor and the context menu.

#include "wxCurva/control/chartbase.h"

#include "wxCurva/objects/curvaresource.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <limits>
#include <memory>

namespace
{
// The rubber band is one for the process: one drag at a time, owned by the chart that started it.
struct RubberBand
{
    // The corner where the drag began, in client pixels.
    wxPoint anchor;
    bool active = false;
    // Not owned. ReleaseBand has to run before a chart goes away, or this pointer would outlive
    // it.
    wxCurvaBase* owner = nullptr;
};

RubberBand& TheBand()
{
    static RubberBand band;
    return band;
}

// The box of an object drawn at its last position with its alignment.
wxRect ObjectBox(wxDC* dc, const wxCurvaDrawObject& object)
{
    // The alignment says which point of the box the position marks. An object 40 wide,
    // right-aligned at x 100, covers 60 to 99. The position is the one DrawObjects stored at the
    // last drawing.
    int w = 0, h = 0;
    object.GetExtent(dc, &w, &h);
    const int align = object.GetAlignment();
    const int dx = (align & wxCURVA_ALIGN_HCENTRE) ? -w / 2 : (align & wxCURVA_ALIGN_RIGHT) ? -w : 0;
    const int dy = (align & wxCURVA_ALIGN_VCENTRE) ? -h / 2 : (align & wxCURVA_ALIGN_BOTTOM) ? -h : 0;
    const wxPoint& p = object.GetPosition();
    return wxRect(p.x + dx, p.y + dy, w, h);
}
} // namespace

// Leaves a band that belongs to another chart untouched.
void wxCurvaBase::ReleaseBand()
{
    RubberBand& band = TheBand();
    if (band.owner == this)
        band = RubberBand();
}

// The whole strip above the plot area counts, at any x, including an X axis placed on top.
bool wxCurvaBase::IsInsideTitle(int, int y)
{
    return y < m_plotArea.GetBounds().y;
}

bool wxCurvaBase::IsInsidePlotArea(int x, int y)
{
    return m_plotArea.GetBounds().Contains(x, y);
}

// The offset is the thickness of the axes that lie between this one and the plot area on the same
// side.
bool wxCurvaBase::IsInsideAxis(wxDC* dc, const wxCurvaAxis& axis, bool vertical, int offset, int x, int y)
{
    const wxRect& area = m_plotArea.GetBounds();
    const int thickness = axis.GetExtent(dc, vertical).width;
    wxRect box;
    if (vertical)
        box = axis.GetPosition() ? wxRect(area.x + area.width + offset, area.y, thickness, area.height)
                                 : wxRect(area.x - thickness - offset, area.y, thickness, area.height);
    else
        box = axis.GetPosition() ? wxRect(area.x, area.y - thickness - offset, area.width, thickness)
                                 : wxRect(area.x, area.y + area.height + offset, area.width, thickness);
    return box.Contains(x, y);
}

bool wxCurvaBase::IsInsideAxisX(int x, int y)
{
    wxClientDC dc(this);
    return IsInsideAxis(&dc, m_axisX, false, 0, x, y);
}

// Walks the axes in drawing order and adds up the offset on each side, as DrawFixedPart does.
// Returns the axis number, or -1.
int wxCurvaBase::IsInsideAxisY(int x, int y)
{
    wxClientDC dc(this);
    int leftOffset = 0, rightOffset = 0;
    for (unsigned i = 0; i < AxisYNums(); ++i)
    {
        wxCurvaAxis& axis = *m_axesY[i];
        int& offset = axis.GetPosition() ? rightOffset : leftOffset;
        if (IsInsideAxis(&dc, axis, true, offset, x, y))
            return static_cast<int>(i);
        offset += axis.GetExtent(&dc, true).width;
    }
    return -1;
}

bool wxCurvaBase::IsInsideObj(wxDC* dc, const wxCurvaDrawObject& object, int x, int y)
{
    return ObjectBox(dc, object).Contains(x, y);
}

// Where objects overlap, the one with the lowest index is returned; -1 means none.
template <class T>
int wxCurvaBase::FindObjectAt(std::vector<T>& objects, int x, int y)
{
    wxClientDC dc(this);
    for (size_t i = 0; i < objects.size(); ++i)
        if (IsInsideObj(&dc, objects[i], x, y))
            return static_cast<int>(i);
    return -1;
}

int wxCurvaBase::IsInsideText(int x, int y)
{
    return FindObjectAt(m_texts, x, y);
}

int wxCurvaBase::IsInsideCurve(int x, int y)
{
    return FindObjectAt(m_curves, x, y);
}

int wxCurvaBase::IsInsideImage(int x, int y)
{
    return FindObjectAt(m_images, x, y);
}

void wxCurvaBase::SetDefaultCursor()
{
    SetCursor(m_moveMode ? wxCurvaResources::GetCursor("IDC_CURSOR_ARROW_MOVE", wxCURSOR_SIZING)
                         : wxCurvaResources::GetCursor("IDC_CURSOR_ARROW_MAGN", wxCURSOR_MAGNIFIER));
}

// Stage 0 opens the band, 1 moves it and 2 closes it. The point is also an output: in X-only mode
// its y is moved to the top or bottom edge of the plot area, and OnMouse passes the changed point
// on.
void wxCurvaBase::HandleZooming(wxPoint& p, int stage)
{
    RubberBand& band = TheBand();
    const bool mine = band.active && band.owner == this;
    // Also reached when no drag is open, since OnMouse calls stage 2 on each release or leave
    // after a press in the plot area.
    if (stage == 2 && !mine)
        return;
    const wxRect& area = m_plotArea.GetBounds();
    wxClientDC dc(this);
    dc.SetClippingRegion(area);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A drag that goes on after its band was closed, as when the pointer left the window and came
    // back, opens a new one.
    if (stage == 0 || (stage == 1 && !mine))
    {
        // A band another chart left open is dropped; its owner no longer draws it.
        if (band.active && band.owner && band.owner != this)
            band.owner->Overlay().Reset();
        if (m_zoomXOnly)
            p.y = area.y;
        {
            // The first use of the overlay saves what the window shows; Clear puts that back
            // before each later rectangle.
            wxDCOverlay overlay(m_overlay, &dc);
            dc.DrawRectangle(p.x, p.y, 0, 0);
        }
        band.anchor = p;
        band.active = true;
        band.owner = this;
        return;
    }
    // The start was moved to the top edge, so the band spans the full height: from 20 to 220 in an
    // area at y 20 and 200 high.
    if (m_zoomXOnly)
        p.y = area.y + area.height;
    if (stage == 1)
    {
        wxDCOverlay overlay(m_overlay, &dc);
        overlay.Clear();
        dc.DrawRectangle(wxRect(band.anchor, p));
        return;
    }
    band.active = false;
    band.owner = nullptr;
    // Drops the saved window contents, so that the next drag saves fresh ones instead of restoring
    // an outdated picture.
    m_overlay.Reset();
}

// A press records in m_hit what it fell on, and the drags and the release that follow act on that,
// not on what lies under the pointer by then. m_moveMode decides between scrolling and zooming.
void wxCurvaBase::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    wxPoint p = event.GetPosition();
    if (event.ButtonUp() || event.Leaving())
    {
        SetDefaultCursor();
        // Closes an open band and, in X-only mode, moves p to the bottom edge; the zoom on release
        // below gets that p.
        if (m_hit == wxCURVA_HIT_PLOT_AREA)
            HandleZooming(p, 2);
    }
    if (event.LeftDown())
    {
        if (IsInsidePlotArea(p.x, p.y))
        {
            SetCursor(wxCursor(m_moveMode ? wxCURSOR_SIZING : wxCURSOR_MAGNIFIER));
            if (!m_moveMode)
                HandleZooming(p, 0);
            m_hit = wxCURVA_HIT_PLOT_AREA;
        }
        else if (IsInsideAxisX(p.x, p.y))
        {
            SetCursor(wxCursor(m_moveMode ? wxCURSOR_SIZEWE : wxCURSOR_MAGNIFIER));
            m_hit = wxCURVA_HIT_AXIS_X;
        }
        else
        {
            // A Y axis number, or -1 for a press that hit none. The numbers share m_hit with the
            // hit constants, so the drag code compares the constants first.
            m_hit = IsInsideAxisY(p.x, p.y);
            if (m_hit >= 0)
                SetCursor(wxCursor(m_moveMode ? wxCURSOR_SIZENS : wxCURSOR_MAGNIFIER));
        }
        // Taken after HandleZooming, which may have moved p to the top edge, so it is the corner
        // that OnZooming gets on release.
        m_last = p;
    }
    if (event.LeftUp() && !m_moveMode)
    {
        if (m_hit == wxCURVA_HIT_PLOT_AREA)
        {
            HandleZooming(p, 2);
            OnZooming(m_last, p);
        }
        return;
    }
    if (!(event.Dragging() && event.LeftIsDown()))
    {
        // Comparing with the last point drops move events that report the same place again.
        if (event.Moving() && IsInsidePlotArea(p.x, p.y) && p != m_last)
        {
            if (!m_cursorBlock)
                OnCursorMoving(p.x, p.y);
            m_last = p;
        }
        else if (event.LeftDClick())
            OnDoubleClick(p.x, p.y);
        return;
    }
    if (m_moveMode)
    {
        // With Ctrl held, a move of 3 pixels scrolls by 30.
        const int m = event.ControlDown() ? 10 : 1;
        if (m_hit == wxCURVA_HIT_AXIS_X)
            OnScrollingX(m * (p.x - m_last.x));
        else if (m_hit == wxCURVA_HIT_PLOT_AREA)
            OnScrolling(wxPoint(m * (p.x - m_last.x), m * (p.y - m_last.y)));
        else if (m_hit >= 0)
            OnScrollingY(m * (p.y - m_last.y), m_hit);
        // Moves along with the pointer, so that the next event scrolls only by the new distance.
        m_last = p;
        return;
    }
    // On an axis each step zooms at once and moves m_last. On the plot area m_last has to keep the
    // pressed point, as the zoom comes only on release.
    if (m_hit == wxCURVA_HIT_AXIS_X)
    {
        OnZoomingX(m_last.x, p.x - m_last.x);
        m_last = p;
    }
    else if (m_hit == wxCURVA_HIT_PLOT_AREA)
        HandleZooming(p, 1);
    else if (m_hit >= 0)
    {
        OnZoomingY(m_last.y, p.y - m_last.y, m_hit);
        m_last = p;
    }
}

void wxCurvaBase::OnEnterWindow(wxMouseEvent& event)
{
    event.Skip();
}

void wxCurvaBase::OnMouseWheel(wxMouseEvent& event)
{
    const int x = event.GetX(), y = event.GetY();
    const int r = event.GetWheelRotation();
    // A usual wheel notch of 120 scrolls the X axis or the plot area by 12, or by 120 with Ctrl.
    // Zooming, and scrolling over a Y axis, use the full rotation.
    const int f = event.ControlDown() ? r : r / 10;
    if (IsInsideAxisX(x, y))
    {
        if (m_moveMode)
            OnScrollingX(f);
        else
            OnZoomingX(x, r);
    }
    else if (IsInsidePlotArea(x, y))
    {
        if (m_moveMode)
            OnScrollingY(-f, -1);
        else
            OnZooming(wxPoint(x, y), r);
    }
    else
    {
        const int axis = IsInsideAxisY(x, y);
        if (axis < 0)
            return;
        if (m_moveMode)
            OnScrollingY(-r, axis);
        else
            OnZoomingY(y, r, axis);
    }
}

void wxCurvaBase::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
    const wxRect& area = m_plotArea.GetBounds();
    switch (event.GetKeyCode())
    {
        case WXK_SHIFT:
        case WXK_CAPITAL:
        {
            // A held key repeats its key-down event. Without the flag the mode would flip back and
            // forth until the release.
            bool& held = event.GetKeyCode() == WXK_SHIFT ? m_shiftHeld : m_capsHeld;
            if (!held)
            {
                held = true;
                m_moveMode = !m_moveMode;
                SetDefaultCursor();
            }
            break;
        }
        case WXK_END:
            // End and Home pass the limits of int through the same method as pixel steps, so an
            // implementation must not negate or multiply them unchecked.
            OnScrollingX(std::numeric_limits<int>::max());
            break;
        case WXK_HOME:
            OnScrollingX(std::numeric_limits<int>::min());
            break;
        case WXK_LEFT:
        case WXK_RIGHT:
        {
            // One press moves by a 25th of the plot area: 20 pixels when it is 500 wide.
            const int s = event.GetKeyCode() == WXK_LEFT ? -(area.width / 25) : area.width / 25;
            if (m_moveMode)
                OnScrollingX(s);
            else
                OnZoomingX(event.GetX(), s);
            break;
        }
        case WXK_UP:
        case WXK_DOWN:
        {
            const int s = event.GetKeyCode() == WXK_UP ? -(area.height / 25) : area.height / 25;
            if (m_moveMode)
                OnScrollingY(s, -1);
            else
                OnZoomingY(event.GetY(), s, -1);
            break;
        }
        default:
            break;
    }
}

// Shift switches the mode only while it is held, so its release flips the mode back. Caps Lock
// leaves the mode switched and only becomes ready for the next press. A Shift release without a
// press seen here changes nothing.
void wxCurvaBase::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
    if (event.GetKeyCode() == WXK_SHIFT && m_shiftHeld)
    {
        m_shiftHeld = false;
        m_moveMode = !m_moveMode;
        SetDefaultCursor();
    }
    else if (event.GetKeyCode() == WXK_CAPITAL)
        m_capsHeld = false;
}

void wxCurvaBase::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    // A menu asked for from the keyboard carries no position, so the pointer's is used.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    const wxPoint p = ScreenToClient(screen);
    OnLocalMenu(p.x, p.y);
}

// Texts are tested first because they may lie over an axis or the plot area. Within the plot area
// a plot under the pointer wins over the chart's own menu.
void wxCurvaBase::OnLocalMenu(int x, int y)
{
    wxMenu* found = nullptr;
    int index;
    if ((index = IsInsideText(x, y)) >= 0)
        found = MenuText(static_cast<unsigned>(index));
    else if ((index = IsInsideAxisY(x, y)) >= 0)
        found = MenuAxisY(static_cast<unsigned>(index));
    else if (IsInsideAxisX(x, y))
        found = MenuAxisX();
    else if (IsInsidePlotArea(x, y))
    {
        index = IsInsidePlot(x, y);
        found = index >= 0 ? MenuPlot(static_cast<unsigned>(index)) : MenuChart();
    }
    // The menu is deleted here, so the Menu methods have to return a newly allocated one or null.
    // PopupMenu returns only after the menu has closed, so it is still alive while shown.
    const std::unique_ptr<wxMenu> menu(found);
    if (menu)
        PopupMenu(menu.get(), x, y);
}
