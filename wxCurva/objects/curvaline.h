// Marker lines: a straight line across the plot area at a value of the X axis or of one Y axis, with an
// optional label (alarm levels, limits, reference values).
#pragma once

#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <cstdint>

class wxCurvaLine
{
public:
    // axis -1: a vertical line at a value of the X axis; 0 and above: a horizontal line on that Y axis.
    wxCurvaLine(double value, int axis, const wxPen& pen, const wxString& text);
    wxCurvaLine(const wxCurvaLine& other) = default;

    virtual wxCurvaLine& operator=(const wxCurvaLine& other);
    virtual ~wxCurvaLine();
    // pixel: the line's position relative to the area, from the left (vertical) or the top (horizontal).
    virtual void Draw(wxDC* dc, const wxRect& area, int pixel);
    // "Visible", "Value", "Axis" and "Pen"; the label and the id are the host's and are not kept.
    virtual bool Save();
    virtual bool Load();

    double GetVal() const { return m_value; }
    void SetVal(double value) { m_value = value; }
    int GetAxis() const { return m_axis; }
    void SetAxis(int axis) { m_axis = axis; }
    wxPen& Pen() { return m_pen; }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    std::uint32_t GetID() const { return m_id; }
    void SetID(std::uint32_t id) { m_id = id; }

private:
    wxString m_text;
    wxPen m_pen;
    double m_value;
    int m_axis;
    bool m_visible = true;
    std::uint32_t m_id = 0;
};
