// Drawing one data series in a plot style against an X and a Y axis. Dense series cost per pixel column,
// not per row: Line and Steps issue one connecting segment and one vertical extent per column, and bars of
// one column in one colour and width are drawn as one.
#pragma once

#include "signal/vdata.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cstddef>

class wxCurvaAxis;

// The segments of one drawing. Where the DC draws through a graphics context (every DC of the GTK port
// that shows on screen or in a bitmap) they are stroked in batches, one path of many lines each, since
// stroking costs far more per call than per line.
class CurvaSegments
{
public:
    explicit CurvaSegments(wxDC* dc) : m_dc(dc), m_context(dc->GetGraphicsContext()) {}
    ~CurvaSegments() { Flush(); }
    CurvaSegments(const CurvaSegments&) = delete;
    CurvaSegments& operator=(const CurvaSegments&) = delete;

    void Line(int x1, int y1, int x2, int y2)
    {
        ++m_count;
        if (!m_context)
        {
            m_dc->DrawLine(x1, y1, x2, y2);
            return;
        }
        m_begins[m_pending] = wxPoint2DDouble(x1, y1);
        m_ends[m_pending] = wxPoint2DDouble(x2, y2);
        m_dc->CalcBoundingBox(x1, y1);
        m_dc->CalcBoundingBox(x2, y2);
        if (++m_pending == kBatch)
            Flush();
    }

    // Strokes what is pending; before the DC's pen changes.
    void Flush()
    {
        if (m_pending > 0)
            m_context->StrokeLines(m_pending, m_begins, m_ends);
        m_pending = 0;
    }

    size_t Count() const { return m_count; }

private:
    static constexpr size_t kBatch = 16;

    wxDC* m_dc;
    wxGraphicsContext* m_context;
    wxPoint2DDouble m_begins[kBatch];
    wxPoint2DDouble m_ends[kBatch];
    size_t m_pending = 0;
    size_t m_count = 0;
};

enum wxCurvaPlotStyle
{
    wxCURVA_STYLE_LINE = 0,
    wxCURVA_STYLE_BARS = 1,
    wxCURVA_STYLE_POINTS = 2,
    wxCURVA_STYLE_STEPS = 3,
    wxCURVA_STYLE_BINS = 4,
    wxCURVA_STYLE_CONNECTED_POINTS = 5
};

// Draws the rows of data that fall into the X range in the style (any style number other than 1 to 5 draws
// as Line); returns the number of line segments issued to the DC.
size_t CurvaDrawSeries(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y,
                       const vData& data, const wxPen& pen, int style);
