// The chart's geometry: where the plot area lies in the client area, pixels of values and values of pixels,
// and the fitting of axis ranges to the data.

#include "wxCurva/control/chartbase.h"

#include <wx/dcclient.h>

#include <limits>

// Takes margins, legend, title and axes off the client area in turn and returns what is left. It
// is not a pure calculation: it also centres the title and fits the labels of axes that are not
// fitted yet.
wxRect wxCurvaBase::CalcPlotAreaBounds(wxDC* dc, const wxSize& client)
{
    const int W = client.x, H = client.y;
    if (W < 30 || H < 20)
        return wxRect(0, 0, 0, 0);
    const int left = m_margins.x, top = m_margins.y, right = m_margins.width, bottom = m_margins.height;
    wxRect r(left + 2, top + 2, W - left - right - 4, H - top - bottom - 4);
    int runningTop = top + 2;
    int runningHeight = r.height;
    int rightSpace = right;
    // Fitting labels needs a plot area, while the area depends on the axes. The previous bounds
    // serve as the estimate, or the bare margin rectangle when there are none yet.
    const wxRect reference = m_plotArea.GetBounds().width == 0 ? r : m_plotArea.GetBounds();

    for (const auto& axis : m_axesY)
        if (axis->GetPosition())
            rightSpace += axis->GetExtent(dc, true).width;

    if (m_legend.GetVisible() && !m_plots.empty())
    {
        int wl = 0, hl = 0;
        m_legend.GetExtent(dc, PlotList(), &wl, &hl);
        if (m_legend.GetPosition())
        {
            // The legend takes room only if the margin cannot hold it. A legend 80 wide fits a
            // right margin of 90 at no cost, but with a margin of 50 the area loses the full 82.
            if (right < wl + 2)
            {
                r.width -= wl + 2;
                rightSpace += wl + 2;
            }
        }
        else if (bottom < hl + 2)
            runningHeight -= hl + 2;
    }

    if (!m_title.GetText().empty())
    {
        int wt = 0, ht = 0;
        m_title.GetExtent(dc, &wt, &ht);
        runningTop += ht + 2;
        runningHeight -= ht + 2;
        m_title.SetPosition(W / 2, 2);
    }

    if (!m_axisX.IsFitted() && reference.width > 0)
        m_axisX.FitLabels(dc, reference, false);
    // The width is the thickness of the axis; x and y are used below as the room needed to the
    // left and right of the plot area.
    const wxRect e = m_axisX.GetExtent(dc, false);
    r.height = runningHeight - e.width;
    r.y = runningTop + (m_axisX.GetPosition() ? e.width : 0);

    // Kept to tell how much the Y axes take on the left.
    const wxRect r0 = r;
    for (const auto& axis : m_axesY)
    {
        if (!axis->IsFitted() && reference.height > 0)
            axis->FitLabels(dc, reference, true);
        const int thickness = axis->GetExtent(dc, true).width;
        r.width -= thickness;
        if (!axis->GetPosition())
            r.x += thickness;
    }

    const int leftAxes = r.x - r0.x;
    // If the left axes are 20 thick and the X axis needs 30, the area starts 10 further right and
    // is 10 narrower.
    if (leftAxes < e.x)
    {
        r.x += e.x - leftAxes;
        r.width -= e.x - leftAxes;
    }
    const int rightAxes = r0.width - r.width - leftAxes;
    const int space = std::max(rightAxes, rightSpace);
    if (space < e.y)
        r.width -= e.y - space;
    return r;
}

// Value and pixel conversions, hit tests and drawing all rely on these bounds, so they have to be
// renewed after a change to margins, title, axes or legend.
void wxCurvaBase::UpdateLayout()
{
    wxClientDC dc(this);
    m_plotArea.SetBounds(CalcPlotAreaBounds(&dc, GetClientSize()));
}

// The stored picture is dropped first because its key does not cover fonts, pens or colours. The
// layout has to be ready before the paint event that the window's own Refresh brings about.
void wxCurvaBase::Refresh(bool eraseBackground, const wxRect* rect)
{
    m_fixedPart.Forget();
    UpdateLayout();
    wxWindow::Refresh(eraseBackground, rect);
}

void wxCurvaBase::OnSize(wxSizeEvent& event)
{
    UpdateLayout();
    event.Skip();
}

wxCurvaRange wxCurvaBase::GetRange() const
{
    wxCurvaRange range;
    range.xmin = m_axisX.GetMin();
    range.xmax = m_axisX.GetMax();
    range.xlog = m_axisX.GetLogScale();
    for (const auto& axis : m_axesY)
        range.y.push_back({axis->GetMin(), axis->GetMax(), axis->GetLogScale()});
    return range;
}

