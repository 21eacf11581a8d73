// Columns of a grid or a report list as wide as their labels: a column narrower than its heading is
// widened, so that no heading is cut; hidden columns (width 0) stay hidden and wider ones keep their width.
#pragma once

class wxGrid;
class wxListCtrl;

void WidenColumnsToLabels(wxGrid& grid);
void WidenColumnsToLabels(wxListCtrl& list);
