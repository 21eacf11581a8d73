/*
 * Builds a choice of one or two plots from a list of names and answers with their indexes. An
 * index is a position in the names array, so its order must be that of the plots.
 */
#include "realtime/frame/channelsdlg.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{
wxChoice* AddChoice(wxDialog* dialog, wxSizer* sizer, const wxString& label, const wxArrayString& names)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, label);
    auto* choice = new wxChoice(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(200, -1), names);
    // With an empty list nothing is selected, and GetX and GetY answer wxNOT_FOUND.
    if (!names.empty())
        choice->SetSelection(0);
    box->Add(choice, 0, wxEXPAND | wxALL, 4);
    sizer->Add(box, 0, wxEXPAND | wxALL, 4);
    return choice;
}
} // namespace

wxChannelsDlg::wxChannelsDlg(wxWindow* parent, const wxArrayString& names, bool one)
    : wxDialog(parent, wxID_ANY, _("Select channels for processing"))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_x = AddChoice(this, sizer, one ? _("Data channel") : _("Input channel (X)"), names);
    if (!one)
        m_y = AddChoice(this, sizer, _("Output channel (Y)"), names);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
}

int wxChannelsDlg::GetX() const
{
    return m_x->GetSelection();
}

int wxChannelsDlg::GetY() const
{
    // m_y stays null in the one-channel form.
    return m_y ? m_y->GetSelection() : GetX();
}
