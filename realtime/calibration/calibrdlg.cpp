#include "realtime/calibration/calibrdlg.h"

#include "realtime/acquisition/adcfifo.h"
#include "realtime/startup/config_number.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/activityindicator.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <cmath>

namespace
{
// Once for the program: reference blocks still to pass after a level correction.
int g_settle = 0;

const wxColour kRed(240, 0, 0);
const wxColour kYellow(240, 240, 0);
const wxColour kGreen(0, 240, 0);

char WantedUnit(int quantity)
{
    return quantity == 1 ? 'V' : quantity == 2 ? 'S' : 'A';
}
} // namespace

wxSizer* MakeValueGrid(wxWindow* box, const char* const (&heads)[3], const char* const (&rows)[2],
                       wxTextCtrl* (&fields)[2][3])
{
    auto* grid = new wxFlexGridSizer(3, 4, 4, 4);
    grid->AddSpacer(0);
    for (const char* head : heads)
        grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(head)), 0, wxALIGN_CENTRE);
    for (int row = 0; row < 2; ++row)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(rows[row])), 0, wxALIGN_CENTRE_VERTICAL);
        for (wxTextCtrl*& field : fields[row])
        {
            field = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(64, -1),
                                   wxTE_READONLY | wxTE_RIGHT);
            field->SetBackgroundColour(*wxBLACK);
            field->SetForegroundColour(kGreen);
            field->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
            grid->Add(field);
        }
    }
    return grid;
}

void SetToggleBitmap(wxToggleButton* toggle, bool pressed)
{
    toggle->SetBitmap(
        wxArtProvider::GetBitmap(pressed ? wxART_ERROR : wxART_GO_FORWARD, "wxART_OTHER_C", wxSize(16, 16)),
        wxLEFT);
}

wxString CalibrValueText(double value)
{
    return wxString::Format(value < 0.1 ? "%.3f" : "%#.3g", value);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxCalibrDlg, wxDialog)
    EVT_CHOICE(5125, wxCalibrDlg::OnChannel)
    EVT_CHOICE(5111, wxCalibrDlg::OnQuantity)
    EVT_TOGGLEBUTTON(5102, wxCalibrDlg::OnStartStop)
    EVT_BUTTON(5116, wxCalibrDlg::OnCorrect)
    EVT_MENU(5109, wxCalibrDlg::OnDataReady)
    EVT_CLOSE(wxCalibrDlg::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

wxCalibrDlg::wxCalibrDlg(wxWindow* parent, cDeviceBase* generator, ADCFifo* queue, int channel)
    : wxDialog(parent, wxID_ANY, _("Calibration")), m_generator(generator), m_queue(queue)
{
    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_CALIBR", wxART_EXECUTABLE_FILE, 16));
    SetIcon(icon);

    auto* target = new wxStaticBoxSizer(wxVERTICAL, this, _("Target"));
    wxWindow* box = target->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);
    const auto add = [&](const wxString& label, wxWindow* control)
    {
        fields->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        fields->Add(control, 1, wxEXPAND);
    };
    m_frequency = new wxSpinCtrlDouble(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 2, 10000, 160, 1);
    add(_("Frequency:"), m_frequency);
    m_parameter = new wxChoice(box, wxID_ANY);
    for (const char* name : {wxTRANSLATE("RMS"), wxTRANSLATE("Amplitude"), wxTRANSLATE("Peak-Peak")})
        m_parameter->Append(wxGetTranslation(name));
    m_parameter->SetSelection(0);
    add(_("Parameter:"), m_parameter);
    m_quantity = new wxChoice(box, 5111);
    for (const char* name :
         {wxTRANSLATE("Acceleration"), wxTRANSLATE("Velocity"), wxTRANSLATE("Displacement")})
        m_quantity->Append(wxGetTranslation(name));
    m_quantity->SetSelection(1);
    add(_("Quantity:"), m_quantity);
    m_value = new wxSpinCtrlDouble(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 50, 5, 0.1);
    add(_("Value:"), m_value);
    m_channel = new wxChoice(box, 5125);
    add(_("Channel:"), m_channel);
    m_sensor = new wxSpinCtrlDouble(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, 200, 0, 0.1);
    m_sensor->Disable();
    add(_("Sensor:"), m_sensor);
    m_output = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    add(_("OutA (V):"), m_output);
    target->Add(fields, 1, wxEXPAND | wxALL, 4);

    auto* values = new wxStaticBoxSizer(wxVERTICAL, this, _("Values"));
    box = values->GetStaticBox();
    const char* const heads[] = {wxTRANSLATE("Instant"), wxTRANSLATE("Average"), wxTRANSLATE("Dev (%)")};
    const char* const rows[] = {wxTRANSLATE("Reference:"), wxTRANSLATE("Test:")};
    values->Add(MakeValueGrid(box, heads, rows, m_values), 0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_toggle = new wxToggleButton(this, 5102, _("Start"));
    SetToggleBitmap(m_toggle, false);
    buttons->Add(m_toggle);
    m_activity = new wxActivityIndicator(this, wxID_ANY);
    m_activity->Hide();
    buttons->Add(m_activity, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
    buttons->AddStretchSpacer();
    m_correct = new wxButton(this, 5116, _("Correct"));
    m_correct->Disable();
    buttons->Add(m_correct);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(target, 0, wxEXPAND | wxALL, 5);
    top->Add(values, 0, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);

    m_test = LoadDeviceUnderTest();
    m_compute = GetCompFunction("comp_1", "CompRMS_FR");
    LoadSettings();
    if (channel >= 0 && channel < static_cast<int>(m_channel->GetCount()))
    {
        m_channel->SetSelection(channel);
        ReadChannel(channel);
    }
}

wxCalibrDlg::~wxCalibrDlg()
{
    StopRunThreads(m_generatorThread, m_testThread);
    SaveSettings();
}

bool wxCalibrDlg::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Load(config, *this);
    const wxConfigPathChanger inGroup(config, "/Calibr/");
    m_frequency->SetValue(ReadConfigNumber(config, "TestFreq", 160));
    m_value->SetValue(ReadConfigNumber(config, "TestVal", 5));
    const long quantity = config->ReadLong("TestAVS", 0);
    m_quantity->SetSelection(quantity >= 0 && quantity < 3 ? static_cast<int>(quantity) : 0);
    const long parameter = config->ReadLong("TestDet", 0);
    m_parameter->SetSelection(parameter >= 0 && parameter < 3 ? static_cast<int>(parameter) : 0);
    const long channel = config->ReadLong("ADCch", 0);
    if (cDeviceBase* device = GetDeviceUnderTest())
    {
        LoadDeviceSettings(config, *device);
        for (int input = 0; input < device->GetInputCount(); ++input)
            m_channel->Append(device->GetInputName(input));
        if (channel >= 0 && channel < static_cast<long>(m_channel->GetCount()))
        {
            m_channel->SetSelection(static_cast<int>(channel));
            ReadChannel(static_cast<int>(channel));
        }
    }
    return true;
}

bool wxCalibrDlg::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Save(config, *this);
    const wxConfigPathChanger inGroup(config, "/Calibr/");
    WriteConfigNumber(config, "TestFreq", m_frequency->GetValue());
    WriteConfigNumber(config, "TestVal", m_value->GetValue());
    config->Write("TestAVS", static_cast<long>(m_quantity->GetSelection()));
    config->Write("TestDet", static_cast<long>(m_parameter->GetSelection()));
    if (m_channel->GetCount() > 0)
        config->Write("ADCch", static_cast<long>(m_channel->GetSelection()));
    if (cDeviceBase* device = GetDeviceUnderTest())
        SaveDeviceSettings(config, *device);
    return true;
}

