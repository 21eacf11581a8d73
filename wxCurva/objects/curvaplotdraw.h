// Drawing one data series in a plot style against an X and a Y axis. Dense series cost per pixel column,
// not per row: Line and Steps issue one connecting segment and one vertical extent per column, and bars of
// one column in one colour and width are drawn as one.
#pragma once

#include "signal/vdata.h"
#include "wxCurva/objects/curvapixelruns.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <vector>

class wxCurvaAxis;

// The segments of one drawing. Where the DC draws through a graphics context (every DC of the GTK port
// that shows on screen or in a bitmap) they are stroked as one path of each kind when the drawing ends or
// the pen changes, since stroking costs far more per call than per line. A dense trace is made of vertical
// and horizontal segments between whole pixels and of steps from one pixel column to the next, where
// antialiasing changes little but costs most of the redraw: with a solid pen that has no round ends wider
// than a pixel they are drawn in whole pixels, a step as the two vertical halves a pixel raster gives it;
// a thin pen's pixels are filled as the outline of their columns (CurvaPixelRuns), a wider pen's segments
// reach the rasteriser as boxes. Lines sloped across several columns keep antialiasing. Drawings whose
// lines must look as the DC's own lines do (crisp false) stroke every line with the pen as it is.
class CurvaSegments
{
public:
    explicit CurvaSegments(wxDC* dc, bool crisp = true)
        : m_dc(dc), m_context(dc->GetGraphicsContext()), m_crispAllowed(crisp)
    {
    }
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
        m_box.Include(x1, y1);
        m_box.Include(x2, y2);
        if (x1 == x2 || y1 == y2)
        {
            Straight(x1, y1, x2, y2);
        }
        else if (std::abs(x2 - x1) == 1 && std::abs(y2 - y1) >= 2 && CrispPen())
        {
            // The upper half of the rows in the column of the upper end, the lower half in the other.
            const int top = std::min(y1, y2), bottom = std::max(y1, y2),
                      middle = top + (bottom - top - 1) / 2;
            const int upper = y1 < y2 ? x1 : x2, lower = y1 < y2 ? x2 : x1;
            Straight(upper, top, upper, middle);
            Straight(lower, middle + 1, lower, bottom);
        }
        else
        {
            m_sloped.Add(x1, y1, x2, y2);
        }
    }

    // Strokes what is pending; before the DC's pen changes.
    void Flush()
    {
        if (!m_context)
            return;
        m_box.AddTo(m_dc);
        StrokeStraight();
        m_sloped.Stroke(m_context);
        m_penChecked = false;
    }

    size_t Count() const { return m_count; }

private:
    // The box of the segments, given to the DC's bounding box once a drawing rather than per segment.
    class Box
    {
    public:
        void Include(int x, int y)
        {
            m_left = std::min(m_left, x), m_right = std::max(m_right, x);
            m_top = std::min(m_top, y), m_bottom = std::max(m_bottom, y);
        }

        void AddTo(wxDC* dc)
        {
            if (m_left > m_right)
                return;
            dc->CalcBoundingBox(m_left, m_top);
            dc->CalcBoundingBox(m_right, m_bottom);
            *this = Box();
        }

    private:
        int m_left = INT_MAX;
        int m_top = INT_MAX;
        int m_right = INT_MIN;
        int m_bottom = INT_MIN;
    };

    class Path
    {
    public:
        void Add(int x1, int y1, int x2, int y2)
        {
            m_begins.emplace_back(x1, y1);
            m_ends.emplace_back(x2, y2);
        }

        bool Empty() const { return m_begins.empty(); }

        void Stroke(wxGraphicsContext* context)
        {
            if (!m_begins.empty())
                context->StrokeLines(m_begins.size(), m_begins.data(), m_ends.data());
            m_begins.clear();
            m_ends.clear();
        }

    private:
        std::vector<wxPoint2DDouble> m_begins;
        std::vector<wxPoint2DDouble> m_ends;
    };

    void Straight(int x1, int y1, int x2, int y2)
    {
        if (!CrispPen())
            m_sloped.Add(x1, y1, x2, y2);
        else if (m_dc->GetPen().GetWidth() <= 1)
            m_pixels.Add(x1, y1, x2, y2);
        else
            m_straight.Add(x1, y1, x2, y2);
    }

    // Whether the straight segments of the DC's pen may be drawn as whole pixels.
    bool CrispPen()
    {
        if (!m_penChecked)
        {
            const wxPen& pen = m_dc->GetPen();
            m_crisp = m_crispAllowed && pen.IsOk() && pen.GetStyle() == wxPENSTYLE_SOLID &&
                      (pen.GetWidth() <= 1 || pen.GetCap() != wxCAP_ROUND);
            m_penChecked = true;
        }
        return m_crisp;
    }

    void StrokeStraight()
    {
        if (m_straight.Empty() && m_pixels.Empty())
            return;
        if (!m_pixels.Empty())
        {
            m_pixels.Fill(m_context, m_dc->GetPen().GetColour());
            m_context->SetBrush(m_dc->GetBrush());
        }
        if (!m_straight.Empty())
        {
            // A wide pen keeps its ends; mitred joins and such ends are what the rasteriser turns into
            // boxes.
            wxPen crisp(m_dc->GetPen());
            crisp.SetJoin(wxJOIN_MITER);
            const wxAntialiasMode mode = m_context->GetAntialiasMode();
            m_context->SetPen(crisp);
            m_context->SetAntialiasMode(wxANTIALIAS_NONE);
            m_straight.Stroke(m_context);
            m_context->SetAntialiasMode(mode);
        }
        m_context->SetPen(m_dc->GetPen());
    }

    wxDC* m_dc;
    wxGraphicsContext* m_context;
    bool m_crispAllowed;
    Box m_box;
    Path m_sloped;
    Path m_straight;
    CurvaPixelRuns m_pixels;
    bool m_penChecked = false;
    bool m_crisp = false;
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