// Restores limits only; the log flags that GetRange recorded are not applied. With three Y axes
// and two stored ranges, the third axis keeps its own.
void wxCurvaBase::SetRange(const wxCurvaRange& range)
{
    m_axisX.SetRange(range.xmin, range.xmax);
    for (size_t i = 0; i < m_axesY.size() && i < range.y.size(); ++i)
        m_axesY[i]->SetRange(range.y[i].min, range.y[i].max);
}

// Reports a fixed 0 to 1, whatever the plots hold.
void wxCurvaBase::GetRealRangeX(double& min, double& max, bool)
{
    min = 0;
    max = 1;
}

// Starts with the range inverted. If the axis does not exist or has no plot with data it stays so,
// and min > max tells the caller that there is nothing to fit. Hidden plots count too.
void wxCurvaBase::GetRealRangeY(unsigned axis, double& min, double& max, bool extra)
{
    min = std::numeric_limits<double>::max();
    max = -min;
    if (axis >= AxisYNums())
        return;
    bool found = false;
    for (size_t i = 0; i < m_plots.size(); ++i)
    {
        if (m_plotAxes[i] != static_cast<int>(axis) || m_plots[i]->Data().GetSize() == 0)
            continue;
        min = std::min(min, m_plots[i]->GetRealMin());
        max = std::max(max, m_plots[i]->GetRealMax());
        found = true;
    }
    if (found && extra)
        m_axesY[axis]->CalcExtraMinMax(min, max);
}

int wxCurvaBase::D2P(double value, const wxCurvaAxis& axis, bool vertical) const
{
    return axis.D2P(value, m_plotArea.GetBounds(), vertical);
}

double wxCurvaBase::P2D(int pixel, const wxCurvaAxis& axis, bool vertical) const
{
    return axis.P2D(pixel, m_plotArea.GetBounds(), vertical);
}

double wxCurvaBase::P2D_X(int pixel)
{
    return P2D(pixel, m_axisX, false);
}

int wxCurvaBase::D2P_X(double value)
{
    return D2P(value, m_axisX, false);
}

// An unknown axis gives 0, which a caller cannot tell from a true value of 0.
double wxCurvaBase::P2D_Y(int pixel, int axis)
{
    if (axis < 0 || axis >= static_cast<int>(AxisYNums()))
        return 0;
    return P2D(pixel, *m_axesY[axis], true);
}

int wxCurvaBase::D2P_Y(double value, int axis)
{
    if (axis < 0 || axis >= static_cast<int>(AxisYNums()))
        return 0;
    return D2P(value, *m_axesY[axis], true);
}

// A number from 0 up fits that Y axis, -1 all Y axes, -2 the X axis and -3 everything. A Y axis
// number that does not exist is ignored.
void wxCurvaBase::DoFit(int which)
{
    const auto fitY = [this](unsigned axis)
    {
        double min, max;
        GetRealRangeY(axis, min, max, true);
        // Leaves the axis alone when there is no data, or when all values are equal and the range
        // would have no width.
        if (min <= max && min != max)
            m_axesY[axis]->SetRange(min, max);
    };
    if (which >= 0)
    {
        if (which < static_cast<int>(AxisYNums()))
            fitY(static_cast<unsigned>(which));
        return;
    }
    if (which == -1 || which == -3)
        for (unsigned i = 0; i < AxisYNums(); ++i)
            fitY(i);
    if (which == -2 || which == -3)
    {
        double min, max;
        GetRealRangeX(min, max, true);
        if (min <= max && min != max)
        {
            // A log scale cannot begin at 0. With a maximum of 500 the axis starts at 0.05
            // instead.
            if (m_axisX.GetLogScale() && min == 0)
                min = 1e-4 * max;
            m_axisX.SetRange(min, max);
        }
    }
}

void wxCurvaBase::FitAll()
{
    DoFit(-3);
}

void wxCurvaBase::FitX()
{
    DoFit(-2);
}

void wxCurvaBase::FitY(unsigned axis)
{
    DoFit(static_cast<int>(axis));
}

// Shifts the view to the start (0) or the end (1) of the data and keeps its width. A view of 20 to
// 30 over data from 0 to 100 becomes 0 to 10 or 90 to 100.
void wxCurvaBase::DoMove(int where)
{
    const double width = m_axisX.GetMax() - m_axisX.GetMin();
    // Written as a negation so that a NaN width is turned away as well.
    if (!(width > 0) || (where != 0 && where != 1))
        return;
    double min, max;
    GetRealRangeX(min, max, false);
    if (!(min <= max))
        return;
    if (where == 0)
        m_axisX.SetRange(min, min + width);
    else
        m_axisX.SetRange(max - width, max);
}
