// Measurements on the simulator through the main frame: a continuous measurement in which every acquired
// block is processed, a stop during an acquisition, a failing device, what Run once and Continuous leave in
// the driver's parameters, blocks that cannot be shown, the frame closed while it measures, device
// notices, blocks of another shape, and the QT-5810 over its simulated instrument.

#include "platform/serial/pseudo_terminal.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/mychart.h"
#include "realtime/tests/livemeter_case.h"
#include "testsupport/simulator_process.h"
#include "wxCurva/windows/curvachartex.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <algorithm>
#include <clocale>
#include <memory>

namespace
{
// Counts the block announcements the frame gets, before the frame handles them.
class Announcements
{
public:
    explicit Announcements(wxWindow* frame) : m_frame(frame)
    {
        m_frame->Bind(wxEVT_MENU, &Announcements::OnAnnounced, this, ID_RT_DATA_READY);
    }
    ~Announcements() { m_frame->Unbind(wxEVT_MENU, &Announcements::OnAnnounced, this, ID_RT_DATA_READY); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    int count = 0;

private:
    void OnAnnounced(wxCommandEvent& event)
    {
        ++count;
        event.Skip();
    }

    wxWindow* m_frame;
};

class Measurements : public LiveMeterCase
{
protected:
    // Starts on the simulator with its settings (FailBlock, ReportLength, ...) and the measurement's.
    void StartSimulator(const std::string& device = std::string(),
                        const std::string& settings = std::string(), const char* frequency = "25600",
                        const char* length = "256")
    {
        WriteBytes(bin + "/test.ini", "ADC=Simulator\n[Devices/Simulator]\nDll=dev_sim\nFreq1=" +
                                          std::string(frequency) + "\nLength=" + length + "\n" + device +
                                          "[Devices/Simulator/Chan1]\nChNum=0\n[Devices/Simulator/Chan2]\n"
                                          "ChNum=1\n[SettingsUI]\n" +
                                          settings);
        ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
        ASSERT_EQ(Status(), "Simulator: Ready!");
    }

    void ExpectIdle()
    {
        EXPECT_FALSE(frame->IsRunning());
        for (int id : {ID_RT_START_ONCE, ID_RT_START, ID_RT_SETUP_DEVICE, ID_RT_ADD_DEVICE,
                       ID_RT_DELETE_DEVICE, ID_RT_DEVICE, ID_RT_SETTINGS})
            EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
        EXPECT_FALSE(frame->IsCommandEnabled(ID_RT_STOP));
    }

