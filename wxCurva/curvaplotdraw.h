// Drawing one data series in a plot style against an X and a Y axis. Dense series cost per pixel column,
// not per row: Line and Steps issue one connecting segment and one vertical extent per column, and bars of
// one column in one colour and width are drawn as one.
#pragma once

#include "signal/vdata.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <cstddef>

class wxCurvaAxis;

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
