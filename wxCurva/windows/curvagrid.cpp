/*
 * Shows the plots of a chart as grid rows and passes the user's clicks back to the chart. Update
 * empties the grid and appends the rows in plot order, so a row number is also a plot number, and
 * the other methods index both with it. Pen, unit and range are read from the chart each time,
 * while the sample's width and style are kept in the row's own renderer. Anything that changes the
 * number or order of plots needs an Update before rows are used again.
 */
#include "wxCurva/windows/curvagrid.h"

#include "wxCurva/control/chartbase.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <memory>

namespace
{
// The order must match kColumnSpecs, which is indexed by these values; kColumns is the count and
// stays last.
enum Column
{
    kPlot,
    kName,
    kUnit,
    kMin,
    kMax,
    kVal,
    kDescription,
    kColumns
};

struct ColumnSpec
{
    const char* label;
    int width;
};

const ColumnSpec kColumnSpecs[kColumns] = {{"Plot", 50}, {"Name", 90}, {"Unit", 70},        {"Min", 80},
                                           {"Max", 80},  {"Val", 100}, {"Description", 800}};

wxColour Inverse(const wxColour& colour)
{
    // Gives text that stands out from a light or dark background: (255, 255, 240) becomes (0, 0,
    // 15). A mid grey such as 128 gives 127, which hardly differs.
    return wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue());
}
} // namespace

void wxCurvaRender::Draw(wxGrid&, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int, int, bool)
{
    // SetPen stores the plot's pen colour as the text colour of this cell, so the line colour
    // arrives through the attribute and not through SetSample.
    const wxColour background = attr.GetBackgroundColour();
    const wxColour line = attr.GetTextColour();
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    // The background has been painted by now, so the line of a plot that was just hidden is wiped
    // out.
    if (m_width == 0)
        return;
    wxPen pen(line, m_width, m_style);
    // A butt cap ends the line at its end points; the default round cap would let a thick pen run
    // past them into the cell's margin.
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    // Centred in height, with a small margin at both ends: a cell at x 0 and 50 wide gets a line
    // from 3 to 45.
    const int y = rect.y + rect.height / 2;
    dc.DrawLine(rect.x + 3, y, rect.x + rect.width - 5, y);
}

wxSize wxCurvaRender::GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int)
{
    return wxSize(50, 20);
}

wxGridCellRenderer* wxCurvaRender::Clone() const
{
    return new wxCurvaRender;
}

void wxCurvaRender::SetSample(int width, wxPenStyle style)
{
    m_width = width;
    m_style = style;
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxCurvaGrid, wxGrid)
    EVT_GRID_CELL_LEFT_DCLICK(wxCurvaGrid::OnMouseClick)
    EVT_GRID_CELL_RIGHT_CLICK(wxCurvaGrid::OnLocalMenu)
    EVT_GRID_SELECT_CELL(wxCurvaGrid::OnCellSelect)
wxEND_EVENT_TABLE()
// clang-format on

wxCurvaGrid::wxCurvaGrid(wxWindow* parent, wxCurvaBase* chart)
    : wxGrid(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxWANTS_CHARS), m_chart(chart)
{
    CreateGrid(0, kColumns, wxGridSelectCells);
    SetSelectionMode(wxGridSelectRows);
    SetColLabelSize(20);
    SetRowLabelSize(20);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    DisableDragColSize();
    DisableDragRowSize();
    EnableEditing(false);
    for (int col = 0; col < kColumns; ++col)
    {
        SetColLabelValue(col, wxGetTranslation(kColumnSpecs[col].label));
        SetColSize(col, kColumnSpecs[col].width);
    }
    // Fills the rows at once; m_chart is already set by the initialiser list, and Update needs it.
    Update();
}

const wxCurvaAxis* wxCurvaGrid::PlotAxis(int row) const
{
    // The number is checked as a signed value first, so a negative one yields null instead of
    // turning into a huge index.
    const int axis = m_chart->GetPlotAxisNumber(static_cast<unsigned>(row));
    if (axis < 0 || axis >= static_cast<int>(m_chart->AxisYNums()))
        return nullptr;
    return &m_chart->AxisY(static_cast<unsigned>(axis));
}

void wxCurvaGrid::Update()
{
    // The rows are rebuilt and the columns sized in one batch, repainted once at its end: sizing a column
    // outside a batch repaints its label over the grid's width, a negative one before the grid has a size.
    const wxGridUpdateLocker batch(this);
    // Kept because changing rows may move the grid's cursor and raise a select event, which
    // OnCellSelect can turn into another active plot; it is set again after the rebuild.
    const unsigned active = m_chart->GetActivePlot();
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (m_chart->PlotNums() == 0)
        return;
    // A plot area with a visible brush decides the row colour; with an invalid or transparent one
    // the chart's own background shows through and is used.
    wxColour background = m_chart->GetBackgroundColour();
    const wxBrush& area = m_chart->PlotArea().Brush();
    if (area.IsOk() && area.GetStyle() != wxBRUSHSTYLE_TRANSPARENT)
        background = area.GetColour();
    for (unsigned i = 0; i < m_chart->PlotNums(); ++i)
        AddPlot(static_cast<int>(i), background);
    AutoSizeColumn(kName);
    AutoSizeColumn(kUnit);
    m_chart->SetActivePlot(active);
}

