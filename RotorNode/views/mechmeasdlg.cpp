/*
 * Builds the form for one measurement and moves what the user enters back to the caller in two
 * parts. The constructor fills the fields from the current row, or from the machine and the clock
 * for a new measurement, and BuildValuesGrid adds a grid row per measurement point, recording in
 * m_stored and m_shown what each value cell began with. Pressing OK runs TakeEntries, which checks
 * the hours and the values before it writes: the fields go into the row, the numbers into m_values
 * for GetValues. A refused entry leaves the dialog open.
 */
#include "RotorNode/views/mechmeasdlg.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/views/value_editor.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/number_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxDbMechMeasDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxDbMechMeasDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxString MeasureQuantityLabel(int avs, const wxString& unit)
{
    // A code other than 1 and 3 is not refused but labelled "V": avs 2 with the unit "mm/s" gives
    // "V, mm/s".
    const wxString letter = avs == 1 ? "A" : avs == 3 ? "S" : "V";
    return letter + ", " + unit;
}

// measures must stand on the row to edit and outlive the dialog, as TakeEntries writes through the
// kept pointer. For a new measurement only the row's device is read; its other fields are left
// unread.
wxDbMechMeasDlg::wxDbMechMeasDlg(wxWindow* parent, wxRotorNode* node, wxDbMechMeas* measures, bool isNew)
    : wxDialog(parent, wxID_ANY, isNew ? _("New measurement") : _("Edit measurement")), m_node(node),
      m_measures(measures), m_isNew(isNew)
{
    wxDbMechanism* machine = m_node->GetMachine();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    wxWindow* box = general->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2);
    fields->AddGrowableCol(1);
    // Adds the label and then the control. The two-column sizer fills from left to right, so the
    // order of the calls is the order of the rows.
    const auto addRow =
        [&](const wxString& label, wxWindow* control, int labelFlags = wxALIGN_CENTER_VERTICAL)
    {
        fields->Add(new wxStaticText(box, wxID_ANY, label), 0, labelFlags | wxALL, 4);
        fields->Add(control, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 4);
    };
    // One clock reading is both the preset and the upper limit, so the preset of a new measurement
    // cannot fall after the limit.
    const wxDateTime now = wxDateTime::Now();
    m_date = new wxDateTimePickerCtrlUniv(box, wxID_ANY, isNew ? now : m_measures->GetTime(),
                                          wxDefaultPosition, wxDefaultSize, 0, wxDP_DROPDOWN);
    m_date->SetRange(wxDefaultDateTime, now);
    addRow(_("Meas Date:"), m_date);
    m_operator = new wxTextCtrl(box, wxID_ANY, isNew ? machine->GetMasterVibro() : m_measures->GetMaster());
    addRow(_("Operator:"), m_operator);
    // The hours of a new measurement start empty, which TakeEntries refuses, so the user has to
    // enter them.
    m_hours =
        new wxTextCtrl(box, wxID_ANY, isNew ? wxString() : wxString::Format("%d", m_measures->ResourceAt),
                       wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    addRow(_("In-service (hours):"), m_hours);
    m_comment = new wxTextCtrl(box, wxID_ANY, isNew ? wxString() : m_measures->GetComment(),
                               wxDefaultPosition, wxSize(250, 48), wxTE_MULTILINE);
    addRow(_("Comment:"), m_comment, wxALIGN_TOP);
    if (m_measures->HasDevice())
    {
        wxString device = m_measures->GetDeviceName();
        // A device named "X" with ID 12 shows as "X (12)". Without a name the field stays empty,
        // whatever the ID.
        if (!device.empty() && m_measures->DeviceID != 0)
            device += wxString::Format(" (%u)", m_measures->DeviceID);
        m_device = new wxTextCtrl(box, wxID_ANY, device, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        addRow(_("Device:"), m_device);
    }
    // An empty label takes the first column, so that the check box lines up with the controls in
    // the second.
    fields->Add(new wxStaticText(box, wxID_ANY, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_start = new wxCheckBox(box, wxID_ANY, _("Set as start"));
    m_start->SetValue(!isNew && m_measures->IsFirst != 0);
    fields->Add(m_start, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 4);
    general->Add(fields, 0, wxEXPAND);
    top->Add(general, 0, wxEXPAND | wxALL, 4);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data"));
    // Has to come before the next line, as it creates m_grid.
    BuildValuesGrid(data->GetStaticBox());
    data->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    top->Add(data, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();
}

void wxDbMechMeasDlg::BuildValuesGrid(wxWindow* parent)
{
    wxDbMechanism* machine = m_node->GetMachine();
    const size_t count = machine->GetPointCount();
    m_grid = new wxGrid(parent, wxID_ANY);
    m_grid->CreateGrid(static_cast<int>(count), 3, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->EnableDragGridSize(false);
    const wxString labels[] = {_("Control points"), _("IDs"),
                               MeasureQuantityLabel(machine->AVS, machine->GetUnit())};
    const int widths[] = {200, 80, 80};
    for (int c = 0; c < 3; ++c)
    {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    if (!m_isNew)
        machine->GetMeasurementValues(m_measures->GetTime(), &m_stored, nullptr);
    // Gives m_stored one number per row however many were read, so that m_stored[i] is valid below
    // and in TakeEntries. Points without a value get 0.
    m_stored.resize(count, 0);
    for (size_t i = 0; i < count; ++i)
    {
        const int row = static_cast<int>(i);
        const sMechPoint& point = machine->GetPoint(i);
        m_grid->SetCellValue(row, 0, point.name);
        m_grid->SetCellValue(row, 1, point.textId);
        for (int c = 0; c < 2; ++c)
        {
            m_grid->SetReadOnly(row, c);
            m_grid->SetCellAlignment(row, c, wxALIGN_LEFT, wxALIGN_CENTRE);
        }
        // A value of 0 or none must be entered anew; a new measurement's cells start empty.
        const double stored = m_stored[i];
        const wxString text = m_isNew ? wxString() : stored > 0 ? NumberToText(stored, 1) : _("No");
        // Pushed once per row, so the index in m_shown is the grid row.
        m_shown.push_back(text);
        m_grid->SetCellValue(row, 2, text);
        m_grid->SetCellAlignment(row, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellEditor(row, 2, new wxMeasureValueEditor);
    }
    // Sized after the cells are filled, so that the best size counts the rows.
    m_grid->Fit();
    m_grid->SetMinSize(m_grid->GetBestSize());
}

// The checks come first and the writes last: a refused entry leaves the row and m_values as they
// were.
bool wxDbMechMeasDlg::TakeEntries()
{
    long hours = 0;
    // ToLong needs the whole text to be an integer, so an empty field and "12.5" are both refused.
    if (!m_hours->GetValue().ToLong(&hours, 10))
    {
        m_hours->SetFocus();
        return false;
    }
    std::vector<double> values;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        const wxString text = m_grid->GetCellValue(row, 2);
        const size_t i = static_cast<size_t>(row);
        double value = 0;
        // If 12.345 was shown as "12.3" and the cell still says "12.3", 12.345 is kept. A stored 0
        // was shown as a word, so it fails this test and is parsed, which makes the user enter a
        // number.
        if (!m_isNew && i < m_shown.size() && text == m_shown[i] && m_stored[i] > 0)
            value = m_stored[i];
        else if (!TextToNumber(text, value))
        {
            m_grid->SetFocus();
            m_grid->SetGridCursor(row, 2);
            m_grid->EnableCellEditControl();
            return false;
        }
        values.push_back(value);
    }
    m_measures->Time = DateTimeToColumn(m_date->GetValue());
    m_measures->ResourceAt = static_cast<SQLINTEGER>(hours);
    StringToDbBuffer(*m_measures, m_operator->GetValue(), m_measures->master);
    m_measures->SetComment(m_comment->GetValue());
    m_measures->IsFirst = m_start->GetValue() ? 1 : 0;
    m_values = std::move(values);
    return true;
}

// The event is not skipped, so the dialog's default OK handling does not run and a failed
// TakeEntries keeps it open.
void wxDbMechMeasDlg::OnOK(wxCommandEvent&)
{
    if (TakeEntries())
        EndModal(wxID_OK);
}
