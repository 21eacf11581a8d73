// The QT-5810 device against the simulated instrument: opening, identity and sensors, settings, one
// acquisition in both modes, and the replies of a broken instrument refused with a clear message.

#include "devices/dev_qt5810/devqt5810dlg.h"
#include "devices/dev_qt5810/tests/device_on_pty.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
// The index of the largest of the first lines values. max_element keeps the first of equal maxima,
// so a tie goes to the lower line, and an all-zero spectrum gives 0.
int PeakBin(const double* spectrum, int lines)
{
    return static_cast<int>(std::max_element(spectrum, spectrum + lines) - spectrum);
}

// Without Attach no port is ever named or opened, so these answers come from the device object
// alone. Input indices start at 0 while the names start at 1, hence "Input 2" for index 1.
TEST_F(DeviceOnPty, NeverOpenedDevice)
{
    EXPECT_FALSE(device.IsOpened());
    EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\" isn't opened!");
    EXPECT_EQ(device.GetInfo(), "QT-5810");
    sAcqSet set = RawSet(0);
    EXPECT_EQ(device.Acquire(&set), 1);
    double value = 1.0;
    EXPECT_FALSE(device.SetInputValue(0, &value));
    EXPECT_EQ(device.GetOutputCount(), 0);
    EXPECT_EQ(device.GetInputName(1), "Input 2");
}

TEST_F(DeviceOnPty, MissingPortLeavesDeviceClosed)
{
    // Settings written on Windows name "COM1", which this system does not have.
    EXPECT_FALSE(device.Open());
    // No port object remains when the port itself cannot be opened. The silent instrument in the
    // next test differs: there the port opens, and it stays until Close.
    EXPECT_EQ(device.GetPort(), nullptr);
    EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\" isn't opened!");
}

// Attach(false) sets up the port with nobody on the other end. Open sends "$C#1" and gets no
// reply, which leaves the device not opened but the port held; Close then sends "$C#0" before it
// releases the port.
TEST_F(DeviceOnPty, SilentInstrumentIsAbsentAndCloseTakesLeave)
{
    Attach(false);
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.IsOpened());
    EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\" is absent!");
    EXPECT_NE(device.GetPort(), nullptr);
    device.Close();
    EXPECT_EQ(device.GetPort(), nullptr);
    // Nothing has read the terminal until now, so both commands are still waiting there in the
    // order they were sent. Read before Close, it would hold the first one alone.
    EXPECT_EQ(pty.Receive(50), "$C#1$C#0");
    EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\" isn't opened!");
}

// The two sensor texts arrive as what follows the blank, as in "$a#1 AP2037". Index 1 asks for
// sensor 2, so its sensitivity is the simulator's second default, 98.25.
TEST_F(DeviceOnPty, IdentityAndSensors)
{
    Attach(true);
    ASSERT_TRUE(device.Open());
    EXPECT_EQ(device.GetLastMessage(), "");
    EXPECT_EQ(device.GetInfo(), "QT-5810, S/N: 0042, Version: 2.1");
    wxString text;
    ASSERT_TRUE(device.GetInputText(0, text));
    EXPECT_EQ(text, "AP2037");
    ASSERT_TRUE(device.GetInputText(1, text));
    EXPECT_EQ(text, "VS-80");
    double value = 0.0;
    ASSERT_TRUE(device.GetInputValue(1, &value));
    EXPECT_EQ(value, 98.25);
}

TEST_F(DeviceOnPty, SetInputValueRoundsHalvesUp)
{
    Attach(true);
    ASSERT_TRUE(device.Open());
    // The pairs tell the rounding rules apart: 100.5 to 101 excludes rounding halves to even,
    // which gives 100, and -2.5 to -2 excludes rounding halves away from zero, which gives -3.
    const std::vector<std::pair<double, double>> cases = {{100.5, 101}, {100.4, 100}, {-2.5, -2}, {99.0, 99}};
    for (const auto& [given, stored] : cases)
    {
        double value = given;
        ASSERT_TRUE(device.SetInputValue(0, &value)) << given;
        double back = 0.0;
        ASSERT_TRUE(device.GetInputValue(0, &back)) << given;
        EXPECT_EQ(back, stored) << given;
    }
}