bool wxCalibrDlg::IsRunning() const
{
    return m_toggle->GetValue();
}

void wxCalibrDlg::ReadChannel(int channel)
{
    m_sensorText.clear();
    cDeviceBase* device = GetDeviceUnderTest();
    if (device && (device->Open(), device->IsOpened()))
    {
        double sensitivity = 0.0;
        if (device->GetInputValue(channel, &sensitivity))
        {
            m_sensor->SetValue(sensitivity);
            device->GetInputText(channel, m_sensorText);
        }
    }
    if (device)
        device->Close();
    m_channel->SetToolTip(m_sensorText);
}

void wxCalibrDlg::OnChannel(wxCommandEvent& event)
{
    ReadChannel(event.GetInt());
}

void wxCalibrDlg::OnQuantity(wxCommandEvent& event)
{
    m_value->SetRange(0, event.GetInt() == 2 ? 500 : 50);
}

void wxCalibrDlg::OnStartStop(wxCommandEvent& event)
{
    const bool pressed = event.GetInt() != 0;
    SetToggleBitmap(m_toggle, pressed);
    if (pressed)
        Start();
    else
        Stop();
}

void wxCalibrDlg::Start()
{
    if (!m_generator || !m_generator->IsOpened())
        return; // the toggle stays pressed
    m_refCount = 0;
    m_refMean = m_testMean = 0.0;
    const double frequency = m_frequency->GetValue();
    const double target = m_value->GetValue();
    double level = m_settings.amplMult * target;
    const int parameter = m_parameter->GetSelection();
    if (parameter == 1)
        level /= std::sqrt(2.0);
    else if (parameter == 2)
        level /= 2 * std::sqrt(2.0);
    const int quantity = m_quantity->GetSelection();
    if (quantity == 1)
        level *= frequency / 159.2;
    else if (quantity == 2)
        level *= (frequency / 159.2) * (frequency / 159.2);
    StartGenerator(*m_generator, level, frequency);
    m_output->SetValue(wxString::Format("%.3g", level));
    m_correct->Disable();

    const double rate = SampleRateFor(frequency);
    m_generatorThread =
        std::make_unique<DACThread>(this, m_generator, CalibrRunParams(rate, m_settings.length, 0), 2);
    m_generatorThread->Run();
    m_runChannel = m_channel->GetSelection();
    cDeviceBase* device = GetDeviceUnderTest();
    if (device && m_runChannel >= 0 && (device->Open(), device->IsOpened()))
    {
        m_testThread = std::make_unique<DACThread>(this, device,
                                                   CalibrRunParams(rate, m_settings.length, m_runChannel), 2);
        m_testThread->Run();
    }
    // The device under test is the run's thread's until the run stops.
    m_channel->Disable();
    m_activity->Show();
    m_activity->Start();
    Layout();
}

