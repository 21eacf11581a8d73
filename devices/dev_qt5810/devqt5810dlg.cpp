/*
 * Shows the device's setup as a modal dialog and carries the choices back to the measurement
 * record and the device. The constructor builds the controls and fills them from the record;
 * changing the signal type or the ticked inputs then refills the lists that depend on them, since
 * envelopes allow one input and one length. OnOK checks the frequency before it writes anything,
 * then stores the record and hands the device its gain code and channel mask. The port buttons
 * work on the device directly, apart from this path.
 */
#include "devices/dev_qt5810/devqt5810dlg.h"

#include "devices/dev_qt5810/devqt5810.h"
#include "devices/dev_qt5810/devqt5810_codes.h"
#include "devices/dev_qt5810/qt5810_reply.h"
#include "devices/serial/comportdlg.h"
#include "devices/serial/leading_number.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>

namespace
{
enum
{
    ID_PORT_PROPERTIES = 5110,
    ID_CLOSE_PORT = 5001,
    ID_DEVICE_STATUS = 5102,
    ID_SIGNAL = 10001
};

// The position is the gain code, 0 to 8, and the dB figure after the bracket is read back by OnOK,
// so a translation must keep the bracket and the number: "8 (18 dB)" is position 5 and gives 18
// dB, code 5.
const char* const kGains[] = {"Auto",      "1 (0 dB)",   "2 (6 dB)",   "4 (12 dB)", "5 (14 dB)",
                              "8 (18 dB)", "10 (20 dB)", "16 (24 dB)", "32 (30 dB)"};
const char* const kRawFrequencies[] = {"1000 Hz",  "2000 Hz",  "4000 Hz",  "8000 Hz",
                                       "16000 Hz", "25600 Hz", "32000 Hz", "64000 Hz"};
// These are the only envelope rates that IsModeFrequency accepts, and FillAcquisitionChoices
// selects them by position.
const char* const kEnvelopeFrequencies[] = {"512 Hz", "1280 Hz", "2560 Hz"};
// The lower edges of the envelope bands in ascending order; the number that starts the text
// becomes Freq2.
const char* const kBands[] = {"4000 Hz", "5000 Hz", "6300 Hz", "8000 Hz"};
// Entry i is 512 doubled i times, the order LengthIndex counts in.
const char* const kLengths[] = {"512", "1024", "2048", "4096", "8192", "16384", "32768"};

// The whole decimal integer that text begins with, up to its first blank; false when the text is anything
// else or the number passes max.
bool WholeNumber(const wxString& text, long max, long& value)
{
    // "25600 Hz" gives 25600, while "1000Hz", "25.6 kHz" and "-5" are refused for their other
    // characters. The limit of nine digits keeps the sum within a 32-bit long.
    const wxString number = text.BeforeFirst(' ');
    if (number.empty() || number.length() > 9)
        return false;
    value = 0;
    for (wxUniChar c : number)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

// The position in Chans of the given input, or -1 when the record does not use it.
int FindChannel(const sMeasParams& params, int input)
{
    for (size_t i = 0; i < params.Chans.size(); ++i)
    {
        if (params.Chans[i].ChNum == input)
            return static_cast<int>(i);
    }
    return -1;
}

// Rounds a length down to an entry of kLengths: 5000 first reaches 4096 at i = 3, which gives
// position 3. Anything below 1024 gives position 0, the 512 entry.
int LengthIndex(int length)
{
    const int from[] = {32768, 16384, 8192, 4096, 2048, 1024};
    for (int i = 0; i < 6; ++i)
    {
        if (length >= from[i])
            return 6 - i;
    }
    return 0;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(DevQT5810Dlg, wxDialog)
    EVT_BUTTON(ID_PORT_PROPERTIES, DevQT5810Dlg::OnPortProperties)
    EVT_BUTTON(ID_CLOSE_PORT, DevQT5810Dlg::OnClosePort)
    EVT_BUTTON(ID_DEVICE_STATUS, DevQT5810Dlg::OnDeviceStatus)
    EVT_CHOICE(ID_SIGNAL, DevQT5810Dlg::OnSignalChoice)
    EVT_CHECKBOX(wxID_ANY, DevQT5810Dlg::OnChannelCheck)
    EVT_BUTTON(wxID_OK, DevQT5810Dlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

DevQT5810Dlg::DevQT5810Dlg(wxWindow* parent, cDeviceQT5810* device, sMeasParams* params)
    : wxDialog(parent, wxID_ANY, _("KESTRON QT-5810 setup")), m_device(device), m_params(params)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* port = new wxStaticBoxSizer(wxVERTICAL, this, _("Port properties"));
    wxWindow* portBox = port->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(portBox, wxID_ANY, _("Port:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_portText = new wxTextCtrl(portBox, wxID_ANY, m_device->GetPortSettings().ToString(), wxDefaultPosition,
                                wxSize(160, -1), wxTE_READONLY);
    row->Add(m_portText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxBitmapButton(portBox, ID_PORT_PROPERTIES,
                                GetResourceBitmap("IDC_BMP_PROP", wxART_EXECUTABLE_FILE)),
             0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    m_info = new wxButton(portBox, ID_DEVICE_STATUS, _("Info"));
    row->Add(m_info, 0, wxALIGN_CENTER_VERTICAL);
    port->Add(row, 0, wxEXPAND | wxALL, 3);
    m_close = new wxButton(portBox, ID_CLOSE_PORT, _("Close"));
    port->Add(m_close, 0, wxALIGN_RIGHT | wxALL, 3);
    top->Add(port, 0, wxEXPAND | wxALL, 6);

    auto* acquisition = new wxStaticBoxSizer(wxVERTICAL, this, _("Acquisition settings"));
    wxWindow* acqBox = acquisition->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 4, 6, 6);
    // The order of the two items matters: IsEnvelope takes selection 1 for the envelope.
    m_signal = new wxChoice(acqBox, ID_SIGNAL);
    m_signal->Append(_("Raw signal"));
    m_signal->Append(_("Envelope"));
    m_gain = new wxChoice(acqBox, wxID_ANY);
    for (const char* gain : kGains)
        m_gain->Append(wxGetTranslation(gain));
    m_frequency = new wxComboBox(acqBox, wxID_ANY);
    m_length = new wxChoice(acqBox, wxID_ANY);
    m_sync = new wxCheckBox(acqBox, wxID_ANY, _("Synchro start"));
    m_band = new wxChoice(acqBox, wxID_ANY);
    for (const char* band : kBands)
        m_band->Append(band);
    grid->Add(new wxStaticText(acqBox, wxID_ANY, _("Signal")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_signal, 1, wxEXPAND);
    grid->Add(new wxStaticText(acqBox, wxID_ANY, _("Ampl")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_gain, 1, wxEXPAND);
    grid->Add(new wxStaticText(acqBox, wxID_ANY, _("Frequency")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_frequency, 1, wxEXPAND);
    grid->Add(new wxStaticText(acqBox, wxID_ANY, _("Length")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_length, 1, wxEXPAND);
    grid->Add(m_sync, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_band, 1, wxEXPAND);
    acquisition->Add(grid, 0, wxEXPAND | wxALL, 3);
    top->Add(acquisition, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

    auto* channels = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Channels selection"));
    wxWindow* chanBox = channels->GetStaticBox();
    auto* inputs = new wxFlexGridSizer(3, 3, 6, 6);
    inputs->Add(new wxStaticText(chanBox, wxID_ANY, _("Name")));
    inputs->Add(new wxStaticText(chanBox, wxID_ANY, _("Check")));
    inputs->Add(new wxStaticText(chanBox, wxID_ANY, _("Quantity")));
    for (int input = 0; input < 2; ++input)
    {
        InputRow& entry = m_inputs[input];
        entry.name = new wxTextCtrl(chanBox, wxID_ANY, m_device->GetInputName(input), wxDefaultPosition,
                                    wxSize(55, -1), wxTE_READONLY);
        entry.check = new wxCheckBox(chanBox, wxID_ANY, wxString());
        // Acceleration is the only choice, and OnOK writes 'A' for each ticked input without
        // reading this list.
        entry.quantity = new wxChoice(chanBox, wxID_ANY);
        entry.quantity->Append(_("Acceleration"));
        entry.quantity->SetSelection(0);
        inputs->Add(entry.name, 0, wxALIGN_CENTER_VERTICAL);
        inputs->Add(entry.check, 0, wxALIGN_CENTER);
        inputs->Add(entry.quantity, 0, wxALIGN_CENTER_VERTICAL);
    }
    channels->Add(inputs, 0, wxALL, 3);
    top->Add(channels, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);

    const bool envelope = m_params->Mode == kModeEnvelope;
    m_signal->SetSelection(envelope ? 1 : 0);
    // The record keeps its own gain until OK: the snapped value goes to a copy.
    double gain = m_params->Chans.empty() ? -1.0 : m_params->Chans.front().Ampl;
    // The first channel's gain stands for all of them, and a record without channels shows Auto. A
    // gain of 15 dB selects "5 (14 dB)".
    m_gain->SetSelection(m_params->Chans.empty() ? 0 : GainCode(gain));
    m_frequency->SetValue(wxString::Format("%.0f Hz", m_params->Freq1));
    m_sync->SetValue(m_params->Sync);
    // In raw mode the disabled list keeps this 5000 Hz entry, and OnOK still stores it in Freq2;
    // envelope mode replaces it just below.
    m_band->SetSelection(1);
    int checked = 0;
    for (int input = 0; input < 2; ++input)
    {
        m_inputs[input].check->SetValue(FindChannel(*m_params, input) >= 0);
        checked += m_inputs[input].check->GetValue() ? 1 : 0;
    }
    // This must follow the ticking of the inputs, because envelope mode may untick the second one
    // again.
    FillAcquisitionChoices(envelope, checked);
    EnablePortButtons();

    top->SetSizeHints(this);
    SetSizerAndFit(top);
}

bool DevQT5810Dlg::IsEnvelope() const
{
    return m_signal->GetSelection() == 1;
}

// Info needs an opened device, while Close needs only a port object. Call this after every step
// that may open or close the device.
void DevQT5810Dlg::EnablePortButtons()
{
    m_info->Enable(m_device->IsOpened());
    m_close->Enable(m_device->GetPort() != nullptr);
}

// The selection comes from the record, not from the list's earlier choice, and is capped to the
// entries offered: a recorded 32768 with two inputs gives min(6, 3) = 3, which is 4096.
void DevQT5810Dlg::FillLengths(int checkedInputs)
{
    m_length->Clear();
    const int count = checkedInputs < 2 ? 7 : 4;
    for (int i = 0; i < count; ++i)
        m_length->Append(kLengths[i]);
    m_length->SetSelection(std::min(LengthIndex(m_params->Length), count - 1));
}

// Fills the frequency, band and length controls for one signal type. The frequencies are appended
// without clearing, so the caller must pass in an empty combo box, as a new one is and as
// OnSignalChoice leaves it.
void DevQT5810Dlg::FillAcquisitionChoices(bool envelope, int checkedInputs)
{
    if (envelope)
    {
        for (const char* frequency : kEnvelopeFrequencies)
            m_frequency->Append(frequency);
        // A recorded rate between the entries takes the next lower one, and one below 1280 takes
        // 512: a raw record of 8000 Hz therefore starts the envelope at 2560 Hz.
        m_frequency->SetSelection(m_params->Freq1 >= 2560 ? 2 : m_params->Freq1 >= 1280 ? 1 : 0);
        m_band->Enable(true);
        const double band = m_params->Freq2;
        m_band->SetSelection(band >= 8000 ? 3 : band >= 6300 ? 2 : band >= 5000 ? 1 : 0);
        m_length->Clear();
        m_length->Append("4096");
        m_length->SetSelection(0);
        // Of two ticked inputs the first one stays. SetValue sends no event, so OnChannelCheck
        // does not run for this.
        if (checkedInputs > 1)
            m_inputs[1].check->SetValue(false);
        return;
    }
    for (const char* frequency : kRawFrequencies)
        m_frequency->Append(frequency);
    // Sets the text rather than a selection, so a rate that is not in the list is shown as
    // recorded.
    m_frequency->SetValue(wxString::Format("%.0f Hz", m_params->Freq1));
    m_band->Enable(false);
    FillLengths(checkedInputs);
}

void DevQT5810Dlg::OnSignalChoice(wxCommandEvent&)
{
    m_frequency->Clear();
    m_frequency->SetValue(wxString());
    m_length->Clear();
    // One input and none get the same list, so only the case of both is told apart.
    const int checked = m_inputs[0].check->GetValue() && m_inputs[1].check->GetValue() ? 2 : 1;
    FillAcquisitionChoices(IsEnvelope(), checked);
}

// The event table sends every check box here, the synchro one included, which is why the envelope
// branch compares the sender with each input. The box just ticked wins and the other is cleared.
void DevQT5810Dlg::OnChannelCheck(wxCommandEvent& event)
{
    wxCheckBox* first = m_inputs[0].check;
    wxCheckBox* second = m_inputs[1].check;
    if (IsEnvelope())
    {
        // One input at a time for envelopes.
        if (event.GetEventObject() == first && first->GetValue() && second->GetValue())
            second->SetValue(false);
        else if (event.GetEventObject() == second && second->GetValue() && first->GetValue())
            first->SetValue(false);
        return;
    }
    FillLengths(first->GetValue() && second->GetValue() ? 2 : 1);
}

void DevQT5810Dlg::OnOK(wxCommandEvent&)
{
    const bool envelope = IsEnvelope();
    long frequency = 0;
    // The combo box takes typed text, so the value is checked here: raw mode accepts any whole
    // number from 1000 to 64000, listed or not. On failure the dialog stays open and the record
    // and the device are still untouched.
    if (!WholeNumber(m_frequency->GetValue(), 999999999, frequency) || !IsModeFrequency(envelope, frequency))
    {
        m_frequency->SetFocus();
        wxBell();
        return;
    }
    double gain = -1.0;
    // Auto keeps -1, which GainCode turns into code 0. For "16 (24 dB)" the text after the bracket
    // starts with 24, which gives code 7.
    if (m_gain->GetSelection() > 0)
        gain = LeadingNumber(m_gain->GetStringSelection().AfterFirst('('));
    const int gainCode = GainCode(gain);

    m_params->Mode = envelope ? kModeEnvelope : kModeRaw;
    m_params->Freq1 = static_cast<double>(frequency);
    m_params->Freq2 = LeadingNumber(m_band->GetStringSelection());
    m_params->Length = LeadingNumber(m_length->GetStringSelection());
    m_params->Sync = m_sync->GetValue();
    m_params->Chans.clear();
    int mask = 0;
    int count = 0;
    // Channels are stored in ascending input order with the same gain. Both inputs give mask 3 and
    // count 2; none leaves the list empty, and Setup later refuses a set without channels.
    for (int input = 0; input < 2; ++input)
    {
        if (!m_inputs[input].check->GetValue())
            continue;
        m_params->Chans.push_back({input, gain, 0, 'A'});
        mask |= 1 << input;
        ++count;
    }
    m_device->SetGainCode(gainCode);
    m_device->SetChannels(mask, count);
    EndModal(wxID_OK);
}

void DevQT5810Dlg::OnClosePort(wxCommandEvent&)
{
    m_device->Close();
    EnablePortButtons();
}

void DevQT5810Dlg::OnPortProperties(wxCommandEvent&)
{
    std::unique_ptr<wxComPortDlg> dialog;
    // With a port in place the port dialog works on that port, otherwise on the stored settings.
    if (m_device->GetPort())
        dialog = std::make_unique<wxComPortDlg>(this, m_device->GetPort(), wxString(), wxString());
    else
        dialog = std::make_unique<wxComPortDlg>(this, m_device->GetPortSettings(), wxString(), wxString());
    if (dialog->ShowModal() != wxID_OK)
        return;
    // The settings are copied out before the dialog is destroyed, and the dialog goes before
    // Close, because it was given a pointer to the port that Close acts on.
    const ComPortSettings settings = dialog->GetSettings();
    dialog.reset();
    m_device->SetPortSettings(settings);
    // The device is reopened so that the new settings take effect. The result of Open is not
    // examined here; the button states show the outcome.
    m_device->Close();
    m_device->Open();
    m_portText->SetValue(m_device->GetPortSettings().ToString());
    EnablePortButtons();
}

void DevQT5810Dlg::OnDeviceStatus(wxCommandEvent&)
{
    const wxString text = SensorStatusText(*m_device);
    // The box lives on the stack and is modal, so it and its controls are gone when the handler
    // returns.
    wxDialog box(this, wxID_ANY, _("Device status"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(&box, wxID_ANY, text);
    label->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    sizer->Add(label, 1, wxEXPAND | wxALL, 12);
    sizer->Add(box.CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 6);
    box.SetSizerAndFit(sizer);
    box.ShowModal();
}
