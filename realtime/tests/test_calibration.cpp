// The calibration and check dialogs: a run's evaluation block by block (weights, colours, level
// corrections), the calibration of a QT-5810 input on its simulated instrument against the simulator's
// shaker, a device failure that ends a run, the whole check against a shaker of the test, and the
// certificate.

#include "devices/dev_sim/devsim.h"
#include "platform/serial/pseudo_terminal.h"
#include "realtime/calibration/calibrdlg.h"
#include "realtime/calibration/checkdlg.h"
#include "realtime/tests/livemeter_case.h"
#include "testsupport/memory_config.h"
#include "testsupport/scoped_wx_locale.h"
#include "testsupport/simulator_process.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// A reference block of the generator device ("DAC") or of the device under test: one line of value at the
// test frequency of a uniform-window spectrum (16000 Hz, 1024 samples), so comp_1 reads value there.
std::unique_ptr<ADCData> LineBlock(const wxString& name, double frequency, double value)
{
    sMeasParams params = CalibrRunParams(16000, 1024, 0);
    std::vector<double> lines(512, 0.0);
    lines[static_cast<size_t>(std::lround(frequency / (16000.0 / 1024)))] = value;
    double* spectra[] = {lines.data()};
    auto block = std::make_unique<ADCData>(params, 0, 0, nullptr, spectra);
    block->SetName(name);
    return block;
}

// Handles events until done (false after ms).
bool Await(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(2);
    }
    return true;
}

void Toggle(wxDialog& dialog, bool pressed)
{
    auto* toggle = dynamic_cast<wxToggleButton*>(dialog.FindWindow(5102));
    ASSERT_NE(toggle, nullptr);
    toggle->SetValue(pressed);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, 5102);
    event.SetInt(pressed ? 1 : 0);
    event.SetEventObject(toggle);
    toggle->GetEventHandler()->ProcessEvent(event);
}

class Calibration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        ASSERT_TRUE(generator.Open());
        while (GetCalibrFifo().Pop())
        {
        }
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // The blocks as the threads would queue them, announced.
    void Feed(wxDialog& dialog, std::unique_ptr<ADCData> block)
    {
        GetCalibrFifo().Push(std::move(block));
        wxCommandEvent ready(wxEVT_MENU, 5109);
        dialog.GetEventHandler()->ProcessEvent(ready);
    }

    double Level()
    {
        sOutputParams output;
        generator.GetOutput(0, &output);
        return output.Ampl;
    }

    MemoryConfig config{"[Calibr]\nTestFreq=160\nTestVal=10\nTestAVS=0\nTestDet=0\n"};
    cDeviceSim generator;
    ADCFifo queue;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main");
};
} // namespace

TEST_F(Calibration, ReferenceMeansWeighOneHalfAThirdThenAQuarterAndTestBlocksFollow)
{
    wxCalibrDlg dialog(frame, &generator, &queue, -1);
    const double values[] = {10.0, 10.02, 9.98, 10.04, 10.0};
    const double means[] = {10.0, 10.01, 10.0, 10.01, 10.0075};
    for (int k = 0; k < 5; ++k)
    {
        Feed(dialog, LineBlock("DAC", 160, values[k]));
        EXPECT_NEAR(dialog.GetReferenceMean(), means[k], 1e-9) << k;
    }
    // A test block now weighs a quarter as well: 0.75 * 0 + 0.25 * 10.4.
    Feed(dialog, LineBlock("ADC", 160, 10.4));
    EXPECT_NEAR(dialog.GetTestMean(), 2.6, 1e-9);
    EXPECT_EQ(dialog.GetValueField(1, 0)->GetValue(), "10.4");
    EXPECT_EQ(dialog.GetValueField(0, 1)->GetValue(), "10.0");
    EXPECT_EQ(queue.GetCount(), 6); // every block passed on to the main window
}

TEST_F(Calibration, DeviationsColourTheirFields)
{
    struct Case
    {
        const char* name;
        double reference, test;
        wxColour referenceColour, testColour;
    };
    const wxColour green(0, 240, 0), yellow(240, 240, 0), red(240, 0, 0);
    for (const Case& c : std::vector<Case>{{"0.4 and 4 %", 10.04, 10.04 * 1.04, green, green},
                                           {"3 and 6 %", 10.3, 10.3 * 1.06, yellow, red},
                                           {"6 %", 10.6, 10.6, red, green}})
    {
        wxCalibrDlg dialog(frame, &generator, &queue, -1);
        Feed(dialog, LineBlock("DAC", 160, c.reference));
        EXPECT_EQ(dialog.GetValueField(0, 2)->GetForegroundColour(), c.referenceColour) << c.name;
        // The test mean weighs each block by the reference's weight: it settles on the reading.
        for (int k = 0; k < 20; ++k)
            Feed(dialog, LineBlock("ADC", 160, c.test));
        EXPECT_EQ(dialog.GetValueField(1, 2)->GetForegroundColour(), c.testColour) << c.name;
    }
}

