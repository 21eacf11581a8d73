/*
 * Lays out a small dialog whose key label doubles as its state: the constructor fills it, a key
 * press or the Clear button rewrites it, and GetKeyText reads it back. No copy is kept elsewhere,
 * so what the user sees is what the caller gets. The dialog changes nothing outside itself; the
 * caller checks the result of ShowModal before using the text.
 */
#include "wxUtils/accelkeydlg.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Ties the Clear button to its row in the event table.
constexpr int kClearId = 5034;

wxStaticText* Heading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, text);
    // Bold() returns a changed copy, so the font must be set back.
    heading->SetFont(heading->GetFont().Bold());
    return heading;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxAccelKeyDlg, wxDialog)
    EVT_CHAR_HOOK(wxAccelKeyDlg::OnCharHook)
    EVT_BUTTON(kClearId, wxAccelKeyDlg::OnClear)
wxEND_EVENT_TABLE()
// clang-format on

wxAccelKeyDlg::wxAccelKeyDlg(wxWindow* parent, const wxString& keyText, const wxString& action)
    : wxDialog(parent, wxID_ANY, _("Press a key on the keyboard"))
{
    auto* grid = new wxFlexGridSizer(2, 2, 20, 50);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    grid->Add(Heading(this, _("Action")), 0, wxRIGHT, 120);
    grid->Add(Heading(this, _("Key")), 0, wxRIGHT, 80);
    grid->Add(new wxStaticText(this, wxID_ANY, action));
    m_key = new wxStaticText(this, wxID_ANY, wxString());
    // As text, not as a label: "Shift+&" has no mnemonic.
    m_key->SetLabelText(keyText);
    grid->Add(m_key);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kClearId, _("Clear")), 0, wxALL, 10);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK), 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, 10);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 20);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
}

wxString wxAccelKeyDlg::GetKeyText() const
{
    return m_key->GetLabelText();
}

void wxAccelKeyDlg::OnCharHook(wxKeyEvent& event)
{
    // Consumed, not skipped: Enter, Escape and Tab are keys to capture, not dialog commands.
    const int code = event.GetKeyCode();
    // A modifier alone is no hot key; the label waits for the key pressed with it.
    if (code == WXK_SHIFT || code == WXK_ALT || code == WXK_CONTROL)
        return;
    int flags = wxACCEL_NORMAL;
    if (event.AltDown())
        flags |= wxACCEL_ALT;
    if (event.ControlDown())
        flags |= wxACCEL_CTRL;
    if (event.ShiftDown())
        flags |= wxACCEL_SHIFT;
    // The raw form is untranslated, so the text does not depend on the interface language.
    m_key->SetLabelText(wxAcceleratorEntry(flags, code).ToRawString());
    Layout();
}

void wxAccelKeyDlg::OnClear(wxCommandEvent&)
{
    m_key->SetLabelText(wxString());
}
