// The table under the chart in a chart window: one row per plot with its pen sample, name, unit, the range
// of its Y axis, the value at the cursor and its description; a double click shows or hides the plot, a
// right click opens its menu, and selecting a row makes its plot the active one.
#pragma once

#include <wx/grid.h>
#include <wx/pen.h>

class wxCurvaAxis;
class wxCurvaBase;

// Draws the pen sample of a plot in the first column.
class wxCurvaRender : public wxGridCellRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override;

    // The sample's pen width (0: no line, as for a hidden plot) and style. They travel with the cell's
    // renderer, not in the cell's font, whose point size could not carry them safely on this toolkit.
    void SetSample(int width, wxPenStyle style);
    int GetSampleWidth() const { return m_width; }
    wxPenStyle GetSampleStyle() const { return m_style; }

private:
    int m_width = 0;
    wxPenStyle m_style = wxPENSTYLE_SOLID;
};

class wxCurvaGrid : public wxGrid
{
public:
    wxCurvaGrid(wxWindow* parent, wxCurvaBase* chart);

    // Rebuilds every row from the chart's plots.
    void Update() override;

    void SetChan(int row);
    // An invalid background keeps the row's colours and repaints only the pen sample.
    void SetPen(int row, const wxColour& background);
    void SetRange(int row);
    void SetRange();
    // Writes the value only when its text differs from the cell's, so an unchanged read-out repaints nothing.
    void SetVal(int row, double value);
    void ClearVal(int row);

protected:
    void AddPlot(int row, wxColour& background);

    void OnMouseClick(wxGridEvent& event);
    void OnLocalMenu(wxGridEvent& event);
    void OnCellSelect(wxGridEvent& event);

private:
    // The tick labels of the plot's Y axis format its values; null when the plot has no valid axis.
    const wxCurvaAxis* PlotAxis(int row) const;

    wxCurvaBase* m_chart;

    wxDECLARE_EVENT_TABLE();
};