TEST_F(Calibration, ALevelCorrectionAtMostOnEveryFifthReferenceBlock)
{
    wxCalibrDlg dialog(frame, &generator, &queue, -1);
    StartGenerator(generator, 1.0, 160);
    std::vector<int> corrected;
    for (int k = 0; k < 11; ++k)
    {
        const double before = Level();
        Feed(dialog, LineBlock("DAC", 160, 8.0)); // 20 % low whatever the level
        if (Level() != before)
            corrected.push_back(k);
    }
    EXPECT_EQ(corrected, (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(dialog.GetOutputField()->GetValue(), wxString::Format("%.3g", Level()));
    // After a correction the next reference block starts the mean afresh.
    EXPECT_NEAR(dialog.GetReferenceMean(), 8.0, 1e-9);
}

TEST_F(Calibration, WithoutTheComputationEveryBlockShowsDashes)
{
    SetProgramFolder(wxString(KESTRON_TEST_PLUGIN_DIR)); // no comp_1 there
    LogCapture log;
    wxCalibrDlg dialog(frame, &generator, &queue, -1);
    Feed(dialog, LineBlock("DAC", 160, 10.0));
    EXPECT_EQ(dialog.GetValueField(0, 0)->GetValue(), "-----");
    EXPECT_EQ(dialog.GetValueField(0, 1)->GetValue(), "#####");
    EXPECT_EQ(dialog.GetValueField(0, 2)->GetValue(), "0.0");
    EXPECT_EQ(dialog.GetReferenceMean(), 0.0);
}

TEST_F(Calibration, StartLevelFollowsParameterAndQuantity)
{
    wxConfigBase::Get()->Write("/Calibr/TestDet", 2);
    wxConfigBase::Get()->Write("/Calibr/TestFreq", 80);
    wxCalibrDlg dialog(frame, &generator, &queue, -1);
    // Displacement chosen: the value may go up to 500.
    dialog.GetQuantityChoice()->SetSelection(2);
    wxCommandEvent quantity(wxEVT_CHOICE, 5111);
    quantity.SetInt(2);
    dialog.GetQuantityChoice()->GetEventHandler()->ProcessEvent(quantity);
    dialog.GetValueSpin()->SetValue(100);
    EXPECT_EQ(dialog.GetValueSpin()->GetValue(), 100);
    Toggle(dialog, true);
    const double expected = 0.04 * 100 / (2 * std::sqrt(2.0)) * (80 / 159.2) * (80 / 159.2);
    EXPECT_NEAR(Level(), expected, 1e-12);
    EXPECT_EQ(dialog.GetOutputField()->GetValue(), wxString::Format("%.3g", expected));
    EXPECT_TRUE(dialog.IsRunning());
    Toggle(dialog, false);
    sOutputParams output;
    generator.GetOutput(0, &output);
    EXPECT_FALSE(output.On);
}

// The device under test of the dialogs, on the QT-5810's simulated instrument beside the program's
// simulator, whose output 0 drives a shaker that the instrument follows.
class CalibrationOnTheSimulators : public LiveMeterCase
{
protected:
    void StartProgram(int failBlock = 0)
    {
        Link("dev_qt5810u.so");
        Link("comp_1.so");
        instrument = std::make_unique<SimulatorProcess>(
            QT5810_SIMULATOR, pty,
            std::vector<std::string>{"--shaker", shaker, "--sensor-error", "0.04", "--scale0", "0.001",
                                     "--scale1", "0.001"});
        ASSERT_TRUE(instrument->Running());
        std::string ini =
            SimulatorIni("[Devices/QT-5810/PortSetting]\nPort=" + pty.SlavePath() +
                         "\n[Calibr]\nLength=2048\nTestFreq=160\nTestVal=5\nTestAVS=0\nADCch=0\n");
        ini.insert(ini.find("Length=2048\n") + 12,
                   "ShakerGain=20\nShakerFile=" + shaker + "\nFailBlock=" + std::to_string(failBlock) + "\n");
        WriteBytes(bin + "/test.ini", "ADC=Simulator\n" + ini);
        ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
        ASSERT_TRUE(frame->IsCommandEnabled(ID_RT_CALIBRATION));
    }

    PseudoTerminal pty;
    const std::string shaker = root.File("shaker");
    std::unique_ptr<SimulatorProcess> instrument;
};

TEST_F(CalibrationOnTheSimulators, CorrectRescalesTheRunsInputByTheRatioOfTheMeans)
{
    StartProgram();
    auto dialog = std::make_unique<wxCalibrDlg>(frame, frame->GetCurrentDevice(), &frame->GetQueue(), -1);
    cDeviceBase* test = dialog->GetDeviceUnderTest();
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(dialog->GetChannelChoice()->GetCount(), 2u);
    EXPECT_EQ(dialog->GetSensorField()->GetValue(), 100.5);
    Toggle(*dialog, true);
    EXPECT_FALSE(dialog->GetChannelChoice()->IsEnabled()); // the device under test is the run's
    // The shaker's gain is 20 m/s^2 a volt, not 1 / 0.04: the level is corrected until the reference reads 5.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return std::fabs(dialog->GetReferenceMean() - 5) < 0.025 && dialog->GetTestMean() > 0 &&
                   std::fabs(dialog->GetTestMean() / dialog->GetReferenceMean() - 1.04) < 0.0001;
        },
        20000))
        << dialog->GetReferenceMean() << " " << dialog->GetTestMean() << " "
        << dialog->GetOutputField()->GetValue() << " " << log.Errors().size();
    // Another channel chosen after the run does not take the run's correction.
    Toggle(*dialog, false);
    EXPECT_TRUE(dialog->GetChannelChoice()->IsEnabled());
    dialog->GetChannelChoice()->SetSelection(1);
    ASSERT_TRUE(dialog->Correct());
    EXPECT_NEAR(dialog->GetSensorField()->GetValue(), 100.5 * 1.04, 0.06); // shown to a tenth
    ASSERT_TRUE(test->Open());
    double first = 0, second = 0;
    EXPECT_TRUE(test->GetInputValue(0, &first));
    EXPECT_TRUE(test->GetInputValue(1, &second));
    test->Close();
    EXPECT_EQ(first, 105); // "$d#1 105" for 100.5 * 1.04
    EXPECT_EQ(second, 98.25);
    dialog.reset();
    frame->GetQueue().Clear();
}

