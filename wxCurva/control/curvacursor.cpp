/*
 * Draws a cursor's lines across the plot area and stores its look in the configuration. Draw works
 * through an overlay that keeps the ground below the lines, so the next Draw can erase them;
 * DrawOnly resets the overlay and leaves nothing to erase by. After any change to the chart below,
 * the overlay has to be reset before the next Draw, or old pixels come back. The point is not
 * among the stored settings.
 */
#include "wxCurva/control/curvacursor.h"

#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvatextforms.h"

wxCurvaCursor::wxCurvaCursor(const wxColour& colour, wxCursorStyle style, const wxPoint& point)
    : m_pen(colour, 1, wxPENSTYLE_SOLID), m_style(style), m_point(point)
{
}

// The overlay and its flag start fresh, as the pixels saved by the other cursor belong to its own
// last drawing.
wxCurvaCursor::wxCurvaCursor(const wxCurvaCursor& other)
    : m_pen(other.m_pen), m_style(other.m_style), m_point(other.m_point), m_snap(other.m_snap)
{
}

wxCurvaCursor& wxCurvaCursor::operator=(const wxCurvaCursor& other)
{
    m_style = other.m_style;
    m_point = other.m_point;
    m_snap = other.m_snap;
    return *this;
}

wxCurvaCursor::~wxCurvaCursor() = default;

bool wxCurvaCursor::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    config->Write("Style", static_cast<long>(m_style));
    config->Write("Snap", m_snap);
    config->Write("Pen", PenToString(m_pen));
    return true;
}

bool wxCurvaCursor::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    // A style number the cursor cannot draw reads as the plain vertical line.
    const long style = config->ReadLong("Style", wxCURSOR_STYLE_VERTICAL);
    m_style = style >= wxCURSOR_STYLE_NONE && style <= wxCURSOR_STYLE_CROSS
                  ? static_cast<wxCursorStyle>(style)
                  : wxCURSOR_STYLE_VERTICAL;
    m_snap = config->ReadBool("Snap", false);
    m_pen = StringToPen(config->Read("Pen", "96,96,96,1,100,130"));
    return true;
}

wxCurvaCursor* wxCurvaCursor::Clone() const
{
    return new wxCurvaCursor(*this);
}

void wxCurvaCursor::Draw(wxDC* dc, const wxRect& area)
{
    if (m_style == wxCURSOR_STYLE_NONE)
        return;
    // Leaves the area's first column and row untouched: an area from x = 10 with width 100 is
    // clipped to columns 11 to 109.
    dc->SetClippingRegion(area.x + 1, area.y + 1, area.width - 1, area.height - 1);
    dc->SetPen(m_pen);
    {
        // A fresh overlay saves what dc shows; Clear puts the saved picture back, which removes
        // the lines of the previous call. The block ends the overlay's use of dc before the
        // clipping is lifted.
        wxDCOverlay overlay(m_overlay, dc);
        overlay.Clear();
        DrawLines(dc, area);
    }
    m_overlaid = true;
    dc->DestroyClippingRegion();
}

void wxCurvaCursor::DrawOnly(wxDC* dc, const wxRect& area)
{
    ResetOverlay();
    if (m_style == wxCURSOR_STYLE_NONE)
        return;
    dc->SetClippingRegion(area.x + 1, area.y + 1, area.width - 1, area.height - 1);
    dc->SetPen(m_pen);
    DrawLines(dc, area);
    dc->DestroyClippingRegion();
}

void wxCurvaCursor::DrawLines(wxDC* dc, const wxRect& area)
{
    if (m_style == wxCURSOR_STYLE_VERTICAL || m_style == wxCURSOR_STYLE_CROSS)
    {
        const int x = area.x + m_point.x;
        dc->DrawLine(x, area.y, x, area.y + area.height);
    }
    if (m_style == wxCURSOR_STYLE_HORIZONTAL || m_style == wxCURSOR_STYLE_CROSS)
    {
        const int y = area.y + m_point.y;
        dc->DrawLine(area.x, y, area.x + area.width, y);
    }
}
