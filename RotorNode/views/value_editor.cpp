/*
 * Rewrites a cell that does not parse in the grid itself before the toolkit's editor reads it, so
 * merely opening the cell can change its stored text.
 */
#include "RotorNode/views/value_editor.h"

#include "wxUtils/number_text.h"

void wxMeasureValueEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    const wxString text = grid->GetCellValue(row, col);
    double value = 0;
    if (!text.empty() && !text.ToDouble(&value))
        grid->SetCellValue(row, col, TextToNumber(text, value) ? NumberToText(value, 1) : wxString());
    wxGridCellFloatEditor::BeginEdit(row, col, grid);
}
