/*
 * Lets the user pick an instrument, read its reports into a grid and choose some of them.
 * BindInstruments fills the choice with live instruments, and OnReadDevice turns each report into
 * a record kept in m_records and a grid row that holds the record's key in a hidden column. While
 * a list stands, a row's position is also the report's index on the instrument, so changing the
 * instrument empties the list. After OK the caller gets the chosen rows' records and texts, which
 * must happen while the dialog still exists.
 */
#include "RotorNode/records/offroute_load_dlg.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/resource_bitmap.h"
#include "wxUtils/settingsui.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
enum
{
    ID_LOAD_DEVICE = 5106
};

// Columns 0 to 4 show the report; the next keeps the key of its record, the alignment dialog's last the
// instrument's text.
constexpr int keyColumn = 5;
constexpr int textColumn = 6;
} // namespace

wxBEGIN_EVENT_TABLE(wxReportLoadDlg, wxDialog)
    EVT_CHOICE(ID_LOAD_DEVICE, wxReportLoadDlg::OnChoice)
    EVT_BUTTON(wxID_SETUP, wxReportLoadDlg::OnConfigure)
    EVT_BUTTON(wxID_APPLY, wxReportLoadDlg::OnReadDevice)
    EVT_BUTTON(wxID_RESET, wxReportLoadDlg::OnClear)
    EVT_BUTTON(wxID_REMOVE, wxReportLoadDlg::OnDeleteInDevice)
    EVT_BUTTON(wxID_OK, wxReportLoadDlg::OnOK)
wxEND_EVENT_TABLE()

