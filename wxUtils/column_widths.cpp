/*
 * Measures the heading of each shown column and raises the width where it falls short: a grid's
 * labels by text extent, a list's by the control's header autosize.
 */
#include "wxUtils/column_widths.h"

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

#include <algorithm>

void WidenColumnsToLabels(wxGrid& grid)
{
    wxClientDC dc(grid.GetGridColLabelWindow());
    dc.SetFont(grid.GetLabelFont());
    // The label's margins on both sides and a little air.
    const int padding = 16;
    for (int column = 0; column < grid.GetNumberCols(); ++column)
    {
        const int width = grid.GetColSize(column);
        if (width <= 0)
            continue;
        wxCoord text = 0;
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(grid.GetColLabelValue(column), &text, &height);
        if (width < text + padding)
            grid.SetColSize(column, text + padding);
    }
}

void WidenColumnsToLabels(wxListCtrl& list)
{
    for (int column = 0; column < list.GetColumnCount(); ++column)
    {
        const int width = list.GetColumnWidth(column);
        if (width <= 0)
            continue;
        // The autosize overwrites the width even where it was larger, so the old one, read
        // beforehand, is compared with the result: 120 before and 70 after gives 120.
        list.SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        list.SetColumnWidth(column, std::max(width, list.GetColumnWidth(column)));
    }
}