    // The largest value of a plot.
    static double Peak(wxCurvaChartEx& chart, unsigned plot)
    {
        const std::vector<double>& values = chart.Plot(plot).Data().GetVector();
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    }
};
} // namespace

TEST_F(Measurements, ContinuousProcessesEveryAcquiredBlockUntilStopped)
{
    StartSimulator(std::string(), std::string(), "25600", "1024");
    Announcements announced(frame);
    Click(ID_RT_START);
    ASSERT_TRUE(frame->IsRunning());
    EXPECT_EQ(Status(), "Simulator: Running...");
    for (int id : {ID_RT_START_ONCE, ID_RT_START, ID_RT_SETUP_DEVICE, ID_RT_ADD_DEVICE, ID_RT_DELETE_DEVICE,
                   ID_RT_DEVICE, ID_RT_SETTINGS})
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_STOP));
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 50; }));
    Click(ID_RT_STOP);
    Pump();
    EXPECT_EQ(frame->GetBlockCount(), announced.count);
    EXPECT_EQ(frame->GetQueue().GetCount(), 0);
    EXPECT_EQ(Status(), "Simulator: Ready!");
    ExpectIdle();
    // The pages show the last block: inputs 1 and 2 at 100 and 200 Hz, 0.5 and 1 RMS, on lines 4 and 8.
    wxCurvaChartEx& spectrum = frame->GetSpectrumChart()->ChartEx();
    EXPECT_EQ(spectrum.Plot(0).Data().GetSize(), 512u);
    EXPECT_NEAR(spectrum.Plot(0).Data().GetValue(4), 0.5, 0.01);
    EXPECT_NEAR(spectrum.Plot(1).Data().GetValue(8), 1.0, 0.01);
    EXPECT_EQ(spectrum.Text(1).GetText(), "Simulator, 8 inputs, 2 outputs");
    EXPECT_EQ(spectrum.Text(0).GetText(), "Df = 25\nLen= 512");
    // Shown numbers are in the user's notation.
    const auto shown = [](wxString text)
    {
        text.Replace(".", std::localeconv()->decimal_point);
        return text;
    };
    EXPECT_EQ(frame->GetWaveformChart()->ChartEx().Text(0).GetText(), shown("Dt = 3.906e-05\nLen= 1024"));
    EXPECT_EQ(frame->GetLastRotation(), 25.0);
    EXPECT_TRUE(
        frame->GetCompPanel()->GetInfo().Contains(shown("Raw signal, \nLength =  1024\nFreq = 25600.0 (Hz)\n"
                                                        "Frot =    25.0 (Hz)")))
        << frame->GetCompPanel()->GetInfo();
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Measurements, ADisplaySlowerThanTheDeviceKeepsAnsweringAndSkipsNoBlock)
{
    // Blocks of 2.5 ms, shorter than drawing the pages takes: the announcements are worked off all the
    // same, so the events in between (Stop) are handled.
    StartSimulator(std::string(), std::string(), "25600", "64");
    Announcements announced(frame);
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 200; }));
    Click(ID_RT_STOP);
    Pump();
    EXPECT_EQ(frame->GetBlockCount(), announced.count);
    EXPECT_EQ(frame->GetSpectrumChart()->ChartEx().Text(0).GetText(), "Df = 400\nLen= 32");
    ExpectIdle();
}

TEST_F(Measurements, StopDuringAnAcquisitionLosesNothing)
{
    // 0.8 s a block: the stop comes 0.1 s into the second block's acquisition, whose block is still shown.
    StartSimulator(std::string(), std::string(), "10240", "8192");
    Announcements announced(frame);
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() == 1; }));
    wxMilliSleep(100);
    Click(ID_RT_STOP);
    EXPECT_FALSE(frame->IsRunning());
    Pump();
    EXPECT_EQ(frame->GetBlockCount(), 2);
    EXPECT_EQ(announced.count, 2);
    // Starting again discards what was queued and counts anew.
    frame->GetQueue().Push(std::make_unique<ADCData>(*frame->GetCurrentParams(), 3, 0.0, nullptr, nullptr));
    Click(ID_RT_START_ONCE);
    Pump();
    EXPECT_EQ(frame->GetBlockCount(), 1);
}

TEST_F(Measurements, AFailureAtBlockThreeLeavesTheIdleState)
{
    StartSimulator("FailBlock=3\n");
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return !frame->IsRunning(); }));
    Pump();
    EXPECT_EQ(frame->GetBlockCount(), 2);
    EXPECT_TRUE(log.HasErrorContaining("Device \"Simulator\": block 3 failed!"));
    EXPECT_EQ(Status(), "Simulator: Ready!");
    ExpectIdle();
}

TEST_F(Measurements, RunOnceKeepsWhatTheDeviceReportsContinuousWhatWasChosen)
{
    StartSimulator("ReportLength=512\nReportFreq1=5120\n", std::string(), "25600", "2048");
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 2; }));
    Click(ID_RT_STOP);
    EXPECT_EQ(frame->GetCurrentParams()->Length, 2048);
    EXPECT_EQ(frame->GetCurrentParams()->Freq1, 25600.0);
    // The blocks were what the device reported.
    EXPECT_EQ(frame->GetWaveformChart()->ChartEx().Plot(0).Data().GetSize(), 512u);

    Click(ID_RT_START_ONCE);
    EXPECT_EQ(Status(), "Simulator: Ready!");
    ExpectIdle();
    Pump();
    EXPECT_EQ(frame->GetBlockCount(), 1);
    EXPECT_EQ(frame->GetCurrentParams()->Length, 512);
    EXPECT_EQ(frame->GetCurrentParams()->Freq1, 5120.0);
    Close();
    wxStringInputStream in(wxString::FromUTF8(ReadBytes(bin + "/test.ini")));
    wxFileConfig ini(in);
    EXPECT_EQ(ini.ReadLong("/Devices/Simulator/Length", 0), 512);
    EXPECT_EQ(ini.Read("/Devices/Simulator/Freq1", wxString()), "5120");
}

