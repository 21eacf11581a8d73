// The properties of one node document: its file or link, category, author and comment, edited in the
// current row of the documents table.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxDbNodeDocs;
class wxFilePickerCtrl;
class wxTextCtrl;

class wxDocDlg : public wxDialog
{
public:
    wxDocDlg(wxWindow* parent, wxDbNodeDocs* table, const wxString& titleSuffix);

private:
    // Refuses the entry as the user sees it: the bell and the focus back on the file field.
    void Refuse();
    void OnOK(wxCommandEvent& event);

    wxDbNodeDocs* m_table;
    wxFilePickerCtrl* m_file;
    wxChoice* m_category;
    wxTextCtrl* m_author;
    wxTextCtrl* m_comment;
    wxCheckBox* m_link;

    wxDECLARE_EVENT_TABLE();
};
