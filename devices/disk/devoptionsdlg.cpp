/*
 * Shows three labelled text fields over three adjacent strings that belong to the caller. The
 * constructor fills the fields from the strings, and OnOK writes them back before it ends the
 * modal loop. The dialog keeps just the pointer, so the strings must outlive it.
 */
#include "devices/disk/devoptionsdlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(DevOptionsDlg, wxDialog)
    EVT_BUTTON(wxID_OK, DevOptionsDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

DevOptionsDlg::DevOptionsDlg(wxWindow* parent, const wxString& title, wxString* settings)
    : wxDialog(parent, wxID_ANY, title), m_settings(settings)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Parameters"));
    wxWindow* parentBox = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 2, 6, 6);
    grid->AddGrowableCol(1);
    const wxString labels[] = {_("Drive:"), _("Dir:"), _("Mask:")};
    for (int i = 0; i < 3; ++i)
    {
        grid->Add(new wxStaticText(parentBox, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
        // The 200 pixels of the first field set the least width of the column; the other two
        // stretch to it through wxEXPAND.
        m_fields[i] = new wxTextCtrl(parentBox, wxID_ANY, m_settings[i], wxDefaultPosition,
                                     i == 0 ? wxSize(200, -1) : wxDefaultSize);
        grid->Add(m_fields[i], 1, wxEXPAND);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 6);
    top->Add(box, 1, wxEXPAND | wxALL, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
}

void DevOptionsDlg::OnOK(wxCommandEvent&)
{
    // The texts are taken as typed, with no check or trimming.
    for (int i = 0; i < 3; ++i)
        m_settings[i] = m_fields[i]->GetValue();
    EndModal(wxID_OK);
}
