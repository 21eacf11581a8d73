/*
 * Carries out the menu commands, shortcut keys and sash moves of a window that shows one chart
 * above an optional grid. Handlers for a range of IDs get the index of the axis, plot or text by
 * subtracting the first ID of the range; the others mostly pass straight to a Do method. These
 * change the chart first, then bring the grid into step, then redraw. The constructor creates the
 * splitter but no grid, hence the tests of m_grid. The grid height kept by the splitter is what
 * resizing, saving and loading work from, not the sash position.
 */
#include "wxCurva/windows/chartbasewind.h"

#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvasplitter.h"

#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>
#include <limits>
#include <memory>

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaBaseWindow, wxWindow)
    EVT_MENU(wxID_CURVA_SCALE, wxCurvaBaseWindow::OnScale)
    EVT_MENU(wxID_CURVA_COPY, wxCurvaBaseWindow::OnCopy)
    EVT_MENU(wxID_CURVA_SAVE, wxCurvaBaseWindow::OnSave)
    EVT_MENU(wxID_CURVA_RESET_SCALES, wxCurvaBaseWindow::OnResetScales)
    EVT_MENU(wxID_CURVA_RESET_SCALE_Y, wxCurvaBaseWindow::OnResetScaleY)
    EVT_MENU(wxID_CURVA_UNIFY_SCALES, wxCurvaBaseWindow::OnUnifyScales)
    EVT_MENU(wxID_CURVA_PAGE, wxCurvaBaseWindow::OnPage)
    EVT_MENU(wxID_CURVA_PREVIEW, wxCurvaBaseWindow::OnPreview)
    EVT_MENU(wxID_CURVA_PRINT, wxCurvaBaseWindow::OnPrint)
    EVT_MENU(wxID_CURVA_ZOOM_MODE, wxCurvaBaseWindow::OnZoomMode)
    EVT_MENU(wxID_CURVA_SETUP, wxCurvaBaseWindow::OnSetup)
    EVT_MENU(wxID_CURVA_ADD_TEXT, wxCurvaBaseWindow::OnAddText)
    EVT_MENU(wxID_CURVA_ABOUT, wxCurvaBaseWindow::OnAbout)
    EVT_MENU(wxID_CURVA_SHOW_GRID_X, wxCurvaBaseWindow::OnShowGridX)
    EVT_MENU(wxID_CURVA_SHOW_LINE_X, wxCurvaBaseWindow::OnShowLineX)
    EVT_MENU(wxID_CURVA_AXIS_X, wxCurvaBaseWindow::OnAxisX)
    EVT_MENU(wxID_CURVA_RESET_AXIS_X, wxCurvaBaseWindow::OnResetAxisX)
    EVT_MENU_RANGE(wxID_CURVA_SHOW_GRID_Y, wxID_CURVA_SHOW_GRID_Y + kCurvaAxisCommands - 1,
                   wxCurvaBaseWindow::OnShowGridY)
    EVT_MENU_RANGE(wxID_CURVA_SHOW_LINE_Y, wxID_CURVA_SHOW_LINE_Y + kCurvaAxisCommands - 1,
                   wxCurvaBaseWindow::OnShowLineY)
    EVT_MENU_RANGE(wxID_CURVA_AXIS_Y, wxID_CURVA_AXIS_Y + kCurvaAxisCommands - 1, wxCurvaBaseWindow::OnAxisY)
    EVT_MENU_RANGE(wxID_CURVA_RESET_AXIS_Y, wxID_CURVA_RESET_AXIS_Y + kCurvaAxisCommands - 1,
                   wxCurvaBaseWindow::OnResetAxisY)
    EVT_MENU_RANGE(wxID_CURVA_PLOT_SETUP, wxID_CURVA_PLOT_SETUP + kCurvaItemCommands - 1,
                   wxCurvaBaseWindow::OnPlotSetup)
    EVT_MENU_RANGE(wxID_CURVA_TEXT_SETUP, wxID_CURVA_TEXT_SETUP + kCurvaItemCommands - 1,
                   wxCurvaBaseWindow::OnTextSetup)
    EVT_MENU(wxID_CURVA_PEN_CHANGED, wxCurvaBaseWindow::OnPenAttrChange)
    EVT_SPLITTER_SASH_POS_CHANGED(wxID_CURVA_SPLITTER, wxCurvaBaseWindow::OnSplitChange)