void wxCalibrDlg::Stop()
{
    if (m_toggle->GetValue())
        m_toggle->SetValue(false);
    SetToggleBitmap(m_toggle, false);
    EndRun(m_generatorThread, m_testThread, GetDeviceUnderTest(), m_generator);
    m_activity->Stop();
    m_activity->Hide();
    m_channel->Enable();
    m_correct->Enable(m_refMean > 0 && m_testMean > 0);
}

void wxCalibrDlg::Evaluate(const ADCData& block)
{
    const int n = std::min(m_refCount + 1, 4);
    const double weight = 1.0 / n;
    const double target = m_value->GetValue();
    const double frequency = m_frequency->GetValue();
    const int parameter = m_parameter->GetSelection();
    wxString instant = "#####";
    wxString average = "#####";
    double deviation = 0.0;
    wxColour colour = kRed;
    double x = 0.0;
    bool computed = false;
    if (!m_compute)
        instant = "-----";
    else if (!BlockValue(m_compute, block, frequency, WantedUnit(m_quantity->GetSelection()), &x))
        instant = "xxxxx";
    else
    {
        computed = true;
        x *= parameter == 1 ? std::sqrt(2.0) : parameter == 2 ? 2 * std::sqrt(2.0) : 1.0;
    }
    const bool reference = block.GetName() == "DAC";
    if (reference)
    {
        ++m_refCount;
        if (computed)
        {
            m_refMean = (1 - weight) * m_refMean + weight * x;
            deviation = std::fabs(target - m_refMean) / target;
            instant = CalibrValueText(x);
            average = CalibrValueText(m_refMean);
            colour = deviation <= m_settings.errDacGood  ? kGreen
                     : deviation <= m_settings.errDacBad ? kYellow
                                                         : kRed;
            if (g_settle > 0)
            {
                --g_settle;
            }
            else if (deviation > m_settings.errDacGood && m_generator)
            {
                m_output->SetValue(wxString::Format("%.3g", CorrectLevel(*m_generator, target, x)));
                g_settle = 4;
                m_refCount = 0;
            }
        }
    }
    else if (computed)
    {
        m_testMean = (1 - weight) * m_testMean + weight * x;
        deviation = std::fabs(m_testMean - m_refMean) / m_refMean;
        instant = CalibrValueText(x);
        average = CalibrValueText(m_testMean);
        colour = deviation <= m_settings.errAdcGood ? kGreen : kRed;
    }
    wxTextCtrl* const* row = m_values[reference ? 0 : 1];
    row[0]->SetValue(instant);
    row[1]->SetValue(average);
    row[2]->SetValue(wxString::Format("%.1f", deviation * 100));
    row[2]->SetForegroundColour(colour);
}

void wxCalibrDlg::OnDataReady(wxCommandEvent& event)
{
    while (std::unique_ptr<ADCData> block = GetCalibrFifo().Pop())
    {
        Evaluate(*block);
        if (m_queue)
            m_queue->Push(std::move(block));
    }
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

void wxCalibrDlg::OnCorrect(wxCommandEvent&)
{
    Correct();
    m_correct->Disable();
}

bool wxCalibrDlg::Correct()
{
    const wxBusyCursor busy;
    cDeviceBase* device = GetDeviceUnderTest();
    if (!(m_refMean > 0 && m_testMean > 0) || std::fabs(m_testMean - m_refMean) / m_refMean <= 0.01)
        return true;
    if (!device || (device->Open(), !device->IsOpened()))
    {
        if (device)
            device->Close();
        return false;
    }
    bool written = false;
    double sensitivity = 0.0;
    const int channel = m_runChannel >= 0 ? m_runChannel : m_channel->GetSelection();
    if (device->GetInputValue(channel, &sensitivity))
    {
        double corrected = sensitivity * m_testMean / m_refMean;
        written = device->SetInputValue(channel, &corrected);
        if (written)
            m_sensor->SetValue(corrected);
    }
    device->Close();
    return written;
}

void wxCalibrDlg::OnClose(wxCloseEvent& event)
{
    if (m_toggle->GetValue() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    event.Skip();
}
