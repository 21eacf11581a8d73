// One cursor of a chart: a vertical line, a horizontal line or both at a pixel of the plot area, drawn over
// the chart without redrawing it, optionally snapping to the points of the active plot.
#pragma once

#include <wx/dc.h>
#include <wx/overlay.h>
#include <wx/pen.h>

enum wxCursorStyle : int
{
    wxCURSOR_STYLE_NONE = 0,
    wxCURSOR_STYLE_VERTICAL = 1,
    wxCURSOR_STYLE_HORIZONTAL = 2,
    wxCURSOR_STYLE_CROSS = 3
};

class wxCurvaCursor
{
public:
    explicit wxCurvaCursor(const wxColour& colour = wxColour(255, 255, 0),
                           wxCursorStyle style = wxCURSOR_STYLE_VERTICAL,
                           const wxPoint& point = wxPoint(-100, -100));
    // Each cursor draws over its own overlay.
    wxCurvaCursor(const wxCurvaCursor& other);

    // Takes style, point and snap; the pen stays.
    virtual wxCurvaCursor& operator=(const wxCurvaCursor& other);
    virtual ~wxCurvaCursor();
    // "Style", "Snap" and "Pen" at the current configuration path.
    virtual bool Save();
    virtual bool Load();
    virtual wxCurvaCursor* Clone() const;
    // Erases the previous image and draws the lines across area at the point.
    virtual void Draw(wxDC* dc, const wxRect& area);
    // Draws the lines straight onto dc, keeping nothing to erase them by: for a chart drawn anew while its
    // cursors stand still, where keeping what lies below them would cost a copy of the plot area.
    void DrawOnly(wxDC* dc, const wxRect& area);
    // Whether the overlay holds what lies below the lines drawn last, so that Draw can erase them.
    bool IsOverlaid() const { return m_overlaid; }

    wxPen& Pen() { return m_pen; }
    wxCursorStyle GetStyle() const { return m_style; }
    void SetStyle(wxCursorStyle style) { m_style = style; }
    wxPoint& GetPoint() { return m_point; }
    void SetPoint(const wxPoint& point) { m_point = point; }
    void SetPoint(int x, int y) { m_point = wxPoint(x, y); }
    bool GetSnap() const { return m_snap; }
    void SetSnap(bool snap) { m_snap = snap; }
    // The next draw then leaves alone what the overlay held (the chart below was drawn anew).
    void ResetOverlay()
    {
        m_overlay.Reset();
        m_overlaid = false;
    }

private:
    void DrawLines(wxDC* dc, const wxRect& area);

    wxPen m_pen;
    wxCursorStyle m_style;
    wxPoint m_point;
    bool m_snap = false;
    wxOverlay m_overlay;
    bool m_overlaid = false;
};
