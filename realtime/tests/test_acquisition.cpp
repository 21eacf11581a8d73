// Acquisition without a display: the block and the queue, one acquisition with the refusal of blocks that
// cannot be shown, and the acquisition thread on the simulator: every block queued and announced, a stop
// during an acquisition, a failing device, a stop asked before the thread got going.

#include "devices/dev_sim/devsim.h"
#include "realtime/acquisition/acquire_block.h"
#include "realtime/acquisition/mythread.h"
#include "testsupport/log_capture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <thread>

namespace
{
// Measurement parameters with the channels numbered from 0, each with the letter 'A'; a test that
// needs another quantity changes the channel afterwards.
sMeasParams Params(int channels, double frequency, int length)
{
    sMeasParams params;
    params.Freq1 = frequency;
    params.Length = length;
    for (int i = 0; i < channels; ++i)
        params.AddChannel(i, 0.0, 'A');
    return params;
}

// What the frame would receive: the announcements and the stop, counted as they are handled.
class FrameStandIn : public wxEvtHandler
{
public:
    FrameStandIn()
    {
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++announced; }, kDataReadyCommand);
        // The id has to match the command that Run gives to MyThread, or stops would remain 0
        // whatever the thread sends.
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { ++stops; }, 3303);
    }
    int announced = 0;
    int stops = 0;
};

class Acquisition : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(device.Open()); }

    // Runs a thread over params until done says so or the thread ends (or 20 s), stops it and handles what
    // it posted.
    void Run(const sMeasParams& params, const std::function<bool()>& done)
    {
        MyThread thread(&frame, fifo, &device, params, 3, wxCommandEvent(wxEVT_BUTTON, 3303));
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        // IsAlive ends the wait early when the thread stops by itself, as it does after a device
        // failure.
        for (int i = 0; i < 2000 && !done() && thread.IsAlive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        thread.RequestStop();
        // The thread object lives on this stack frame and uses the fixture's members, so it must
        // have ended before Run returns. Waiting before the events are handled also makes the
        // counters include the last announcement.
        thread.Wait();
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        // What the thread logged reaches the log when the user-interface thread flushes it.
        wxLog::FlushActive();
    }

    // Declared first so that wxWidgets is initialised before the other members are built and shut
    // down after they are gone.
    wxInitializer wx;
    LogCapture log;
    cDeviceSim device;
    ADCFifo fifo;
    FrameStandIn frame;
};

// A device whose Acquire succeeds without leaving buffers.
class NoBuffers : public cDeviceSim
{
public:
    double** GetSpectra() override { return nullptr; }
};
} // namespace

TEST(ADCData, CopiesEachChannelAndKnowsNoChannelBeyondThem)
{
    const sMeasParams params = Params(2, 1000, 4);
    double a[] = {1, 2, 3, 4}, b[] = {5, 6, 7, 8}, s0[] = {9, 10}, s1[] = {11, 12};
    double* waves[] = {a, b};
    double* spectra[] = {s0, s1};
    ADCData block(params, 6, 24.5, waves, spectra);
    // Changing the source after the construction shows that the block holds a copy: the next line
    // still finds 1.
    a[0] = 0;
    EXPECT_EQ(block.GetWaveform(0)[0], 1.0);
    EXPECT_EQ(block.GetWaveform(1)[3], 8.0);
    EXPECT_EQ(block.GetSpectrum(1)[1], 12.0);
    // Index 2 is the first one past the two channels.
    EXPECT_EQ(block.GetWaveform(2), nullptr);
    EXPECT_EQ(block.GetSpectrum(2), nullptr);
    EXPECT_EQ(block.GetWindowType(), 6);
    EXPECT_EQ(block.GetRotation(), 24.5);
    EXPECT_GT(block.GetTime(), 0);
}

TEST(ADCFifo, OldestFirstAndEmptyWithoutLocking)
{
    ADCFifo fifo;
    EXPECT_EQ(fifo.Pop(), nullptr);
    const sMeasParams params = Params(1, 1000, 2);
    // The blocks have no arrays; the rotation serves as a label that shows the order.
    for (double rotation : {1.0, 2.0, 3.0})
        fifo.Push(std::make_unique<ADCData>(params, 0, rotation, nullptr, nullptr));
    EXPECT_EQ(fifo.GetCount(), 3);
    EXPECT_EQ(fifo.Pop()->GetRotation(), 1.0);
    EXPECT_EQ(fifo.Pop()->GetRotation(), 2.0);
    // One block, with the rotation 3, is still queued here, so Clear has something to remove.
    fifo.Clear();
    EXPECT_EQ(fifo.GetCount(), 0);
    EXPECT_EQ(fifo.Pop(), nullptr);
}

