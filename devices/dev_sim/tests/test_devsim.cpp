// The simulator as the real-time program drives it: its sines and spectra, the pace of its blocks, the
// generator output that drives the reference input while another thread acquires, and the settings that
// make it fail or report other block values.

#include "devices/dev_sim/devsim.h"
#include "testsupport/memory_config.h"

#include <gtest/gtest.h>
#include <wx/config.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
// The channels follow the order of inputs, which the tests rely on when they index waveforms and
// spectra. The window is set on the finished set, the same one for every channel.
sAcqSet SetOf(std::initializer_list<int> inputs, double frequency, int length, int window = 0)
{
    sMeasParams params;
    params.Freq1 = frequency;
    params.Length = length;
    for (int input : inputs)
        params.AddChannel(input, 0.0, 'A');
    sAcqSet set = MakeAcqSet(params);
    for (sAcqChannel& channel : set.Chans)
        channel.Window = window;
    return set;
}

// Gives the index of the highest line, the first one if several are equal. An empty spectrum would
// also give 0, so lines has to be at least 1.
int PeakLine(const double* spectrum, int lines)
{
    return static_cast<int>(std::max_element(spectrum, spectrum + lines) - spectrum);
}

class DeviceSim : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on a
    // device that did not open.
    void SetUp() override { ASSERT_TRUE(device.Open()); }

    // The framework builds a new fixture for each test, so no block count, phase or output setting
    // carries over from another test.
    cDeviceSim device;
};
} // namespace

TEST_F(DeviceSim, EightSinesOfTheirOwnFrequencyAndLevelThroughTheWindow)
{
    // 12.5 Hz per line: input k sits on line 8 (k + 1) with the RMS level 0.5 (k + 1).
    const struct
    {
        int line;
        double level;
    } expected[] = {{8, 0.5}, {16, 1.0}, {24, 1.5}, {32, 2.0}, {40, 2.5}, {48, 3.0}, {56, 3.5}, {64, 4.0}};
    // The expected level is the same for all three windows, so the spectrum has to make up for
    // what a window takes from the amplitude. Each sine fits the 80 ms block a whole number of
    // times, which puts it exactly on a line.
    for (int window : {0, 3, 6})
    {
        sAcqSet set = SetOf({0, 1, 2, 3, 4, 5, 6, 7}, 25600, 2048, window);
        ASSERT_EQ(device.Acquire(&set), 0) << device.GetLastMessage();
        for (int k = 0; k < 8; ++k)
        {
            const double* spectrum = device.GetSpectra()[k];
            EXPECT_EQ(PeakLine(spectrum, 1024), expected[k].line) << "input " << k << " window " << window;
            EXPECT_NEAR(spectrum[expected[k].line], expected[k].level, 0.01 * expected[k].level)
                << "input " << k << " window " << window;
            const double* wave = device.GetWaveforms()[k];
            // The waveform holds the crest, the spectrum the RMS value, hence the factor of root
            // two. Even the fastest sine, 800 Hz, has 32 samples per period, so some sample falls
            // close enough to the crest.
            EXPECT_NEAR(*std::max_element(wave, wave + 2048), std::sqrt(2.0) * expected[k].level,
                        0.01 * expected[k].level);
        }
        // The crest is 56.57 percent of the range and 56 is expected: the fraction is cut off, not
        // rounded.
        EXPECT_EQ(set.Chans[7].State, 56); // 5.66 of a ten-unit range
        EXPECT_TRUE(set.RealF0);
        EXPECT_EQ(set.F0, 25.0);
    }
}

TEST_F(DeviceSim, ChannelsInTheSetsOrderAndEachSineGoesOnAcrossBlocks)
{
    // Four samples last 4 ms, less than a period of either sine (5 and 10 ms), so a sine that
    // started afresh with each block would be noticed.
    sAcqSet set = SetOf({1, 0}, 1000, 4);
    ASSERT_EQ(device.Acquire(&set), 0);
    const double a0 = std::sqrt(2.0) * 0.5;
    const double a1 = std::sqrt(2.0) * 1.0;
    // Channel 0 is input 1 (200 Hz), channel 1 input 0 (100 Hz), at 1 ms per sample.
    EXPECT_NEAR(device.GetWaveforms()[0][1], a1 * std::sin(0.4 * M_PI), 1e-12);
    EXPECT_NEAR(device.GetWaveforms()[1][1], a0 * std::sin(0.2 * M_PI), 1e-12);
    ASSERT_EQ(device.Acquire(&set), 0);
    // The second block starts 4 ms in.
    EXPECT_NEAR(device.GetWaveforms()[1][0], a0 * std::sin(0.8 * M_PI), 1e-12);
    // The pointer is null after this call, so a caller has to finish with a block's data before
    // freeing it.
    device.FreeData();
    EXPECT_EQ(device.GetWaveforms(), nullptr);
}

