// The editor of a value cell in the measurement dialogs: a cell that does not hold a number in the locale's
// notation (a value shown as "No", one typed in the C notation) opens with the number in the locale's
// notation, or empty; the toolkit's floating-point editor refuses to open on any other text.
#pragma once

#include <wx/grid.h>

class wxMeasureValueEditor : public wxGridCellFloatEditor
{
public:
    wxMeasureValueEditor() : wxGridCellFloatEditor(-1, 1, wxGRID_FLOAT_FORMAT_FIXED) {}

    void BeginEdit(int row, int col, wxGrid* grid) override;
    wxGridCellEditor* Clone() const override { return new wxMeasureValueEditor; }
};
