/*
 * Lets the user add, change and delete the entries of a function list that belongs to the caller,
 * writing to it directly through m_functions. Row k of the list control stands for element k of
 * the vector, so a handler updates the vector first and then the same row. Adding and changing go
 * through wxCompFuncDlg, whose result is taken when it ends with 5100. Each such edit sets
 * m_changed, which the caller can read after the dialog closes.
 */
#include "realtime/frame/compflistdlg.h"

#include "realtime/frame/compfuncdlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxCompFListDlg, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(4000, wxCompFListDlg::OnActivated)
    EVT_BUTTON(5118, wxCompFListDlg::OnAdd)
    EVT_BUTTON(5119, wxCompFListDlg::OnDelete)
    EVT_BUTTON(5110, wxCompFListDlg::OnChange)
    EVT_BUTTON(5100, wxCompFListDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxCompFListDlg::wxCompFListDlg(wxWindow* parent, std::vector<sCompFunction>* functions, int select)
    : wxDialog(parent, wxID_ANY, _("Algorithms")), m_functions(functions)
{
    m_list = new wxListCtrl(this, 4000, wxDefaultPosition, wxSize(520, 240), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 160);
    m_list->AppendColumn(_("Dll"), wxLIST_FORMAT_LEFT, 80);
    m_list->AppendColumn(_("Function"), wxLIST_FORMAT_LEFT, 120);
    m_list->AppendColumn(_("Domain"), wxLIST_FORMAT_LEFT, 80);
    m_list->AppendColumn(_("Nargs"), wxLIST_FORMAT_RIGHT, 50);
    {
        // The busy cursor lasts for this block, while the rows are filled.
        const wxBusyCursor busy;
        for (size_t k = 0; k < m_functions->size(); ++k)
        {
            // The row must exist before SetRow can write its columns, so it goes in empty first.
            m_list->InsertItem(static_cast<long>(k), wxString());
            SetRow(static_cast<long>(k), (*m_functions)[k]);
        }
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, 5118, _("Add")));
    buttons->Add(new wxButton(this, 5119, _("Delete")));
    buttons->Add(new wxButton(this, 5110, _("Change")));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, 5100, _("OK")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);

    // EnableEdits finds the buttons by their ids, so it can run only after they have been made.
    EnableEdits();
    // A select of -1, or one past the last row, leaves the list without a selection.
    if (select >= 0 && select < m_list->GetItemCount())
    {
        m_list->SetItemState(select, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(select);
    }
}

// Serves new and changed rows alike; row must already be in the list. The last column shows how
// many parameters there are, not their names, and the item data repeats the row number.
void wxCompFListDlg::SetRow(long row, const sCompFunction& f)
{
    m_list->SetItem(row, 0, f.Name);
    m_list->SetItem(row, 1, f.DllName);
    m_list->SetItem(row, 2, f.FunName);
    m_list->SetItem(row, 3, DomainName(f.Domain));
    m_list->SetItem(row, 4, wxString::Format("%d", static_cast<int>(f.Params.size())));
    m_list->SetItemData(row, row);
}

// The buttons depend on whether the list has entries, not on a selection, so OnChange and OnDelete
// still check the row themselves.
void wxCompFListDlg::EnableEdits()
{
    const bool any = !m_functions->empty();
    FindWindow(5119)->Enable(any);
    FindWindow(5110)->Enable(any);
}

int wxCompFListDlg::GetSelection() const
{
    // The search starts before the first row, and the list allows a single selection, so the first
    // hit is the selected row.
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void wxCompFListDlg::OnAdd(wxCommandEvent&)
{
    wxCompFuncDlg dialog(this, sCompFunction());
    // Leaving by Cancel drops the dialog's copy, and the list and m_changed stay as they were.
    if (dialog.ShowModal() != 5100)
        return;
    m_functions->push_back(dialog.GetFunction());
    const long row = m_list->InsertItem(m_list->GetItemCount(), wxString());
    SetRow(row, m_functions->back());
    EnableEdits();
    m_changed = true;
}

void wxCompFListDlg::OnChange(wxCommandEvent&)
{
    const int row = GetSelection();
    if (row < 0 || row >= static_cast<int>(m_functions->size()))
        return;
    wxCompFuncDlg dialog(this, (*m_functions)[row]);
    if (dialog.ShowModal() != 5100)
        return;
    (*m_functions)[row] = dialog.GetFunction();
    SetRow(row, (*m_functions)[row]);
    m_changed = true;
}

void wxCompFListDlg::OnActivated(wxListEvent&)
{
    // OnChange ignores its event, so an empty one is enough to make a double click act like the
    // Change button.
    wxCommandEvent change;
    OnChange(change);
}

void wxCompFListDlg::OnDelete(wxCommandEvent&)
{
    const int row = GetSelection();
    if (row < 0 || row >= static_cast<int>(m_functions->size()))
        return;
    m_functions->erase(m_functions->begin() + row);
    m_list->DeleteItem(row);
    // The rows below the deleted one have moved up by one, so their item data is numbered again:
    // with row 1 of 4 gone, rows 1 and 2 get 1 and 2 instead of 2 and 3.
    for (long k = row; k < m_list->GetItemCount(); ++k)
        m_list->SetItemData(k, k);
    EnableEdits();
    m_changed = true;
}

void wxCompFListDlg::OnOK(wxCommandEvent&)
{
    EndModal(5100);
}
