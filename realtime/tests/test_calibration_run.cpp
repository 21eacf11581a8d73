// What the calibration and check runs share: the sampling rate for a test frequency, the generator's level
// correction, a run's thread on the simulator with its failure, the value of a block through comp_1, and the
// certificate's rows and error maxima.

#include "devices/dev_sim/devsim.h"
#include "realtime/calibration/calibr_run.h"
#include "realtime/calibration/checkpoints.h"
#include "testsupport/log_capture.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/tglbtn.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
struct RateCase
{
    double frequency;
    double rate;
};

// The events a run's thread posts to its dialog.
class Dialog : public wxEvtHandler
{
public:
    int blocks = 0;
    int stops = 0;

private:
    bool TryBefore(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU && event.GetId() == 5109)
            ++blocks;
        else if (event.GetEventType() == wxEVT_TOGGLEBUTTON && event.GetId() == 5102 &&
                 static_cast<wxCommandEvent&>(event).GetInt() == 0)
            ++stops;
        return true;
    }
};

void Drain()
{
    while (GetCalibrFifo().Pop())
    {
    }
}
} // namespace

TEST(CalibrationRun, SampleRateByTestFrequency)
{
    const sCalibrRates rates;
    for (const RateCase& c : std::vector<RateCase>{
             {9.9, 2000}, {10, 8000}, {99.9, 8000}, {100, 16000}, {1000, 16000}, {1001, 32000}})
        EXPECT_EQ(rates.For(c.frequency), c.rate) << c.frequency;
}

TEST(CalibrationRun, LevelCorrectionIsFiveVoltsAtMost)
{
    struct Case
    {
        const char* name;
        double level, nominal, measured, sent;
    };
    cDeviceSim generator;
    for (const Case& c : std::vector<Case>{{"closer", 1.0, 10.0, 8.0, 0.9 * 10 / 8 + 0.1},
                                           {"seven volts", 2.0, 10.0, 2.5, 5.0},
                                           {"five volts exactly", 1.0, 10.0, 1.8, 5.0},
                                           {"no signal", 1.0, 10.0, 0.0, 5.0}})
    {
        StartGenerator(generator, c.level, 160);
        EXPECT_NEAR(CorrectLevel(generator, c.nominal, c.measured), c.sent, 1e-12) << c.name;
        sOutputParams output;
        ASSERT_TRUE(generator.GetOutput(0, &output));
        EXPECT_NEAR(output.Ampl, c.sent, 1e-12) << c.name;
        EXPECT_TRUE(output.On);
        EXPECT_EQ(output.Kind, 2);
        EXPECT_EQ(output.Freq, 160);
        ASSERT_TRUE(generator.GetOutput(1, &output));
        EXPECT_FALSE(output.On);
    }
}

TEST(CalibrationRun, ThreadNamesItsBlocksAndStopsAtAFailure)
{
    const wxInitializer wx;
    LogCapture log;
    Drain();
    cDeviceSim generator;
    generator.SetFailBlock(3);
    ASSERT_TRUE(generator.Open());
    Dialog dialog;
    std::unique_ptr<DACThread> thread =
        std::make_unique<DACThread>(&dialog, &generator, CalibrRunParams(16000, 256, 0), 2);
    std::unique_ptr<DACThread> none;
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    thread->Wait();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    // What the thread logged reaches the log when the user-interface thread flushes it.
    wxLog::FlushActive();
    EXPECT_EQ(dialog.blocks, 2);
    EXPECT_EQ(dialog.stops, 1);
    EXPECT_TRUE(log.HasErrorContaining("block 3 failed"));
    for (int k = 0; k < 2; ++k)
    {
        std::unique_ptr<ADCData> block = GetCalibrFifo().Pop();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetName(), "DAC");
        EXPECT_EQ(block->GetWindowType(), 2);
        EXPECT_EQ(block->GetParams().Length, 256);
        EXPECT_EQ(block->GetParams().Chans.size(), 1u);
    }
    EXPECT_EQ(GetCalibrFifo().Pop(), nullptr);
    StopRunThreads(thread, none); // a thread that has left its loop is waited for and deleted all the same
    EXPECT_EQ(thread, nullptr);
}

