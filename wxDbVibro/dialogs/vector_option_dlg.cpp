/*
 * Shows a vector's acquisition data and lets the user edit its rotation frequency and, for a
 * database record, its description and type. The constructor fills the controls from the vector's
 * block and leaves OK disabled until an edit or a changed estimate enables it. Edits stay in the
 * controls until OnOK has checked the speed and writes them to the vector and the archive row in
 * memory, so Cancel leaves both as they were.
 */
#include "wxDbVibro/dialogs/vector_option_dlg.h"

#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/number_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

// clang-format off
wxBEGIN_EVENT_TABLE(wxVectorOptionDlg, wxDialog)
    EVT_BUTTON(ID_VECTOROPTION_OK, wxVectorOptionDlg::OnOK)
    EVT_BUTTON(ID_VECTOROPTION_AUTO, wxVectorOptionDlg::OnAuto)
    EVT_CHOICE(ID_VECTOROPTION_TYPE, wxVectorOptionDlg::OnChange)
    EVT_TEXT(ID_VECTOROPTION_DESCRIPTION, wxVectorOptionDlg::OnChange)
    EVT_TEXT(ID_VECTOROPTION_SPEED, wxVectorOptionDlg::OnChange)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// A spectrum of Len lines came from a waveform of the next power of two samples at least 2 x Len.
double SamplingRate(const sCompBlock& block)
{
    // For a waveform DX is the time step, so 0.001 s gives 1000 Hz; a zero or negative step gives
    // 0 instead of a division.
    if (block.kind != 'S')
        return block.DX > 0 ? 1 / block.DX : 0;
    if (block.Len <= 0)
        return 0;
    // Finds the smallest power of two not below Len; the waveform had twice as many samples, and
    // line spacing times sample count is the rate. With Len 400 and DX 2.5 Hz, samples ends at 512
    // and the rate is 2 x 2.5 x 512 = 2560 Hz.
    double samples = 1;
    while (samples < block.Len)
        samples *= 2;
    return 2 * block.DX * samples;
}
} // namespace

