// The dialog "Machine Templates": the templates of the database in a list with a preview of the selected
// one's picture; templates are added, deleted and changed through the editor, each change committed at once.
// After OK the table's row buffer holds the selected template with its picture and points.
#pragma once

#include <wx/dialog.h>

class wxDbMechTemplate;
class wxHelpEvent;
class wxListCtrl;
class wxListEvent;
class wxStaticBitmap;

enum
{
    ID_TEMPLATES_LIST = 4100,
    ID_TEMPLATES_OK = 5100,
    ID_TEMPLATES_CANCEL = 5101,
    ID_TEMPLATES_CHANGE = 5110,
    ID_TEMPLATES_ADD = 5118,
    ID_TEMPLATES_DELETE = 5119
};

class wxMechTemplatesDlg : public wxDialog
{
public:
    // The table (updatable) stays the caller's.
    wxMechTemplatesDlg(wxWindow* parent, wxDbMechTemplate* table);

    wxListCtrl* GetList() const { return m_list; }
    wxStaticBitmap* GetPreview() const { return m_preview; }

private:
    void OnFocused(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    // A copy of the selected template, edited and inserted as a new one.
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxHelpEvent& event);

    void Fill();
    // The selected template into the table's buffer and the preview; false when there is none or it is gone.
    bool ShowSelected();
    // The buffer into list row item (appended when item is past the last row).
    void ShowRow(long item);
    void EnableRowButtons();
    long Selected() const;
    // Ends a write: commits after success, rolls back after a failure.
    bool EndWrite(bool done);

    wxDbMechTemplate* m_table;
    wxListCtrl* m_list;
    wxStaticBitmap* m_preview;

    wxDECLARE_EVENT_TABLE();
};
