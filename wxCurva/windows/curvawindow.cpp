/*
 * Shows the values under a chart's cursor in the plot grid and in small fields beside the axes,
 * and carries out the cursor commands. A cursor move arrives at OnCursor, which limits the rate;
 * what it lets through goes to UpdateReadout for the grid and on to PlaceReadouts for the fields.
 * A move held back returns through a one-shot timer, and placing waits for idle time while the
 * window is off the screen. ShowReadouts decides which fields are visible, so code that changes
 * the cursor's pen or style calls it afterwards.
 */
#include "wxCurva/windows/curvawindow.h"

#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvarangectrl.h"
#include "wxCurva/windows/curvasplitter.h"
#include "wxCurva/windows/curvatextctrl.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace
{
// The read-out follows the cursor at most this often.
constexpr long kReadoutPeriodMs = 40;

enum
{
    wxID_CURVA_CURSOR_SHOW = 9012,
    wxID_CURVA_CURSOR_SNAP = 9014,
    wxID_CURVA_CURSOR_MODE = 9015
};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaWindow, wxCurvaBaseWindow)
    EVT_MENU(wxID_CURVA_CURSOR_MOVED, wxCurvaWindow::OnCursor)
    EVT_MENU(wxID_CURVA_RANGE, wxCurvaWindow::OnMinMaxChange)
    EVT_MENU(wxID_CURVA_CURSOR_SHOW, wxCurvaWindow::OnCursorShow)
    EVT_MENU(wxID_CURVA_CURSOR_BLOCK, wxCurvaWindow::OnCursorBlock)
    EVT_MENU(wxID_CURVA_CURSOR_SNAP, wxCurvaWindow::OnCursorSnap)
    EVT_MENU(wxID_CURVA_CURSOR_MODE, wxCurvaWindow::OnCursorMode)
    EVT_SIZE(wxCurvaWindow::OnSize)
    EVT_IDLE(wxCurvaWindow::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

wxCurvaWindow::wxCurvaWindow(wxWindow* parent, wxCurvaChartEx* chart, int id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxCurvaBaseWindow(parent, chart, id, pos, size, style), m_chartEx(chart)
{
    // With no chart given, one is made inside the splitter. The base class's m_chart is set to it
    // as well, since the grid and the split below use that pointer.
    if (!m_chartEx)
    {
        m_chartEx = new wxCurvaChartEx(m_splitter, wxID_ANY);
        m_chart = m_chartEx;
    }
    m_lastUpdate = wxDateTime::UNow();
    m_trailing.SetOwner(this);
    Bind(wxEVT_TIMER, &wxCurvaWindow::OnReadoutTimer, this);
    m_grid = new wxCurvaGrid(m_splitter, m_chart);
    m_splitter->SplitHorizontally(m_chart, m_grid);
    m_splitter->SetMinimumPaneSize(2);
    m_readX = new wxCurvaTextCtrl(m_chartEx, wxID_CURVA_READOUT);
    // The X field has to exist by now: both branches end in ShowReadouts, which passes over a null
    // m_readX and would leave a field made later in its initial state.
    if (chart)
        SynchronizeAll();
    else
        ShowReadouts();
    m_chart->SetFocus();
}

wxCurvaWindow* wxCurvaWindow::CreateFromConf(wxWindow* parent, const wxString& name, long style)
{
    if (name.empty())
        return new wxCurvaWindow(parent, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return nullptr;
    wxCurvaChartEx* chart = wxCurvaChartEx::CreateFromConf(parent, name, 0);
    if (!chart)
        return nullptr;
    auto* window = new wxCurvaWindow(parent, chart, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    window->SetName(name);
    // Load reads at the configuration's current path, so the group is entered first; inGroup
    // restores the former path when the function returns.
    const wxConfigPathChanger inGroup(config, name + "/");
    window->Load();
    return window;
}

bool wxCurvaWindow::CursorVisible()
{
    // A cursor counts as hidden when its pen is transparent, which is how OnCursorShow hides it.
    // The count is tested first, so Cursor() is not called on a chart without cursors.
    return m_chartEx->CursorNums() > 0 && m_chartEx->Cursor().Pen().GetStyle() != wxPENSTYLE_TRANSPARENT;
}

void wxCurvaWindow::ShowReadouts()
{
    const bool visible = CursorVisible();
    const bool cross = visible && m_chartEx->Cursor().GetStyle() == wxCURSOR_STYLE_CROSS;
    // A cursor off the plot area, as one not placed yet, has no value to show on that axis.
    const wxPoint at = visible ? m_chartEx->Cursor().GetPoint() : wxPoint();
    const wxRect area = m_chartEx->PlotArea().GetBounds();
    if (m_readX)
        m_readX->Show(visible && at.x >= 0 && at.x <= area.width);
    for (wxCurvaTextCtrl* field : m_readY)
        field->Show(cross && at.y >= 0 && at.y <= area.height);
}

void wxCurvaWindow::SynchronizeAll()
{
    wxCurvaBaseWindow::SynchronizeAll();
    // One field per Y axis: the fields there stay (each takes its text as it is placed), only the
    // difference is made or removed: making them all anew on each call was most of its time.
    while (m_readY.size() > m_chartEx->AxisYNums())
    {
        // Destroy removes the field from the chart window, and pop_back then drops the pointer, so
        // m_readY keeps no field that is gone.
        m_readY.back()->Destroy();
        m_readY.pop_back();
    }
    while (m_readY.size() < m_chartEx->AxisYNums())
        m_readY.push_back(new wxCurvaTextCtrl(m_chartEx, wxID_CURVA_READOUT));
    ShowReadouts();
}

bool wxCurvaWindow::Save()
{
    return SaveWindow();
}

bool wxCurvaWindow::Load()
{
    return LoadWindow();
}

void wxCurvaWindow::OnCursor(wxCommandEvent& event)
{
    const wxDateTime now = wxDateTime::UNow();
    const long elapsed = (now - m_lastUpdate).GetMilliseconds().ToLong();
    // The event is not skipped here, so handlers further on see only the moves that pass the
    // limit.
    if (elapsed < kReadoutPeriodMs)
    {
        // A move 15 ms after the last update starts the timer with 40 - 15 + 1 = 26 ms. If the
        // clock was set back, elapsed is negative and counts as 0, which limits the wait to 41 ms.
        // A running timer is left alone, so steady movement cannot keep pushing the update away.
        if (!m_trailing.IsRunning())
            m_trailing.StartOnce(static_cast<int>(kReadoutPeriodMs - std::max(elapsed, 0L)) + 1);
        return;
    }
    m_lastUpdate = now;
    m_trailing.Stop();
    UpdateReadout();
    event.Skip();
}

void wxCurvaWindow::OnReadoutTimer(wxTimerEvent&)
{
    // The command is sent anew instead of calling UpdateReadout, so the late move passes the same
    // time check and also reaches the other handlers of the command.
    wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
    moved.SetEventObject(m_chartEx);
    GetEventHandler()->ProcessEvent(moved);
}

void wxCurvaWindow::UpdateReadout()
{
    if (m_chartEx->CursorNums() == 0)
        return;
    const double x = m_chartEx->GetCursorX();
    for (unsigned i = 0; i < m_chartEx->PlotNums(); ++i)
    {
        const vData& data = m_chartEx->Plot(i).Data();
        const int row = static_cast<int>(i);
        // A plot without values or without X data has nothing to look up, so its row is cleared
        // and does not keep the value of an earlier cursor position.
        if (data.GetSize() == 0 || !data.GetX())
        {
            m_grid->ClearVal(row);
            continue;
        }
        const int mode = m_chartEx->Plot(i).GetStyle() == wxCURVA_STYLE_STEPS ? -1 : 0;
        const int index = data.GetX()->FindIndex(x, mode);
        m_grid->SetVal(row, data.GetValue(static_cast<unsigned>(index)));
    }
    // The grid is filled in either case; only the placing of the fields is put off, and OnIdle
    // clears the flag when it makes up for it.
    m_placePending = !IsShownOnScreen();
    if (!m_placePending)
        PlaceReadouts();
}

void wxCurvaWindow::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_placePending && IsShownOnScreen())
    {
        m_placePending = false;
        PlaceReadouts();
    }
}

void wxCurvaWindow::PlaceReadouts()
{
    ShowReadouts();
    wxCurvaCursor& cursor = m_chartEx->Cursor();
    const wxPoint at = cursor.GetPoint();
    const wxRect area = m_chartEx->PlotArea().GetBounds();
    const wxSize client = m_chartEx->GetClientSize();
    if (m_readX)
    {
        double x = m_chartEx->P2D_X(at.x);
        // With snapping on, the field shows the X value of the data point found for the cursor,
        // not the one computed from its pixel. Without usable data the pixel's value stays.
        if (cursor.GetSnap() && m_chartEx->PlotNums() > 0)
        {
            const vData& data = m_chartEx->Plot().Data();
            if (data.GetSize() > 0 && data.GetX())
                x = data.GetX()->GetValue(static_cast<unsigned>(data.GetX()->FindIndex(x, 0)));
        }
        wxCurvaAxis& axis = m_chartEx->AxisX();
        const wxSize size = m_readX->FieldSize(m_readX->SetText(axis.TickLabels().Format(x)));
        // Kept inside the chart both ways, moved left or up as far as needed.
        const int left = std::max(std::min(area.x + at.x, client.x - size.x), 0);
        // The field goes one pixel under the plot area unless the chart ends too soon. With the
        // area ending at 320, a chart 330 high and a field 17 high, min(321, 313) gives 313.
        const int below = std::min(area.y + area.height + 1, client.y - size.y);
        const int top = std::max(axis.GetPosition() ? area.y - 20 : below, 0);
        m_readX->SetSize(left, top, size.x, size.y);
    }
    wxClientDC dc(m_chartEx);
    // Several axes can share a side, so each side adds up the thickness of the axes already
    // passed. With two axes on the left, the first 40 wide, the first field ends at the plot
    // area's left edge and the second 40 pixels further left.
    int leftOffset = 0, rightOffset = 0;
    for (unsigned i = 0; i < m_readY.size() && i < m_chartEx->AxisYNums(); ++i)
    {
        wxCurvaAxis& axis = m_chartEx->AxisY(i);
        const double y = m_chartEx->P2D_Y(at.y, static_cast<int>(i));
        const wxSize size = m_readY[i]->FieldSize(m_readY[i]->SetText(axis.TickLabels().Format(y)));
        const int width = size.x;
        const int thickness = axis.GetExtent(&dc, true).width;
        int left;
        if (axis.GetPosition())
        {
            left = area.x + area.width + 1 + rightOffset;
            rightOffset += thickness;
        }
        else
        {
            left = area.x - width - leftOffset;
            leftOffset += thickness;
        }
        // The cursor's point is relative to the plot area, so the area's origin is added to get a
        // position in the chart window.
        m_readY[i]->SetSize(left, at.y + area.y, width, size.y);
    }
}

void wxCurvaWindow::OnCursorShow(wxCommandEvent&)
{
    if (m_chartEx->CursorNums() == 0)
        return;
    wxPen& pen = m_chartEx->Cursor().Pen();
    // ShowReadouts must follow the change of pen, because it reads the pen's style to tell whether
    // the cursor is visible.
    pen.SetStyle(pen.GetStyle() == wxPENSTYLE_TRANSPARENT ? wxPENSTYLE_SOLID : wxPENSTYLE_TRANSPARENT);
    ShowReadouts();
    m_chartEx->Refresh();
}

void wxCurvaWindow::OnCursorBlock(wxCommandEvent&)
{
    m_chartEx->SetCursorBlock(!m_chartEx->GetCursorBlock());
}

void wxCurvaWindow::OnCursorSnap(wxCommandEvent&)
{
    if (m_chartEx->CursorNums() == 0)
        return;
    m_chartEx->Cursor().SetSnap(!m_chartEx->Cursor().GetSnap());
    m_chartEx->Refresh();
}

void wxCurvaWindow::OnCursorMode(wxCommandEvent&)
{
    if (m_chartEx->CursorNums() == 0)
        return;
    wxCurvaCursor& cursor = m_chartEx->Cursor();
    cursor.SetStyle(cursor.GetStyle() == wxCURSOR_STYLE_VERTICAL ? wxCURSOR_STYLE_CROSS
                                                                 : wxCURSOR_STYLE_VERTICAL);
    // Only a cross cursor has Y fields, so they appear or vanish with the change of style.
    ShowReadouts();
    m_chartEx->Refresh();
}

void wxCurvaWindow::OnMinMaxChange(wxCommandEvent& event)
{
    ApplyAxisEnd(event);
}

void wxCurvaWindow::OnSize(wxSizeEvent& event)
{
    FitSplitter();
    if (m_readX && CursorVisible())
    {
        // Resizing moves the axes, so the fields need placing again. The command is posted, not
        // processed here, and so runs after this size event has been handled.
        wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
        wxPostEvent(this, moved);
    }
    event.Skip();
}
