// The serial port class on a pseudo-terminal: reads under the default time-outs, the trace file's lines,
// who closes a trace file, and ports that cannot be opened, also as a plug-in opens them from its settings.

#include "devices/serial/comport.h"
#include "devices/serial/comport_open.h"
#include "platform/serial/pseudo_terminal.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// The line with its time text replaced by "<time>"; the line unchanged when the time text is not in its
// place (after "name: (") or not of the form "dd/mm/yyyy hh:mm:ss.mmm", the milliseconds left-aligned.
std::string WithoutTime(const std::string& line, const std::string& name)
{
    const std::string start = name + ": (";
    if (line.compare(0, start.size(), start) != 0 || line.size() < start.size() + 24 ||
        line[start.size() + 23] != ')')
        return line;
    // 'd' a digit, 'm' a digit or the blank that pads the milliseconds.
    const std::string form = "dd/dd/dddd dd:dd:dd.dmm";
    for (size_t i = 0; i < form.size(); ++i)
    {
        const char c = line[start.size() + i];
        const bool digit = c >= '0' && c <= '9';
        const bool ok = form[i] == 'd' ? digit : form[i] == 'm' ? digit || c == ' ' : c == form[i];
        if (!ok)
            return line;
    }
    return start + "<time>" + line.substr(start.size() + 23);
}

