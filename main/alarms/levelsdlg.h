// The dialog "Alarm sets": the stored alarm level sets listed with their quantity, bands and the
// description of the vector group that uses each; sets are added, changed in the set editor and deleted.
#pragma once

#include <wx/dialog.h>

#include <memory>

class wxDbVibroGrEx;
class wxDbVibroVL;
class wxListCtrl;
class wxListEvent;

enum
{
    ID_LEVELS_LIST = 4000,
    ID_LEVELS_ADD = 5118,
    ID_LEVELS_DELETE = 5119,
    ID_LEVELS_CHANGE = 5110,
    ID_LEVELS_OK = 5100
};

// The topic of the help book that the dialog asks for.
constexpr long kAlarmSetsHelpTopic = 100720;

class wxLevelsDlg : public wxDialog
{
public:
    // set: the caller's record on the connection of every change (not owned); after OK it holds the
    // selected set.
    wxLevelsDlg(wxWindow* parent, wxDbVibroVL* set);
    ~wxLevelsDlg() override;

    // Whether the levels of a set changed in this dialog; never goes back to false.
    bool levelsChanged = false;

    wxListCtrl* GetList() const { return m_list; }

    void OnAdd(wxCommandEvent& event);
    void OnDel(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);

private:
    void FillList();
    // The six columns of the set in the record, in item (appended when item is the count).
    void ShowSet(long item, const wxString& description);
    long GetSelected() const;
    bool LoadSet(long item);
    void EnableRowButtons();

    wxListCtrl* m_list = nullptr;
    wxDbVibroVL* m_set;
    std::unique_ptr<wxDbVibroGrEx> m_group;

    wxDECLARE_EVENT_TABLE();
};