TEST_F(DeviceSim, ABlockTakesItsBlockTime)
{
    // 1024 samples at 10240 Hz: 100 ms a block, so three blocks never come in less than 300 ms.
    sAcqSet set = SetOf({0}, 10240, 1024);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(device.Acquire(&set), 0);
    // Just the lower bound is checked, since a busy machine may take any time longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(DeviceSim, OutputZeroDrivesTheReferenceWhileAnotherThreadAcquires)
{
    EXPECT_EQ(device.GetOutputCount(), 2);
    std::atomic<bool> driven{false};
    std::atomic<int> line{-1};
    std::atomic<int> other{-1};
    // A plain double is enough: the acquiring thread writes it and this thread reads it after
    // join, which orders the two accesses.
    double level = 0.0;
    // 2.5 Hz per line: the generator's 400 Hz is line 160, input 1's 200 Hz line 80.
    std::thread acquiring(
        [&]
        {
            sAcqSet set = SetOf({0, 1}, 2560, 1024);
            // Stops at the first block that shows the generator, or after 50 blocks of 0.4 s, so a
            // generator that never arrives fails the test after some 20 s instead of hanging it.
            for (int block = 0; block < 50 && line != 160; ++block)
            {
                // Read before the block starts: a flag read afterwards could be true for a block
                // that began before the output was set, and its peak would be wrong.
                const bool on = driven;
                // A failure here returns from the lambda alone; the thread then ends and the join
                // below still completes.
                ASSERT_EQ(device.Acquire(&set), 0);
                if (on)
                {
                    line = PeakLine(device.GetSpectra()[0], 512);
                    other = PeakLine(device.GetSpectra()[1], 512);
                    level = device.GetSpectra()[0][160];
                }
                device.FreeData();
            }
        });
    sOutputParams second{true, 2, 7.0, 900.0};
    ASSERT_TRUE(device.SetOutput(1, &second));
    sOutputParams output{true, 2, 3.0, 400.0};
    ASSERT_TRUE(device.SetOutput(0, &output));
    driven = true;
    sOutputParams read;
    // Read back while the other thread may still be acquiring, so reading the settings has to work
    // alongside a running block.
    ASSERT_TRUE(device.GetOutput(0, &read));
    acquiring.join();
    EXPECT_TRUE(read.On);
    EXPECT_EQ(read.Kind, 2);
    EXPECT_EQ(read.Ampl, 3.0);
    EXPECT_EQ(read.Freq, 400.0);
    EXPECT_EQ(line, 160);
    EXPECT_EQ(other, 80);
    // Ampl is the crest of the sine, while the spectrum shows RMS: 3.0 becomes about 2.12.
    EXPECT_NEAR(level, 3.0 / std::sqrt(2.0), 0.01);
    EXPECT_FALSE(device.SetOutput(2, &output));
    ASSERT_TRUE(device.StopOutput());
    // Output 1 is asked because StopOutput names no output and has to switch this one off too.
    ASSERT_TRUE(device.GetOutput(1, &read));
    EXPECT_FALSE(read.On);
}

TEST_F(DeviceSim, RefusesWhatNoBlockCanBeMadeOf)
{
    const struct
    {
        const char* name;
        sAcqSet set;
    } cases[] = {{"no channel", SetOf({}, 1000, 16)},
                 {"input 8", SetOf({0, 8}, 1000, 16)},
                 {"one sample", SetOf({0}, 1000, 1)},
                 {"no frequency", SetOf({0}, 0, 16)},
                 {"infinite frequency", SetOf({0}, HUGE_VAL, 16)}};
    // Each case is copied because Acquire takes a pointer to a set it may change, and the table is
    // const.
    for (auto c : cases)
    {
        EXPECT_EQ(device.Acquire(&c.set), 2) << c.name;
        EXPECT_EQ(device.GetLastMessage(), "Device \"Simulator\": Bad params!") << c.name;
    }
    device.Close();
    sAcqSet set = SetOf({0}, 1000, 16);
    // A closed device answers 1 and a bad set 2; the set here is a valid one, so the code can come
    // from the closed state alone.
    EXPECT_EQ(device.Acquire(&set), 1);
    EXPECT_EQ(device.GetLastMessage(), "Device \"Simulator\" isn't opened!");
    EXPECT_EQ(device.GetInfo(), "Simulator");
}

TEST_F(DeviceSim, SettingsFailABlockAndReportOtherBlockValues)
{
    MemoryConfig config("FailBlock=3\nReportLength=512\nReportFreq1=5120\nDeviceId=VID_04D8&PID_F00D\n"
                        "Sensitivity2=98.5\n");
    cDeviceSim loaded;
    ASSERT_TRUE(loaded.LoadSettings(wxConfigBase::Get()));
    ASSERT_TRUE(loaded.Open());
    sAcqSet set = SetOf({0, 1}, 25600, 2048);
    ASSERT_EQ(loaded.Acquire(&set), 0);
    EXPECT_EQ(set.Length, 512);
    EXPECT_EQ(set.Freq1, 5120.0);
    // 10 Hz per line: input 1's 200 Hz on line 20.
    EXPECT_EQ(PeakLine(loaded.GetSpectra()[1], 256), 20);
    // The first block wrote the reported values into the set, so from here on blocks of 512
    // samples at 5120 Hz are requested.
    ASSERT_EQ(loaded.Acquire(&set), 0);
    EXPECT_EQ(loaded.Acquire(&set), 3);
    EXPECT_EQ(loaded.GetLastMessage(), "Device \"Simulator\": block 3 failed!");
    // The failed block counts as well; otherwise this one would be number 3 again and fail too.
    EXPECT_EQ(loaded.Acquire(&set), 0);
    // Reopening counts again.
    ASSERT_TRUE(loaded.Open());
    EXPECT_EQ(loaded.Acquire(&set), 0);

    EXPECT_TRUE(loaded.IsMyDevice("\\\\?\\USB#vid_04d8&pid_f00d#1#{A5DCBF10-6530-11D2-901F-00C04FB951ED}"));
    EXPECT_FALSE(loaded.IsMyDevice("\\\\?\\USB#VID_04D8&PID_0057#1#{A5DCBF10-6530-11D2-901F-00C04FB951ED}"));
    // This device loaded no settings, so it has no id to compare and claims no path.
    EXPECT_FALSE(device.IsMyDevice("anything"));
    double sensitivity = 0.0;
    // Inputs count from 0 and the setting keys from 1, so input 1 has its value from
    // "Sensitivity2".
    ASSERT_TRUE(loaded.GetInputValue(1, &sensitivity));
    EXPECT_EQ(sensitivity, 98.5);

    // Written back as read.
    loaded.SaveSettings(wxConfigBase::Get());
    EXPECT_EQ(wxConfigBase::Get()->Read("ReportFreq1", wxString()), "5120");
    EXPECT_EQ(wxConfigBase::Get()->Read("Sensitivity2", wxString()), "98.5");
    // This key was not in the configuration; saving writes the default out.
    EXPECT_EQ(wxConfigBase::Get()->Read("Sensitivity3", wxString()), "100");
}

TEST_F(DeviceSim, ImpossibleReportedValuesAreOnlyReported)
{
    // What a broken driver could answer after a success: the host has to refuse such a block.
    device.SetReportFreq1(-1.0);
    device.SetReportLength(1);
    sAcqSet set = SetOf({0}, 1000, 16);
    ASSERT_EQ(device.Acquire(&set), 0);
    EXPECT_EQ(set.Freq1, -1.0);
    EXPECT_EQ(set.Length, 1);
    device.SetReportLength(-4);
    // The set has to be built anew: the first block left a length of 1 in it, which Acquire
    // refuses as a request.
    set = SetOf({0}, 1000, 16);
    ASSERT_EQ(device.Acquire(&set), 0);
    EXPECT_EQ(set.Length, -4);
}
