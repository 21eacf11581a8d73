// Headings are never cut: a grid's or list's column narrower than its label grows to it, a hidden column
// stays hidden and a wider one keeps its width.
#include "wxUtils/column_widths.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

TEST(ColumnWidths, NarrowColumnsGrowToTheirLabels)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Columns");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(1, 3);
    const int widths[] = {20, 0, 400};
    for (int c = 0; c < 3; ++c)
    {
        grid->SetColLabelValue(c, "Opt RPM factor name");
        grid->SetColSize(c, widths[c]);
    }
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Freq range", wxLIST_FORMAT_RIGHT, 20);
    list->AppendColumn("Description", wxLIST_FORMAT_LEFT, 300);
    frame->Show();

    WidenColumnsToLabels(*grid);
    WidenColumnsToLabels(*list);

    wxClientDC dc(grid->GetGridColLabelWindow());
    dc.SetFont(grid->GetLabelFont());
    EXPECT_GT(grid->GetColSize(0), dc.GetTextExtent("Opt RPM factor name").x);
    EXPECT_EQ(grid->GetColSize(1), 0);
    EXPECT_EQ(grid->GetColSize(2), 400);
    EXPECT_GT(list->GetColumnWidth(0), list->GetTextExtent("Freq range").x);
    EXPECT_EQ(list->GetColumnWidth(1), 300);
    frame->Destroy();
}
