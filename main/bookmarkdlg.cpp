/*
 * Builds a small modal form of two text fields, preset with the texts the caller passes, above OK
 * and Cancel buttons. It checks and stores nothing itself: the caller reads both fields after
 * ShowModal and decides what an empty name means.
 */
#include "main/bookmarkdlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBookmarkDlg::wxBookmarkDlg(wxWindow* parent, const wxString& title, const wxString& name,
                             const wxString& description)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // The fields are made as children of the static box, not of the dialog, as wxWidgets advises
    // for controls inside a wxStaticBoxSizer.
    auto* properties = new wxStaticBoxSizer(wxVERTICAL, this, _("Properties"));
    wxWindow* box = properties->GetStaticBox();
    // Two columns with gaps of 4 pixels; only the second, with the text fields, takes extra width.
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);
    m_name = new wxTextCtrl(box, wxID_ANY, name, wxDefaultPosition, wxSize(240, -1));
    m_name->SetMaxLength(28);
    m_description = new wxTextCtrl(box, wxID_ANY, description);
    m_description->SetMaxLength(68);
    fields->Add(new wxStaticText(box, wxID_ANY, _("Name:")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_name, 1, wxEXPAND);
    fields->Add(new wxStaticText(box, wxID_ANY, _("Description:")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_description, 1, wxEXPAND);
    properties->Add(fields, 1, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(properties, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
}

wxString wxBookmarkDlg::GetName() const
{
    return m_name->GetValue();
}

wxString wxBookmarkDlg::GetDescription() const
{
    return m_description->GetValue();
}
