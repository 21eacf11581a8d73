// The "Routes" page of a machine's view: its route measurements one grid row each, ascending by time, with
// the largest value in the colour of the measurement's state; adding, changing and deleting measurements,
// the vectors of a point at the selected measurements, the trends, and the machine's report menu.
#pragma once

#include <wx/panel.h>

#include <sql.h>

#include <memory>
#include <vector>

class wxDbMechMeas;
class wxGrid;
class wxGridEvent;
class wxMenu;
class wxRotorNode;
class wxScalarStatesMap;

// Ids of the page's controls and menus.
enum
{
    ID_ROUTES_GRID = 5000,
    ID_ROUTES_REPORT = 5001,
    ID_ROUTES_CHANGE = 5110,
    ID_ROUTES_ADD = 5118,
    ID_ROUTES_DELETE = 5119,
    // Button "Chart", and its menu items: waveforms from 6000, envelope waveforms from 6100, spectra from
    // 6200 and envelope spectra from 6300, each + the point index.
    ID_ROUTES_CHART = 6000,
    ID_ROUTES_WAVEFORM = 6000,
    ID_ROUTES_ENVELOPE_WAVEFORM = 6100,
    ID_ROUTES_SPECTRUM = 6200,
    ID_ROUTES_ENVELOPE_SPECTRUM = 6300,
    // Button "Trend", and its items: point trends from 8000 + the point index, then the trend of the max.
    ID_ROUTES_TREND = 8000,
    // The notebook's refresh after a change of measurements.
    ID_ROUTES_REFRESH = 10101
};
// Points each vector kind and the trends have menu ids for.
constexpr int kRoutesMenuPoints = 100;

class MaTablePanel : public wxPanel
{
public:
    MaTablePanel(wxWindow* parent, wxRotorNode* node);
    ~MaTablePanel() override;

    // Lists the machine's measurements anew; the number of rows.
    int FillGrid();
    // The table's current row into grid row row; setup makes its cells read-only and aligns them.
    void SetRow(int row, bool setup);
    // The vector of tag of point index pointIndex at the selected measurements (or the one under the
    // cursor): one measurement in its point frame, several side by side in a multi-vector frame.
    void ShowSelectedVectors(int tag, int pointIndex);

    wxGrid* GetGrid() const { return m_grid; }
    wxDbMechMeas* GetTable() const { return m_table.get(); }
    // The measurement ID of grid row row (its hidden column 4); 0 when it holds none.
    SQLUINTEGER GetRowId(int row) const;
    // Positions the table on the measurement of grid row row; false when it is no longer stored.
    bool PositionOnRow(int row);

    // The menus of the buttons, for their handlers and the tests: null when empty.
    std::unique_ptr<wxMenu> BuildChartMenu() const;
    std::unique_ptr<wxMenu> BuildTrendMenu() const;

private:
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnReport(wxCommandEvent& event);
    void OnChart(wxCommandEvent& event);
    void OnTrend(wxCommandEvent& event);
    void OnWaveformMenu(wxCommandEvent& event);
    void OnSpectrumMenu(wxCommandEvent& event);
    void OnTrendMenu(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);

    // Enables or disables Report, Chart, Trend, Delete and Change.
    void EnableRowButtons(bool enable);
    // Pops menu up at the lower-left corner of the button that sent event.
    void PopupAtButton(wxMenu& menu, const wxCommandEvent& event);
    void PostRefresh();
    // The grid rows to work on: the selected ones, else the cursor's when the grid has rows.

    wxRotorNode* m_node;
    wxGrid* m_grid = nullptr;
    std::unique_ptr<wxDbMechMeas> m_table;
    std::unique_ptr<wxScalarStatesMap> m_states;

    wxDECLARE_EVENT_TABLE();
};