TEST(ADCFifo, OneThreadPushesWhileAnotherPops)
{
    ADCFifo fifo;
    const sMeasParams params = Params(1, 1000, 16);
    constexpr int kBlocks = 2000;
    std::thread producer(
        [&]
        {
            // The loop index travels as the rotation and acts as a serial number for the check on
            // the other side.
            for (int i = 0; i < kBlocks; ++i)
                fifo.Push(std::make_unique<ADCData>(params, 0, i, nullptr, nullptr));
        });
    int popped = 0;
    double last = -1;
    bool ordered = true;
    // Pop returns null while the producer is behind, so the loop polls until all 2000 blocks have
    // arrived.
    while (popped < kBlocks)
    {
        if (std::unique_ptr<ADCData> block = fifo.Pop())
        {
            // last starts at -1, so the first block must carry 0; a lost, repeated or swapped
            // block breaks the chain and leaves ordered false.
            ordered = ordered && block->GetRotation() == last + 1;
            last = block->GetRotation();
            ++popped;
        }
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(fifo.GetCount(), 0);
}

TEST_F(Acquisition, OneBlockCopiesBackWhatTheDeviceReports)
{
    // The device is set to report 512 samples at 5120 Hz although 2048 at 25600 Hz are requested,
    // so the expectations below can tell reported values from requested ones.
    device.SetReportLength(512);
    device.SetReportFreq1(5120);
    sMeasParams params = Params(2, 25600, 2048);
    params.Chans[1].AVS = 'V';
    sAcqSet set = MakeRunSet(params, 6);
    EXPECT_EQ(set.Chans[1].Window, 6);
    EXPECT_EQ(set.Chans[1].AVS, 'V');
    std::unique_ptr<ADCData> block = AcquireBlock(device, set, params, 6);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(params.Length, 512);
    EXPECT_EQ(params.Freq1, 5120.0);
    EXPECT_EQ(params.Chans[1].State, 14); // input 1, 1.41 of a ten-unit range
    EXPECT_EQ(block->GetParams().Length, 512);
    EXPECT_EQ(block->GetName(), "Simulator, 8 inputs, 2 outputs");
    EXPECT_EQ(block->GetRotation(), 25.0);
    EXPECT_EQ(block->GetWindowType(), 6);
    device.FreeData();
}

TEST_F(Acquisition, BlocksThatCannotBeShownAreFailures)
{
    // A 0 stands for the field a case does not test: the expected reason names only the other one.
    const struct
    {
        const char* name;
        double freq1;
        int length;
        const char* reason;
    } cases[] = {{"frequency below 0", -0.0001, 0, "the sampling frequency -0.0001 is invalid"},
                 {"negative frequency", -1.0, 0, "the sampling frequency -1 is invalid"},
                 {"one sample", 0.0, 1, "the block length 1 is invalid"},
                 {"negative length", 0.0, -8, "the block length -8 is invalid"}};
    for (const auto& c : cases)
    {
        device.SetReportFreq1(c.freq1);
        device.SetReportLength(c.length);
        sMeasParams params = Params(1, 1000, 16);
        sAcqSet set = MakeRunSet(params, 3);
        // A fresh capture per case keeps the message of an earlier case from satisfying the check.
        LogCapture caught;
        EXPECT_EQ(AcquireBlock(device, set, params, 3), nullptr) << c.name;
        EXPECT_TRUE(caught.HasErrorContaining(c.reason)) << c.name;
        // A refused block must leave the parameters as requested, whereas an accepted one
        // overwrites them with what the device reported.
        EXPECT_EQ(params.Length, 16) << c.name;
        EXPECT_EQ(params.Freq1, 1000.0) << c.name;
    }
    NoBuffers empty;
    ASSERT_TRUE(empty.Open());
    sMeasParams params = Params(1, 1000, 16);
    sAcqSet set = MakeRunSet(params, 3);
    LogCapture caught;
    // The acquisition itself succeeds here, so the refusal comes from the null spectra. The
    // message counts channels from 1.
    EXPECT_EQ(AcquireBlock(empty, set, params, 3), nullptr);
    EXPECT_TRUE(caught.HasErrorContaining(
        "Device \"Simulator\" gave a block that cannot be shown: channel 1 has no data!"));
}

TEST_F(Acquisition, ThreadQueuesAndAnnouncesEveryBlockUntilStopped)
{
    // 256 samples at 25600 Hz: 10 ms a block.
    Run(Params(2, 25600, 256), [&] { return fifo.GetCount() >= 50; });
    // Not an exact count, since the thread can queue more blocks between the check in Run and the
    // stop.
    EXPECT_GE(fifo.GetCount(), 50);
    EXPECT_EQ(frame.announced, fifo.GetCount());
    // A stop that was requested from outside sends no stop command; compare the failing device
    // below.
    EXPECT_EQ(frame.stops, 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Acquisition, StopDuringAnAcquisitionLosesNothing)
{
    // 0.8 s a block: the stop comes while the second block is being acquired, which is still queued.
    const auto start = std::chrono::steady_clock::now();
    Run(Params(1, 10240, 8192),
        [&]
        {
            // 8192 samples at 10240 Hz take 0.8 s, so 900 ms falls inside the second block, which
            // would end at about 1.6 s. The count of 1 confirms that it is not queued yet.
            return fifo.GetCount() == 1 &&
                   std::chrono::steady_clock::now() - start > std::chrono::milliseconds(900);
        });
    // Exactly 2: the block under way is finished and queued, and no third one is started.
    EXPECT_EQ(fifo.GetCount(), 2);
    EXPECT_EQ(frame.announced, 2);
}

TEST_F(Acquisition, FailingDeviceEndsTheThreadWithTheStopCommand)
{
    device.SetFailBlock(3);
    // The condition never holds, so only the thread's own end gets Run out of its loop before the
    // 20 s are over.
    Run(Params(2, 25600, 256), [] { return false; });
    // Blocks 1 and 2 came before the failure and stay in the queue, each with its announcement.
    EXPECT_EQ(fifo.GetCount(), 2);
    EXPECT_EQ(frame.announced, 2);
    EXPECT_EQ(frame.stops, 1);
    EXPECT_TRUE(log.HasErrorContaining("Device \"Simulator\": block 3 failed!"));
}

TEST_F(Acquisition, StopAskedBeforeTheThreadRunsEndsIt)
{
    MyThread thread(&frame, fifo, &device, Params(1, 25600, 256), 3, wxCommandEvent(wxEVT_BUTTON, 3303));
    // The request comes before Run, so it has to be remembered until the thread starts; the empty
    // queue shows that no block was queued first.
    thread.RequestStop();
    ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
    thread.Wait();
    EXPECT_EQ(fifo.GetCount(), 0);
}
