/*
 * Lists one node's documents and carries out add, change, delete and open through a single table
 * object whose current row is shared by all handlers. The list is filled from a query on node and
 * category, and each item keeps its record's ID, by which a handler fetches the record again
 * before working on it. A handler that writes redraws or removes the item from that same current
 * row and commits last; when the write fails, the transaction is rolled back and the list stays as
 * it was. Buttons that need a row are enabled only while the list has one.
 */
#include "wxMsrConfig/docslistdlg.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxMsrConfig/doc_categories.h"
#include "wxMsrConfig/docdlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
enum
{
    ID_DOCS_LIST = 4000,
    ID_DOCS_CATEGORY = 4001,
    ID_DOCS_OPEN = 5000,
    ID_DOCS_CHANGE = 5110,
    ID_DOCS_ADD = 5118,
    ID_DOCS_DELETE = 5119
};

bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

wxString SizeText(wxULongLong_t n)
{
    // Each unit starts only above its limit, so the steps show whole numbers without a fraction:
    // 5,000,000 is above 1,048,576 and becomes 5,000,000 >> 10, "4882 K", while exactly 1,048,576
    // is still written out as a plain number.
    if (n > 1073741824ULL)
        return wxString::Format("%llu M", n >> 20);
    if (n > 1048576ULL)
        return wxString::Format("%llu K", n >> 10);
    return wxString::Format("%llu", n);
}

wxString TimeText(const SQL_TIMESTAMP_STRUCT& t)
{
    // The months of wxDateTime count from 0, so 12 becomes 11, December. A month outside 1 to 12
    // is taken as January to keep the cast inside the enumeration.
    const wxDateTime time(static_cast<wxDateTime::wxDateTime_t>(t.day),
                          static_cast<wxDateTime::Month>(t.month >= 1 && t.month <= 12 ? t.month - 1 : 0),
                          t.year, static_cast<wxDateTime::wxDateTime_t>(t.hour),
                          static_cast<wxDateTime::wxDateTime_t>(t.minute),
                          static_cast<wxDateTime::wxDateTime_t>(t.second));
    return time.IsValid() ? time.Format("%x %X") : wxString();
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDocsListDlg, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(ID_DOCS_LIST, wxDocsListDlg::OnActivated)
    EVT_CHOICE(ID_DOCS_CATEGORY, wxDocsListDlg::OnCategory)
    EVT_BUTTON(ID_DOCS_ADD, wxDocsListDlg::OnAdd)
    EVT_BUTTON(ID_DOCS_DELETE, wxDocsListDlg::OnDel)
    EVT_BUTTON(ID_DOCS_CHANGE, wxDocsListDlg::OnEdit)
    EVT_BUTTON(ID_DOCS_OPEN, wxDocsListDlg::OnOpen)
    EVT_CLOSE(wxDocsListDlg::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

wxDocsListDlg::wxDocsListDlg(wxWindow* parent, wxDbNodeDocs* table, int nodeId, const wxString& nodeName)
    : wxDialog(parent, wxID_ANY, _("Doc list. ") + nodeName, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX),
      m_nodeId(nodeId), m_table(table), m_confirm(AskYesNo), m_launch(LaunchDocument)
{
    SetIcon(GetDocIcon());
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_category = new wxChoice(this, ID_DOCS_CATEGORY, wxDefaultPosition, wxDefaultSize, GetDocCategories());
    // The list index doubles as the document type, and entry 0 stands for no filter.
    m_category->SetSelection(0);
    top->Add(m_category, 0, wxEXPAND | wxALL, 5);

    m_list =
        new wxListCtrl(this, ID_DOCS_LIST, wxDefaultPosition, wxSize(-1, 240), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 160);
    m_list->AppendColumn(_("Category"), wxLIST_FORMAT_LEFT, 90);
    m_list->AppendColumn(_("Time"), wxLIST_FORMAT_LEFT, 80);
    m_list->AppendColumn(_("Size"), wxLIST_FORMAT_RIGHT, 64);
    m_list->AppendColumn(_("Author"), wxLIST_FORMAT_LEFT, 120);
    m_list->AppendColumn(_("Comment"), wxLIST_FORMAT_LEFT, 300);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_DOCS_ADD, _("Add")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_DOCS_DELETE, _("Delete")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_DOCS_CHANGE, _("Change")), 0, wxALL, 10);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_DOCS_OPEN, _("Open")), 0, wxALL, 10);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);

    // Comes last because filling reads the category control and the list, and enabling looks the
    // buttons up among the dialog's children.
    EnableRowButtons(FillList() > 0);
}

int wxDocsListDlg::FillList()
{
    wxBusyCursor busy;
    m_list->DeleteAllItems();
    wxString where = wxString::Format("NodeId=%d", m_nodeId);
    const int category = m_category->GetSelection();
    if (category > 0)
        where += wxString::Format(" AND Type=%d", category);
    m_table->SetWhereClause(where);
    m_table->SetOrderByClause("Time");
    // A failed query leaves the list empty, so the callers get 0 and disable the row buttons.
    if (m_table->Query())
    {
        // Here i equals the item count at each step, which makes SetListRow insert rather than
        // rewrite.
        for (long i = 0; m_table->GetNext(); ++i)
            SetListRow(i);
    }
    return m_list->GetItemCount();
}

