/*
 * Lists every set of the table passed in and lets the user add, delete or change the selected one.
 * The list, the handlers and the set editor all work on the row buffers of that one table object.
 * A list row carries the ID of its set; a handler reads the set back by that ID, the editor
 * changes the buffers, and the handler writes them, refreshes the list and commits. Keep that
 * order, because the list row is filled from whatever the buffers hold at that moment.
 */
#include "wxDbVibro/dialogs/acqset_list_dlg.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/dialogs/acqset_dlg.h"
#include "wxDbVibro/routes/db_acqset.h"
#include "wxUtils/column_widths.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxAcqsetListDlg, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(ID_ACQSETLIST_LIST, wxAcqsetListDlg::OnActivated)
    EVT_BUTTON(ID_ACQSETLIST_ADD, wxAcqsetListDlg::OnAdd)
    EVT_BUTTON(ID_ACQSETLIST_DELETE, wxAcqsetListDlg::OnDel)
    EVT_BUTTON(ID_ACQSETLIST_CHANGE, wxAcqsetListDlg::OnEdit)
    EVT_BUTTON(ID_ACQSETLIST_OK, wxAcqsetListDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Freq1 divided by this is the range shown in the list: 2560 gives 1000, and 1000 gives 390, since
// the cast to int cuts 390.625.
constexpr double kSamplesPerHz = 2.56;
} // namespace

wxAcqsetListDlg::wxAcqsetListDlg(wxWindow* parent, wxDbVibroAcqset* table)
    : wxDialog(parent, wxID_ANY, _("Acquisition parameter sets")), m_table(table)
{
    const wxIcon icon = wxArtProvider::GetIcon(wxART_MAKE_ART_ID_FROM_STR("wxART_DEV_PLAYER"),
                                               wxART_MAKE_CLIENT_ID_FROM_STR("wxART_OTHER_C"));
    if (icon.IsOk())
        SetIcon(icon);
    m_list = new wxListCtrl(this, ID_ACQSETLIST_LIST, wxDefaultPosition, wxSize(650, 300),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 160);
    m_list->AppendColumn(_("Type"), wxLIST_FORMAT_LEFT, 80);
    m_list->AppendColumn(_("Length"), wxLIST_FORMAT_RIGHT, 50);
    m_list->AppendColumn(_("Freq range"), wxLIST_FORMAT_RIGHT, 50);
    m_list->AppendColumn(_("BPF filter"), wxLIST_FORMAT_RIGHT, 50);
    m_list->AppendColumn(_("N avg"), wxLIST_FORMAT_RIGHT, 40);
    m_list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, 200);
    WidenColumnsToLabels(*m_list);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_ACQSETLIST_ADD, _("Add")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, ID_ACQSETLIST_DELETE, _("Delete")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, ID_ACQSETLIST_CHANGE, _("Change")), 0, wxRIGHT, 5);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_ACQSETLIST_OK, _("OK")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(top);

    const wxBusyCursor busy;
    m_list->DeleteAllItems();
    // Drops a filter left on the table, such as the ID=? of an earlier ReadSet, which would keep
    // the other sets out of the list.
    m_table->SetWhereClause(wxString());
    if (m_table->Query())
    {
        while (m_table->GetNext())
            ShowSet(m_list->GetItemCount());
    }
    if (m_list->GetItemCount() > 0)
    {
        // The buffers still hold the last set fetched, not the first one selected here; OnOK evens
        // this out.
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(0);
    }
    EnableRowButtons();
}

// Takes the values from the table's buffers, so a fetch, insert or update must come first. An item
// at or past the row count is appended.
void wxAcqsetListDlg::ShowSet(long item)
{
    if (item >= m_list->GetItemCount())
        item = m_list->InsertItem(item, wxString());
    m_list->SetItem(item, 0, m_table->GetShortName());
    m_list->SetItem(item, 1, AcqsetInputName(m_table->Type == 1 ? 1 : 0));
    m_list->SetItem(item, 2, wxString::Format("%d", m_table->Length));
    m_list->SetItem(item, 3, wxString::Format("%d", static_cast<int>(m_table->Freq1 / kSamplesPerHz)));
    m_list->SetItem(item, 4, wxString::Format("%d", m_table->Freq2));
    m_list->SetItem(item, 5, wxString::Format("%d", m_table->AvgNum));
    m_list->SetItem(item, 6, m_table->GetLongName());
    m_list->SetItemData(item, static_cast<long>(m_table->ID));
}

