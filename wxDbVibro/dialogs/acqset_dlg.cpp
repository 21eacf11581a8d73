/*
 * Edits one acquisition parameter set: the constructor fills the controls from the table's row
 * buffers, and OnOK copies the choices back into them. No statement is run here; storing the row
 * is left to whoever opened the dialog. The selected input decides which ranges are offered and
 * which controls are enabled. ShowInput applies this, once at the end of construction and again at
 * each change of the input. Cancelling leaves the buffers as they were.
 */
#include "wxDbVibro/dialogs/acqset_dlg.h"

#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/routes/db_acqset.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(wxAcqsetDlg, wxDialog)
    EVT_CHOICE(ID_ACQSET_INPUT, wxAcqsetDlg::OnInput)
    EVT_BUTTON(ID_ACQSET_OK, wxAcqsetDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// These lists must stay in ascending order and must not be empty: LastNotAbove keeps the last
// match, and index 0 is the fallback there and in Chosen.
const std::vector<int> kRawRanges = {200, 500, 1000, 2000, 5000, 10000, 20000};
const std::vector<int> kEnvelopeRanges = {200, 500, 1000};
const std::vector<int> kFilters = {4000, 5000, 6300, 8000};
const std::vector<int> kLengths = {512, 1024, 2048, 4096};
// Freq1 holds the range times this factor: 1000 Hz is stored as 2560. Reading divides by it and
// OnOK multiplies.
constexpr double kSamplesPerHz = 2.56;

const std::vector<int>& Ranges(int input)
{
    return input == 1 ? kEnvelopeRanges : kRawRanges;
}

// The last entry not above value, the first when every entry is above it.
int LastNotAbove(const std::vector<int>& entries, double value)
{
    int found = 0;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i] <= value)
            found = static_cast<int>(i);
    }
    return found;
}

int Chosen(const wxChoice* choice, const std::vector<int>& entries)
{
    // A choice with nothing selected returns -1; it falls back to the first entry, so the index
    // stays inside the list.
    const int selection = choice->GetSelection();
    return entries[selection >= 0 && selection < static_cast<int>(entries.size()) ? selection : 0];
}

void Fill(wxChoice* choice, const std::vector<int>& entries, const char* format)
{
    choice->Clear();
    for (const int entry : entries)
        choice->Append(wxString::Format(format, entry));
}
} // namespace