wxReportLoadDlg::wxReportLoadDlg(wxWindow* parent, const Kind& kind)
    : wxDialog(parent, wxID_ANY, kind.title), m_kind(kind)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* device = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Device"));
    wxWindow* devicePane = device->GetStaticBox();
    device->Add(new wxStaticText(devicePane, wxID_ANY, _("Device:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_choice = new wxChoice(devicePane, ID_LOAD_DEVICE);
    device->Add(m_choice, 1, wxEXPAND | wxALL, 4);
    m_configure =
        new wxBitmapButton(devicePane, wxID_SETUP, GetResourceBitmap("IDC_BMP_PROP", wxART_EDIT, 16));
    device->Add(m_configure, 0, wxALL, 4);
    top->Add(device, 1, wxEXPAND | wxALL, 4);

    auto* reports = new wxStaticBoxSizer(wxVERTICAL, this, _("Reports"));
    wxWindow* reportsPane = reports->GetStaticBox();
    // Five visible columns and the key make 6; the instrument's text makes a seventh.
    const int columns = kind.withText ? 7 : 6;
    m_grid = new wxGrid(reportsPane, wxID_ANY, wxDefaultPosition, wxSize(-1, 200));
    // Selection works by whole rows, which is what GetSelectedRows reports to the delete and
    // choose code.
    m_grid->CreateGrid(0, columns, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->DisableDragRowSize();
    // Column widths are fixed, so the hidden columns cannot be dragged open.
    m_grid->DisableDragColSize();
    // Permits the zero width that hides the key and text columns below.
    m_grid->SetColMinimalAcceptableWidth(0);
    const wxString labels[] = {_("Device"), _("Device ID"), _("Report"), kind.kindLabel, _("Comment")};
    const int widths[] = {100, 100, 100, kind.kindWidth, 260};
    for (int c = 0; c < 5; ++c)
    {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    for (int c = keyColumn; c < columns; ++c)
    {
        m_grid->SetColLabelValue(c, wxString());
        m_grid->SetColSize(c, 0);
    }
    reports->Add(m_grid, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_read = new wxButton(reportsPane, wxID_APPLY, _("Load reports"));
    buttons->Add(m_read, 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(reportsPane, wxID_RESET, _("Clear")), 0, wxALL, 4);
    buttons->Add(new wxButton(reportsPane, wxID_REMOVE, _("Delete")), 0, wxALL, 4);
    reports->Add(buttons, 0, wxEXPAND | wxALL, 4);
    top->Add(reports, 0, wxEXPAND | wxALL, 4);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    // Comes after the buttons are created, because EnableListed looks them up by id. With no
    // reports listed, OK stays disabled.
    EnableListed(false);
}

wxReportLoadDlg::~wxReportLoadDlg()
{
    // The grid still exists here, since the base class destroys the child windows later.
    Clear();
}

// Makes an entry for each device row of the wanted type whose module gives an instrument, in ID
// order. The constructor does not call it, so until it runs the choice is empty and GetInstrument
// returns null.
void wxReportLoadDlg::BindInstruments(wxDb* db)
{
    wxDbDeviceM devices(db, false);
    devices.SetWhereClause("Type=?", wxDbParams().AddLong(m_kind.deviceType));
    devices.SetOrderByClause("ID");
    long defaultId = -1;
    if (!m_kind.defaultSetting.empty())
    {
        const wxVariant setting = wxSettingsUI::GetValue(m_kind.defaultSetting);
        // A setting that is not a number falls back to -1, which matches no device, so the first
        // entry is selected.
        if (!setting.IsNull() && !setting.GetString().ToLong(&defaultId))
            defaultId = -1;
    }
    int selection = 0;
    if (devices.Query())
    {
        while (devices.GetNext())
        {
            std::unique_ptr<wxClientData> binding = Bind(devices.GetPluginFileName());
            if (!binding)
                continue;
            // The text is built while binding still owns the object; the release below hands it to
            // the choice, which deletes it with the entry.
            const wxString text =
                devices.GetShortName() + " (" + InstrumentOf(binding.get())->GetLocation() + ")";
            const int entry = m_choice->Append(text, binding.release());
            // A default device whose module could not be bound never reaches this test, and entry
            // 0 stays selected.
            if (defaultId >= 0 && devices.ID == static_cast<unsigned long>(defaultId))
                selection = entry;
        }
    }
    // Ends the transaction opened by the query; nothing was written.
    db->RollbackTrans();
    // Selecting from code sends no choice event, so OnChoice does not run.
    if (!m_choice->IsEmpty())
        m_choice->SetSelection(selection);
    m_configure->Enable(!m_choice->IsEmpty());
    m_read->Enable(!m_choice->IsEmpty());
}

OffrouteDeviceBase* wxReportLoadDlg::GetInstrument() const
{
    const int selection = m_choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return nullptr;
    // The instrument belongs to the entry's client data, so the pointer must not be deleted or
    // kept beyond the entry.
    return InstrumentOf(m_choice->GetClientObject(static_cast<unsigned>(selection)));
}

void wxReportLoadDlg::OnChoice(wxCommandEvent&)
{
    // The listed rows are indexes on the previous instrument; if they stayed, Delete would remove
    // unrelated reports from the new one.
    Clear();
}

void wxReportLoadDlg::OnConfigure(wxCommandEvent&)
{
    OffrouteDeviceBase* instrument = GetInstrument();
    if (!instrument)
        return;
    const int selection = m_choice->GetSelection();
    if (!instrument->ShowOptions(this, _("Configure") + " " + instrument->GetTitle()))
        return;
    // The location may have changed in the options, so the entry's text is rebuilt.
    m_choice->SetString(static_cast<unsigned>(selection),
                        instrument->GetTitle() + " (" + instrument->GetLocation() + ")");
    // Selected again in case replacing the text dropped the selection.
    m_choice->SetSelection(selection);
}

void wxReportLoadDlg::OnReadDevice(wxCommandEvent&)
{
    OffrouteDeviceBase* instrument = GetInstrument();
    if (!instrument)
        return;
    wxBusyCursor busy;
    // Loading comes before Clear, so a failed load keeps the list already shown.
    if (!instrument->Load(this))
        return;
    Clear();
    const int count = instrument->GetCount();
    if (count < 1)
    {
        wxMessageBox(_("No reports in the device."), _("Information"), wxOK | wxICON_INFORMATION, this);
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            // A fresh record for every report, so that a failed read lists an empty row, never the last one.
            std::unique_ptr<OffrouteRawDataBase> record = NewRecord();
            instrument->GetRecord(i, *record);
            // Rows are added in report order to an empty grid, so row i is report i, which
            // OnDeleteInDevice relies on.
            AppendRow(i, Take(*record), m_kind.withText ? instrument->GetRecordText(i) : wxString());
        }
        m_grid->SetFocus();
        // Puts the cursor on the first report, which ChosenRows falls back to when no row is
        // selected.
        m_grid->SetGridCursor(0, 0);
        EnableListed(true);
    }
    // Released only after the last record and text have been read.
    instrument->Release();
}

void wxReportLoadDlg::AppendRow(int index, std::unique_ptr<OffrouteRawDataBase> record, const wxString& text)
{
    // Read before the record is moved into the map below, which leaves the pointer null.
    const Row row = RowOf(*record);
    // The new row goes to the end, so index must equal the number of rows before this call.
    m_grid->AppendRows(1);
    const wxString cells[] = {row.device, wxString::Format("%d", row.deviceId), row.reportId, row.kind,
                              row.comment};
    for (int c = 0; c < 5; ++c)
    {
        m_grid->SetCellValue(index, c, cells[c]);
        m_grid->SetCellAlignment(index, c, c == 1 ? wxALIGN_RIGHT : wxALIGN_LEFT, wxALIGN_CENTRE);
        m_grid->SetReadOnly(index, c);
    }
    // Clear does not reset the counter, so a later load gets new keys. Keys travel with their
    // rows: if rows 0 to 2 hold keys 7, 8 and 9 and row 1 is deleted, row 1 then holds key 9 and
    // still finds its own record.
    const unsigned long key = m_nextKey++;
    m_records[key] = std::move(record);
    m_grid->SetCellValue(index, keyColumn, wxString::Format("%lu", key));
    m_grid->SetReadOnly(index, keyColumn);
    if (m_kind.withText)
    {
        m_grid->SetCellValue(index, textColumn, text);
        m_grid->SetReadOnly(index, textColumn);
    }
}

// Returns null when the key cell holds no number or its record is no longer in the map. m_records
// keeps ownership, so the pointer ends with Clear or the row's deletion.
OffrouteRawDataBase* wxReportLoadDlg::RecordOfRow(int row) const
{
    unsigned long key = 0;
    if (!m_grid->GetCellValue(row, keyColumn).ToULong(&key))
        return nullptr;
    const auto found = m_records.find(key);
    return found == m_records.end() ? nullptr : found->second.get();
}

void wxReportLoadDlg::OnDeleteInDevice(wxCommandEvent&)
{
    OffrouteDeviceBase* instrument = GetInstrument();
    if (!instrument)
        return;
    // Only selected rows count here; the cursor row that ChosenRows falls back to is never deleted
    // from the instrument.
    wxArrayInt selected = m_grid->GetSelectedRows();
    std::vector<int> rows(selected.begin(), selected.end());
    // The selection may come in any order. With rows 1 and 3 chosen, 3 goes first and row 1 keeps
    // its index.
    std::sort(rows.begin(), rows.end());
    // From the highest row down, so that each row still stands at its report's index on the instrument.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        if (instrument->DeleteRecord(*row))
        {
            // The key must be read before DeleteRows, as it is stored in the row itself.
            unsigned long key = 0;
            if (m_grid->GetCellValue(*row, keyColumn).ToULong(&key))
                m_records.erase(key);
            m_grid->DeleteRows(*row);
        }
        else
        {
            // The failed report keeps its row and record, so rows and indexes still agree, and the
            // loop goes on with the lower rows.
            wxMessageBox(_("Device reports deleting error!"), _("Error"), wxOK | wxICON_ERROR, this);
        }
    }
    instrument->Release();
    if (m_grid->GetNumberRows() == 0)
        EnableListed(false);
}

void wxReportLoadDlg::OnClear(wxCommandEvent&)
{
    // Empties the list only; the reports on the instrument stay.
    Clear();
}

void wxReportLoadDlg::OnOK(wxCommandEvent&)
{
    // The records remain in the dialog, so the caller must fetch them before destroying it.
    EndModal(wxID_OK);
}

void wxReportLoadDlg::Clear()
{
    // Records and rows go together, so that no row is left with a key that finds nothing.
    m_records.clear();
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    EnableListed(false);
}

void wxReportLoadDlg::EnableListed(bool listed)
{
    // These three act on listed reports. The read and configure buttons depend on there being an
    // instrument, and BindInstruments sets them.
    for (int id : {wxID_RESET, wxID_REMOVE, wxID_OK})
    {
        if (wxWindow* button = FindWindow(id))
            button->Enable(listed);
    }
}

std::vector<int> wxReportLoadDlg::ChosenRows() const
{
    std::vector<int> rows;
    for (int row : m_grid->GetSelectedRows())
        rows.push_back(row);
    // With nothing selected the cursor row stands in, so pressing OK right after loading chooses
    // the first report.
    if (rows.empty() && m_grid->GetNumberRows() > 0 && m_grid->GetGridCursorRow() >= 0)
        rows.push_back(m_grid->GetGridCursorRow());
    // Drops rows without a record, so ChosenRecords holds no null pointers.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return !RecordOfRow(row); }),
               rows.end());
    return rows;
}

std::vector<OffrouteRawDataBase*> wxReportLoadDlg::ChosenRecords() const
{
    std::vector<OffrouteRawDataBase*> records;
    for (int row : ChosenRows())
        records.push_back(RecordOfRow(row));
    return records;
}

// Uses the same row list as ChosenRecords, so text i belongs to record i as long as the grid and
// the records are unchanged between the calls. Without a text column the entries are empty but
// still counted.
wxArrayString wxReportLoadDlg::ChosenTexts() const
{
    wxArrayString texts;
    for (int row : ChosenRows())
        texts.Add(m_kind.withText ? m_grid->GetCellValue(row, textColumn) : wxString());
    return texts;
}

// Device rows of type 4, a kind column 136 pixels wide, no text column and no default setting, so
// the first bound instrument is selected.
wxOffrouteLoadDlg::wxOffrouteLoadDlg(wxWindow* parent, wxDb* db)
    : wxReportLoadDlgOf(parent, db,
                        {_("Load Off-route reports"), 4, _("Report type"), 136, false, wxString()})
{
}

wxBalanceLoadDlg::wxBalanceLoadDlg(wxWindow* parent, wxDb* db)
    : wxReportLoadDlgOf(parent, db,
                        {_("Load balancing reports"), 1, _("Balancing type"), 120, false, wxString()})
{
}

// The one kind here with the text column and a default instrument, whose ID is read from the named
// setting.
wxCentLoadDlg::wxCentLoadDlg(wxWindow* parent, wxDb* db)
    : wxReportLoadDlgOf(parent, db,
                        {_("Load alignment reports"), 2, _("Mounting"), 100, true, "Default alignment"})
{
}

int wxCentLoadDlg::GetChosen(std::vector<std::unique_ptr<sCenteringData>>& chosen, wxArrayString& texts)
{
    // Texts are collected first: ChosenRows skips a row whose record is gone, so they must be read
    // while the records are still in the dialog.
    texts = ChosenTexts();
    return GetChosen(chosen);
}