TEST(CalibrationRun, BlockValueIsTheComponentAtTheTestFrequency)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    Drain();
    cDeviceSim generator;
    ASSERT_TRUE(generator.Open());
    StartGenerator(generator, 2.0, 400); // input 0: a sine of peak 2 V at 400 Hz, 3.125 Hz a line
    sAcqSet set = MakeAcqSet(CalibrRunParams(3200, 1024, 0));
    set.Chans[0].Window = 2;
    ASSERT_EQ(generator.Acquire(&set), 0);
    const ADCData block(CalibrRunParams(3200, 1024, 0), 2, 0, generator.GetWaveforms(),
                        generator.GetSpectra());
    double value = 0;
    ASSERT_TRUE(BlockValue(GetCompFunction("comp_1", "CompRMS_FR"), block, 400, 'A', &value));
    EXPECT_NEAR(value, std::sqrt(2.0), 0.01);
    // The check's measure of an acceleration is its RMS too.
    ASSERT_TRUE(BlockValue(GetCompFunction("comp_1", "CompStd_FR"), block, 400, 'A', &value));
    EXPECT_NEAR(value, std::sqrt(2.0), 0.01);
    EXPECT_FALSE(BlockValue(nullptr, block, 400, 'A', &value));
}

TEST(CheckCertificate, ScalesEachInputToItsNominalAndKeepsTheLargestError)
{
    std::vector<sCheckFreqPoint> points = MakeFrequencyPoints();
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[2].frequency, 40);
    EXPECT_EQ(points[2].nominal, 10);
    // Point 0 (1 m/s^2): input 1 read 2 by the reference and 1.9 under test; input 2 10.0 against 9.7.
    points[0].reference[0][0] = 2.0;
    points[0].test[0][0] = 1.9;
    points[0].reference[0][1] = 4.0;
    points[0].test[0][1] = 4.0;
    points[0].reference[1][0] = 10.0;
    points[0].test[1][0] = 9.7;
    // Point 1: input 1's acceleration reference 0 (not measured): scaled to 0, its velocity error counts.
    points[1].test[0][0] = 3.0;
    points[1].reference[0][1] = 2.0;
    points[1].test[0][1] = 2.14;
    wxHTMLMaps maps;
    double errors[2];
    AddCertificateRows(maps, "FREQ", points, errors);
    EXPECT_EQ(wxString::Format("%.1f", errors[0] * 100), "7.0");
    EXPECT_EQ(wxString::Format("%.1f", errors[1] * 100), "3.0");
    EXPECT_EQ(maps.GetRowCount("FREQ"), 8);
    EXPECT_EQ(maps.GetListValue("FREQ", "REF_FRQ", 0), "10");
    EXPECT_EQ(maps.GetListValue("FREQ", "REAL_ACC", 0), "1.00");
    EXPECT_EQ(maps.GetListValue("FREQ", "CH1_ACC", 0), "0.950");
    EXPECT_EQ(maps.GetListValue("FREQ", "REAL_VEL", 0), "2.00");
    EXPECT_EQ(maps.GetListValue("FREQ", "CH2_ACC", 0), "0.970");
    EXPECT_EQ(maps.GetListValue("FREQ", "REAL_ACC", 1), "0.00");
    EXPECT_EQ(maps.GetListValue("FREQ", "CH1_ACC", 1), "0.00");
    EXPECT_EQ(maps.GetListValue("FREQ", "REF_FRQ", 7), "1000");

    // The amplitude table's maxima are its own.
    std::vector<sCheckAmplPoint> amplitudes = MakeAmplitudePoints();
    ASSERT_EQ(amplitudes.size(), 7u);
    EXPECT_EQ(amplitudes[6].nominal, 40);
    amplitudes[3].reference[0][0] = 5.0;
    amplitudes[3].test[0][0] = 5.05;
    AddCertificateRows(maps, "AMP", amplitudes, errors);
    EXPECT_EQ(wxString::Format("%.1f", errors[0] * 100), "1.0");
    EXPECT_EQ(errors[1], 0.0);
    EXPECT_EQ(maps.GetListValue("AMP", "REAL_ACC", 3), "5.00");
    EXPECT_EQ(maps.FindValue("REF_FRQ"), nullptr);
    EXPECT_EQ(maps.GetRowCount("AMP"), 7);
}
