/*
 * Adds data plots, movable cursors and their keys to the base chart. Cursor points are pixels
 * counted from the plot area's corner, so window positions are converted on the way in and the
 * points are rescaled when the window changes size. A move goes through OnCursorMoving, which may
 * snap the column, to CursorGoToXY, which marks the move and draws either that cursor alone or the
 * whole chart. DoDrawing drops the overlays before the base draws, as they hold pixels of the old
 * picture, and then uses the mark to choose how the cursors are drawn.
 */
#include "wxCurva/control/curvachart.h"

#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvascale.h"

#include <wx/dcclient.h>
#include <wx/dcprint.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Tells a printer's DC apart by its dynamic type, so that cursors stay off the paper; other DCs
// get them.
bool CarriesCursors(wxDC* dc)
{
#if wxUSE_PRINTING_ARCHITECTURE
    if (dynamic_cast<wxPrinterDC*>(dc))
        return false;
#endif
    (void)dc;
    return true;
}
} // namespace

wxBEGIN_EVENT_TABLE(wxCurvaChart, wxCurvaBase)
    EVT_SIZE(wxCurvaChart::OnSize)
    EVT_KEY_DOWN(wxCurvaChart::OnKeyDown)
wxEND_EVENT_TABLE()

wxCurvaChart::wxCurvaChart(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxCurvaBase(parent, id, pos, size, style)
{
}

// The cursors are owned through unique pointers and have to be cloned one by one. The list ends up
// as long as the other's, so the active index can be taken over unchecked.
wxCurvaChart::wxCurvaChart(wxCurvaChart& other) : wxCurvaBase(other), m_activeCursor(other.m_activeCursor)
{
    for (const auto& cursor : other.m_cursors)
        m_cursors.emplace_back(cursor->Clone());
}

wxCurvaChart* wxCurvaChart::Clone(wxWindow* parent)
{
    auto* copy = new wxCurvaChart(*this);
    if (parent)
        copy->Reparent(parent);
    return copy;
}

void wxCurvaChart::AssignCursors(const wxCurvaChart& other)
{
    for (size_t i = 0; i < m_cursors.size() && i < other.m_cursors.size(); ++i)
        *m_cursors[i] = *other.m_cursors[i];
    // An index past this chart's own list is not taken over, since Cursor() uses it without a
    // check.
    if (other.m_activeCursor < CursorNums())
        m_activeCursor = other.m_activeCursor;
}

wxCurvaChart& wxCurvaChart::operator=(wxCurvaChart& other)
{
    wxCurvaBase::operator=(other);
    AssignCursors(other);
    return *this;
}

wxCurvaBase& wxCurvaChart::Set(wxCurvaBase& other)
{
    wxCurvaBase::Set(other);
    // A chart of another kind has no cursors to give; it passes on only what the base takes.
    if (auto* chart = dynamic_cast<wxCurvaChart*>(&other))
        AssignCursors(*chart);
    return *this;
}

unsigned wxCurvaChart::AddPlot(const wxString& name, unsigned n, double* y, double* x, const wxPen& pen)
{
    return wxCurvaBase::AddPlot(new wxCurvaPlot(name, n, y, x, pen));
}

unsigned wxCurvaChart::AddPlot(const wxString& name, unsigned n, double* y, double dx, double x0,
                               const wxPen& pen)
{
    return wxCurvaBase::AddPlot(new wxCurvaPlot(name, n, y, dx, x0, pen));
}

unsigned wxCurvaChart::AddPlot(const wxString& name, vData&& data, const wxPen& pen)
{
    return wxCurvaBase::AddPlot(new wxCurvaPlot(name, std::move(data), pen));
}

unsigned wxCurvaChart::AddPlot(const wxCurvaPlotAttr& attr, vData&& data)
{
    return wxCurvaBase::AddPlot(new wxCurvaPlot(attr, std::move(data)));
}

unsigned wxCurvaChart::AddPlot(wxCurvaPlot&& plot)
{
    return wxCurvaBase::AddPlot(new wxCurvaPlot(plot));
}

bool wxCurvaChart::DelPlot(unsigned i)
{
    // The active index is stepped down before the removal. With plot 2 active, deleting plot 0
    // leaves the same plot active under index 1, and deleting plot 2 itself activates plot 1.
    if (PlotNums() > 0 && GetActivePlot() >= i && GetActivePlot() > 0 && i < PlotNums())
        SetActivePlot(GetActivePlot() - 1);
    return wxCurvaBase::DelPlot(i);
}

// The result is the new number of cursors, so the cursor just added has that number less one as
// its index.
unsigned wxCurvaChart::AddCursor()
{
    m_cursors.push_back(std::make_unique<wxCurvaCursor>());
    return CursorNums();
}

unsigned wxCurvaChart::AddCursor(const wxCurvaCursor& cursor)
{
    m_cursors.emplace_back(cursor.Clone());
    return CursorNums();
}

void wxCurvaChart::SetActiveCursor(unsigned i)
{
    if (i < CursorNums())
        m_activeCursor = i;
}

bool wxCurvaChart::DelCursor(unsigned i)
{
    if (i >= CursorNums())
        return false;
    m_cursors.erase(m_cursors.begin() + i);
    // With cursor 2 active, removing cursor 0 keeps the same cursor active as number 1, while
    // removing cursor 2 passes the role to the one before it.
    if (m_activeCursor >= i && m_activeCursor > 0)
        --m_activeCursor;
    if (m_activeCursor >= CursorNums())
        m_activeCursor = 0;
    return true;
}

// x and y count from the plot area's corner, not from the window's.
bool wxCurvaChart::CursorGoToXY(unsigned i, int x, int y)
{
    if (i >= CursorNums())
        return false;
    m_cursors[i]->SetPoint(x, y);
    // Set before drawing, because DoDrawing reads it to set the overlays up. After a direct Draw
    // it stays set until the chart is next drawn whole.
    m_cursorMoved = true;
    wxClientDC dc(this);
    // A cursor drawn without its overlay is erased by drawing the chart again, which sets the overlays up.
    if (m_cursors[i]->IsOverlaid())
        m_cursors[i]->Draw(&dc, PlotArea().GetBounds());
    else
        DoDrawing(&dc);
    return true;
}

void wxCurvaChart::GetRealRangeX(double& min, double& max, bool extra)
{
    // The limits start reversed, so the first series with data replaces both. If there is none
    // they stay reversed, and the extra margin is left out.
    min = std::numeric_limits<double>::max();
    max = -min;
    bool found = false;
    for (unsigned i = 0; i < PlotNums(); ++i)
    {
        const vData& data = wxCurvaBase::Plot(i).Data();
        if (data.GetSize() == 0 || !data.GetX())
            continue;
        min = std::min(min, data.GetX()->GetMin());
        max = std::max(max, data.GetX()->GetMax());
        found = true;
    }
    if (found && extra)
        AxisX().CalcExtraMinMax(min, max);
}

// Tests one point of each plot, the one whose argument FindIndex gives for the pointer's X value,
// and returns the nearest plot's index or -1. The lines between points do not count.
int wxCurvaChart::IsInsidePlot(int x, int y)
{
    if (!IsInsidePlotArea(x, y))
        return -1;
    const wxRect& area = PlotArea().GetBounds();
    const int rx = x - area.x;
    const double v = P2D_X(rx);
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (unsigned i = 0; i < PlotNums(); ++i)
    {
        const vData& data = wxCurvaBase::Plot(i).Data();
        const int axis = GetPlotAxisNumber(i);
        if (data.GetSize() == 0 || !data.GetX() || axis < 0)
            continue;
        const int k = data.GetX()->FindIndex(v, 0);
        const double px = D2P_X(data.GetX()->GetValue(static_cast<unsigned>(k)));
        // Rows are compared in window coordinates and columns in those of the plot area; each
        // difference is a pixel distance all the same.
        const double py = D2P_Y(data.GetValue(static_cast<unsigned>(k)), axis) + area.y;
        const double distance = std::hypot(px - rx, py - y);
        // The strict comparison lets the earlier plot win when two are equally near.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    // A point 3 columns and 3 rows away (about 4.2 pixels) is a hit; one 3 and 4 away is exactly 5
    // and is not.
    return bestDistance < 5 ? best : -1;
}

void wxCurvaChart::DoDrawing(wxDC* dc)
{
    const bool cursors = CarriesCursors(dc);
    if (cursors)
        for (const auto& cursor : m_cursors)
            cursor->ResetOverlay();
    wxCurvaBase::DoDrawing(dc);
    // The overlays keep what lies below the cursors for erasing them as they move, at the cost of a copy
    // of the plot area: they are set up only while a cursor moves (it moved since the last drawing).
    const bool moving = m_cursorMoved;
    m_cursorMoved = false;
    if (!cursors)
        return;
    if (moving)
        DrawCursors(dc, PlotArea().GetBounds());
    else
        for (size_t i = m_cursors.size(); i-- > 0;)
            m_cursors[i]->DrawOnly(dc, PlotArea().GetBounds());
}

void wxCurvaChart::DrawCursors(wxDC* dc, const wxRect& area)
{
    // Going from the last to the first puts cursor 0 on top where lines cross.
    for (size_t i = m_cursors.size(); i-- > 0;)
        m_cursors[i]->Draw(dc, area);
}

bool wxCurvaChart::SnapColumn(int x, int step, int& snapped)
{
    const vData& data = wxCurvaBase::Plot().Data();
    if (data.GetSize() == 0 || !data.GetX())
        return false;
    const int last = static_cast<int>(data.GetSize()) - 1;
    // The index is held within the series: at the last of 100 points a step of 1 stays at 99, and
    // at the first a step of -1 stays at 0.
    const int k = std::min(std::max(data.GetX()->FindIndex(P2D_X(x), 0) + step, 0), last);
    snapped = D2P_X(data.GetX()->GetValue(static_cast<unsigned>(k)));
    return true;
}

void wxCurvaChart::OnCursorMoving(int x, int y)
{
    if (m_cursors.empty() || (x < 0 && y < 0))
        return;
    const wxRect& area = PlotArea().GetBounds();
    int rx = x - area.x;
    // rx can be both input and output here, as SnapColumn takes the column by value. With an empty
    // active plot the cursor stays where it is.
    if (Cursor().GetSnap() && PlotNums() > 0 && !SnapColumn(rx, 0, rx))
        return;
    CursorGoToXY(m_activeCursor, rx, y - area.y);
}

void wxCurvaChart::OnSize(wxSizeEvent& event)
{
    // Copied before the base handler lays the chart out again, as the old size is needed for the
    // scaling below.
    const wxRect before = PlotArea().GetBounds();
    wxCurvaBase::OnSize(event);
    // The layout is done; the base's entry need not run again.
    event.Skip(false);
    const wxRect after = PlotArea().GetBounds();
    if (after.width <= 0 || after.height <= 0)
        return;
    for (const auto& cursor : m_cursors)
    {
        wxPoint& p = cursor->GetPoint();
        // Keeps the cursor at the same fraction of the plot: column 100 of 400 becomes 200 of 800.
        // An old width of 0 gives no ratio, so the column is left alone.
        if (before.width > 0)
            p.x = CurvaRoundPixel(static_cast<double>(p.x) * after.width / before.width);
        if (before.height > 0)
            p.y = CurvaRoundPixel(static_cast<double>(p.y) * after.height / before.height);
    }
}

void wxCurvaChart::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool arrow = key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN;
    if (event.ControlDown() && arrow && !m_cursors.empty())
    {
        // A copy: the cursor itself moves only through OnCursorMoving, which snaps once more.
        wxPoint p = Cursor().GetPoint();
        int step = 1;
        if (Cursor().GetSnap() && PlotNums() > 0 && (key == WXK_LEFT || key == WXK_RIGHT))
        {
            int next;
            if (!SnapColumn(p.x, key == WXK_RIGHT ? 1 : -1, next))
                return;
            // From column 40 to a next point at column 52 the step is 12. Where the next point
            // falls into the same column, the step is still 1, so that dense data does not hold
            // the cursor in place.
            step = std::max(std::abs(next - p.x), 1);
        }
        if (key == WXK_LEFT)
            p.x -= step;
        else if (key == WXK_RIGHT)
            p.x += step;
        else if (key == WXK_UP)
            p.y -= 1;
        else
            p.y += 1;
        const wxRect& area = PlotArea().GetBounds();
        // OnCursorMoving expects window coordinates and takes the area's corner off again.
        OnCursorMoving(p.x + area.x, p.y + area.y);
        return;
    }
    if (key == WXK_TAB)
    {
        // Ctrl+Tab goes round the cursors and Tab alone round the plots, from the last back to 0.
        // The key ends here even when there is nothing to switch.
        if (event.ControlDown())
        {
            if (CursorNums() > 1)
                m_activeCursor = (m_activeCursor + 1) % CursorNums();
        }
        else if (PlotNums() > 1)
            SetActivePlot((GetActivePlot() + 1) % PlotNums());
        return;
    }
    // The chart's own keys end here; the others go on to the scrolling and zooming of the base.
    event.Skip();
}

bool wxCurvaChart::Save()
{
    if (!wxCurvaBase::Save())
        return false;
    wxConfigBase* config = wxCurvaConfig();
    // The trailing slash makes the changer enter the group; the old path returns when the object
    // goes out of scope. Cursor i is thus kept under "Cursors/i/".
    const wxConfigPathChanger group(config, "Cursors/");
    for (unsigned i = 0; i < CursorNums(); ++i)
    {
        const wxConfigPathChanger cursor(config, wxString::Format("%d/", static_cast<int>(i)));
        m_cursors[i]->Save();
    }
    return true;
}

bool wxCurvaChart::Load()
{
    if (!wxCurvaBase::Load())
        return false;
    wxConfigBase* config = wxCurvaConfig();
    const wxConfigPathChanger group(config, "Cursors/");
    // Fills the cursors the chart already has and creates none, so they have to be added before
    // loading.
    for (unsigned i = 0; i < CursorNums(); ++i)
    {
        const wxConfigPathChanger cursor(config, wxString::Format("%d/", static_cast<int>(i)));
        m_cursors[i]->Load();
    }
    return true;
}
