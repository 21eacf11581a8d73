// The "Others" page of a machine's view: the machine's parameters (its tags other than its points') as the
// columns of a grid and their archived values as its rows, one per measurement time, each value in the
// colour of its state; adding, changing and deleting parameters and measurements, and a parameter's trend.
#pragma once

#include <wx/datetime.h>
#include <wx/panel.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <vector>

class wxDb;
class wxDbParams;
class wxGrid;
class wxGridEvent;
class wxRotorNode;
class wxScalarStatesMap;
class wxUpdateUIEvent;

enum
{
    ID_PARAMS_GRID = 6000,
    ID_PARAMS_ADD = 6001,
    ID_PARAMS_DELETE = 6002,
    ID_PARAMS_CHANGE = 6003,
    ID_PARAMS_ADD_MEASURE = 6004,
    ID_PARAMS_DELETE_MEASURE = 6005,
    ID_PARAMS_CHANGE_MEASURE = 6006,
    ID_PARAMS_TREND = 6007,
    ID_PARAMS_CHARTS = 10005
};

// One measurement of the parameters: its time, comment and, per parameter column (index from 0), its
// stored value (NaN where none), state and display format.
struct sParMeasurement
{
    wxDateTime time;
    // The time as the rows hold it, to find them again.
    SQL_TIMESTAMP_STRUCT stamp{};
    std::vector<double> values;
    std::vector<long> states;
    wxString comment;
};

class MaParTablePanel : public wxPanel
{
public:
    MaParTablePanel(wxWindow* parent, wxRotorNode* node);
    ~MaParTablePanel() override;

    // Reads the measurements anew.
    void FillResults();

    wxGrid* GetGrid() const { return m_grid; }
    // The parameters' tag IDs, one per parameter column (grid column index + 1).
    const std::vector<SQLUINTEGER>& GetTagIds() const { return m_tagIds; }
    // The measurements, one per grid row, ascending by time.
    const std::vector<sParMeasurement>& GetMeasurements() const { return m_rows; }
    // The grid row a measurement at t goes to: after every earlier one, before equal and later ones.
    int FindRowForTime(const wxDateTime& t) const;

private:
    int ParameterCount() const { return static_cast<int>(m_tagIds.size()); }
    int CommentColumn() const { return ParameterCount() + 1; }
    // The parameter index of grid column col; -1 for the date and comment columns.
    int ParameterOf(int col) const;
    // Adds a parameter column before the comment column for tag with its label.
    void InsertParColumn(int index, SQLUINTEGER tag, const wxString& label, const wxString& format);
    // Writes measurement row into grid row row.
    void SetRow(int row);
    // The where text of the machine's parameter tags and its parameters.
    wxString ParamsWhere() const;
    void AddParamsParams(wxDbParams& params) const;
    void PostToParent(int id);
    // The state of value under the group of tag (the group loaded into group); false when either is missing.
    bool RateValue(SQLUINTEGER tag, double value, long& state, wxString& format);

    void OnAddPar(wxCommandEvent& event);
    void OnDelPar(wxCommandEvent& event);
    void OnEditPar(wxCommandEvent& event);
    void OnAddMeas(wxCommandEvent& event);
    void OnDelMeas(wxCommandEvent& event);
    void OnEditMeas(wxCommandEvent& event);
    void OnTrend(wxCommandEvent& event);
    void OnCharts(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLabelClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnRefresh(wxCommandEvent& event);

    wxRotorNode* m_node;
    wxDb* m_db;
    wxGrid* m_grid = nullptr;
    std::unique_ptr<wxScalarStatesMap> m_states;
    // Per parameter column: its tag and its group's display format.
    std::vector<SQLUINTEGER> m_tagIds;
    std::vector<wxString> m_formats;
    std::vector<sParMeasurement> m_rows;

    wxDECLARE_EVENT_TABLE();
};