TEST_F(DeviceOnPty, StatusBoxText)
{
    Attach(true, {"--status", "5"});
    ASSERT_TRUE(device.Open());
    // 98.25 is exact in binary and lies halfway between 98.2 and 98.3, so printing one decimal
    // takes the even digit and shows 98.2.
    EXPECT_EQ(SensorStatusText(device), "QT-5810\nS/N: 0042\nVersion: 2.1\n"
                                        "Sensor #1: AP2037 OFF/Break 100.5\n"
                                        "Sensor #2: VS-80 OK 98.2\n");
}

TEST_F(DeviceOnPty, RawBlockOfSecondInputWithTwoAverages)
{
    Attach(true);
    ASSERT_TRUE(device.Open());
    sAcqSet set = RawSet(1);
    set.Navg = 2;
    ASSERT_EQ(device.Acquire(&set), 0) << device.GetLastMessage();
    // The mask has bit n for input n, so input index 1 alone gives 2. The result arrays go by
    // position in the set instead: this input's data stand at index 0, and index 1 stays null.
    EXPECT_EQ(device.GetChannelMask(), 2);
    const double* wave = device.GetWaveforms()[0];
    const double* spectrum = device.GetSpectra()[0];
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(device.GetWaveforms()[1], nullptr);
    // Input 2 carries 1000 counts at 64 periods per block, scale 0.25.
    for (int k = 0; k < 2; ++k)
    {
        // The averages lie one after another, 1024 samples each. With 64 periods in 1024 samples a
        // period is 16 samples, so sample 4 is the crest, (3048 - 2048) x 0.25 = 250, and sample
        // 12 the trough.
        EXPECT_EQ(wave[1024 * k + 0], 0.0);
        EXPECT_EQ(wave[1024 * k + 4], 250.0);
        EXPECT_EQ(wave[1024 * k + 12], -250.0);
        EXPECT_EQ(PeakBin(spectrum + 512 * k, 512), 64);
        // sqrt(2) x 250 / 2, off by the rounding of the samples.
        EXPECT_NEAR(spectrum[512 * k + 64], 176.78, 0.05);
    }
    EXPECT_EQ(set.Chans[0].State, 48);
    EXPECT_TRUE(set.RealF0);
    // The speed reply is in revolutions per minute and F0 in hertz: 1500 / 60 = 25.
    EXPECT_DOUBLE_EQ(set.F0, 25.0);
    EXPECT_EQ(set.Freq1, 25600.0);
    EXPECT_EQ(set.Length, 1024);
    device.FreeData();
    EXPECT_EQ(device.GetWaveforms()[0], nullptr);
}

// An envelope keeps the 2048 counts that a raw signal has subtracted, so sample 0 is 2048 x 0.5 =
// 1024 rather than 0.
TEST_F(DeviceOnPty, EnvelopeBlockHasNoZeroOffset)
{
    Attach(true);
    ASSERT_TRUE(device.Open());
    sAcqSet set = RawSet(0, 256, 2560);
    set.Mode = kModeEnvelope;
    set.Freq2 = 5000;
    set.Chans[0].Active = true;
    set.Chans[0].Window = 1;
    ASSERT_EQ(device.Acquire(&set), 0) << device.GetLastMessage();
    // Input 1: 2048 + 500 sin, scale 0.5, nothing subtracted.
    EXPECT_EQ(device.GetWaveforms()[0][0], 1024.0);
    // 32 periods in 256 samples make 8 samples a period, so sample 2 is the crest: (2048 + 500) x
    // 0.5 = 1274.
    EXPECT_EQ(device.GetWaveforms()[0][2], 1274.0);
    EXPECT_EQ(set.Chans[0].State, 124);
    EXPECT_EQ(set.Freq1, 2560.0);
}

