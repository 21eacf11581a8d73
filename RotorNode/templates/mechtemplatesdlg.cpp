/*
 * Lists the templates and lets the user add, change, delete or choose one, all through a single
 * table object whose row buffer is shared with the editor and the caller. ShowSelected reloads
 * that buffer by the ID kept with the list item, so an edit starts from the stored row. After an
 * edit the buffer is written, EndWrite commits or rolls back, and ShowRow copies the result into
 * the list. On OK the buffer holds the selected template, or is cleared if that could not be
 * loaded.
 */
#include "RotorNode/templates/mechtemplatesdlg.h"

#include "RotorNode/templates/mechtemplate.h"
#include "RotorNode/templates/mechtemplatedlg.h"
#include "RotorNode/templates/picture_fit.h"
#include "RotorNode/templates/template_help.h"
#include "platform/odbc/connection.h"
#include "wxCurva/windows/help_key.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <cstdint>

// clang-format off
wxBEGIN_EVENT_TABLE(wxMechTemplatesDlg, wxDialog)
    EVT_LIST_ITEM_FOCUSED(wxID_ANY, wxMechTemplatesDlg::OnFocused)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, wxMechTemplatesDlg::OnFocused)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, wxMechTemplatesDlg::OnActivated)
    EVT_BUTTON(ID_TEMPLATES_ADD, wxMechTemplatesDlg::OnAdd)
    EVT_BUTTON(ID_TEMPLATES_DELETE, wxMechTemplatesDlg::OnDelete)
    EVT_BUTTON(ID_TEMPLATES_CHANGE, wxMechTemplatesDlg::OnChange)
    EVT_BUTTON(ID_TEMPLATES_OK, wxMechTemplatesDlg::OnOK)
    EVT_HELP(wxID_ANY, wxMechTemplatesDlg::OnHelp)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr int kListHeight = 180;
} // namespace

wxMechTemplatesDlg::wxMechTemplatesDlg(wxWindow* parent, wxDbMechTemplate* table)
    : wxDialog(parent, wxID_ANY, _("Machine Templates")), m_table(table)
{
    m_list = new wxListCtrl(this, ID_TEMPLATES_LIST, wxDefaultPosition, wxSize(-1, kListHeight),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(_("#"), wxLIST_FORMAT_RIGHT, 32);
    m_list->AppendColumn(_("Scheme"), wxLIST_FORMAT_LEFT, 80);
    m_list->AppendColumn(_("# Points"), wxLIST_FORMAT_RIGHT, 60);
    m_list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, 300);
    m_preview = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    // The preview takes its share of the height as the list takes its own.
    m_preview->SetMinSize(wxSize(-1, kListHeight * 3 / 2));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_TEMPLATES_ADD, _("Add")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_TEMPLATES_DELETE, _("Delete")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_TEMPLATES_CHANGE, _("Change")), 0, wxALL, 5);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_TEMPLATES_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_TEMPLATES_CANCEL, _("Cancel")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 2, wxALL | wxEXPAND, 5);
    top->Add(m_preview, 3, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    BindHelpKey(*this);

    Fill();
    m_list->SetFocus();
    if (m_list->GetItemCount() > 0)
    {
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // The first template is loaded here directly, without relying on an event from the
        // selection just made.
        ShowSelected();
    }
    EnableRowButtons();
}

void wxMechTemplatesDlg::Fill()
{
    m_list->Freeze();
    m_list->DeleteAllItems();
    // ShowSelected leaves a condition on a single ID in the table, which has to be removed to list
    // every template.
    m_table->SetWhereClause(wxString());
    if (m_table->Query())
    {
        while (m_table->GetNext())
            ShowRow(m_list->GetItemCount());
    }
    m_list->Thaw();
}

void wxMechTemplatesDlg::ShowRow(long item)
{
    // An index at or past the end appends: with three items, ShowRow(3) adds a fourth one numbered
    // 4, while ShowRow(1) rewrites the second.
    if (item >= m_list->GetItemCount())
        item = m_list->InsertItem(m_list->GetItemCount(), wxString());
    m_list->SetItem(item, 0, wxString::Format("%ld", item + 1));
    m_list->SetItem(item, 1, m_table->GetShortName());
    m_list->SetItem(item, 2, wxString::Format("%zu", m_table->PointNames.size()));
    m_list->SetItem(item, 3, m_table->GetLongName());
    // The ID stored with the item is what ShowSelected and OnDelete use to find the row in the
    // database.
    m_list->SetItemData(item, static_cast<long>(m_table->ID));
}

void wxMechTemplatesDlg::EnableRowButtons()
{
    const bool rows = m_list->GetItemCount() > 0;
    FindWindow(ID_TEMPLATES_DELETE)->Enable(rows);
    FindWindow(ID_TEMPLATES_CHANGE)->Enable(rows);
}