void wxCurvaGrid::AddPlot(int row, wxColour& background)
{
    AppendRows(1);
    const int r = GetNumberRows() - 1;
    // Each row needs its own renderer, since the renderer holds that plot's width and style. It
    // must be in place before SetPen looks it up below.
    SetCellRenderer(r, kPlot, new wxCurvaRender);
    wxFont bold = GetCellFont(r, kVal);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    SetCellFont(r, kVal, bold);
    for (int col : {kMin, kMax, kVal})
        SetCellAlignment(r, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetChan(row);
    SetRange(row);
    SetPen(row, background);
    SetCellValue(r, kVal, wxString());
}

void wxCurvaGrid::SetChan(int row)
{
    const wxCurvaPlotAttr& plot = m_chart->Plot(static_cast<unsigned>(row));
    SetCellValue(row, kName, plot.GetName());
    SetCellValue(row, kDescription, plot.GetDesc());
    wxString unit = plot.GetUnit();
    // A plot without a unit of its own shows that of its Y axis; with no valid axis either, the
    // cell stays empty.
    if (unit.empty())
        if (const wxCurvaAxis* axis = PlotAxis(row))
            unit = axis->GetUnit();
    SetCellValue(row, kUnit, unit);
}

void wxCurvaGrid::SetPen(int row, const wxColour& background)
{
    const wxCurvaPlotAttr& plot = m_chart->Plot(static_cast<unsigned>(row));
    const wxPen& pen = plot.Pen();
    SetCellTextColour(row, kPlot, pen.GetColour());
    // wxNullColour is not Ok and skips this block, which is how OnMouseClick refreshes the sample
    // alone.
    if (background.IsOk())
    {
        for (int col = 0; col < kColumns; ++col)
            SetCellBackgroundColour(row, col, background);
        // Starts after kPlot, whose text colour is the pen colour set above and must not be
        // overwritten.
        for (int col = kName; col < kColumns; ++col)
            SetCellTextColour(row, col, Inverse(background));
    }
    wxGridCellRenderer* renderer = GetCellRenderer(row, kPlot);
    // Width 0 stands for a hidden plot, so Draw paints the background without a line.
    if (auto* sample = dynamic_cast<wxCurvaRender*>(renderer))
        sample->SetSample(plot.GetVisible() ? pen.GetWidth() : 0, pen.GetStyle());
    // GetCellRenderer hands out a counted reference, which has to be given back or the renderer
    // would never be freed.
    renderer->DecRef();
    ForceRefresh();
}

void wxCurvaGrid::SetRange(int row)
{
    if (row < 0 || row >= GetNumberRows())
        return;
    const wxCurvaAxis* axis = PlotAxis(row);
    // Without a valid axis there is no format for the numbers, so the cells keep the text they
    // have.
    if (!axis)
        return;
    SetCellValue(row, kMin, axis->TickLabels().Format(axis->GetMin()));
    SetCellValue(row, kMax, axis->TickLabels().Format(axis->GetMax()));
}

void wxCurvaGrid::SetRange()
{
    for (int row = 0; row < GetNumberRows(); ++row)
        SetRange(row);
}

void wxCurvaGrid::SetVal(int row, double value)
{
    if (row < 0 || row >= GetNumberRows())
        return;
    const wxCurvaAxis* axis = PlotAxis(row);
    if (!axis)
        return;
    const wxString text = axis->TickLabels().Format(value);
    if (text != GetCellValue(row, kVal))
        SetCellValue(row, kVal, text);
}

void wxCurvaGrid::ClearVal(int row)
{
    if (row >= 0 && row < GetNumberRows())
        SetCellValue(row, kVal, wxString());
}

void wxCurvaGrid::OnMouseClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row < 0 || row >= static_cast<int>(m_chart->PlotNums()))
        return;
    wxCurvaPlotAttr& plot = m_chart->Plot(static_cast<unsigned>(row));
    plot.SetVisible(!plot.GetVisible());
    SetPen(row, wxNullColour);
    m_chart->Refresh();
}

void wxCurvaGrid::OnLocalMenu(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row < 0)
        return;
    // MenuPlot's result is owned here and may be null; PopupMenu returns after the menu is
    // dismissed, so it can be freed at the end of the function.
    std::unique_ptr<wxMenu> menu(m_chart->MenuPlot(static_cast<unsigned>(row)));
    if (menu)
        PopupMenu(menu.get(), event.GetPosition());
}

void wxCurvaGrid::OnCellSelect(wxGridEvent& event)
{
    const int active = static_cast<int>(m_chart->GetActivePlot());
    const int row = event.GetRow();
    // The second test ignores selections raised while rows are being rebuilt: with plot 3 active
    // and one row appended so far, 3 >= 1 returns and plot 3 stays active.
    if (row == active || active >= GetNumberRows())
        return;
    // The previously active row travels in the event, and Skip lets further handlers see it, after
    // the chart has already switched.
    event.SetExtraLong(active);
    m_chart->SetActivePlot(static_cast<unsigned>(row));
    event.Skip();
}