// The host asks for 1024 samples and the instrument answers 512; the device reads a block of the
// answered length and writes it back to the set. A speed of 0 is a valid reply that means no
// measured speed, unlike a text without a number.
TEST_F(DeviceOnPty, InstrumentBlockLengthAndSpeedFollowed)
{
    Attach(true, {"--length-reply", "512", "--speed", "0"});
    ASSERT_TRUE(device.Open());
    sAcqSet set = RawSet(0);
    ASSERT_EQ(device.Acquire(&set), 0) << device.GetLastMessage();
    EXPECT_EQ(set.Length, 512);
    // This value proves that the shorter block was read: 32 periods in 512 samples put the crest
    // at sample 4, 500 x 0.5 = 250. In a block of 1024 the same sample would be 177.
    EXPECT_EQ(device.GetWaveforms()[0][4], 250.0);
    EXPECT_FALSE(set.RealF0);
    EXPECT_EQ(set.F0, 0.0);
}

struct FaultCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::vector<std::string> options;
    int result;
    const char* message;
};

class InstrumentFaults : public DeviceOnPty, public ::testing::WithParamInterface<FaultCase>
{
};

// The faults sit in replies that Acquire asks for, so Open must still succeed. The result tells
// the stage: 5 for a refused reply, 4 for a block of the wrong size, 3 for a start that the
// instrument did not confirm.
TEST_P(InstrumentFaults, RefusedWithClearMessage)
{
    const FaultCase& fault = GetParam();
    Attach(true, fault.options);
    ASSERT_TRUE(device.Open());
    sAcqSet set = RawSet(0);
    EXPECT_EQ(device.Acquire(&set), fault.result);
    EXPECT_EQ(device.GetLastMessage(), fault.message);
    // The set keeps the host's values when the instrument's were refused.
    EXPECT_EQ(set.Length, 1024);
    EXPECT_EQ(set.Freq1, 25600.0);
}