long wxMechTemplatesDlg::Selected() const
{
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Makes the selected template the current row of the table and shows its picture. On false, with
// nothing selected or the row not found, the preview stays as it was.
bool wxMechTemplatesDlg::ShowSelected()
{
    const long item = Selected();
    // Item data of -1 is treated as an item without a template.
    if (item < 0 || static_cast<long>(m_list->GetItemData(item)) == -1)
        return false;
    m_table->SetWhereClause("ID=?",
                            wxDbParams().AddULong(static_cast<std::uint32_t>(m_list->GetItemData(item))));
    if (!m_table->Query() || !m_table->GetNext())
        return false;
    if (const std::unique_ptr<wxBitmap> picture = m_table->GetBitmap(-1, -1))
        FitBitmapToWindow(m_preview, *picture);
    else
        m_preview->SetBitmap(wxNullBitmap);
    return true;
}

bool wxMechTemplatesDlg::EndWrite(bool done)
{
    wxDb* db = m_table->GetDb();
    // The result of the commit is passed on, so a failed commit counts as a failed write.
    if (done)
        return db->CommitTrans();
    db->RollbackTrans();
    return false;
}

// On this toolkit a click moves the focus before the selection, so the selection shows the template too.
void wxMechTemplatesDlg::OnFocused(wxListEvent&)
{
    // A click can bring both events; the second merely reads the same row again.
    if (m_list->GetItemCount() > 0)
        ShowSelected();
}

void wxMechTemplatesDlg::OnActivated(wxListEvent&)
{
    // Activating an item takes the same path as the OK button.
    wxCommandEvent ok(wxEVT_BUTTON, ID_TEMPLATES_OK);
    OnOK(ok);
}

void wxMechTemplatesDlg::OnAdd(wxCommandEvent&)
{
    // The editor starts from the selected template as stored, not from what an earlier edit left.
    if (!ShowSelected())
        m_table->Clear();
    // The names, points and picture of the selected template remain as a starting point, but the
    // ID is dropped because the result becomes a new row.
    m_table->ID = 0;
    wxMechTemplateDlg editor(this, m_table);
    if (editor.ShowModal() != wxID_OK)
    {
        // The buffer has lost its ID by now, so the selected template is loaded again.
        ShowSelected();
        return;
    }
    if (!EndWrite(m_table->InsertWithPoints() == wxDB_SUCCESS))
    {
        wxMessageBox(_("Can not add the template"), _("Error"), wxOK | wxCENTRE | wxICON_ERROR);
        ShowSelected();
        return;
    }
    // The item count is one past the last index, so ShowRow appends, using the new ID that the
    // insert left in the buffer.
    const long item = m_list->GetItemCount();
    ShowRow(item);
    m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ShowSelected();
    EnableRowButtons();
}

void wxMechTemplatesDlg::OnDelete(wxCommandEvent&)
{
    if (wxMessageBox(_("This will delete the template!\n") + _("Are You sure?"), _("Confirm deleting"),
                     wxYES_NO | wxICON_WARNING, this) != wxYES)
        return;
    // The selection is read after the question has been answered, so the item deleted is the one
    // selected at that moment.
    const long item = Selected();
    if (m_list->GetItemCount() == 0 || item < 0 || static_cast<long>(m_list->GetItemData(item)) == -1)
        return;
    // The item leaves the list only after the deletion is committed, which keeps the list in line
    // with the table.
    if (!EndWrite(m_table->DeleteWithPoints(static_cast<SQLUINTEGER>(m_list->GetItemData(item)))))
        return;
    m_list->DeleteItem(item);
    EnableRowButtons();
}

void wxMechTemplatesDlg::OnChange(wxCommandEvent&)
{
    // The reload supplies the ID that the update goes by and notes whether the stored picture was
    // left out.
    if (!ShowSelected())
        return;
    // The index is kept so that the same list item can be refreshed after the editor closes.
    const long item = Selected();
    wxMechTemplateDlg editor(this, m_table);
    if (editor.ShowModal() != wxID_OK)
    {
        ShowSelected();
        return;
    }
    if (!EndWrite(m_table->UpdateWithPoints()))
    {
        wxMessageBox(_("Can not update the template"), _("Error"), wxOK | wxCENTRE | wxICON_ERROR);
        // The buffer still holds the rejected edits, so the stored row replaces them.
        ShowSelected();
        return;
    }
    // The item takes its texts and point count from the edited buffer before ShowSelected reads
    // the row back.
    ShowRow(item);
    ShowSelected();
}

void wxMechTemplatesDlg::OnOK(wxCommandEvent&)
{
    // The caller takes the selected template as stored, whatever a cancelled edit left in the buffer.
    if (!ShowSelected())
        m_table->Clear();
    // The modal result is ID_TEMPLATES_OK, which is the value the caller has to test for.
    EndModal(ID_TEMPLATES_OK);
}

void wxMechTemplatesDlg::OnHelp(wxHelpEvent& event)
{
    ForwardHelp(*this, event, kTemplatesHelpTopic);
}
