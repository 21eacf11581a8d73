/*
 * Lets the user choose the sampling frequency, block length and inputs of a measurement. The
 * constructor fills the controls from the caller's parameters and keeps the pointer, and OnOK
 * writes the choices back to the same object, which must therefore outlive the dialog. Cancel
 * leaves it unchanged. Frequency and length travel as text: FillChoice formats them and OnOK
 * parses the selected item.
 */
#include "devices/dev_sim/devsimdlg.h"

#include "devices/dev_sim/devsim.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const double kFrequencies[] = {2560, 5120, 10000, 12800, 25600, 51200};
const int kLengths[] = {256, 512, 1024, 2048, 4096, 8192, 16384};

// The values as choice items, the current one added when the list lacks it, and selected.
template <class T, size_t N>
void FillChoice(wxChoice* choice, const T (&values)[N], T current)
{
    bool found = false;
    for (T value : values)
    {
        choice->Append(wxString::Format("%g", static_cast<double>(value)));
        if (value == current)
        {
            choice->SetSelection(choice->GetCount() - 1);
            found = true;
        }
    }
    // A value such as 44100 is added at the end, so something is always selected for OnOK to
    // parse.
    if (!found)
        choice->SetSelection(choice->Append(wxString::Format("%g", static_cast<double>(current))));
}
} // namespace

wxBEGIN_EVENT_TABLE(DevSimDlg, wxDialog)
    EVT_BUTTON(wxID_OK, DevSimDlg::OnOK)
wxEND_EVENT_TABLE()

DevSimDlg::DevSimDlg(wxWindow* parent, sMeasParams* params)
    : wxDialog(parent, wxID_ANY, _("Simulator setup")), m_params(params)
{
    m_frequency = new wxChoice(this, wxID_ANY);
    FillChoice(m_frequency, kFrequencies, params->Freq1);
    m_length = new wxChoice(this, wxID_ANY);
    // FillChoice deduces one type from list and value, so the length must be an int like kLengths.
    FillChoice(m_length, kLengths, static_cast<int>(params->Length));

    wxArrayString names;
    for (int input = 0; input < cDeviceSim::kInputs; ++input)
        names.Add(wxString::Format(_("Input %d: sine %g Hz, %g RMS"), input + 1,
                                   cDeviceSim::InputFrequency(input), cDeviceSim::InputLevel(input)));
    m_inputs = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
    for (const sMeasChannel& channel : params->Chans)
    {
        // Channels outside the eight rows have nothing to tick, and OnOK drops them.
        if (channel.ChNum >= 0 && channel.ChNum < cDeviceSim::kInputs)
            m_inputs->Check(static_cast<unsigned>(channel.ChNum));
    }

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Sampling frequency (Hz):")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_frequency, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Block length:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_length, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(m_inputs, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
}

void DevSimDlg::OnOK(wxCommandEvent& event)
{
    m_frequency->GetStringSelection().ToCDouble(&m_params->Freq1);
    long length = m_params->Length;
    m_length->GetStringSelection().ToCLong(&length);
    m_params->Length = static_cast<std::int32_t>(length);

    // The list is rebuilt in input order. If 2 and 5 were set and 0 and 2 are ticked now, 0 comes
    // in with zeros, 2 keeps its Ampl and AVS, and 5 is gone.
    std::vector<sMeasChannel> channels;
    for (int input = 0; input < cDeviceSim::kInputs; ++input)
    {
        if (!m_inputs->IsChecked(static_cast<unsigned>(input)))
            continue;
        sMeasChannel channel{input, 0.0, 0, 'A'};
        for (const sMeasChannel& kept : m_params->Chans)
        {
            if (kept.ChNum == input)
            {
                channel.Ampl = kept.Ampl;
                channel.AVS = kept.AVS;
            }
        }
        channels.push_back(channel);
    }
    // Replaced only after the loop, which still reads the old list.
    m_params->Chans = std::move(channels);
    // Passes the event on to wxDialog, whose own handling of OK closes the dialog.
    event.Skip();
}