wxEND_EVENT_TABLE()
// clang-format on

wxCurvaBaseWindow::wxCurvaBaseWindow(wxWindow* parent, wxCurvaBase* chart, int id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, wxPanelNameStr), m_chart(chart),
      m_splitter(new wxCurvaSplitter(this)), m_pageSetup(std::make_unique<wxPageSetupDialogData>()),
      m_printData(std::make_unique<wxPrintData>())
{
    // The panes of a splitter have to be its children, so the chart changes its parent here.
    if (m_chart)
        m_chart->Reparent(m_splitter);
    // Margins are in millimetres.
    m_pageSetup->SetMarginTopLeft(wxPoint(20, 20));
    m_pageSetup->SetMarginBottomRight(wxPoint(20, 20));
    m_printData->SetOrientation(wxLANDSCAPE);
    // The keys send the same command IDs as the menu and so reach the same handlers. Ctrl+X sends
    // wxID_CURVA_CURSOR_BLOCK, which has no entry in this class's event table.
    const wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', wxID_CURVA_COPY},         {wxACCEL_CTRL, 'P', wxID_CURVA_PRINT},
        {wxACCEL_CTRL, 'R', wxID_CURVA_RESET_SCALES}, {wxACCEL_CTRL, 'U', wxID_CURVA_UNIFY_SCALES},
        {wxACCEL_CTRL, 'S', wxID_CURVA_SETUP},        {wxACCEL_CTRL, 'Y', wxID_CURVA_RESET_SCALE_Y},
        {wxACCEL_CTRL, 'X', wxID_CURVA_CURSOR_BLOCK}};
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

wxCurvaBaseWindow::~wxCurvaBaseWindow() = default;

// Call it only once a grid exists: m_grid is dereferenced without a test.
wxGrid& wxCurvaBaseWindow::Grid()
{
    return *m_grid;
}

wxSplitterWindow& wxCurvaBaseWindow::Splitter()
{
    return *m_splitter;
}

// The height that shows one row per plot without scrolling. With rows of 20, three plots, labels
// of 22, a scroll bar of 15 and a border of 4 it is 15 + 60 + 2 * 4 + 22 = 105. A metric the
// system does not know is reported as -1, which the max turns into no border.
int wxCurvaBaseWindow::GetOptimalGridHeight()
{
    const int rows = m_grid ? m_grid->GetDefaultRowSize() * static_cast<int>(m_chart->PlotNums()) : 0;
    const int labels = m_grid ? m_grid->GetColLabelSize() : 0;
    const int border = std::max(wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_Y, this), 0);
    return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) + rows + 2 * border + labels;
}

void wxCurvaBaseWindow::SetGridHeight(int height)
{
    const int h = GetClientSize().y;
    // A height that does not fit is ignored, not cut down: in a client area of 600, 579 is the
    // largest accepted, and nothing above the optimal height is. Stored height and sash then both
    // stay as they were.
    if (height + 20 >= h || height > GetOptimalGridHeight())
        return;
    // Height and sash change together, because FitSplitter later derives the sash from the stored
    // height.
    m_splitter->SetGridHeight(height);
    m_splitter->SetSashPosition(h - height, true);
}

void wxCurvaBaseWindow::SynchronizeAll()
{
    if (m_grid)
        m_grid->Update();
    // The optimal height passes the upper limit by definition, so the sash stays put only when the
    // window is too low for it.
    SetGridHeight(GetOptimalGridHeight());
}