TEST_F(Measurements, RunOnceNeverAverages)
{
    // Each block's waveform goes on from the last: an average of two would not reach the sine's peak.
    StartSimulator(std::string(), "MeanMode=2\nMeanNums=10\n");
    for (int i = 0; i < 2; ++i)
    {
        Click(ID_RT_START_ONCE);
        Pump();
        EXPECT_NEAR(Peak(frame->GetWaveformChart()->ChartEx(), 1), std::sqrt(2.0), 0.01) << i;
    }
}

TEST_F(Measurements, BlocksThatCannotBeShownAreFailedBlocks)
{
    const struct
    {
        const char* settings;
        const char* error;
    } cases[] = {{"ReportFreq1=-1\n", "the sampling frequency -1 is invalid"},
                 {"ReportLength=1\n", "the block length 1 is invalid"}};
    for (const auto& c : cases)
    {
        StartSimulator(c.settings);
        Click(ID_RT_START_ONCE);
        Pump();
        EXPECT_EQ(frame->GetBlockCount(), 0) << c.settings;
        EXPECT_TRUE(log.HasErrorContaining(c.error)) << c.settings;
        EXPECT_EQ(frame->GetCurrentParams()->Length, 256) << c.settings;
        EXPECT_EQ(frame->GetCurrentParams()->Freq1, 25600.0) << c.settings;
        ExpectIdle();

        Click(ID_RT_START);
        ASSERT_TRUE(WaitFor([&] { return !frame->IsRunning(); })) << c.settings;
        Pump();
        EXPECT_EQ(frame->GetBlockCount(), 0) << c.settings;
        ExpectIdle();
        Close();
    }
}

TEST_F(Measurements, ClosingTheFrameStopsTheThreadFirst)
{
    StartSimulator();
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 3; }));
    Close();
    wxStringInputStream in(wxString::FromUTF8(ReadBytes(bin + "/test.ini")));
    wxFileConfig ini(in);
    EXPECT_EQ(ini.Read("/ADC", wxString()), "Simulator");
    EXPECT_EQ(ini.ReadLong("/Devices/Simulator/Length", 0), 256);
}

TEST_F(Measurements, RemovalNoticeInContinuousStopsFirstAndArrivalReopens)
{
    StartSimulator("DeviceId=VID_04D8&PID_F00D\n");
    const wxString path = "\\\\?\\USB#VID_04D8&PID_F00D#42#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 2; }));
    // An arrival while measuring changes nothing.
    Notice(ID_RT_DEVICE_ARRIVAL, path);
    EXPECT_TRUE(frame->IsRunning());
    Notice(ID_RT_DEVICE_REMOVAL, path);
    EXPECT_FALSE(frame->IsRunning());
    EXPECT_FALSE(frame->GetCurrentDevice()->IsOpened());
    EXPECT_TRUE(log.HasErrorContaining("Device \"Simulator\" was removed!"));
    EXPECT_EQ(Status(), "Simulator: Fail!");
    EXPECT_FALSE(frame->IsCommandEnabled(ID_RT_START));
    EXPECT_FALSE(frame->IsCommandEnabled(ID_RT_START_ONCE));

    // Another device's notice only renews the chart texts.
    Notice(ID_RT_DEVICE_ARRIVAL, "\\\\?\\USB#VID_1234&PID_5678#1#{A5DCBF10-6530-11D2-901F-00C04FB951ED}");
    EXPECT_FALSE(frame->GetCurrentDevice()->IsOpened());
    Notice(ID_RT_DEVICE_ARRIVAL, path);
    EXPECT_TRUE(frame->GetCurrentDevice()->IsOpened());
    EXPECT_EQ(Status(), "Simulator: Ready!");
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_START));
    EXPECT_EQ(frame->GetWaveformChart()->ChartEx().Text(1).GetText(), "Simulator, 8 inputs, 2 outputs");
}