TEST_F(CalibrationOnTheSimulators, OneDevicesFailureStopsBothThreadsAndTheGenerator)
{
    StartProgram(4);
    auto dialog = std::make_unique<wxCalibrDlg>(frame, frame->GetCurrentDevice(), &frame->GetQueue(), 0);
    Toggle(*dialog, true);
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsRunning(); }));
    EXPECT_TRUE(log.HasErrorContaining("block 4 failed"));
    sOutputParams output;
    frame->GetCurrentDevice()->GetOutput(0, &output);
    EXPECT_FALSE(output.On);
    EXPECT_FALSE(dialog->GetDeviceUnderTest()->IsOpened());
    dialog.reset();
    frame->GetQueue().Clear();
}

namespace
{
// A generator device of the test whose input 0 measures its own shaker at once: every few milliseconds a
// spectrum with the one component output 0 makes (gain m/s^2 RMS a volt, Hamming window), at the output's
// frequency. It can hold its acquisitions after a number of blocks, so that a test sees the run in a state
// that the next block would end, however late the dialog's thread gets to handle the blocks.
class TestShaker : public cDeviceSim
{
public:
    explicit TestShaker(double gain) : m_gain(gain) {}

    // Any thread: blocks more acquisitions go through, then each waits for Release.
    void Hold(int blocks)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_left = blocks;
    }
    // Any thread: acquisitions go on freely again.
    void Release()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_left = -1;
        }
        m_released.notify_all();
    }

    int Acquire(sAcqSet* set) override
    {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_released.wait(lock, [this] { return m_left != 0; });
            if (m_left > 0)
                --m_left;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        sOutputParams output;
        GetOutput(0, &output);
        m_lines.assign(static_cast<size_t>(set->Length / 2), 0.0);
        const double df = set->Freq1 / set->Length;
        const auto line = static_cast<size_t>(std::lround(output.Freq / df));
        if (output.On && line < m_lines.size())
            m_lines[line] = output.Ampl * m_gain * std::sqrt(1.36);
        m_spectra = {m_lines.data()};
        return 0;
    }
    double** GetWaveforms() override { return nullptr; }
    double** GetSpectra() override { return m_spectra.data(); }
    void FreeData() override {}

private:
    double m_gain;
    std::vector<double> m_lines;
    std::vector<double*> m_spectra;
    std::mutex m_lock;
    std::condition_variable m_released;
    int m_left = -1; // acquisitions still let through; -1: all
};
} // namespace

class Check : public Calibration
{
};

