// The machine's pages of reports from instruments (off-route, balancing, alignment): the reports stored
// for the machine one grid row each, ascending by time; adding reports read from an instrument, changing,
// deleting and photographing stored ones, and the HTML report of one of them. Every command that writes
// ends with one commit or one rollback of the machine's connection.
#pragma once

#include "RotorNode/records/offroute_table.h"

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <sql.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxGrid;
class wxGridEvent;
class wxRotorNode;

// Ids of the pages' controls and menus; the photo menu's items share their numbers with buttons.
enum
{
    ID_REPORTS_GRID = 6000,
    ID_REPORTS_PHOTO = 6001,
    ID_REPORTS_REPORT = 6002,
    ID_REPORTS_CHART = 6003,
    ID_PHOTO_SHOW = 6002,
    ID_PHOTO_REPLACE = 6003,
    ID_PHOTO_DELETE = 6004,
    // The notebook's refresh of the machine after a change.
    ID_REPORTS_REFRESH = 10101
};

class MaReportTablePanel : public wxPanel
{
public:
    ~MaReportTablePanel() override;

    wxGrid* GetGrid() const { return m_grid; }
    OffrouteDbBase* GetTable() const { return m_table.get(); }
    // The stored ID of grid row row (its hidden column 4); 0 when it holds none.
    SQLUINTEGER GetRowId(int row) const;
    // Reads the stored report of grid row row into the table; false when it is no longer stored.
    bool ReadRow(int row);

    // The report of the table's current report written into dir (the user's report folder when empty)
    // from the program's template; the report file, with the files that belong to it in files, or empty
    // when nothing was written. The page's Report command shows it in a report viewer.
    wxString WriteReport(wxArrayString& files, const wxString& dir = wxString());

protected:
    // How the pages differ.
    struct Kind
    {
        // Label of grid column 2 and width of the comment column.
        wxString kindLabel;
        int commentWidth;
        // With it, a hidden seventh column holds its text for each row's report.
        std::function<wxString(const OffrouteDataBase&)> rowMark;
        // Whether clicks with Shift and Control select ranges and toggle rows.
        bool rowSelection;
        wxString deleteQuestion;
        wxString insertError;
        // The report's file prefix ("Offroute_", ...).
        wxString reportPrefix;
    };
    using ExtraValues = OffrouteDataBase::ExtraValues;

    // Lists the machine's reports of table; master is the machine's master of the page's kind.
    MaReportTablePanel(wxWindow* parent, wxRotorNode* node, std::unique_ptr<OffrouteDbBase> table,
                       const Kind& kind, const wxString& master);

    wxRotorNode* GetNode() const { return m_node; }

    // Before a run of InsertReport: the table's values cleared, the machine and the page's master set.
    void BeginInsert();
    // Inserts a new row with time, report id and comment and the report that assign puts into the table's
    // record (the server numbers the row): committed and listed, or rolled back with the page's logged
    // error. False when it was not stored.
    bool InsertReport(const wxDateTime& time, const wxString& reportId, const wxString& comment,
                      const std::function<void(OffrouteDbBase&)>& assign);

    // What a page's report adds: the template's name (empty: no report), its own values and files; dir is
    // the report folder, base the report file's path without ".html". Converts the record in place.
    virtual wxString PrepareReport(const wxString& dir, const wxString& base, ExtraValues& values,
                                   wxArrayString& files) = 0;
    // Runs the load dialog and stores the reports chosen in it.
    virtual void AddReports() = 0;

private:
    void FillGrid();
    void SetRow(int row, bool setup);
    void EnableRowButtons(bool enable);
    void RefreshMachine();
    bool UpdatePhoto(const wxString& failure);
    void LoadPhoto(const wxString& failure);

    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnReport(wxCommandEvent& event);
    void OnPhoto(wxCommandEvent& event);
    void OnPhotoMenu(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);

    wxRotorNode* m_node;
    std::unique_ptr<OffrouteDbBase> m_table;
    Kind m_kind;
    wxString m_master;
    wxGrid* m_grid = nullptr;

    wxDECLARE_EVENT_TABLE();
};