wxVectorOptionDlg::wxVectorOptionDlg(wxWindow* parent, wxVectorData* vector, wxDbVibroAv* archive)
    : wxDialog(parent, wxID_ANY, _("Vector data properties")), m_vector(vector), m_archive(archive)
{
    const sCompBlock& block = vector->GetBlock();
    const auto* record = dynamic_cast<const wxDbVectorData*>(vector);
    const bool inDatabase = record != nullptr;
    // An archive passed by the caller wins over the record's own row. m_archive can still be null
    // afterwards, so later uses test it.
    if (!m_archive && record)
        m_archive = record->GetArchiveRow();

    auto* editable = new wxStaticBoxSizer(wxVERTICAL, this, _("Editable"));
    wxWindow* box = editable->GetStaticBox();
    m_description =
        new wxTextCtrl(box, ID_VECTOROPTION_DESCRIPTION, vector->m_title, wxDefaultPosition, wxSize(200, -1));
    m_type = new wxChoice(box, ID_VECTOROPTION_TYPE);
    for (const wxString& type : {_("Unknown"), _("Base"), _("Slow"), _("Advanced")})
        m_type->Append(type);
    // Type serves as an index into the four items above; without a row, or with a value of 4 or
    // more, the first item is selected.
    m_type->SetSelection(m_archive && m_archive->Type < m_type->GetCount() ? static_cast<int>(m_archive->Type)
                                                                           : 0);
    m_speed = new wxTextCtrl(box, ID_VECTOROPTION_SPEED, wxString::Format("%.4g", block.F0));
    // For a vector that is no database record OnOK writes just F0, so the other two fields are
    // locked here.
    m_description->Enable(inDatabase);
    m_type->Enable(inDatabase);

    // The three columns fill in order of adding: a row without a button needs the empty spacer, or
    // the next label would slide into its third cell.
    auto* grid = new wxFlexGridSizer(3, 5, 5);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Description:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_description);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Type:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_type, 0, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Rotary speed (Hz):")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_speed, 0, wxEXPAND);
    grid->Add(new wxButton(box, ID_VECTOROPTION_AUTO, _("Auto")));
    editable->Add(grid, 0, wxALL, 5);

    auto* properties = new wxStaticBoxSizer(wxVERTICAL, this, _("Properties"));
    wxWindow* propertyBox = properties->GetStaticBox();
    auto* propertyGrid = new wxFlexGridSizer(2, 5, 5);
    // The order of these calls fixes the indexes of GetPropertyText: 0 is the kind, 5 the sampling
    // rate, 8 the range use.
    AddProperty(propertyBox, propertyGrid, _("Type:"), block.kind == 'S' ? _("Spectrum") : _("Waveform"));
    AddProperty(propertyBox, propertyGrid, _("Window:"),
                wxVectorData::GetWindowName(block.flags & compWindowMask));
    AddProperty(propertyBox, propertyGrid, _("Input:"),
                block.subtype == 'E' ? _("Envelope") : _("Raw signal"));
    AddProperty(propertyBox, propertyGrid, _("Start:"),
                block.flags & compSyncStart ? _("Synchro start") : _("Free start"));
    AddProperty(propertyBox, propertyGrid, _("AVS:"),
                wxVectorData::GetQuantityName(block.unit, block.subtype) + " (" +
                    wxVectorData::GetUnitName(block.unit, block.subtype) + ")");
    AddProperty(propertyBox, propertyGrid, _("Sampling rate (Hz):"),
                wxString::Format("%.1lf", SamplingRate(block)));
    AddProperty(propertyBox, propertyGrid, _("N averages:"), wxString::Format("%d", block.Navg));
    AddProperty(propertyBox, propertyGrid, _("Length:"), wxString::Format("%d", block.Len));
    AddProperty(propertyBox, propertyGrid, _("ADC range using:"), wxString::Format("%d", block.rangeUse));
    properties->Add(propertyGrid, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // Has an ID of its own instead of wxID_OK, so the standard OK handling of wxDialog does not
    // close the window before OnOK has checked the speed.
    m_ok = new wxButton(this, ID_VECTOROPTION_OK, _("OK"));
    buttons->Add(m_ok, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(editable, 0, wxALL | wxEXPAND, 5);
    top->Add(properties, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(top);
    m_ok->Disable();
}

void wxVectorOptionDlg::AddProperty(wxWindow* parent, wxSizer* grid, const wxString& label,
                                    const wxString& value)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* text = new wxTextCtrl(parent, wxID_ANY, value);
    text->Disable();
    grid->Add(text, 0, wxEXPAND);
    // Kept for GetPropertyText; the control itself belongs to its parent window, which deletes it.
    m_properties.push_back(text);
}

wxString wxVectorOptionDlg::GetPropertyText(int index) const
{
    return index >= 0 && index < static_cast<int>(m_properties.size()) ? m_properties[index]->GetValue()
                                                                       : wxString();
}

void wxVectorOptionDlg::OnChange(wxCommandEvent&)
{
    if (m_ok)
        m_ok->Enable();
}

void wxVectorOptionDlg::OnAuto(wxCommandEvent&)
{
    // The estimate runs with a parameter block of zeros. If it fails, the speed text and the OK
    // button stay as they are.
    const unsigned char zeros[compParamSize] = {};
    double result = 0;
    if (!m_vector->CallCompute("comp_1", "EstimateRPM", zeros, &result))
        return;
    const wxString text = wxString::Format("%.4g", result);
    // Compares the texts, at four significant digits: an estimate of 24.996 against a shown 25 is
    // no change.
    if (text != m_speed->GetValue())
    {
        // ChangeValue sends no text event, unlike SetValue, so OnChange does not run and OK has to
        // be enabled here.
        m_speed->ChangeValue(text);
        m_ok->Enable();
    }
}

void wxVectorOptionDlg::OnOK(wxCommandEvent&)
{
    double speed = 0;
    // Checked before anything is written, so a refused text leaves the vector and the row
    // untouched.
    if (!TextToNumber(m_speed->GetValue(), speed))
    {
        wxLogError(_("Invalid value of the Rotation speed!"));
        m_speed->SetFocus();
        return;
    }
    m_vector->GetBlock().F0 = speed;
    if (auto* record = dynamic_cast<wxDbVectorData*>(m_vector))
    {
        record->SetTitle(m_description->GetValue());
        // No selection is -1, which the cast to unsigned would turn into a huge value, so it is
        // stored as 0.
        if (m_archive)
            m_archive->Type =
                static_cast<SQLUINTEGER>(m_type->GetSelection() < 0 ? 0 : m_type->GetSelection());
    }
    // The caller of ShowModal must compare its result with this ID, not with wxID_OK.
    EndModal(ID_VECTOROPTION_OK);
}