// Follows the row count, not the selection, so OnDel and OnEdit still check for a selected row.
void wxAcqsetListDlg::EnableRowButtons()
{
    const bool rows = m_list->GetItemCount() > 0;
    FindWindow(ID_ACQSETLIST_DELETE)->Enable(rows);
    FindWindow(ID_ACQSETLIST_CHANGE)->Enable(rows);
}

long wxAcqsetListDlg::Selected() const
{
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The ID filter stays on the table after the call.
bool wxAcqsetListDlg::ReadSet(long item)
{
    m_table->SetWhereClause("ID=?",
                            wxDbParams().AddULong(static_cast<std::uint32_t>(m_list->GetItemData(item))));
    return m_table->Query() && m_table->GetNext();
}

void wxAcqsetListDlg::OnAdd(wxCommandEvent&)
{
    const long selected = Selected();
    // Without a selection, or when the selected set can no longer be read, editing starts from the
    // defaults.
    if (selected < 0 || !ReadSet(selected))
        m_table->SetNewSetValues(_("Untitled"));
    wxAcqsetDlg editor(this, m_table);
    if (editor.ShowModal() != ID_ACQSET_OK)
        return;
    if (!m_table->InsertNew())
    {
        wxLogError(_("Error: add record!"));
        return;
    }
    // Must follow the insert: ShowSet stores the ID found in the buffers with the row, and later
    // reads depend on it.
    ShowSet(m_list->GetItemCount());
    EnableRowButtons();
    m_changed = true;
    m_table->GetDb()->CommitTrans();
}

void wxAcqsetListDlg::OnDel(wxCommandEvent&)
{
    const long selected = Selected();
    if (selected < 0)
        return;
    // Delete takes no ID, so the selected set is first made the table's current row.
    if (!ReadSet(selected) || !m_table->Delete())
    {
        m_table->GetDb()->RollbackTrans();
        wxLogError(_("Error: delete record!"));
        return;
    }
    m_list->DeleteItem(selected);
    EnableRowButtons();
    m_changed = true;
    m_table->GetDb()->CommitTrans();
}

void wxAcqsetListDlg::OnEdit(wxCommandEvent&)
{
    const long selected = Selected();
    if (selected < 0 || !ReadSet(selected))
        return;
    wxAcqsetDlg editor(this, m_table);
    if (editor.ShowModal() != ID_ACQSET_OK)
        return;
    // On failure the list row keeps its old texts, as ShowSet runs only after a successful update.
    if (!m_table->Update())
    {
        m_table->GetDb()->RollbackTrans();
        wxLogError(_("Error: update record!"));
        return;
    }
    ShowSet(selected);
    m_changed = true;
    m_table->GetDb()->CommitTrans();
}

void wxAcqsetListDlg::OnActivated(wxListEvent&)
{
    // Built just to fit the handler's signature; OnEdit does not look at it.
    wxCommandEvent change(wxEVT_BUTTON, ID_ACQSETLIST_CHANGE);
    OnEdit(change);
}

void wxAcqsetListDlg::OnOK(wxCommandEvent&)
{
    // With sets 1, 2 and 3 just listed, the buffers hold 3 while row 0 carries 1, so set 1 is read
    // again. When the IDs agree, the query is spared.
    const long selected = Selected();
    if (selected >= 0 && static_cast<long>(m_table->ID) != m_list->GetItemData(selected))
        ReadSet(selected);
    EndModal(ID_ACQSETLIST_OK);
}

// The result is no sign of what was chosen; OnOK leaves the choice in the table's buffers.
int ShowAcqsetsDialog(wxDbVibroAcqset* table, wxWindow* parent)
{
    wxAcqsetListDlg dialog(parent, table);
    dialog.ShowModal();
    return 0;
}
