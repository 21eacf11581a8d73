/*
 * Fills a choice from the rows of a query that has already run, then loads the chosen row again by
 * its key. The constructor reads the table to its end, so afterwards its current row is not the
 * selection; TakeSelection restores it from the ID stored with the item. The caller's table object
 * carries the result, so it must outlive the dialog.
 */
#include "RotorNode/views/selectmeasdatedlg.h"

#include "wxDbVibro/routes/db_resource.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(SelectMeasDateDlg, wxDialog)
    EVT_BUTTON(wxID_OK, SelectMeasDateDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

SelectMeasDateDlg::SelectMeasDateDlg(wxWindow* parent, const wxString& title, wxDbMechMeas* measures)
    : wxDialog(parent, wxID_ANY, title), m_measures(measures)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Measurements"));
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Select necessary date from the list")), 0,
             wxALL, 6);
    m_choice = new wxChoice(box->GetStaticBox(), wxID_ANY);
    box->Add(m_choice, 1, wxEXPAND | wxALL, 6);
    top->Add(box, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    while (m_measures->GetNext())
    {
        // The ID travels inside the pointer value itself, so there is nothing to free.
        m_choice->Append(m_measures->GetTime().Format("%x") + " :  " + m_measures->GetComment(),
                         reinterpret_cast<void*>(static_cast<wxUIntPtr>(m_measures->ID)));
    }
    if (m_choice->IsEmpty())
        FindWindow(wxID_OK)->Disable();
    else
        m_choice->SetSelection(static_cast<int>(m_choice->GetCount()) - 1);
    SetSizerAndFit(top);
}

bool SelectMeasDateDlg::TakeSelection()
{
    const int selection = m_choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    // The member variables are cleared before the ID is set, so nothing of the last row read stays
    // beside the new key.
    m_measures->ClearMemberVars();
    m_measures->ID =
        static_cast<SQLUINTEGER>(reinterpret_cast<wxUIntPtr>(m_choice->GetClientData(selection)));
    if (m_measures->QueryOnKeyFields())
        m_measures->GetNext();
    return true;
}

void SelectMeasDateDlg::OnOK(wxCommandEvent&)
{
    // Without a choice the dialog stays open.
    if (TakeSelection())
        EndModal(wxID_OK);
}