TEST_F(Check, StepsThroughEveryPointOfBothInputs)
{
    TestShaker shaker(20.0);
    ASSERT_TRUE(shaker.Open());
    wxConfigBase::Get()->Write("/Calibr/Length", 4096);
    wxCheckDlg dialog(frame, &shaker, &queue);
    EXPECT_EQ(dialog.GetStatus(), "Set sensor of Input 1 on the shaker");
    for (int input = 0; input < 2; ++input)
    {
        Toggle(dialog, true);
        EXPECT_EQ(dialog.GetInput(), input);
        EXPECT_EQ(dialog.GetStatus(),
                  wxString::Format("Testing Input %d, point 1/8 by Freqiency", input + 1));
        sOutputParams output;
        shaker.GetOutput(0, &output);
        EXPECT_EQ(output.Freq, 10);
        EXPECT_EQ(output.Ampl, 0.04);
        ASSERT_TRUE(Await([&] { return !dialog.IsRunning(); }, 60000)) << dialog.GetStatus();
        queue.Clear();
    }
    EXPECT_EQ(dialog.GetStatus(), "All done!!! Print report.");
    EXPECT_EQ(dialog.GetInput(), -1);
    for (const sCheckFreqPoint& point : dialog.GetFrequencyPoints())
        for (int input = 0; input < 2; ++input)
            EXPECT_NEAR(point.reference[input][0], point.nominal, point.nominal * 0.005) << point.frequency;
    for (const sCheckAmplPoint& point : dialog.GetAmplitudePoints())
        for (int input = 0; input < 2; ++input)
            EXPECT_NEAR(point.reference[input][0], point.nominal, point.nominal * 0.005) << point.nominal;
    // The amplitude points at BaseFreq, 80 Hz: velocity = acceleration / (2 pi 80) in mm/s.
    const sCheckAmplPoint& last = dialog.GetAmplitudePoints().back();
    // (The test's shaker puts 80 Hz on the nearest line, 78.1 Hz.)
    EXPECT_NEAR(last.reference[1][1], last.reference[1][0] / (2 * M_PI * 80) * 1000, 80 * 0.03);
}

TEST_F(Check, ARestartedRunSettlesAfresh)
{
    TestShaker shaker(25.0); // 1 / AmplMult: the first point reads its nominal at once
    ASSERT_TRUE(shaker.Open());
    wxCheckDlg dialog(frame, &shaker, &queue);
    // The four blocks of the settling and the first good one; a second would move on to the next point.
    shaker.Hold(5);
    Toggle(dialog, true);
    const bool goodOnce = Await([&] { return dialog.GetGoodCount() == 1; }, 20000);
    shaker.Release();
    ASSERT_TRUE(goodOnce) << dialog.GetGoodCount() << " good at point " << dialog.GetPoint();
    Toggle(dialog, false);
    Toggle(dialog, true);
    // A block of the stopped run's level must not count as the second good one.
    EXPECT_EQ(dialog.GetGoodCount(), 0);
    EXPECT_EQ(dialog.GetSettleCount(), 4);
    EXPECT_EQ(dialog.GetPoint(), 0);
    Toggle(dialog, false);
    queue.Clear();
}

TEST_F(Check, CertificateScalesToTheNominalsAndSpeaksTheUsersLanguage)
{
    TempFolder folder{"certificate"};
    const wxString report = wxString::FromUTF8(folder.File("Report"));
    wxFileName::Mkdir(report, 0700, wxPATH_MKDIR_FULL);
    wxFFile(report + "/wxVector_Template_Calibr.html", "w")
        .Write("[$(LANG=en)][$(BEGIN FREQ)$(REAL_ACC);$(END)][$(F1_MAX_ERR)][$(Device)][$(T_TEMPER)]");
    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(folder.File("")));
    ::setenv("HOME", folder.File("").c_str(), 1);
    wxCheckDlg dialog(frame, &generator, &queue);
    auto& points = dialog.GetFrequencyPoints();
    points[0].reference[0][0] = 0.9;
    points[0].test[0][0] = 0.9;
    points[0].reference[0][1] = 10.0;
    points[0].test[0][1] = 9.7;
    wxString english;
    wxFFile(dialog.WriteReport()).ReadAll(&english);
    EXPECT_TRUE(english.StartsWith("[en][1.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;][3.0][Device][20.0]"))
        << english;
    {
        const ScopedWxLocale german("de_DE.UTF-8");
        wxString text;
        wxFFile(dialog.WriteReport()).ReadAll(&text);
        EXPECT_TRUE(text.StartsWith("[de][1,00;")) << text;
    }
    wxSetWorkingDirectory(cwd);
}