void wxDocsListDlg::SetListRow(long i)
{
    const wxString file = m_table->GetFile();
    wxString name = file;
    wxColour background(255, 255, 216);
    wxULongLong_t size = m_table->Size;
    // Size 0 sends the row to the file system: an existing file turns white and shows its size on
    // disk, a folder turns bluish and keeps its full path, and a path that is neither turns
    // reddish. A record with a size of its own keeps the yellowish colour and its file text
    // unchanged.
    if (m_table->Size == 0)
    {
        if (wxFileExists(file))
        {
            background = *wxWHITE;
            name = wxFileName(file).GetFullName();
            size = wxFileName::GetSize(file).GetValue();
        }
        else if (wxDirExists(file))
            background = wxColour(224, 224, 255);
        else
        {
            background = wxColour(255, 224, 224);
            name = wxFileName(file).GetFullName();
        }
    }
    // The insertion returns the index the row really got, and the remaining columns must go there.
    if (i < m_list->GetItemCount())
        m_list->SetItem(i, 0, name);
    else
        i = m_list->InsertItem(i, name);
    const wxArrayString& categories = GetDocCategories();
    // Other writers of the table may file a document under a category this program does not know.
    const wxString category = m_table->Type >= 1 && m_table->Type < categories.size()
                                  ? categories[m_table->Type]
                                  : wxString::Format("%u", m_table->Type);
    m_list->SetItem(i, 1, category);
    m_list->SetItem(i, 2, TimeText(m_table->Time));
    m_list->SetItem(i, 3, SizeText(size));
    m_list->SetItem(i, 4, m_table->GetAuthor());
    m_list->SetItem(i, 5, m_table->GetComment());
    m_list->SetItemBackgroundColour(i, background);
    // FetchSelected finds the record again by this ID, so it must be set on every row.
    m_list->SetItemData(i, static_cast<long>(m_table->ID));
}

void wxDocsListDlg::EnableRowButtons(bool enable)
{
    for (const int id : {ID_DOCS_DELETE, ID_DOCS_CHANGE, ID_DOCS_OPEN})
        FindWindow(id)->Enable(enable);
}

bool wxDocsListDlg::FetchSelected(long& item)
{
    item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (m_list->GetItemCount() == 0 || item < 0)
        return false;
    // This replaces the filter of FillList, which sets its own again. The result is also false
    // when the record has been deleted since the list was filled.
    m_table->SetWhereClause(wxString::Format("ID=%d", static_cast<int>(m_list->GetItemData(item))));
    return m_table->Query() && m_table->GetNext();
}

wxString wxDocsListDlg::TitleSuffix() const
{
    // Cuts at the first dot only, so a name with dots survives: "Doc list. Pump 1.2" gives " Pump
    // 1.2", with the leading space.
    return GetTitle().AfterFirst('.');
}

void wxDocsListDlg::Fail(const wxString& message)
{
    m_table->GetDb()->RollbackTrans();
    wxLogError("%s", message);
}

void wxDocsListDlg::OnOpen(wxCommandEvent&)
{
    long item = 0;
    if (FetchSelected(item) && !m_table->Open(m_launch))
        wxLogError("%s", _("Error: open file!"));
}

void wxDocsListDlg::OnActivated(wxListEvent& event)
{
    // OnOpen works on the selected item, so the activated one is selected first.
    m_list->SetItemState(event.GetIndex(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent open(wxEVT_BUTTON, ID_DOCS_OPEN);
    OnOpen(open);
}

void wxDocsListDlg::OnCategory(wxCommandEvent&)
{
    EnableRowButtons(FillList() > 0);
}

void wxDocsListDlg::OnAdd(wxCommandEvent&)
{
    // The table may still hold the values of the last fetched record, which would otherwise appear
    // in the dialog for the new one.
    m_table->ClearMemberVars();
    m_table->Type = 1;
    m_table->NodeID = static_cast<SQLUINTEGER>(m_nodeId);
    wxDocDlg dialog(this, m_table, TitleSuffix());
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The key comes from the server: the highest ID plus 1 read beforehand could be taken meanwhile.
    m_table->ID = 0;
    if (m_table->Insert() != 1)
    {
        Fail(_("Error: add record!"));
        return;
    }
    // Must precede SetListRow, which stores the ID as the item's data.
    m_table->ID = GetLastInsertedId(m_table);
    SetListRow(m_list->GetItemCount());
    EnableRowButtons(true);
    m_table->GetDb()->CommitTrans();
}

void wxDocsListDlg::OnDel(wxCommandEvent&)
{
    long item = 0;
    if (!FetchSelected(item))
        return;
    if (!m_confirm(this, _("This will delete the doc!\n") + _("Are You sure?"), _("Confirm deleting")))
        return;
    if (!m_table->Delete())
    {
        Fail(_("Error: delete record!"));
        return;
    }
    m_list->DeleteItem(item);
    if (m_list->GetItemCount() == 0)
        EnableRowButtons(false);
    m_table->GetDb()->CommitTrans();
}

void wxDocsListDlg::OnEdit(wxCommandEvent&)
{
    long item = 0;
    if (!FetchSelected(item))
        return;
    wxDocDlg dialog(this, m_table, TitleSuffix());
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (!m_table->Update())
    {
        Fail(_("Error: update record!"));
        return;
    }
    // The current row still holds the edited values, so the item is redrawn without another query.
    SetListRow(item);
    m_table->GetDb()->CommitTrans();
}

void wxDocsListDlg::OnClose(wxCloseEvent&)
{
    // EndModal is valid only while ShowModal runs.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