TEST_F(Measurements, BlocksOfAnotherShapeRebuildThePlotsAndRestartTheAverage)
{
    // 1.6 s blocks of 2048 samples averaged in the spectra; between them, blocks of three channels and of
    // 512 samples as a block of an earlier set-up would come.
    StartSimulator(std::string(), "MeanMode=1\nMeanNums=10\n", "1280", "2048");
    Click(ID_RT_START);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 1; }));
    sMeasParams three = *frame->GetCurrentParams();
    three.AddChannel(5, 0.0, 'A');
    frame->GetQueue().Push(std::make_unique<ADCData>(three, 3, 0.0, nullptr, nullptr));
    sMeasParams shorter = *frame->GetCurrentParams();
    shorter.Length = 512;
    frame->GetQueue().Push(std::make_unique<ADCData>(shorter, 3, 0.0, nullptr, nullptr));
    wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, ID_RT_DATA_READY));
    Pump();
    EXPECT_EQ(frame->GetSpectrumChart()->ChartEx().Plot(0).Data().GetSize(), 256u);
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() >= 4; }));
    Click(ID_RT_STOP);
    Pump();
    // The last real block restarted the average: its spectrum is the simulator's, unaveraged with zeros.
    wxCurvaChartEx& spectrum = frame->GetSpectrumChart()->ChartEx();
    ASSERT_EQ(spectrum.PlotNums(), 2u);
    EXPECT_EQ(spectrum.Plot(0).Data().GetSize(), 1024u);
    EXPECT_NEAR(spectrum.Plot(0).Data().GetValue(160), 0.5, 0.01);
    EXPECT_EQ(frame->GetWaveformChart()->ChartEx().Plot(0).GetName(), "Input 1");
}

TEST_F(Measurements, TheQt5810OnItsSimulatedInstrumentShowsItsTwoSines)
{
    Link("dev_qt5810u.so");
    PseudoTerminal pty;
    SimulatorProcess instrument(QT5810_SIMULATOR, pty);
    ASSERT_TRUE(instrument.Running());
    WriteBytes(bin + "/test.ini", "ADC=QT-5810\n[Devices/QT-5810]\nDll=dev_qt5810\nFreq1=25600\nLength=1024\n"
                                  "[Devices/QT-5810/Chan1]\nChNum=0\n[Devices/QT-5810/Chan2]\nChNum=1\n"
                                  "[Devices/QT-5810/PortSetting]\nPort=" +
                                      pty.SlavePath() + "\n");
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    ASSERT_EQ(Status(), "QT-5810: Ready!");
    Click(ID_RT_START_ONCE);
    Pump();
    ASSERT_EQ(frame->GetBlockCount(), 1) << (log.Errors().empty() ? wxString() : log.Errors().front());
    // Input 1: 500 counts at 32 periods a block, scale 0.5; input 2: 1000 counts at 64 periods, scale 0.25.
    wxCurvaChartEx& waveform = frame->GetWaveformChart()->ChartEx();
    EXPECT_NEAR(Peak(waveform, 0), 250.0, 1.0);
    EXPECT_NEAR(Peak(waveform, 1), 250.0, 1.0);
    wxCurvaChartEx& spectrum = frame->GetSpectrumChart()->ChartEx();
    const std::vector<double>& first = spectrum.Plot(0).Data().GetVector();
    const std::vector<double>& second = spectrum.Plot(1).Data().GetVector();
    EXPECT_EQ(std::max_element(first.begin(), first.end()) - first.begin(), 32);
    EXPECT_EQ(std::max_element(second.begin(), second.end()) - second.begin(), 64);
    EXPECT_EQ(spectrum.Text(1).GetText(), "QT-5810, S/N: 0042, Version: 2.1");
}