// Values next to a limit stand beside the gross ones: 999 and 64001 are one step outside the raw
// rates of 1000 to 64000 Hz, and a block one byte off its 2048 bytes of samples is refused in both
// directions.
INSTANTIATE_TEST_SUITE_P(
    Replies, InstrumentFaults,
    ::testing::Values(
        FaultCase{"BlockLengthZero", {"--length-reply", "0"}, 5, "Device \"QT-5810\": Bad reply to \"$4#\"!"},
        FaultCase{"BlockLengthNegative",
                  {"--length-reply", "-1024"},
                  5,
                  "Device \"QT-5810\": Bad reply to \"$4#\"!"},
        FaultCase{"BlockLengthHuge",
                  {"--length-reply", "2000000000"},
                  5,
                  "Device \"QT-5810\": Bad reply to \"$4#\"!"},
        FaultCase{"RateZero", {"--rate-reply", "0"}, 5, "Device \"QT-5810\": Bad reply to \"$1#\"!"},
        FaultCase{"RateNoNumber", {"--rate-reply", "fast"}, 5, "Device \"QT-5810\": Bad reply to \"$1#\"!"},
        FaultCase{"ScaleNaN", {"--scale0", "nan"}, 5, "Device \"QT-5810\": Bad reply to \"$A#\"!"},
        FaultCase{"RateOne", {"--rate-reply", "1"}, 5, "Device \"QT-5810\": Bad reply to \"$1#\"!"},
        FaultCase{"RateBelowTheInstruments",
                  {"--rate-reply", "999"},
                  5,
                  "Device \"QT-5810\": Bad reply to \"$1#\"!"},
        FaultCase{"RateAboveTheInstruments",
                  {"--rate-reply", "64001"},
                  5,
                  "Device \"QT-5810\": Bad reply to \"$1#\"!"},
        FaultCase{"ScaleInfinite", {"--scale0", "inf"}, 5, "Device \"QT-5810\": Bad reply to \"$A#\"!"},
        FaultCase{"SpeedNoNumber", {"--speed", "fast"}, 5, "Device \"QT-5810\": Bad reply to \"$E#\"!"},
        FaultCase{"BlockLongByOneByte", {"--block-extra", "1"}, 4, "Device \"QT-5810\": Data read error!"},
        FaultCase{"BlockShortByOneByte", {"--block-extra", "-1"}, 4, "Device \"QT-5810\": Data read error!"},
        FaultCase{"NoSynchronousStart", {"--start", "0"}, 3, "Device \"QT-5810\": Timeout synchro start!"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Input 2 has a NaN factor throughout. A set of input 1 alone is acquired, with sample 4 at an
// eighth of a period: 353.55 rounds to 354 counts, x 0.5 = 177. The same open device then refuses
// a set that includes input 2.
TEST_F(DeviceOnPty, OnlyTheInputsOfTheSetNeedAFiniteFactor)
{
    Attach(true, {"--scale1", "nan"});
    ASSERT_TRUE(device.Open());
    sAcqSet first = RawSet(0);
    ASSERT_EQ(device.Acquire(&first), 0) << device.GetLastMessage();
    // Input 1: 500 sin(32 periods per block) counts, scale 0.5.
    EXPECT_EQ(device.GetWaveforms()[0][4], 177.0);
    sAcqSet second = RawSet(1);
    EXPECT_EQ(device.Acquire(&second), 5);
    EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\": Bad reply to \"$A#\"!");
}

// A block the host asks for that lasts half a minute: Close from another thread ends the wait for it.
TEST_F(DeviceOnPty, CloseEndsTheWaitForABlock)
{
    Attach(true);
    ASSERT_TRUE(device.Open());
    sAcqSet set = RawSet(0, 32768, 1000);
    int result = -1;
    const auto started = std::chrono::steady_clock::now();
    std::thread acquisition([&] { result = device.Acquire(&set); });
    // Gives the acquisition time to get under way. Were Close to come first, Acquire would meet a
    // closed device and return 1 without any wait to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    device.Close();
    // The thread writes result and set by reference, so it must be finished before they are read
    // or go out of scope.
    acquisition.join();
    const auto waited = std::chrono::steady_clock::now() - started;
    // The limit lies well below the 32768 / 1000 = 32.8 s that the block lasts, yet leaves room
    // for a loaded machine.
    EXPECT_LT(waited, std::chrono::seconds(20)) << "Close waited for the whole block";
    EXPECT_NE(result, 0);
    EXPECT_FALSE(device.IsOpened());
    EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\" isn't opened!");
}

struct TimingCase
{
    const char* name;
    // The entries of the table give the command whose reply is disturbed, the delay before it, the
    // bytes per piece and the gap between pieces.
    SimulatorFaults faults;
    // The port's read interval time-out, ms: wide enough that a loaded machine keeps a gap on its side.
    int interval;
    bool opens;
    int result;
    const char* message;
};

class SlowInstrument : public DeviceOnPty, public ::testing::WithParamInterface<TimingCase>
{
};

// A reply that comes in pieces is read whole while its gaps stay within the port's interval time-out and
// refused past it, except the block, which is read under its own time-outs; a reply held back past the
// constant time-out finds the instrument absent.
TEST_P(SlowInstrument, TimeOutsOfThePortDecide)
{
    const TimingCase& timing = GetParam();
    Attach(true, timing.faults.Arguments(), timing.interval);
    // A case that does not open still goes on to Acquire, which must return 1 and leave the
    // message at "absent".
    ASSERT_EQ(device.Open(), timing.opens);
    sAcqSet set = RawSet(0);
    EXPECT_EQ(device.Acquire(&set), timing.result);
    EXPECT_EQ(device.GetLastMessage(), timing.message);
    if (timing.result == 0)
    {
        // Input 1 at a quarter of its first period: 500 counts, scale 0.5.
        EXPECT_EQ(device.GetWaveforms()[0][8], 250.0);
        EXPECT_DOUBLE_EQ(set.F0, 25.0);
    }
}

// With an interval of 40 ms, gaps of 2 pass although the 11 bytes of the scale reply take several
// of them, since each gap counts by itself. A gap of 120 cuts that reply off, but not the block's
// 2052 bytes in pieces of 512.
INSTANTIATE_TEST_SUITE_P(
    Replies, SlowInstrument,
    ::testing::Values(TimingCase{"ScaleByteByByteWithinTheInterval", {"$A#", 0, 1, 2}, 40, true, 0, ""},
                      TimingCase{"ScaleByteByBytePastTheInterval",
                                 {"$A#", 0, 1, 120},
                                 40,
                                 true,
                                 1,
                                 "Device \"QT-5810\" is absent!"},
                      TimingCase{"SpeedTextByteByByteWithinTheInterval", {"$E#", 0, 1, 2}, 40, true, 0, ""},
                      TimingCase{"BlockInPiecesPastThePortsInterval", {"$5#", 0, 512, 120}, 40, true, 0, ""},
                      TimingCase{"OpenReplyDelayedWithinTheConstant", {"$C#", 20, 0, 0}, 40, true, 0, ""},
                      TimingCase{"OpenReplyDelayedPastTheConstant",
                                 {"$C#", 400, 0, 0},
                                 40,
                                 false,
                                 1,
                                 "Device \"QT-5810\" is absent!"}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(DeviceOnPty, SetsTheInstrumentCannotTake)
{
    // Opened first, so that the refusal with 2 comes from the set and not from a closed device,
    // which gives 1.
    Attach(true);
    ASSERT_TRUE(device.Open());
    sAcqSet three = RawSet(0);
    three.Chans.resize(3);
    sAcqSet twice = RawSet(1);
    twice.Chans.push_back(twice.Chans[0]);
    sAcqSet none = RawSet(0);
    none.Chans.clear();
    sAcqSet noRate = RawSet(0, 1024, 0.5);
    // Below the instrument's lowest rate, a block of 1024 samples would take 17 minutes.
    sAcqSet rateOne = RawSet(0, 1024, 1);
    // 4096 is a length that envelopes use, so the rate is what is wrong here: 100 Hz is none of
    // 512, 1280 and 2560.
    sAcqSet envelopeRate = RawSet(0, 4096, 100);
    envelopeRate.Mode = kModeEnvelope;
    for (sAcqSet* set : {&three, &twice, &none, &noRate, &rateOne, &envelopeRate})
    {
        EXPECT_EQ(device.Acquire(set), 2);
        EXPECT_EQ(device.GetLastMessage(), "Device \"QT-5810\": Bad params!");
    }
}

TEST(DeviceSettings, KeysInTheDeviceGroupThroughTheProcessConfiguration)
{
    // A configuration read from an empty stream lives in memory alone, so the test neither reads
    // nor writes the user's settings.
    wxStringInputStream empty(wxString{});
    wxFileConfig config(empty);
    config.Write("/QT-5810/PortSetting/Port", "/dev/ttyACM3");
    config.Write("/QT-5810/PortSetting/Ito", 25);
    config.Write("/QT-5810/Chans", 3);
    config.Write("/QT-5810/Ampl", 5);
    // The closing slash matters: wxConfigPathChanger takes what follows the last slash as an entry
    // name, and "/QT-5810" would leave the path at the root. Declared after config, it puts the
    // path back before config is destroyed.
    const wxConfigPathChanger inDevice(&config, "/QT-5810/");
    // With false, Get does not create a configuration when there is none, so before may be null;
    // loading and saving must both leave that same pointer in place.
    wxConfigBase* before = wxConfigBase::Get(false);

    cDeviceQT5810 device;
    ASSERT_TRUE(device.LoadSettings(&config));
    EXPECT_EQ(wxConfigBase::Get(false), before);
    EXPECT_EQ(config.GetPath(), "/QT-5810");
    EXPECT_EQ(device.GetPortSettings().ToString(), "/dev/ttyACM3,19200,None,8,0");
    EXPECT_EQ(device.GetPortSettings().Ito, 25);
    EXPECT_EQ(device.GetChannelMask(), 3);
    EXPECT_EQ(device.GetChannelCount(), 2);
    EXPECT_EQ(device.GetGainCode(), 5);
    EXPECT_FALSE(device.LoadSettings(nullptr));

    device.SetChannels(2, 1);
    device.SetGainCode(0);
    wxStringInputStream fresh(wxString{});
    wxFileConfig saved(fresh);
    const wxConfigPathChanger inSaved(&saved, "/QT-5810/");
    device.SaveSettings(&saved);
    EXPECT_EQ(wxConfigBase::Get(false), before);
    // The defaults given to the reads differ from the values expected, so a key that was not saved
    // fails the test.
    EXPECT_EQ(saved.ReadLong("/QT-5810/Chans", 0), 2);
    EXPECT_EQ(saved.ReadLong("/QT-5810/Ampl", -1), 0);
    EXPECT_EQ(saved.Read("/QT-5810/PortSetting/Port"), "/dev/ttyACM3");
    EXPECT_EQ(saved.ReadLong("/QT-5810/PortSetting/Ito", 0), 25);
}
} // namespace
