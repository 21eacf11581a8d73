/*
 * Edits the look of an indicator on a copy held by the sample window, so cancelling needs no undo.
 * Each handler changes that copy and refreshes the sample, which shows the result at once. The
 * caller's label is read in the constructor and never written; the caller fetches the edited copy
 * while the dialog still exists.
 */
#include "wxDbVibro/dialogs/indicator_text_dlg.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxIndicatorTextDlg, wxDialog)
    EVT_TEXT(ID_INDICATOR_NAME, wxIndicatorTextDlg::OnName)
    EVT_TEXT(ID_INDICATOR_FORMAT, wxIndicatorTextDlg::OnFormat)
    EVT_BUTTON(ID_INDICATOR_FONT, wxIndicatorTextDlg::OnFont)
    EVT_BUTTON(ID_INDICATOR_BGCOLOUR, wxIndicatorTextDlg::OnBgColour)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Places the dialog 16 pixels right of and below the label's position. A label at (100, 40) in a
// parent whose client area starts at (200, 150) on the screen gives (316, 206). Without a parent
// the label's position is taken as screen coordinates.
wxPoint DialogPosition(wxWindow* parent, const wxIndicatorText& label)
{
    const wxPoint at(label.x, label.y);
    return (parent ? parent->ClientToScreen(at) : at) + wxPoint(16, 16);
}
} // namespace

// label must not be null: it is dereferenced for the position before the body runs. The sample
// takes a copy of it.
wxIndicatorTextDlg::wxIndicatorTextDlg(wxWindow* parent, const wxIndicatorText* label, const wxString& title,
                                       bool editable)
    : wxDialog(parent, wxID_ANY, title, DialogPosition(parent, *label), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* sampleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Sample"));
    m_sample = new wxIndicatorTextCtrl(sampleBox->GetStaticBox(), *label, wxID_ANY, wxDefaultPosition,
                                       wxSize(300, 100));
    sampleBox->Add(m_sample, 1, wxEXPAND | wxALL, 5);
    top->Add(sampleBox, 1, wxEXPAND);

    auto* attributes = new wxStaticBoxSizer(wxVERTICAL, this, _("Attributes"));
    wxWindow* box = attributes->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    grid->AddGrowableCol(1);
    const int caption = wxALIGN_CENTER_VERTICAL | wxALL;
    m_name = new wxTextCtrl(box, ID_INDICATOR_NAME, label->GetName());
    m_format = new wxTextCtrl(box, ID_INDICATOR_FORMAT, label->GetFormat());
    grid->Add(new wxStaticText(box, wxID_ANY, _("Name:")), 0, caption, 2);
    grid->Add(m_name, 1, wxEXPAND | wxALL, 2);
    grid->Add(new wxButton(box, ID_INDICATOR_FONT, _("Font")), 0, caption, 2);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Format:")), 0, caption, 2);
    grid->Add(m_format, 1, wxEXPAND | wxALL, 2);
    grid->Add(new wxButton(box, ID_INDICATOR_BGCOLOUR, _("BgColor")), 0, caption, 2);
    attributes->Add(grid, 0, wxEXPAND);
    top->Add(attributes, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_INDICATOR_OK, _("OK")), 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_INDICATOR_CANCEL, _("Cancel")), 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    // No handler exists for OK or Cancel: wxDialog itself ends the dialog for the buttons named as
    // affirmative and escape.
    SetAffirmativeId(ID_INDICATOR_OK);
    SetEscapeId(ID_INDICATOR_CANCEL);

    // The fields are disabled, not hidden, so the name and format can still be read when they may
    // not be changed.
    m_name->Enable(editable);
    m_format->Enable(editable);
    SetSizerAndFit(top);
    m_ready = true;
}

void wxIndicatorTextDlg::OnName(wxCommandEvent&)
{
    if (!m_ready)
        return;
    m_sample->GetIndicator().SetName(m_name->GetValue());
    m_sample->Refresh();
}

void wxIndicatorTextDlg::OnFormat(wxCommandEvent&)
{
    if (!m_ready)
        return;
    wxIndicatorText& sample = m_sample->GetIndicator();
    sample.SetFormat(m_format->GetValue());
    // A new format doesn't touch text already made, so the sample's own value is formatted again.
    // Its state colour, text and icon are passed back unchanged, which keeps the state on show.
    sample.FormatValue(sample.GetValue(), sample.GetStateColour(), sample.GetStateText(),
                       sample.GetStateIcon());
    m_sample->Refresh();
}

// The font dialog also offers a colour, so it is opened with both the sample's font and its text
// colour, and both are taken over. Cancelling leaves the sample as it was.
void wxIndicatorTextDlg::OnFont(wxCommandEvent&)
{
    wxIndicatorText& sample = m_sample->GetIndicator();
    wxFontData data;
    data.SetInitialFont(sample.GetFont());
    data.SetColour(sample.GetTextColour());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    sample.SetFont(dialog.GetFontData().GetChosenFont());
    sample.SetTextColour(dialog.GetFontData().GetColour());
    m_sample->Refresh();
}

// Opens with the present background selected, and changes the sample only after OK.
void wxIndicatorTextDlg::OnBgColour(wxCommandEvent&)
{
    wxIndicatorText& sample = m_sample->GetIndicator();
    wxColourData data;
    data.SetColour(sample.GetBgColour());
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    sample.SetBgColour(dialog.GetColourData().GetColour());
    m_sample->Refresh();
}
