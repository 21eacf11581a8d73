// The serial line on a pseudo-terminal: time-outs as a Windows port keeps them, the exclusive open, the
// device-control block, and failures kept as errno.

#include "platform/serial/pseudo_terminal.h"
#include "platform/serial/serial_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Cuts to whole milliseconds, so the result is never more than the time that really passed.
long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Each test gets its own pseudo-terminal. As pty is declared before line, it exists when SetUp
// opens the slave and outlives the line at the end.
class SerialLineTest : public ::testing::Test
{
protected:
    void SetUp() override { line = std::make_unique<SerialLine>(pty.SlavePath()); }

    PseudoTerminal pty;
    std::unique_ptr<SerialLine> line;
};

TEST_F(SerialLineTest, BytesPassUnchangedBothWays)
{
    // Raw: a carriage return, a NUL and a byte above 127 arrive as sent, nothing is echoed.
    const char sent[] = {'$', 'C', '#', '\r', '\0', '\xff'};
    ASSERT_EQ(line->Write(sent, 6), 6);
    EXPECT_EQ(pty.Receive(100), std::string(sent, 6));
    ASSERT_TRUE(pty.Send(sent, 6));
    // The order is read interval, read multiplier, read constant, write multiplier, write
    // constant; six bytes get 50 + 6 x 1 = 56 ms.
    line->SetTimeouts({10, 1, 50, 10, 10});
    char got[6] = {};
    EXPECT_EQ(line->Read(got, 6), 6);
    EXPECT_EQ(std::string(got, 6), std::string(sent, 6));
    // An echo of the bytes sent to the line would turn up here at the master.
    EXPECT_EQ(pty.Receive(50), "");
}

TEST_F(SerialLineTest, SilentReadGivesUpAfterTotalTimeout)
{
    line->SetTimeouts({10, 1, 50, 10, 10});
    char buffer[32];
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(line->Read(buffer, 32), 0);
    const long long elapsed = MillisecondsSince(start);
    // The limit is 50 + 32 x 1 = 82 ms. The upper bound leaves room for a busy machine.
    EXPECT_GE(elapsed, 80);
    EXPECT_LT(elapsed, 250);
    EXPECT_EQ(line->LastError(), 0);
}

TEST_F(SerialLineTest, PauseBetweenBytesEndsRead)
{
    // The total is two seconds, so an end within 500 ms can only come from the 10 ms interval.
    line->SetTimeouts({10, 0, 2000, 10, 10});
    ASSERT_TRUE(pty.Send("abc", 3));
    char buffer[32];
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(line->Read(buffer, 32), 3);
    EXPECT_LT(MillisecondsSince(start), 500);
}

TEST_F(SerialLineTest, ReadWaitsForBytesThatComeLater)
{
    // Without an interval only the total of one second counts, and the bytes come after a tenth of
    // it.
    line->SetTimeouts({0, 0, 1000, 10, 10});
    std::thread sender(
        [this]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pty.Send("late", 4);
        });
    char buffer[4];
    EXPECT_EQ(line->Read(buffer, 4), 4);
    // A thread must be joined before its object is destroyed, or the program terminates; the check
    // above does not leave the test when it fails.
    sender.join();
}

TEST_F(SerialLineTest, SecondOpenFailsBusy)
{
    try
    {
        // The hold applies to each open, not each process, so a second open fails even within this
        // test.
        SerialLine second(pty.SlavePath());
        FAIL() << "a held line opened twice";
    }
    catch (unsigned error)
    {
        EXPECT_EQ(error, unsigned(EBUSY));
    }
    // Released with its owner.
    line.reset();
    EXPECT_NO_THROW(SerialLine again(pty.SlavePath()));
}

TEST(SerialLineOpen, MissingDeviceThrowsErrno)
{
    try
    {
        SerialLine line("/dev/ttyNoSuchPort");
        FAIL() << "a missing device opened";
    }
    catch (unsigned error)
    {
        // The constructor throws errno as unsigned, and the handler must name exactly that type to
        // catch it.
        EXPECT_EQ(error, unsigned(ENOENT));
    }
}

TEST_F(SerialLineTest, ControlBlockReadsBackWhatWasSet)
{
    sLineControl control;
    control.Rate = 9600;
    control.ParityCheck = true;
    control.Stop = 2;
    control.OutxCtsFlow = true;
    control.DtrControl = kDtrHandshake;
    control.RtsControl = kRtsToggle;
    control.OutX = true;
    control.InX = true;
    ASSERT_TRUE(line->SetControl(control));
    const sLineControl back = line->GetControl();
    EXPECT_EQ(back.Rate, 9600);
    // A pseudo-terminal carries eight data bits without parity only, so the block keeps those.
    EXPECT_TRUE(back.ParityCheck);
    EXPECT_EQ(back.Parity, 0);
    EXPECT_EQ(back.Bits, 8);
    EXPECT_EQ(back.Stop, 2);
    EXPECT_TRUE(back.OutxCtsFlow);
    // This mode and the RTS one come from the object's own fields, as termios has no place for
    // them.
    EXPECT_EQ(back.DtrControl, kDtrHandshake);
    EXPECT_EQ(back.RtsControl, kRtsToggle);
    EXPECT_TRUE(back.OutX);
    EXPECT_TRUE(back.InX);

    // Both 1 and 2 set the same termios flag, so this shows that the object remembers the
    // difference.
    control.Stop = 1;
    ASSERT_TRUE(line->SetControl(control));
    EXPECT_EQ(line->GetControl().Stop, 1);
}

TEST_F(SerialLineTest, UnknownRateOrBitsRefused)
{
    sLineControl control;
    control.Rate = 7200;
    EXPECT_FALSE(line->SetControl(control));
    EXPECT_EQ(line->LastError(), EINVAL);
    control.Rate = 19200;
    control.Bits = 9;
    EXPECT_FALSE(line->SetControl(control));
    // The refusal came before any change, so the eight bits of raw mode remain.
    EXPECT_EQ(line->GetControl().Bits, 8);
}

TEST_F(SerialLineTest, PurgeDropsWaitingInput)
{
    ASSERT_TRUE(pty.Send("stale", 5));
    // Gives the bytes time to reach the slave's input queue, which is counted next.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(line->InQueue(), 5);
    EXPECT_TRUE(line->Purge());
    EXPECT_EQ(line->InQueue(), 0);
    line->SetTimeouts({10, 1, 20, 10, 10});
    char buffer[8];
    EXPECT_EQ(line->Read(buffer, 8), 0);
}

TEST_F(SerialLineTest, HangUpIsAnError)
{
    pty.CloseMaster();
    line->SetTimeouts({10, 1, 50, 10, 10});
    char buffer[8];
    // The count of 0 looks like a time-out; only the last error tells the hang-up apart.
    EXPECT_EQ(line->Read(buffer, 8), 0);
    EXPECT_EQ(line->LastError(), EIO);
}
} // namespace