void wxCurvaBaseWindow::OnSplitChange(wxSplitterEvent&)
{
    const int optimal = GetOptimalGridHeight();
    const int height = m_splitter->GetSize().y;
    // The sash counts from the top, so the grid pane is what remains below it. In a splitter of
    // 600 with an optimal height of 105, a sash at 200 leaves 400, which is too much: the sash
    // goes to 495 and 105 is stored. A pane smaller than the optimum is kept as the user left it.
    int pane = height - m_splitter->GetSashPosition();
    if (optimal < pane)
    {
        m_splitter->SetSashPosition(height - optimal, true);
        pane = optimal;
    }
    m_splitter->SetGridHeight(pane);
}

void wxCurvaBaseWindow::DoSetup()
{
    if (m_chart->SetupDlg(wxGetTopLevelParent(this)) != wxID_OK)
        return;
    if (m_grid)
        m_grid->Update();
    m_chart->Refresh();
}

void wxCurvaBaseWindow::DoAddText()
{
    const wxCurvaText sample(_("Sample"), wxPoint(0, 0), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                             *wxWHITE, *wxBLACK, wxTRANSPARENT, 0, 0);
    wxCurvaTextObj text(sample, 0, 0, 0.0, 0.0);
    // Cancelling the dialog or leaving the text empty adds nothing to the chart.
    if (text.SetupDlg(wxGetTopLevelParent(this), m_chart) != wxID_OK || text.GetText().empty())
        return;
    // The flag marks the text as the user's own; OnTextSetup deletes an emptied text only if it
    // carries it.
    text.SetAlignment(text.GetAlignment() | wxCURVA_USER_COMMENT);
    m_chart->AddText(text);
    m_chart->Refresh();
}

void wxCurvaBaseWindow::DoResetScales()
{
    // The axes get their new ranges before the grid is told to take them over.
    m_chart->FitAll();
    if (m_grid)
        m_grid->SetRange();
    m_chart->Refresh();
}

void wxCurvaBaseWindow::DoResetScaleY(int axis)
{
    m_chart->DoFit(axis < 0 ? -1 : axis);
    if (m_grid)
        m_grid->SetRange();
    m_chart->Refresh();
}

void wxCurvaBaseWindow::DoResetScaleX()
{
    // The grid is left alone, as in OnScale: it is told only of changes to Y ranges.
    m_chart->FitX();
    m_chart->Refresh();
}

void wxCurvaBaseWindow::DoUnifyScales()
{
    if (m_chart->AxisYNums() < 2)
        return;
    // Starting from the largest double and its negative, the first axis replaces both. Axes of 0
    // to 2000 and -10 to 50 both end up at -10 to 2000.
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (unsigned i = 0; i < m_chart->AxisYNums(); ++i)
    {
        lo = std::min(lo, m_chart->AxisY(i).GetMin());
        hi = std::max(hi, m_chart->AxisY(i).GetMax());
    }
    for (unsigned i = 0; i < m_chart->AxisYNums(); ++i)
        m_chart->AxisY(i).SetRange(lo, hi);
    if (m_grid)
        m_grid->SetRange();
    m_chart->Refresh();
}

// Gives all lines of an axis the same state, the opposite of the one AxisLineNums reports, so
// lines of mixed visibility end up alike. A negative axis stands for the X axis.
void wxCurvaBaseWindow::ToggleLines(int axis)
{
    bool visible = false;
    m_chart->AxisLineNums(axis, &visible);
    for (unsigned i = 0; i < m_chart->LineNums(); ++i)
    {
        wxCurvaLine& line = m_chart->Line(i);
        // Negative numbers are folded into -1 on both sides of the comparison, so any of them
        // matches the X axis.
        const int on = line.GetAxis() < 0 ? -1 : line.GetAxis();
        if (on == (axis < 0 ? -1 : axis))
            line.SetVisible(!visible);
    }
    m_chart->Refresh();
}

void wxCurvaBaseWindow::OnScale(wxCommandEvent& event)
{
    // The command's number is a set of bits, and 2 stands for the Y axes. ApplyAxisEnd passes 1
    // for X, which changes nothing here.
    if ((event.GetInt() & 2) && m_grid)
        m_grid->SetRange();
}

