/*
 * Shows one thermogram row in a form and writes the editable fields back on OK. The zone object
 * passed in is shared working state: each choice reads the chosen zone into it, the temperature
 * cells are coloured from it, and OK takes the thermogram's zone ID from it rather than from the
 * choice control. It must therefore be read again whenever the selection changes. Cancel leaves
 * the thermogram row as it was, but the zone object stays on the last zone read.
 */
#include "RotorNode/thermo/mechtermodlg.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/termo_limits.h"
#include "RotorNode/thermo/zone_choice.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxUtils/datetimepicker.h"

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// The zone of id into zone, the read's transaction ended; false, zone cleared, when there is none.
bool ReadZone(wxDbMechTermoConf& zone, SQLUINTEGER id)
{
    const bool found = zone.Read(id);
    // The read changes no data, so a rollback loses nothing. The result is taken first, and
    // callers go on using the fields now held in zone.
    zone.GetDb()->RollbackTrans();
    return found;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDbMechTermoDlg, wxDialog)
    EVT_CHOICE(ID_TERMODLG_ZONE, wxDbMechTermoDlg::OnZoneChoice)
    EVT_BUTTON(wxID_OK, wxDbMechTermoDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxDbMechTermoDlg::wxDbMechTermoDlg(wxWindow* parent, wxRotorNode* machine, wxDbMechTermoData* thermogram,
                                   wxDbMechTermoConf* zones, wxScalarStatesMap* states)
    : wxDialog(parent, wxID_ANY, _("Edit thermogram")), m_thermogram(thermogram), m_zones(zones),
      m_states(states)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    // Controls of the group are created as children of its static box, not of the dialog.
    wxWindow* pane = general->GetStaticBox();
    auto* rows = new wxFlexGridSizer(6, 2, 0, 0);
    rows->AddGrowableCol(1);
    // Adds one label and field pair, filling the two columns in turn. The tall comment field
    // passes false so that its label stays at the top.
    const auto addRow = [&](const wxString& label, wxWindow* control, bool centred = true)
    {
        rows->Add(new wxStaticText(pane, wxID_ANY, label), 0, (centred ? wxALIGN_CENTER_VERTICAL : 0) | wxALL,
                  4);
        rows->Add(control, 0, wxEXPAND | wxALL, 4);
    };
    auto* date = new wxDateTimePickerCtrlUniv(pane, wxID_ANY, thermogram->GetDate());
    date->SetRange(wxDateTime(), wxDateTime::Now());
    // The date is only shown; OnOK does not write it back.
    date->Disable();
    addRow(_("Date:"), date);
    m_zone = new wxChoice(pane, ID_TERMODLG_ZONE);
    // The list is filled through the same zones object, so the thermogram's own zone is read into
    // it only at the end of the constructor.
    FillZoneChoice(*m_zone, *zones, machine->GetMachine()->ID);
    addRow(_("Viewpoint:"), m_zone);
    m_operator = new wxTextCtrl(pane, wxID_ANY, thermogram->GetMaster());
    addRow(_("Operator:"), m_operator);
    m_comment = new wxTextCtrl(pane, wxID_ANY, thermogram->GetComment(), wxDefaultPosition, wxSize(250, 48),
                               wxTE_MULTILINE);
    addRow(_("Comment:"), m_comment, false);
    // Device and serial number are never read back, so no member keeps their controls.
    addRow(_("Device:"), new wxTextCtrl(pane, wxID_ANY, thermogram->GetDevice(), wxDefaultPosition,
                                        wxDefaultSize, wxTE_READONLY));
    addRow(_("SN:"), new wxTextCtrl(pane, wxID_ANY, thermogram->GetDeviceSN(), wxDefaultPosition,
                                    wxDefaultSize, wxTE_READONLY));
    general->Add(rows, 1, wxEXPAND);
    top->Add(general, 0, wxEXPAND | wxALL, 4);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data"));
    m_grid = new wxGrid(data->GetStaticBox(), wxID_ANY);
    m_grid->CreateGrid(1, 3);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetRowLabelSize(130);
    m_grid->SetRowLabelValue(0, _("Temperatures"));
    m_grid->EnableDragGridSize(false);
    m_grid->DisableDragColSize();
    m_grid->DisableDragRowSize();
    const wxString labels[] = {_("T Min"), _("T Max"), _("T Mean")};
    // The order must match the labels above and the values in ColourCells, since all three are
    // indexed by column.
    const double values[] = {thermogram->Tmin, thermogram->Tmax, thermogram->Tmean};
    for (int c = 0; c < 3; ++c)
    {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, 70);
        m_grid->SetReadOnly(0, c);
        m_grid->SetCellAlignment(0, c, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellValue(0, c, wxString::Format("%#.1lf", values[c]));
    }
    m_grid->Fit();
    // The fitted size becomes the minimum, so the sizer cannot squeeze the cells out of view.
    m_grid->SetMinSize(m_grid->GetSize());
    data->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    top->Add(data, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    const int item = thermogram->conf_id == 0 ? 0 : ItemOfZone(*m_zone, thermogram->conf_id);
    // Setting the selection in code sends no choice event, so the zone has to be read and the
    // cells coloured explicitly below.
    m_zone->SetSelection(item);
    // A thermogram without zone keeps the grid's own background until a choice is made.
    if (ReadZone(*zones, thermogram->conf_id))
        ColourCells(true);
}

void wxDbMechTermoDlg::ColourCells(bool found)
{
    // Limits are checked against the stored values, not the rounded text: 79.96 is displayed as
    // 80.0 but judged as 79.96.
    const double values[] = {m_thermogram->Tmin, m_thermogram->Tmax, m_thermogram->Tmean};
    for (int c = 0; c < 3; ++c)
    {
        const wxColour colour = found ? TermoLimitColour(m_states, values[c], *m_zones, nullptr) : *wxWHITE;
        // A value for which no valid colour comes back is painted white, which also wipes the
        // colour of the previously chosen zone.
        m_grid->SetCellBackgroundColour(0, c, colour.IsOk() ? colour : *wxWHITE);
    }
    m_grid->ForceRefresh();
}

void wxDbMechTermoDlg::OnZoneChoice(wxCommandEvent&)
{
    // The read must come before the colouring, which takes its limits from m_zones. An entry
    // without a zone makes the read fail and turns the cells white.
    ColourCells(ReadZone(*m_zones, ZoneOfItem(*m_zone, m_zone->GetSelection())));
}

void wxDbMechTermoDlg::OnOK(wxCommandEvent&)
{
    m_thermogram->SetMaster(m_operator->GetValue());
    m_thermogram->SetComment(m_comment->GetValue());
    // Relies on m_zones following every choice; with no zone its ID is 0, which the constructor
    // maps to the first item.
    m_thermogram->conf_id = m_zones->ID;
    // The event is not skipped, so this call alone closes the dialog; it requires that the dialog
    // was opened with ShowModal.
    EndModal(wxID_OK);
}
