/*
 * Shows one report row in a two-column form and writes three of its fields back on OK. The
 * constructor copies the row's values into the controls, and from then on the user edits only
 * those copies. OnOK moves them into the same table object, which must therefore outlive the
 * dialog and still stand on the same row.
 */
#include "RotorNode/records/offroute_edit_dlg.h"

#include "RotorNode/records/offroute_table.h"
#include "wxUtils/datetimepicker.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(wxDbMechOffrouteDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxDbMechOffrouteDlg::OnOK)
wxEND_EVENT_TABLE()

namespace
{
// The dialog's title and the label of the record's kind, by the table it edits.
void TitleAndKind(const wxString& table, wxString& title, wxString& kind)
{
    // The names are compared exactly, and a table with another name gets the off-route wording.
    if (table == "centeringdata")
    {
        title = _("Edit alignment");
        kind = _("Mounting:");
    }
    else if (table == "balancingdata")
    {
        title = _("Edit balancing");
        kind = _("Balancing type:");
    }
    else
    {
        title = _("Edit Off-route");
        kind = _("Report type:");
    }
}
} // namespace

wxDbMechOffrouteDlg::wxDbMechOffrouteDlg(wxWindow* parent, OffrouteDbBase* table) : m_table(table)
{
    wxString title;
    wxString kind;
    TitleAndKind(table->GetTableName(), title, kind);
    // The window is created here and not in the initializer list, because its title depends on the
    // table's name. Child controls need it to exist first.
    Create(parent, wxID_ANY, title);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    wxWindow* pane = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(6, 2, 0, 0);
    grid->AddGrowableCol(1);
    // Adds a label and its control as a pair, which fills one row of the two-column grid. Controls
    // are children of the static box, like their labels.
    const auto addRow = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(pane, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        grid->Add(control, 0, wxEXPAND | wxALL, 4);
    };

    auto* date = new wxDateTimePickerCtrlUniv(pane, wxID_ANY, table->GetTime());
    date->SetRange(wxDateTime(), wxDateTime::Now());
    // For display only: OnOK does not read the date back.
    date->Disable();
    addRow(_("Date:"), date);
    m_master = new wxTextCtrl(pane, wxID_ANY, table->GetMaster());
    addRow(_("Operator:"), m_master);
    m_reportId = new wxTextCtrl(pane, wxID_ANY, table->GetReportId());
    addRow(_("Report name:"), m_reportId);
    m_comment = new wxTextCtrl(pane, wxID_ANY, table->GetComment(), wxDefaultPosition, wxSize(250, 48),
                               wxTE_MULTILINE);
    addRow(_("Comment:"), m_comment);
    const OffrouteDataBase& record = table->GetRecord();
    addRow(_("Device:"), new wxTextCtrl(pane, wxID_ANY,
                                        wxString::Format("%s (%d)", record.GetDevice(), record.GetDeviceId()),
                                        wxDefaultPosition, wxDefaultSize, wxTE_READONLY));
    addRow(kind, new wxTextCtrl(pane, wxID_ANY, record.GetTypeName(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY));

    box->Add(grid, 1, wxEXPAND);
    top->Add(box, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
}

void wxDbMechOffrouteDlg::OnOK(wxCommandEvent&)
{
    // Cancel never gets here, so it leaves the row unchanged. Nothing is stored in the database at
    // this point.
    m_table->SetMaster(m_master->GetValue());
    m_table->SetComment(m_comment->GetValue());
    m_table->SetReportId(m_reportId->GetValue());
    // Ends a modal loop, so the dialog has to be run with ShowModal.
    EndModal(wxID_OK);
}
