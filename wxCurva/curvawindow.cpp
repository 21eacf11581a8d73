/*
 * Joins a chart and its value grid in a splitter and answers the cursor and range commands. Cursor
 * moves arrive as menu events and refill the grid, row i from plot i, while the toggles act on the
 * chart's cursor state. A typed axis end changes one end of an axis and is passed on through
 * OnScale. Save and Load keep the grid's height along with the chart's own settings.
 */
#include "wxCurva/curvawindow.h"

#include "wxCurva/curvachartex.h"
#include "wxCurva/curvaconfig.h"
#include "wxCurva/curvagrid.h"
#include "wxCurva/curvarangectrl.h"
#include "wxCurva/curvasplitter.h"

#include <memory>

namespace
{
// The read-out follows the cursor at most this often.
constexpr long kReadoutPeriodMs = 40;

// These names cannot be seen from other sources, so a menu sending the commands has to use the
// same numbers.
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
wxEND_EVENT_TABLE()
// clang-format on

wxCurvaWindow::wxCurvaWindow(wxWindow* parent, wxCurvaChartEx* chart, int id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxCurvaBaseWindow(parent, chart, id, pos, size, style), m_chartEx(chart)
{
    // m_chart and m_chartEx must name the same object, as the grid is built on one and the
    // handlers use both.
    if (!m_chartEx)
    {
        m_chartEx = new wxCurvaChartEx(m_splitter, wxID_ANY);
        m_chart = m_chartEx;
    }
    m_lastUpdate = wxDateTime::UNow();
    m_grid = new wxCurvaGrid(m_splitter, m_chart);
    m_splitter->SplitHorizontally(m_chart, m_grid);
    // A minimum above zero keeps the user from dragging a pane shut, which would end the split.
    m_splitter->SetMinimumPaneSize(2);
    if (chart)
        SynchronizeAll();
    m_chart->SetFocus();
}

bool wxCurvaWindow::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    config->Write("SashPosition", static_cast<long>(m_splitter->GetGridHeight()));
    m_chartEx->Save();
    return true;
}

bool wxCurvaWindow::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    const long height = config->ReadLong("SashPosition", -1);
    if (height != -1)
        m_splitter->SetGridHeight(static_cast<int>(height));
    m_chartEx->Load();
    SynchronizeAll();
    return true;
}

void wxCurvaWindow::OnCursor(wxCommandEvent& event)
{
    const wxDateTime now = wxDateTime::UNow();
    // Moves inside the pause are dropped without Skip, so no later handler sees them either. The
    // first pause runs from construction.
    if ((now - m_lastUpdate).GetMilliseconds() < kReadoutPeriodMs)
        return;
    m_lastUpdate = now;
    if (m_chartEx->CursorNums() > 0)
    {
        const double x = m_chartEx->GetCursorX();
        for (unsigned i = 0; i < m_chartEx->PlotNums(); ++i)
        {
            const vData& data = m_chartEx->Plot(i).Data();
            const int row = static_cast<int>(i);
            if (data.GetSize() == 0 || !data.GetX())
            {
                m_grid->ClearVal(row);
                continue;
            }
            const int mode = m_chartEx->Plot(i).GetStyle() == wxCURVA_STYLE_STEPS ? -1 : 0;
            const int index = data.GetX()->FindIndex(x, mode);
            m_grid->SetVal(row, data.GetValue(static_cast<unsigned>(index)));
        }
    }
    event.Skip();
}

void wxCurvaWindow::OnCursorShow(wxCommandEvent&)
{
    if (m_chartEx->CursorNums() == 0)
        return;
    wxPen& pen = m_chartEx->Cursor().Pen();
    // Hiding only changes the pen; the cursor stays in the chart, so the read-out goes on.
    pen.SetStyle(pen.GetStyle() == wxPENSTYLE_TRANSPARENT ? wxPENSTYLE_SOLID : wxPENSTYLE_TRANSPARENT);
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
    m_chartEx->Refresh();
}

void wxCurvaWindow::OnMinMaxChange(wxCommandEvent& event)
{
    // The event carries a double allocated with new, which passes to this handler and is freed on
    // every way out. Clearing the event's pointer keeps others from using it afterwards.
    const std::unique_ptr<double> value(static_cast<double*>(event.GetClientData()));
    event.SetClientData(nullptr);
    if (!value)
        return;
    const int index = event.GetInt();
    if (index >= static_cast<int>(m_chart->AxisYNums()))
        return;
    // A negative index means the x axis. With index 0, a non-zero extra long and the value 5, a
    // first y axis of 0 to 10 is set to 5 to 10.
    wxCurvaAxis& axis = index < 0 ? m_chart->AxisX() : m_chart->AxisY(static_cast<unsigned>(index));
    if (event.GetExtraLong() != 0)
        axis.SetRange(*value, axis.GetMax());
    else
        axis.SetRange(axis.GetMin(), *value);
    m_chart->Refresh();
    wxCommandEvent scale(wxEVT_MENU, wxID_CURVA_SCALE);
    scale.SetInt(index < 0 ? 1 : 2);
    OnScale(scale);
}

void wxCurvaWindow::OnSize(wxSizeEvent& event)
{
    if (m_splitter)
    {
        const wxSize client = GetClientSize();
        m_splitter->SetSize(client);
        // The grid keeps its height and the chart takes the change: a client height of 600 with a
        // grid of 150 puts the sash at 450.
        m_splitter->SetSashPosition(client.y - m_splitter->GetGridHeight(), true);
    }
    event.Skip();
}
