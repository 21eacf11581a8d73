/*
 * Shows a marker's name, emissivity, colour and comment for editing. The constructor copies the
 * marker and fills the controls from it, and the copy changes only when the values are taken back
 * on OK. The caller's marker is never touched, so the caller has to fetch the edited copy.
 */
#include "RotorNode/thermo/termo_point_dlg.h"

#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

wxTermoPointDlg::wxTermoPointDlg(wxWindow* parent, const sIRMarker& marker, const wxPoint& position)
    : wxDialog(parent, wxID_ANY, _("Marker properties"), position), m_marker(marker)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, _("Parameters"));
    wxWindow* pb = parameters->GetStaticBox();
    auto* grid = new wxFlexGridSizer(1, 5, 4, 4);
    m_name = new wxTextCtrl(pb, wxID_ANY, marker.name, wxDefaultPosition, wxSize(80, -1));
    m_name->SetMaxLength(7);
    // The emissivity is a fraction but is edited as a percentage from 1 to 100. Rounding is needed
    // because 0.29 * 100 comes out just below 29 and a plain cast would show 28.
    m_emission =
        new wxSpinCtrl(pb, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(64, -1), wxSP_ARROW_KEYS, 1,
                       100, static_cast<int>(std::lround(marker.emissivity * 100)));
    m_colour = new wxColourPickerCtrl(pb, wxID_ANY, marker.colour);
    grid->Add(new wxStaticText(pb, wxID_ANY, _("Name:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(pb, wxID_ANY, _("Emission:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_emission, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL);
    parameters->Add(grid, 0, wxALL, 4);
    auto* commentRow = new wxBoxSizer(wxHORIZONTAL);
    commentRow->Add(new wxStaticText(pb, wxID_ANY, _("Comment:")), 0, wxALL, 4);
    m_comment =
        new wxTextCtrl(pb, wxID_ANY, marker.comment, wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    commentRow->Add(m_comment, 1, wxEXPAND | wxALL, 4);
    parameters->Add(commentRow, 1, wxEXPAND, 0);
    box->Add(parameters, 1, wxEXPAND | wxALL, 4);
    box->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(box);
}

// wxDialog calls this when OK is pressed, and returning true lets it close. Cancel skips it, so
// the copy stays as given.
bool wxTermoPointDlg::TransferDataFromWindow()
{
    m_marker.name = m_name->GetValue();
    m_marker.comment = m_comment->GetValue();
    m_marker.emissivity = m_emission->GetValue() / 100.0;
    m_marker.colour = m_colour->GetColour();
    return true;
}