void wxCurvaBaseWindow::OnShowGridY(wxCommandEvent& event)
{
    const unsigned axis = static_cast<unsigned>(event.GetId() - wxID_CURVA_SHOW_GRID_Y);
    // The ID range is fixed and can be longer than the chart's list of axes, so the index is
    // checked before use.
    if (axis >= m_chart->AxisYNums())
        return;
    m_chart->AxisY(axis).SetGridVisible(!m_chart->AxisY(axis).GetGridVisible());
    m_chart->Refresh();
}

void wxCurvaBaseWindow::OnShowLineY(wxCommandEvent& event)
{
    ToggleLines(event.GetId() - wxID_CURVA_SHOW_LINE_Y);
}

void wxCurvaBaseWindow::OnResetAxisY(wxCommandEvent& event)
{
    DoResetScaleY(event.GetId() - wxID_CURVA_RESET_AXIS_Y);
}

void wxCurvaBaseWindow::OnAxisY(wxCommandEvent& event)
{
    const unsigned axis = static_cast<unsigned>(event.GetId() - wxID_CURVA_AXIS_Y);
    // The order of the conditions matters: the axis is fetched only once its index is known to
    // exist.
    if (axis < m_chart->AxisYNums() &&
        m_chart->AxisY(axis).SetupDlg(wxGetTopLevelParent(this), true) == wxID_OK)
        m_chart->Refresh();
}

void wxCurvaBaseWindow::OnShowGridX(wxCommandEvent&)
{
    m_chart->AxisX().SetGridVisible(!m_chart->AxisX().GetGridVisible());
    m_chart->Refresh();
}

void wxCurvaBaseWindow::OnShowLineX(wxCommandEvent&)
{
    ToggleLines(-1);
}

void wxCurvaBaseWindow::OnResetAxisX(wxCommandEvent&)
{
    DoResetScaleX();
}

void wxCurvaBaseWindow::OnAxisX(wxCommandEvent&)
{
    if (m_chart->AxisX().SetupDlg(wxGetTopLevelParent(this), false) == wxID_OK)
        m_chart->Refresh();
}

void wxCurvaBaseWindow::OnPlotSetup(wxCommandEvent& event)
{
    const unsigned plot = static_cast<unsigned>(event.GetId() - wxID_CURVA_PLOT_SETUP);
    if (plot >= m_chart->PlotNums() || m_chart->Plot(plot).SetupDlg(wxGetTopLevelParent(this)) != wxID_OK)
        return;
    // The grid can have fewer rows than the chart has plots, so the row is checked separately from
    // the plot.
    if (m_grid && static_cast<int>(plot) < m_grid->GetNumberRows())
    {
        m_grid->SetChan(static_cast<int>(plot));
        m_grid->SetPen(static_cast<int>(plot), wxNullColour);
    }
    m_chart->Refresh();
}

void wxCurvaBaseWindow::OnPenAttrChange(wxCommandEvent& event)
{
    // The command's number is the grid row. One outside the grid skips the grid, but the chart is
    // still redrawn.
    if (m_grid && event.GetInt() >= 0 && event.GetInt() < m_grid->GetNumberRows())
        m_grid->SetPen(event.GetInt(), wxNullColour);
    m_chart->Refresh();
}

void wxCurvaBaseWindow::OnTextSetup(wxCommandEvent& event)
{
    const unsigned index = static_cast<unsigned>(event.GetId() - wxID_CURVA_TEXT_SETUP);
    if (index >= m_chart->TextNums())
        return;
    // A reference to the chart's own text, so the dialog edits it in place. It must not be used
    // after DelText.
    wxCurvaTextObj& text = m_chart->Text(index);
    if (text.SetupDlg(wxGetTopLevelParent(this), m_chart) != wxID_OK)
        return;
    // Emptying a text is how the user deletes one of their own; any other text stays in the chart,
    // empty.
    if (text.GetText().empty() && (text.GetAlignment() & wxCURVA_USER_COMMENT))
        m_chart->DelText(index);
    m_chart->Refresh();
}

