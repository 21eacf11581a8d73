// The dialog "Acquisition parameter sets": the sets of the database in a list, added, deleted and changed
// through the set editor, each change committed at once.
#pragma once

#include <wx/dialog.h>

class wxDbVibroAcqset;
class wxListCtrl;
class wxListEvent;

enum
{
    ID_ACQSETLIST_LIST = 4000,
    ID_ACQSETLIST_ADD = 5118,
    ID_ACQSETLIST_DELETE = 5119,
    ID_ACQSETLIST_CHANGE = 5110,
    ID_ACQSETLIST_OK = 5100
};

class wxAcqsetListDlg : public wxDialog
{
public:
    // The table (updatable) stays the caller's; after OK it holds the chosen set.
    wxAcqsetListDlg(wxWindow* parent, wxDbVibroAcqset* table);

    // A copy of the selected set, or the defaults of a new one, edited and inserted with the ID the
    // server gives it.
    void OnAdd(wxCommandEvent& event);
    void OnDel(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxListCtrl* GetList() const { return m_list; }
    bool IsChanged() const { return m_changed; }

private:
    void OnActivated(wxListEvent& event);
    // The set of list row item into the table's buffers; false when it is gone.
    bool ReadSet(long item);
    // The table's current set into list row item.
    void ShowSet(long item);
    void EnableRowButtons();
    long Selected() const;

    wxDbVibroAcqset* m_table;
    wxListCtrl* m_list;
    bool m_changed = false;

    wxDECLARE_EVENT_TABLE();
};

// Shows the list modally over the table; 0.
int ShowAcqsetsDialog(wxDbVibroAcqset* table, wxWindow* parent);
