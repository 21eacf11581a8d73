// wxDbBearnMDlg: one mark of the catalogue, shown from and written back into the caller's row.
#include "wxDbVibro/dialogs/db_bearing_dlg.h"

#include "wxDbVibro/plant/db_bearings.h"
#include "wxUtils/number_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// wxID_ANY lets one handler serve the label, the standard and the four number fields, so a new
// text or choice control joins in without an entry of its own.
wxBEGIN_EVENT_TABLE(wxDbBearnMDlg, wxDialog)
    EVT_TEXT(wxID_ANY, wxDbBearnMDlg::OnEdit)
    EVT_CHOICE(wxID_ANY, wxDbBearnMDlg::OnEdit)
    EVT_SPINCTRL(wxID_ANY, wxDbBearnMDlg::OnSpin)
    EVT_BUTTON(ID_BEARING_OK, wxDbBearnMDlg::OnOK)
wxEND_EVENT_TABLE()

namespace
{
// The number in text, in the user's notation or the C one; false for an empty text or no number.
bool ReadNumber(wxTextCtrl* control, double& value)
{
    return TextToNumber(control->GetValue(), value);
}
} // namespace

// Fills the controls from table and keeps the pointer, since OnOK writes through it; table must
// outlive the dialog. The fields are children of the static box's window, while the buttons belong
// to the dialog itself.
wxDbBearnMDlg::wxDbBearnMDlg(wxWindow* parent, wxDbVibroBearnM* table)
    : wxDialog(parent, wxID_ANY, _("Bearing`s mark")), m_table(table)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Characteristic"));
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    const auto add = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(area, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    m_label = new wxTextCtrl(area, wxID_ANY, table->GetName());
    add(_("Label:"), m_label);
    // A negative gost_name means the row has no standard to show. The choice is then left out, and
    // OnOK tests m_standard before it writes that member.
    if (table->gost_name >= 0)
    {
        const wxString standards[] = {_("ISO"), _("GOST"), _("Unspecified")};
        m_standard = new wxChoice(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, standards);
        // The position in the choice is also the number stored in gost_name, so the order of
        // standards must follow the stored codes. A number above BEARING_UNSPECIFIED is shown as
        // that entry.
        m_standard->SetSelection(table->gost_name <= BEARING_UNSPECIFIED ? table->gost_name
                                                                         : BEARING_UNSPECIFIED);
        add(_("Standard:"), m_standard);
    }
    // OnOK parses these texts again, so the format sets the precision of what goes back to the
    // row: one decimal for the diameters, six for Angl and Drol.
    m_din = new wxTextCtrl(area, wxID_ANY, wxString::Format("%.1f", table->Din));
    add(_("Din:"), m_din);
    m_dout = new wxTextCtrl(area, wxID_ANY, wxString::Format("%.1f", table->Dout));
    add(_("Dout:"), m_dout);
    m_angl = new wxTextCtrl(area, wxID_ANY, wxString::Format("%.6f", table->Angl));
    add(_("Angle:"), m_angl);
    m_drol = new wxTextCtrl(area, wxID_ANY, wxString::Format("%.6f", table->Drol));
    add(_("Drol:"), m_drol);
    m_nrol = new wxSpinCtrl(area, wxID_ANY, wxString::Format("%d", table->Nrol), wxDefaultPosition,
                            wxDefaultSize, wxSP_ARROW_KEYS, 6, 99, table->Nrol);
    add(_("Nrol:"), m_nrol);
    box->Add(grid, 1, wxALL | wxEXPAND, 4);
    top->Add(box, 1, wxALL | wxEXPAND, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, ID_BEARING_OK, _("OK"));
    // OK starts disabled and is enabled by the first edit, so an unchanged mark can't be
    // confirmed.
    ok->Disable();
    buttons->Add(ok, 0, wxALL, 10);
    buttons->Add(new wxButton(this, ID_BEARING_CANCEL, _("Cancel")), 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizerAndFit(top);
    // Creating and filling the controls can send edit events. Before this point the OK button may
    // not exist, and FindWindow in the handlers would give null.
    m_ready = true;
}

void wxDbBearnMDlg::OnEdit(wxCommandEvent&)
{
    if (m_ready)
        FindWindow(ID_BEARING_OK)->Enable();
}

void wxDbBearnMDlg::OnSpin(wxSpinEvent&)
{
    if (m_ready)
        FindWindow(ID_BEARING_OK)->Enable();
}

// Checks every field before it writes any. The first field that fails gets the focus and the
// dialog stays open, with the row as it was.
void wxDbBearnMDlg::OnOK(wxCommandEvent&)
{
    const wxString label = m_label->GetValue();
    if (label.empty())
    {
        m_label->SetFocus();
        return;
    }
    double values[4] = {};
    // The order here must match the assignments from values below: Drol is third and Angl fourth,
    // though the dialog shows the angle first.
    wxTextCtrl* const fields[4] = {m_din, m_dout, m_drol, m_angl};
    for (int i = 0; i < 4; ++i)
    {
        if (!ReadNumber(fields[i], values[i]))
        {
            fields[i]->SetFocus();
            return;
        }
    }
    if (m_nrol->GetValue() <= 0)
    {
        m_nrol->SetFocus();
        return;
    }
    // No check or return comes between these assignments, so the caller's row gets the whole set
    // or none of it. wxID_OK tells the caller that it has changed.
    m_table->SetName(label);
    if (m_standard)
        m_table->gost_name = m_standard->GetSelection();
    m_table->Din = values[0];
    m_table->Dout = values[1];
    m_table->Drol = values[2];
    m_table->Angl = values[3];
    m_table->Nrol = m_nrol->GetValue();
    EndModal(wxID_OK);
}
