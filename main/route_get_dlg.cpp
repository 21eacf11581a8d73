/*
 * The constructor builds the whole dialog from the counts and the time it is given, and the date
 * and comment then live only in the controls. The getters read those controls directly, so the
 * caller must ask while the dialog object still exists, after the modal loop has ended. Nothing is
 * stored here.
 */
#include "main/route_get_dlg.h"

#include "wxUtils/datetimepicker.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxRouteGetDlg::wxRouteGetDlg(wxWindow* parent, const wxString& routeNames, const wxDateTime& time, int total,
                             int unmeasured, int corrupted)
    : wxDialog(parent, wxID_ANY, _("Route load"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Route properties"));
    wxWindow* boxWindow = box->GetStaticBox();

    auto* summary = new wxStaticText(
        boxWindow, wxID_ANY,
        wxString::Format(_("Route name \"%s\"\nTotal measurements in the route %d\nSkipped unmeasured "
                           "%d\nSkipped corrupted %d"),
                         routeNames, total, unmeasured, corrupted));
    // GetFont returns a copy, so the weight takes effect only through SetFont, which comes before
    // the fitting so that the bold text is measured.
    wxFont bold = summary->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    summary->SetFont(bold);
    box->Add(summary, 0, wxALL, 8);

    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(boxWindow, wxID_ANY, _("Meas Date:")), 0, wxALIGN_CENTER_VERTICAL);
    m_picker = new wxDateTimePickerCtrlUniv(boxWindow, wxID_ANY, time.IsValid() ? time : wxDateTime::Now());
    // The invalid first bound leaves the past open. The upper bound is taken after the initial
    // value, so a fallback to the present does not exceed it.
    m_picker->SetRange(wxDateTime(), wxDateTime::Now());
    grid->Add(m_picker, 0, wxEXPAND);
    grid->Add(new wxStaticText(boxWindow, wxID_ANY, _("Comment:")), 0, wxALIGN_CENTER_VERTICAL);
    m_comment =
        new wxTextCtrl(boxWindow, wxID_ANY, wxString(), wxDefaultPosition, wxSize(240, -1), wxTE_MULTILINE);
    grid->Add(m_comment, 0, wxEXPAND);
    box->Add(grid, 1, wxEXPAND | wxALL, 4);
    top->Add(box, 1, wxEXPAND | wxALL, 4);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    // With 12 in total, 11 unmeasured leave OK enabled and 12 disable it, as does an empty unload
    // (0 of 0). Corrupted records do not count here.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(unmeasured < total);
    SetSizerAndFit(top);
}

wxString wxRouteGetDlg::GetComment() const
{
    return m_comment->GetValue();
}

wxDateTime wxRouteGetDlg::GetTime() const
{
    return m_picker->GetValue();
}
