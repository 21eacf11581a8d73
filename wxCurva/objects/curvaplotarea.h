// The rectangle in which a chart draws its plots, with the pen of its frame and the brush of its ground.
#pragma once

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

class wxCurvaPlotArea
{
public:
    wxCurvaPlotArea();
    wxCurvaPlotArea(const wxCurvaPlotArea& other) = default;
    wxCurvaPlotArea& operator=(const wxCurvaPlotArea& other) = default;

    // The frame lies on the far edges of the bounds, so that it stands just outside the plots' last pixel.
    void Draw(wxDC* dc) const;

    const wxRect& GetBounds() const { return m_bounds; }
    void SetBounds(const wxRect& bounds) { m_bounds = bounds; }
    void SetBounds(int x, int y, int width, int height) { m_bounds = wxRect(x, y, width, height); }
    wxPen& Pen() { return m_pen; }
    const wxPen& Pen() const { return m_pen; }
    wxBrush& Brush() { return m_brush; }
    const wxBrush& Brush() const { return m_brush; }

private:
    wxRect m_bounds;
    wxPen m_pen;
    wxBrush m_brush;
};