void wxCurvaBaseWindow::OnCopy(wxCommandEvent&)
{
    DoCopy();
}

void wxCurvaBaseWindow::OnSave(wxCommandEvent&)
{
    DoSave();
}

void wxCurvaBaseWindow::OnResetScales(wxCommandEvent&)
{
    DoResetScales();
}

void wxCurvaBaseWindow::OnResetScaleY(wxCommandEvent&)
{
    DoResetScaleY(-1);
}

void wxCurvaBaseWindow::OnUnifyScales(wxCommandEvent&)
{
    DoUnifyScales();
}

void wxCurvaBaseWindow::OnPage(wxCommandEvent&)
{
    DoPageSetup();
}

void wxCurvaBaseWindow::OnPreview(wxCommandEvent&)
{
    DoPreview();
}

void wxCurvaBaseWindow::OnPrint(wxCommandEvent&)
{
    DoPrint();
}

void wxCurvaBaseWindow::OnZoomMode(wxCommandEvent&)
{
    m_chart->SetZoomXmode(!m_chart->GetZoomXmode());
}

void wxCurvaBaseWindow::OnSetup(wxCommandEvent&)
{
    DoSetup();
}

void wxCurvaBaseWindow::OnAddText(wxCommandEvent&)
{
    DoAddText();
}

bool wxCurvaBaseWindow::SaveWindow()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    // Despite its key, the value is the height of the grid and not the sash position, so it still
    // holds when the window opens at another height.
    config->Write("SashPosition", static_cast<long>(m_splitter->GetGridHeight()));
    m_chart->Save();
    return true;
}

bool wxCurvaBaseWindow::LoadWindow()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    const long height = config->ReadLong("SashPosition", -1);
    // -1 means that nothing was stored. The height is set without the checks of SetGridHeight;
    // SynchronizeAll below then replaces it with the optimal one, and it lasts only where the
    // window is too low for that.
    if (height != -1)
        m_splitter->SetGridHeight(static_cast<int>(height));
    m_chart->Load();
    SynchronizeAll();
    return true;
}

// Applies one new end of an axis and leaves the other. The event's number is the Y axis, or
// negative for X; a nonzero extra long means the minimum. With -1, 1 and a value of 1.5, an X axis
// of 0 to 3 becomes 1.5 to 3.
void wxCurvaBaseWindow::ApplyAxisEnd(wxCommandEvent& event)
{
    // The event's client data must be a double made with new: it is owned from here on and freed
    // on every return. Clearing the pointer in the event keeps a later handler from freeing it
    // again.
    const std::unique_ptr<double> value(static_cast<double*>(event.GetClientData()));
    event.SetClientData(nullptr);
    if (!value)
        return;
    const int index = event.GetInt();
    // Compared as int, since -1 made unsigned would count as too large and the X axis could never
    // be set.
    if (index >= static_cast<int>(m_chart->AxisYNums()))
        return;
    wxCurvaAxis& axis = index < 0 ? m_chart->AxisX() : m_chart->AxisY(static_cast<unsigned>(index));
    if (event.GetExtraLong() != 0)
        axis.SetRange(*value, axis.GetMax());
    else
        axis.SetRange(axis.GetMin(), *value);
    m_chart->Refresh();
    // OnScale is called directly, so the grid has taken over a new Y range by the time this
    // returns.
    wxCommandEvent scale(wxEVT_MENU, wxID_CURVA_SCALE);
    scale.SetInt(index < 0 ? 1 : 2);
    OnScale(scale);
}

void wxCurvaBaseWindow::FitSplitter()
{
    if (!m_splitter)
        return;
    const wxSize client = GetClientSize();
    // The splitter is resized first, so the sash is placed within its new height. The grid keeps
    // its height and the chart takes the difference: with a grid of 105, going from 600 to 700
    // moves the sash from 495 to 595.
    m_splitter->SetSize(client);
    m_splitter->SetSashPosition(client.y - m_splitter->GetGridHeight(), true);
}
