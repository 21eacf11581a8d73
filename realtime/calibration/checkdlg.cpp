/*
 * Runs the check as a state machine of input, phase and point that is driven by the measured
 * blocks. Start sets the generator going and starts a thread for each device; OnDataReady takes
 * the blocks from the calibration queue, Evaluate compares the reference reading with the point's
 * nominal and either corrects the level or counts a good block, and two good blocks let NextPoint
 * move on. The readings are kept in the points themselves, where the report finds them. m_settle
 * and m_good link these steps, so a start, a correction and a new point each have to reset both.
 */
#include "realtime/calibration/checkdlg.h"

#include "realtime/acquisition/adcfifo.h"
#include "realtime/calibration/calibrdlg.h"
#include "realtime/startup/config_number.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/activityindicator.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <cmath>

namespace
{
// The index is shared: unit q fills column q of m_values and element q of a point's readings, so
// the order has to match the column heads. Evaluate steers the generator by index 0, the
// acceleration.
const char kUnits[] = {'A', 'V', 'S'};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxCheckDlg, wxDialog)
    EVT_TOGGLEBUTTON(5102, wxCheckDlg::OnStartStop)
    EVT_BUTTON(5110, wxCheckDlg::OnSensor)
    EVT_BUTTON(5116, wxCheckDlg::OnReport)
    EVT_MENU(5109, wxCheckDlg::OnDataReady)
    EVT_CLOSE(wxCheckDlg::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

wxCheckDlg::wxCheckDlg(wxWindow* parent, cDeviceBase* generator, ADCFifo* queue)
    : wxDialog(parent, wxID_ANY, _("Checking")), m_generator(generator), m_queue(queue)
{
    const wxBitmap calibr = GetResourceBitmap("IDC_ICO_CALIBR", wxART_EXECUTABLE_FILE, 16);
    wxIcon icon;
    icon.CopyFromBitmap(calibr);
    SetIcon(icon);

    auto* conditions = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Conditions"));
    wxWindow* box = conditions->GetStaticBox();
    conditions->Add(new wxStaticText(box, wxID_ANY, _("Temperature:")), 0, wxALIGN_CENTRE_VERTICAL | wxALL,
                    4);
    m_temperature = new wxSpinCtrlDouble(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0, 50, 20, 1);
    conditions->Add(m_temperature, 1, wxALL, 4);
    conditions->Add(new wxStaticText(box, wxID_ANY, _("Humidity:")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    m_humidity = new wxSpinCtrlDouble(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS, 0, 100, 40, 1);
    conditions->Add(m_humidity, 1, wxALL, 4);

    auto* checking = new wxStaticBoxSizer(wxVERTICAL, this, _("Checking Device"));
    box = checking->GetStaticBox();
    auto* device = new wxFlexGridSizer(2, 4, 4);
    device->AddGrowableCol(1);
    device->Add(new wxStaticText(box, wxID_ANY, _("Unit:")), 0, wxALIGN_CENTRE_VERTICAL);
    m_unit = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    device->Add(m_unit, 1, wxEXPAND);
    m_inputLabel = new wxStaticText(box, wxID_ANY, wxString::Format(_("Input %d:"), 1));
    device->Add(m_inputLabel, 0, wxALIGN_CENTRE_VERTICAL);
    m_inputText = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    device->Add(m_inputText, 1, wxEXPAND);
    checking->Add(device, 1, wxEXPAND | wxALL, 4);

    auto* results = new wxStaticBoxSizer(wxVERTICAL, this, _("Results"));
    box = results->GetStaticBox();
    auto* line = new wxFlexGridSizer(4, 4, 4);
    line->Add(new wxStaticText(box, wxID_ANY, _("Frequency (Hz):")), 0, wxALIGN_CENTRE_VERTICAL);
    m_frequency = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    line->Add(m_frequency);
    line->Add(new wxStaticText(box, wxID_ANY, _("OutA (V):")), 0, wxALIGN_CENTRE_VERTICAL);
    m_output = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(60, -1), wxTE_READONLY);
    line->Add(m_output);
    results->Add(line, 0, wxALL, 4);
    const char* const heads[] = {wxTRANSLATE("A (m/s*s)"), wxTRANSLATE("V (mm/s)"), wxTRANSLATE("D (mkm)")};
    const char* const rows[] = {wxTRANSLATE("Ref values:"), wxTRANSLATE("Test values:")};
    results->Add(MakeValueGrid(box, heads, rows, m_values), 0, wxALL, 4);
    m_status = new wxStaticText(box, wxID_ANY, _("Set sensor of Input 1 on the shaker"));
    m_status->SetFont(m_status->GetFont().Bold());
    results->Add(m_status, 0, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_sensor = new wxBitmapButton(this, 5110, calibr);
    // This button and the start toggle stay disabled until the device under test has opened,
    // either at the end of the constructor or after a calibration in OnSensor.
    m_sensor->Disable();
    buttons->Add(m_sensor);
    m_toggle = new wxToggleButton(this, 5102, _("Start"));
    SetToggleBitmap(m_toggle, false);
    m_toggle->Disable();
    buttons->Add(m_toggle);
    m_activity = new wxActivityIndicator(this, wxID_ANY);
    m_activity->Hide();
    buttons->Add(m_activity, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
    buttons->AddStretchSpacer();
    m_report = new wxButton(this, 5116, _("Report"));
    buttons->Add(m_report);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(conditions, 0, wxEXPAND | wxALL, 5);
    top->Add(checking, 0, wxEXPAND | wxALL, 5);
    top->Add(results, 0, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);

    // The device has to be loaded before LoadSettings, which hands it to LoadDeviceSettings and
    // skips that step when there is none.
    m_test = LoadDeviceUnderTest();
    m_compute = GetCompFunction("comp_1", "CompStd_FR");
    LoadSettings();
    cDeviceBase* test = GetDeviceUnderTest();
    if (!test)
    {
        m_unit->SetValue(_("Device error"));
        return;
    }
    // Success is asked of IsOpened after the call to Open. The device is opened here just to show
    // its info and first sensor and is closed below; Start opens it again for the run.
    if (test->Open(), test->IsOpened())
    {
        m_unit->SetValue(test->GetInfo());
        ShowInput(*test, 0);
        m_toggle->Enable();
        m_sensor->Enable();
    }
    else
    {
        m_unit->SetValue(test->GetLastMessage());
    }
    test->Close();
}

wxCheckDlg::~wxCheckDlg()
{
    // The threads were given this dialog and its device, so they have to end before either is
    // destroyed. Saving comes after that but still in the body, while m_test exists.
    StopRunThreads(m_generatorThread, m_testThread);
    SaveSettings();
}

bool wxCheckDlg::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Load(config, *this);
    m_baseFreq = ReadConfigNumber(config, "/Calibr/BaseFreq", 80);
    if (cDeviceBase* device = GetDeviceUnderTest())
        LoadDeviceSettings(config, *device);
    // Fresh lists drop all readings taken so far. The -1 in the three indices means that no check
    // has begun; Start turns it into input 0, phase 0, point 0.
    m_freqPoints = MakeFrequencyPoints();
    m_amplPoints = MakeAmplitudePoints();
    m_input = m_phase = m_point = -1;
    return true;
}

bool wxCheckDlg::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Save(config, *this);
    WriteConfigNumber(config, "/Calibr/BaseFreq", m_baseFreq);
    if (cDeviceBase* device = GetDeviceUnderTest())
        SaveDeviceSettings(config, *device);
    return true;
}

wxString wxCheckDlg::GetStatus() const
{
    return m_status->GetLabel();
}

bool wxCheckDlg::IsRunning() const
{
    return m_toggle->GetValue();
}

void wxCheckDlg::ShowInput(cDeviceBase& device, int input)
{
    wxString text;
    double sensitivity = 0.0;
    device.GetInputText(input, text);
    device.GetInputValue(input, &sensitivity);
    m_inputText->SetValue(wxString::Format("%s (%.1f mv/G)", text, sensitivity));
}

// The indices count from 0 and the text from 1: m_input 0 and m_point 2 with a count of 8 read
// "Testing Input 1, point 3/8", followed by the suffix, which brings its own leading space.
void wxCheckDlg::ShowTesting(int count, const wxString& suffix)
{
    m_status->SetLabel(wxString::Format(_("Testing Input %d, point %d/%d"), m_input + 1, m_point + 1, count) +
                       suffix);
}

void wxCheckDlg::OnStartStop(wxCommandEvent& event)
{
    const bool pressed = event.GetInt() != 0;
    SetToggleBitmap(m_toggle, pressed);
    if (pressed)
        Start();
    else
        Stop();
    // No report during a run: the points are still being filled, and WriteReport closes the device
    // that the test thread is reading.
    m_report->Enable(!pressed);
}

void wxCheckDlg::Start()
{
    if (!m_generator || !m_generator->IsOpened())
        return;
    // Only a check not yet begun, or one that is finished, starts from the beginning. Stop leaves
    // the indices alone, so a check stopped at phase 0, point 3 resumes at that point, with the
    // level back at amplMult.
    if (m_input < 0)
        m_input = m_phase = m_point = 0;
    const bool byFrequency = m_phase == 0;
    const double frequency = byFrequency ? m_freqPoints[m_point].frequency : m_baseFreq;
    const int count = static_cast<int>(byFrequency ? m_freqPoints.size() : m_amplPoints.size());
    const wxString suffix = byFrequency ? _(" by Freqiency") : _(" by Amplitude");
    m_frequency->SetValue(wxString::Format("%.1f", frequency));
    m_inputLabel->SetLabel(wxString::Format(_("Input %d:"), m_input + 1));
    StartGenerator(*m_generator, m_settings.amplMult, frequency);
    m_output->SetValue(wxString::Format("%.3g", m_settings.amplMult));
    m_settle = 4;
    m_good = 0;

    const double rate = m_settings.rates.For(frequency);
    const long length = m_settings.length;
    // The generator device is read on input 0 and the device under test on m_input, both with the
    // same rate and block length.
    m_generatorThread = std::make_unique<DACThread>(this, m_generator, CalibrRunParams(rate, length, 0), 2);
    m_generatorThread->Run();
    cDeviceBase* device = GetDeviceUnderTest();
    // The run goes on when the device under test does not open: the reference blocks alone move
    // the check forward, and no test readings are recorded.
    if (device && (device->Open(), device->IsOpened()))
    {
        ShowInput(*device, m_input);
        m_testThread = std::make_unique<DACThread>(this, device, CalibrRunParams(rate, length, m_input), 2);
        m_testThread->Run();
    }
    ShowTesting(count, suffix);
    m_activity->Show();
    m_activity->Start();
    m_sensor->Disable();
    Layout();
}

void wxCheckDlg::Stop()
{
    if (m_toggle->GetValue())
        m_toggle->SetValue(false);
    SetToggleBitmap(m_toggle, false);
    // Input, phase and point are not touched here, which is what lets the next Start resume.
    EndRun(m_generatorThread, m_testThread, GetDeviceUnderTest(), m_generator);
    m_activity->Stop();
    m_activity->Hide();
    m_sensor->Enable(GetDeviceUnderTest() != nullptr);
}

// A frequency point is handed out as its base sCheckAmplPoint, so Evaluate can treat both phases
// alike; phase 0 takes the frequency from the point, phase 1 uses m_baseFreq throughout. The
// pointer leads into one of the vectors and holds only until LoadSettings rebuilds them. On false
// the arguments are left as they were.
bool wxCheckDlg::CurrentPoint(double& nominal, double& frequency, sCheckAmplPoint*& point)
{
    if (m_phase == 0 && m_point >= 0 && m_point < static_cast<int>(m_freqPoints.size()))
    {
        point = &m_freqPoints[m_point];
        frequency = m_freqPoints[m_point].frequency;
    }
    else if (m_phase == 1 && m_point >= 0 && m_point < static_cast<int>(m_amplPoints.size()))
    {
        point = &m_amplPoints[m_point];
        frequency = m_baseFreq;
    }
    else
    {
        return false;
    }
    nominal = point->nominal;
    return true;
}

void wxCheckDlg::Evaluate(const ADCData& block)
{
    double nominal = 0.0;
    double frequency = 0.0;
    sCheckAmplPoint* point = nullptr;
    if (!CurrentPoint(nominal, frequency, point) || !m_compute)
        return;
    const bool reference = block.GetName() == "DAC";
    for (int q = 0; q < 3; ++q)
    {
        double value = 0.0;
        // A value that cannot be computed leaves its field and reading unchanged; if it is the
        // reference's acceleration, the settle and good counts do not move either.
        if (!BlockValue(m_compute, block, frequency, kUnits[q], &value))
            continue;
        if (reference && q == 0)
        {
            // The deviation is relative: a nominal of 10 and a reading of 9.5 give 0.05, which a
            // limit of 0.02 would send to correction and a limit of 0.1 would count as good. It is
            // judged only once m_settle has run down to 0.
            const double deviation = std::fabs(value - nominal) / nominal;
            if (m_settle > 0)
            {
                --m_settle;
            }
            else if (deviation > m_settings.errDacGood && m_generator)
            {
                m_output->SetValue(wxString::Format("%.3g", CorrectLevel(*m_generator, nominal, value)));
                // The next four reference blocks may still show the change of level, so they are
                // not judged. Clearing m_good makes sure that the two good blocks follow each
                // other with no correction between them.
                m_settle = 4;
                m_good = 0;
            }
            else
            {
                ++m_good;
            }
        }
        m_values[reference ? 0 : 1][q]->SetValue(wxString::Format("%#.3g", value));
        // Each block overwrites the one before, settling blocks included, so a point keeps its
        // latest readings. After the whole check m_input is -1 while phase and point still name
        // the last amplitude point; the test keeps late blocks from indexing with -1.
        if (m_input >= 0)
            (reference ? point->reference : point->test)[m_input][q] = value;
    }
}

void wxCheckDlg::OnDataReady(wxCommandEvent& event)
{
    // The loop empties the queue, so one event may deal with several blocks and a later one may
    // find none.
    while (std::unique_ptr<ADCData> block = GetCalibrFifo().Pop())
    {
        // Evaluation has to come first, because Push takes over the block.
        Evaluate(*block);
        if (m_queue)
            m_queue->Push(std::move(block));
        // The step waits until Evaluate has stored all three quantities, so they go to the same
        // point. Without a correction a point takes six reference blocks: four to settle and two
        // good ones.
        if (m_good > 1)
        {
            NextPoint();
            m_good = 0;
            m_settle = 4;
        }
    }
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

void wxCheckDlg::NextPoint()
{
    // The last amplitude point ends the input: with seven points, index 6 gives 6 + 1 >= 7.
    if (m_phase > 0 && m_point + 1 >= static_cast<int>(m_amplPoints.size()))
    {
        // SetValue sends no toggle event, so OnStartStop does not run; the stop and the release of
        // the report button are done here instead.
        m_toggle->SetValue(false);
        Stop();
        m_report->Enable();
        if (m_input == 0)
        {
            m_status->SetLabel(_("Set sensor of Input 2 on the shaker"));
            // The second input waits at its first frequency point until the user has moved the
            // sensor and pressed Start.
            m_input = 1;
            m_phase = 0;
            m_point = 0;
        }
        else
        {
            m_status->SetLabel(_("All done!!! Print report."));
            m_input = -1;
        }
        return;
    }
    ++m_point;
    int count = static_cast<int>(m_amplPoints.size());
    wxString suffix = _(" by Amplitude");
    // Within the amplitude phase only the nominal changes, so SetPoint is not called; Evaluate's
    // corrections bring the level to the new value.
    if (m_phase == 0)
    {
        if (m_point < static_cast<int>(m_freqPoints.size()))
        {
            count = static_cast<int>(m_freqPoints.size());
            suffix = _(" by Freqiency");
            // A level of -1 keeps the generator's present level, from which the corrections for
            // the new frequency go on.
            SetPoint(m_freqPoints[m_point].frequency, -1);
        }
        else
        {
            // With eight frequency points, index 7 has just become 8, so the amplitude phase
            // begins at its point 0, at the base frequency.
            m_phase = 1;
            m_point = 0;
            SetPoint(m_baseFreq, m_settings.amplMult);
        }
    }
    ShowTesting(count, suffix);
}

void wxCheckDlg::SetPoint(double frequency, double level)
{
    m_frequency->SetValue(wxString::Format("%.1f", frequency));
    if (!m_generatorThread || !m_generator)
        return;
    sOutputParams output;
    // The current output is read first so that its other parameters survive when it is written
    // back.
    m_generator->GetOutput(0, &output);
    if (output.Freq == frequency)
        return;
    // This has to be worked out before Freq is overwritten below; the threads are given a new rate
    // only if it differs.
    const double oldRate = m_settings.rates.For(output.Freq);
    if (level > 0)
    {
        output.Ampl = level;
        m_output->SetValue(wxString::Format("%.3g", level));
    }
    output.Freq = frequency;
    m_generator->SetOutput(0, &output);
    const double rate = m_settings.rates.For(frequency);
    if (rate != oldRate)
    {
        for (DACThread* thread : {m_generatorThread.get(), m_testThread.get()})
        {
            if (thread)
                thread->SetRate(rate);
        }
    }
}

void wxCheckDlg::OnSensor(wxCommandEvent&)
{
    if (!m_generator || !m_generator->IsOpened() || m_generator->GetOutputCount() <= 0)
        return;
    const int input = m_input < 0 ? 0 : m_input;
    {
        // The inner block destroys the calibration dialog, which saves its settings and releases
        // its device, before the device is opened again here to show the sensitivity.
        wxCalibrDlg calibration(this, m_generator, m_queue, input);
        calibration.ShowModal();
    }
    cDeviceBase* device = GetDeviceUnderTest();
    if (!device)
    {
        m_unit->SetValue(_("Device error"));
        return;
    }
    if (device->Open(), device->IsOpened())
    {
        ShowInput(*device, input);
        m_toggle->Enable();
        m_sensor->Enable();
    }
    else
    {
        m_unit->SetValue(device->GetLastMessage());
    }
    device->Close();
}

void wxCheckDlg::OnClose(wxCloseEvent& event)
{
    // A running check refuses to close unless the close cannot be vetoed; in that case the
    // destructor ends the threads.
    if (m_toggle->GetValue() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    event.Skip();
}