wxAcqsetDlg::wxAcqsetDlg(wxWindow* parent, wxDbVibroAcqset* table)
    : wxDialog(parent, wxID_ANY, _("Acquisition parameter set")), m_table(table)
{
    const wxIcon icon = wxArtProvider::GetIcon(wxART_MAKE_ART_ID_FROM_STR("wxART_DEV_PLAYER"),
                                               wxART_MAKE_CLIENT_ID_FROM_STR("wxART_OTHER_C"));
    if (icon.IsOk())
        SetIcon(icon);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General settings"));
    wxWindow* box = general->GetStaticBox();
    m_name = new wxTextCtrl(box, wxID_ANY, table->GetShortName(), wxDefaultPosition, wxSize(200, -1));
    m_description = new wxTextCtrl(box, wxID_ANY, table->GetLongName());
    m_input = new wxChoice(box, ID_ACQSET_INPUT);
    m_input->Append(AcqsetInputName(0));
    m_input->Append(AcqsetInputName(1));
    // Any Type other than 1 is shown as the first input, and OnOK stores that one as 3.
    m_input->SetSelection(table->Type == 1 ? 1 : 0);
    auto* generalGrid = new wxFlexGridSizer(2, 5, 5);
    generalGrid->AddGrowableCol(1);
    generalGrid->Add(new wxStaticText(box, wxID_ANY, _("Name:")), 0, wxALIGN_CENTER_VERTICAL);
    generalGrid->Add(m_name, 1, wxEXPAND);
    generalGrid->Add(new wxStaticText(box, wxID_ANY, _("Description:")), 0, wxALIGN_CENTER_VERTICAL);
    generalGrid->Add(m_description, 1, wxEXPAND);
    generalGrid->Add(new wxStaticText(box, wxID_ANY, _("Input:")), 0, wxALIGN_CENTER_VERTICAL);
    generalGrid->Add(m_input, 1, wxEXPAND);
    // The control is made for tables that have the column; OnOK tests the pointer before it reads
    // the selection.
    if (table->HasWindow())
    {
        m_window = new wxChoice(box, wxID_ANY);
        for (int code = 0; code < wxVectorData::GetWindowCount(); ++code)
            m_window->Append(wxVectorData::GetWindowName(code));
        // A stored code outside the list selects nothing and is stored unchanged.
        if (table->window >= 0 && table->window < wxVectorData::GetWindowCount())
            m_window->SetSelection(table->window);
        generalGrid->Add(new wxStaticText(box, wxID_ANY, _("Window:")), 0, wxALIGN_CENTER_VERTICAL);
        generalGrid->Add(m_window, 1, wxEXPAND);
    }
    general->Add(generalGrid, 0, wxALL | wxEXPAND, 5);

    auto* acquisition = new wxStaticBoxSizer(wxVERTICAL, this, _("Acquisition settings"));
    box = acquisition->GetStaticBox();
    m_range = new wxChoice(box, wxID_ANY);
    m_filter = new wxChoice(box, wxID_ANY);
    Fill(m_filter, kFilters, "%d Hz");
    m_length = new wxChoice(box, wxID_ANY);
    Fill(m_length, kLengths, "%d");
    // A stored length between two entries shows the lower one: 3000 selects 2048.
    m_length->SetSelection(LastNotAbove(kLengths, table->Length));
    m_averages = new wxSpinCtrl(box, wxID_ANY);
    // The range comes before the value, so that the value is judged against 1 to 16 and not
    // against the control's default limits.
    m_averages->SetRange(1, 16);
    m_averages->SetValue(table->AvgNum);
    m_sync = new wxCheckBox(box, wxID_ANY, _("Synchro start"));
    m_sync->SetValue(table->Sync != 0);
    auto* acquisitionGrid = new wxFlexGridSizer(4, 5, 5);
    acquisitionGrid->Add(new wxStaticText(box, wxID_ANY, _("Freq range (Hz):")), 0, wxALIGN_CENTER_VERTICAL);
    acquisitionGrid->Add(m_range, 0, wxEXPAND);
    acquisitionGrid->Add(new wxStaticText(box, wxID_ANY, _("BPF filter (Hz):")), 0, wxALIGN_CENTER_VERTICAL);
    acquisitionGrid->Add(m_filter, 0, wxEXPAND);
    acquisitionGrid->Add(new wxStaticText(box, wxID_ANY, _("Length:")), 0, wxALIGN_CENTER_VERTICAL);
    acquisitionGrid->Add(m_length, 0, wxEXPAND);
    acquisitionGrid->Add(new wxStaticText(box, wxID_ANY, _("N averages:")), 0, wxALIGN_CENTER_VERTICAL);
    acquisitionGrid->Add(m_averages, 0, wxEXPAND);
    acquisitionGrid->Add(m_sync, 0, wxALIGN_CENTER_VERTICAL);
    acquisition->Add(acquisitionGrid, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_ACQSET_OK, _("OK")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(general, 0, wxALL | wxEXPAND, 5);
    top->Add(acquisition, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(top);

    // This comes last because it works on the range, filter, length and sync controls, which must
    // exist by then. The range list gets its first entries here.
    ShowInput(m_input->GetSelection());
}

void wxAcqsetDlg::OnInput(wxCommandEvent& event)
{
    ShowInput(event.GetInt());
}

// Fits the acquisition controls to the input, 1 being the envelope. The range list is rebuilt and
// its selection taken from the stored Freq1, so a range picked before the switch is dropped.
void wxAcqsetDlg::ShowInput(int input)
{
    const bool envelope = input == 1;
    m_length->Enable(!envelope);
    m_sync->Enable(!envelope);
    m_filter->Enable(envelope);
    Fill(m_range, Ranges(input), "%d Hz");
    // A stored 12800 stands for 5000 Hz: the raw list selects that entry, while the envelope list
    // ends at 1000 Hz and selects its last one.
    m_range->SetSelection(LastNotAbove(Ranges(input), m_table->Freq1 / kSamplesPerHz));
    if (!envelope)
        return;
    // The envelope input works with the longest length, 4096, and without sync. The disabled
    // controls must carry these values, because OnOK reads them whatever the input is.
    m_length->SetSelection(static_cast<int>(kLengths.size()) - 1);
    m_sync->SetValue(false);
    const int stored = m_table->Freq2;
    // The limits repeat the entries of kFilters and must change together with them. A value in
    // between goes down, so 5500 selects 5000 Hz; the 0 stored for a raw input selects 4000 Hz.
    m_filter->SetSelection(stored < 5000 ? 0 : stored < 6300 ? 1 : stored < 8000 ? 2 : 3);
}

void wxAcqsetDlg::OnOK(wxCommandEvent&)
{
    m_table->SetShortName(m_name->GetValue());
    m_table->SetLongName(m_description->GetValue());
    // The input is settled first, since it decides which list the range selection is an index
    // into: index 2 is 1000 Hz in both lists, but index 3 exists for the raw input alone.
    const int input = m_input->GetSelection() == 1 ? 1 : 0;
    m_table->Type = input == 1 ? 1 : 3;
    m_table->Sync = m_sync->GetValue() ? 1 : 0;
    // The listed ranges give whole numbers, from 200 * 2.56 = 512 to 20000 * 2.56 = 51200, so the
    // cast drops no fraction that matters.
    m_table->Freq1 = static_cast<SQLINTEGER>(Chosen(m_range, Ranges(input)) * kSamplesPerHz);
    m_table->Freq2 = input == 1 ? Chosen(m_filter, kFilters) : 0;
    m_table->Length = Chosen(m_length, kLengths);
    m_table->AvgNum = m_averages->GetValue();
    if (m_window && m_window->GetSelection() != wxNOT_FOUND)
        m_table->window = m_window->GetSelection();
    // The dialog ends with its own button's id, so a caller compares the result of ShowModal with
    // ID_ACQSET_OK and not with wxID_OK.
    EndModal(ID_ACQSET_OK);
}
