// Scrolling and zooming of the chart's ranges by pixel distances: the content follows the pointer, and a
// zoom keeps the value under the pointer in place.

#include "wxCurva/control/chartbase.h"

#include <limits>

namespace
{
// One Y entry as the X part of a range of its own, so that the range's arithmetic moves it alone.
wxCurvaRange Alone(const wxCurvaRangeY& entry)
{
    // The log flag goes along with the limits, so the shift or zoom has the entry's own scale to
    // work with and not that of the X axis.
    wxCurvaRange single;
    single.xmin = entry.min;
    single.xmax = entry.max;
    single.xlog = entry.log;
    return single;
}

// Only the limits come back; the log flag was an input and the entry keeps its own.
void TakeBack(wxCurvaRangeY& entry, const wxCurvaRange& single)
{
    entry.min = single.xmin;
    entry.max = single.xmax;
}
} // namespace

void wxCurvaBase::ApplyRange(const wxCurvaRange& range)
{
    SetRange(range);
    Refresh();
}

// One value per Y axis, in the order of range.y, for the window row y. The plot area's top is
// taken off first because P2D_Y counts rows from there.
std::vector<double> wxCurvaBase::CentresY(int y)
{
    std::vector<double> centres;
    const int row = y - m_plotArea.GetBounds().y;
    for (unsigned i = 0; i < AxisYNums(); ++i)
        centres.push_back(P2D_Y(row, static_cast<int>(i)));
    return centres;
}

void wxCurvaBase::OnScrollingX(int dx)
{
    const int width = m_plotArea.GetBounds().width;
    // The two extreme int values are commands, not distances: the largest calls DoMove(1), the
    // smallest DoMove(0). They are handled before the width is looked at, since they need no
    // division.
    if (dx == std::numeric_limits<int>::min() || dx == std::numeric_limits<int>::max())
    {
        DoMove(dx == std::numeric_limits<int>::max() ? 1 : 0);
        Refresh();
        return;
    }
    if (dx == 0 || width <= 0)
        return;
    wxCurvaRange range = GetRange();
    // Dragging right by 50 pixels in a plot 200 wide shifts the range by -0.25, which brings
    // smaller values in from the left.
    range.ShiftRelX(-static_cast<double>(dx) / width);
    ApplyRange(range);
}

void wxCurvaBase::OnScrollingY(int dy, int axis)
{
    const int height = m_plotArea.GetBounds().height;
    // A negative axis passes, as it stands for all Y axes together; only an index past the last
    // one is refused.
    if (dy == 0 || height <= 0 || axis >= static_cast<int>(AxisYNums()))
        return;
    // Pixel rows grow downwards while values grow upwards, so the sign is the opposite of X:
    // dragging down 30 of 300 rows gives +0.1.
    const double g = static_cast<double>(dy) / height;
    wxCurvaRange range = GetRange();
    if (axis < 0)
        range.ShiftRel(0, g);
    else
    {
        wxCurvaRange single = Alone(range.y[axis]);
        single.ShiftRelX(g);
        TakeBack(range.y[axis], single);
    }
    ApplyRange(range);
}

void wxCurvaBase::OnScrolling(wxPoint delta)
{
    const wxRect& area = m_plotArea.GetBounds();
    if (delta == wxPoint(0, 0) || area.width <= 0 || area.height <= 0)
        return;
    wxCurvaRange range = GetRange();
    range.ShiftRel(-static_cast<double>(delta.x) / area.width, static_cast<double>(delta.y) / area.height);
    ApplyRange(range);
}

void wxCurvaBase::OnZoomingX(int x, int dx)
{
    const wxRect& area = m_plotArea.GetBounds();
    if (dx == 0 || area.width <= 0)
        return;
    wxCurvaRange range = GetRange();
    // The X part of a range without Y entries zooms alone.
    wxCurvaRange single = range;
    single.y.clear();
    // With no Y entries left there are no centres to hand over, hence the null pointer.
    single.ZoomRel(static_cast<double>(dx) / area.width, P2D_X(x - area.x), nullptr);
    range.xmin = single.xmin;
    range.xmax = single.xmax;
    ApplyRange(range);
}

void wxCurvaBase::OnZoomingY(int y, int dy, int axis)
{
    const wxRect& area = m_plotArea.GetBounds();
    if (dy == 0 || area.height <= 0 || axis >= static_cast<int>(AxisYNums()))
        return;
    // The minus makes an upward drag count as positive: dy = -30 in a height of 300 gives 0.1.
    const double f = -static_cast<double>(dy) / area.height;
    wxCurvaRange range = GetRange();
    if (axis < 0)
    {
        const std::vector<double> centres = CentresY(y);
        range.ZoomRel(f, centres.data());
    }
    else
    {
        wxCurvaRange single = Alone(range.y[axis]);
        single.ZoomRel(f, P2D_Y(y - area.y, axis), nullptr);
        TakeBack(range.y[axis], single);
    }
    ApplyRange(range);
}

void wxCurvaBase::OnZooming(wxPoint p, int delta)
{
    const wxRect& area = m_plotArea.GetBounds();
    if (delta == 0 || area.width <= 0)
        return;
    wxCurvaRange range = GetRange();
    const std::vector<double> centres = CentresY(p.y);
    // One factor, taken from the width, serves both directions: a delta of 40 over 400 columns
    // gives 0.1.
    range.ZoomRel(static_cast<double>(delta) / area.width, P2D_X(p.x - area.x), centres.data());
    ApplyRange(range);
}

void wxCurvaBase::OnZooming(wxPoint p1, wxPoint p2)
{
    if (p1 == p2)
        return;
    const wxRect& area = m_plotArea.GetBounds();
    wxCurvaRange range = GetRange();
    // The conversions still use the chart's present range, because the new limits go into a copy
    // until ApplyRange. Every minimum comes from p1 and every maximum from p2, without sorting.
    range.xmin = P2D_X(p1.x - area.x);
    range.xmax = P2D_X(p2.x - area.x);
    for (unsigned i = 0; i < AxisYNums(); ++i)
    {
        range.y[i].min = P2D_Y(p1.y - area.y, static_cast<int>(i));
        range.y[i].max = P2D_Y(p2.y - area.y, static_cast<int>(i));
    }
    ApplyRange(range);
}