std::vector<std::string> Lines(const wxString& path)
{
    wxString text;
    wxFFile(path, "rb").ReadAll(&text);
    std::vector<std::string> lines;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        lines.push_back(std::string(line.utf8_str()));
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

class ComPortTest : public ::testing::Test
{
protected:
    void SetUp() override { port = std::make_unique<ComPort>(pty.SlavePath(), ComPortSettings()); }
    void TearDown() override { port.reset(); }

    PseudoTerminal pty;
    const TempFolder folder{"comport"};
    const wxString tracePath{folder.File("trace.log")};
    std::unique_ptr<ComPort> port;
};

TEST_F(ComPortTest, ReadOf32BytesGivesUpAfterDefaultTimeout)
{
    // Ito 10, Cto 50, Mto 1: 50 + 32 x 1 ms.
    char buffer[32];
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(port->Read(buffer, 32), 0);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_GE(elapsed, 80);
    EXPECT_LT(elapsed, 250);
}

TEST_F(ComPortTest, TraceOfOneExchangeInText)
{
    port->OpenLog(tracePath, false);
    ASSERT_EQ(port->WriteString("$C#1"), 4);
    EXPECT_EQ(pty.Receive(50), "$C#1");
    ASSERT_TRUE(pty.Send("$C#1", 4));
    char reply[32];
    EXPECT_EQ(port->Read(reply, sizeof reply), 4);
    EXPECT_EQ(port->Read(reply, sizeof reply), 0);
    port.reset();

    const std::string name = pty.SlavePath();
    const std::vector<std::string> lines = Lines(tracePath);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(WithoutTime(lines[0], name), name +
                                               ": (<time>) Port parameters  : boudrate=19200,parity=0,bits=8,"
                                               "stop=0,hard_ctrl=0,soft_ctrl=0");
    EXPECT_EQ(WithoutTime(lines[1], name), name + ": (<time>) Write     4 bytes: \"$C#1\"");
    EXPECT_EQ(WithoutTime(lines[2], name), name + ": (<time>) Read      4 bytes: \"$C#1\"");
    // A time-out reads nothing and is no error.
    EXPECT_EQ(WithoutTime(lines[3], name), name + ": (<time>) Read      0 bytes: \"\"");
}

TEST_F(ComPortTest, TraceInHexAndErrorLine)
{
    port->OpenLog(tracePath, true);
    ASSERT_TRUE(pty.Send("$B#\x05", 4));
    char reply[4];
    EXPECT_EQ(port->Read(reply, 4), 4);
    pty.CloseMaster();
    EXPECT_EQ(port->Read(reply, 4), 0);
    port.reset();

    const std::vector<std::string> lines = Lines(tracePath);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(WithoutTime(lines[1], pty.SlavePath()),
              pty.SlavePath() + ": (<time>) Read      4 bytes: 24 42 23 05 ");
    EXPECT_EQ(lines[3], "Error Read  operation: 5 (00000005)");
}

TEST_F(ComPortTest, ReadUntilStopsAfterStopByte)
{
    ASSERT_TRUE(pty.Send("$P#QT\0rest", 10));
    char reply[32];
    EXPECT_EQ(port->ReadUntil(reply, 32, '\0'), 6);
    EXPECT_EQ(std::string(reply, 6), std::string("$P#QT\0", 6));
    EXPECT_EQ(port->ReadUntil(reply, 0, '\0'), 0);
    EXPECT_EQ(port->ReadUntil(reply, 3, '\0'), 3);
    EXPECT_EQ(port->GetBytesRead(), 9u);
}

TEST_F(ComPortTest, TraceFilesOwnedOnlyWhenOpenedByPath)
{
    FILE* given = std::fopen(tracePath.utf8_str(), "wb");
    ASSERT_NE(given, nullptr);
    port->SetLog(given, false);
    wxString path;
    bool hex = true;
    EXPECT_EQ(port->GetLog(path, hex), given);
    EXPECT_EQ(path, "");
    EXPECT_FALSE(hex);
    port.reset();
    // Still open: the giver closes it.
    EXPECT_EQ(std::fputs("after", given), 1);
    EXPECT_EQ(std::fclose(given), 0);

    port = std::make_unique<ComPort>(pty.SlavePath(), ComPortSettings());
    port->OpenLog(tracePath, false);
    EXPECT_NE(port->GetLog(path, hex), nullptr);
    EXPECT_EQ(path, tracePath);
    port->OpenLog(wxString(), false);
    EXPECT_EQ(port->GetLog(path, hex), nullptr);
    EXPECT_TRUE(hex);
    // A trace file that cannot be made leaves tracing as it was.
    port->OpenLog(tracePath, false);
    port->OpenLog("/nonexistent-folder/trace.log", true);
    EXPECT_EQ(port->GetLog(path, hex) != nullptr, true);
    EXPECT_EQ(path, tracePath);
    EXPECT_FALSE(hex);
}

TEST_F(ComPortTest, OpenFailuresThrowErrno)
{
    const auto openError = [](const wxString& path)
    {
        try
        {
            ComPort other(path, ComPortSettings());
        }
        catch (unsigned error)
        {
            return error;
        }
        return 0u;
    };
    EXPECT_EQ(openError(pty.SlavePath()), unsigned(EBUSY));
    EXPECT_EQ(openError("COM3"), unsigned(ENOENT));
}

// A plug-in's port from its settings: none where the port does not open, its trace where one is set.
TEST_F(ComPortTest, OpenedFromTheSettingsWithTheirTrace)
{
    port.reset();
    ComPortSettings settings;
    settings.Port = "COM3";
    EXPECT_FALSE(OpenComPort(settings));
    settings.Port = pty.SlavePath();
    settings.Log = tracePath;
    std::unique_ptr<ComPort> opened = OpenComPort(settings);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(OpenComPort(settings)) << "the port is held";
    ASSERT_EQ(opened->WriteString("#9902"), 5);
    opened.reset();
    const std::vector<std::string> lines = Lines(tracePath);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(WithoutTime(lines[1], pty.SlavePath()),
              pty.SlavePath() + ": (<time>) Write     5 bytes: \"#9902\"");
}
} // namespace

namespace
{
// A line setting the port refuses (a rate this system cannot set) is said, with the port and the setting.
TEST(ComPortSettingsRefused, AreReported)
{
    PseudoTerminal pty;
    ComPortSettings settings;
    settings.Rate = 7200;
    settings.Parity = 2;
    {
        LogCapture log;
        ComPort port(pty.SlavePath(), settings);
        EXPECT_TRUE(log.HasErrorContaining(wxString(pty.SlavePath()))) << log.Errors().size();
        EXPECT_TRUE(log.HasErrorContaining("7200,Even,8,0"));
        EXPECT_FALSE(port.SetParams(settings));
    }
    settings.Rate = 9600;
    LogCapture quiet;
    ComPort sound(pty.SlavePath(), settings);
    EXPECT_TRUE(quiet.Errors().empty());
}
} // namespace
