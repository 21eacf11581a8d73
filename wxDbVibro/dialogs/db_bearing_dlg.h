// The bearing catalogue: the list of marks that the user filters by standard and name, sorts, converts
// an ISO designation in, edits and picks from, and the dialog of one mark.
#pragma once

#include <wx/dialog.h>

#include <map>

class wxChoice;
class wxCloseEvent;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;
class wxDbVibroBearnM;
class wxDbBearnMsList;

enum
{
    ID_BEARING_LIST = 4000,
    ID_BEARING_ISO_TO_GOST = 4001,
    ID_BEARING_STANDARD = 4002,
    ID_BEARING_FIND = 5035,
    ID_BEARING_OK = 5100,
    ID_BEARING_CANCEL = 5101,
    ID_BEARING_CHANGE = 5110,
    ID_BEARING_ADD = 5118,
    ID_BEARING_DELETE = 5119
};

// The ID of the mark chosen in the catalogue over table, 0 when none was chosen. The list opens on the
// table's current row; editing needs a table opened read-write.
int SelectBearing(wxDbVibroBearnM& table, wxWindow* parent);

class wxDbBearnMsDlg : public wxDialog
{
public:
    wxDbBearnMsDlg(wxWindow* parent, wxDbVibroBearnM* table);

    // The marks of the standard choice and the find text in the order of sortKind (1 by designation, 2 to
    // 6 by Din, Dout, Drol, Nrol, Angl); the number of rows.
    int FillList(int sortKind);
    // The row whose label is text (exact) or ends like it; 0 when none.
    long FindMark(const wxString& text, bool exact) const;
    // The item data of the selected row, -1 without a selection.
    long GetSelectedId() const;

    wxListCtrl* GetList() const;
    wxTextCtrl* GetFindText() const { return m_find; }
    // Null when the table has no standard column.
    wxChoice* GetStandardChoice() const { return m_standard; }

    void OnClose(wxCloseEvent& event);
    void OnFindText(wxCommandEvent& event);
    void OnStandard(wxCommandEvent& event);
    void OnColClick(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnIsoToGost(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    // The table's current row into list row item, appended at the end.
    void SetRow(long item);
    void SelectItem(long item);
    // The list row of mark id; -1 when it is not listed.
    long ItemOf(long id) const;
    void EnableEditing();
    bool LoadMark(long id);

    int m_sortKind = 1;
    wxTextCtrl* m_find = nullptr;
    wxChoice* m_standard = nullptr;
    wxDbBearnMsList* m_list = nullptr;
    wxTextCtrl* m_count = nullptr;
    wxDbVibroBearnM* m_table;
    // The GOST types of the ISO type codes, read once: every listed ISO mark needs one.
    std::map<wxString, int> m_gostTypes;

    wxDECLARE_EVENT_TABLE();
};

class wxDbBearnMDlg : public wxDialog
{
public:
    wxDbBearnMDlg(wxWindow* parent, wxDbVibroBearnM* table);

    void OnEdit(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxTextCtrl* m_label = nullptr;
    wxChoice* m_standard = nullptr;
    wxTextCtrl* m_din = nullptr;
    wxTextCtrl* m_dout = nullptr;
    wxTextCtrl* m_drol = nullptr;
    wxSpinCtrl* m_nrol = nullptr;
    wxTextCtrl* m_angl = nullptr;
    wxDbVibroBearnM* m_table;
    bool m_ready = false;

    wxDECLARE_EVENT_TABLE();
};
