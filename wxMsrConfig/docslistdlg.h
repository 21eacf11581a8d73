// The document list of one node: its stored documents and links, filtered by category, with adding,
// changing, deleting and opening them.
#pragma once

#include "wxDbVibro/files/doc_opener.h"

#include <wx/dialog.h>

#include <functional>

class wxChoice;
class wxDbNodeDocs;
class wxListCtrl;
class wxListEvent;

class wxDocsListDlg : public wxDialog
{
public:
    // Asks the user a yes-or-no question; the deletion asks through it.
    using ConfirmFunction =
        std::function<bool(wxWindow* parent, const wxString& message, const wxString& caption)>;

    // table stays the caller's and lives as long as the dialog.
    wxDocsListDlg(wxWindow* parent, wxDbNodeDocs* table, int nodeId, const wxString& nodeName);

    // The node's documents of the chosen category, oldest first; the number of rows.
    int FillList();
    // Row i of the list from the table's current row: rewritten below the item count, else inserted.
    void SetListRow(long i);

    void SetConfirmFunction(ConfirmFunction confirm) { m_confirm = std::move(confirm); }
    void SetLauncher(wxDocLauncher launch) { m_launch = std::move(launch); }

private:
    void EnableRowButtons(bool enable);
    // Makes the row of the selected item the table's current row; false without one.
    bool FetchSelected(long& item);
    wxString TitleSuffix() const;
    // Ends a failed write: nothing of it stays, and the user is told.
    void Fail(const wxString& message);

    void OnOpen(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnCategory(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDel(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxListCtrl* m_list;
    wxChoice* m_category;
    int m_nodeId;
    wxDbNodeDocs* m_table;
    ConfirmFunction m_confirm;
    wxDocLauncher m_launch;

    wxDECLARE_EVENT_TABLE();
};
