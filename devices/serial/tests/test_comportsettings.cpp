// The port settings record: its summary text, its keys in the configuration and its copy of a live port.

#include "devices/serial/comport.h"
#include "devices/serial/comportsettings.h"
#include "platform/serial/pseudo_terminal.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>

namespace
{
// An empty configuration installed as the process-wide one for one test.
class ProcessConfig : public ::testing::Test
{
protected:
    // Reading from an empty stream keeps the user's real configuration out of the test. Set
    // returns the earlier object without deleting it, so it can be put back.
    void SetUp() override
    {
        wxStringInputStream empty(wxString{});
        config = std::make_unique<wxFileConfig>(empty);
        previous = wxConfigBase::Set(config.get());
    }
    // Restores the earlier object before config is destroyed, so the global pointer does not
    // dangle.
    void TearDown() override { wxConfigBase::Set(previous); }

    std::unique_ptr<wxFileConfig> config;
    wxConfigBase* previous = nullptr;
};

TEST(ComPortSettingsText, SummaryOfDefaultsAndParityNames)
{
    ComPortSettings settings;
    EXPECT_EQ(settings.ToString(), "COM1,19200,None,8,0");
    settings.Parity = 2;
    EXPECT_EQ(settings.ToString(), "COM1,19200,Even,8,0");
    // A code outside the table reads as "None" in the summary.
    settings.Parity = 7;
    EXPECT_EQ(settings.ToString(), "COM1,19200,None,8,0");
}

// Each value differs from its default, so a key that Save or Load forgets shows up.
TEST_F(ProcessConfig, SaveWritesEveryKeyAndLoadReadsThemBack)
{
    ComPortSettings settings;
    settings.Port = "/dev/ttyACM0";
    settings.Rate = 115200;
    settings.Parity = 1;
    settings.Bits = 7;
    settings.Stop = 2;
    settings.RtsCts = true;
    settings.XonXoff = true;
    settings.Dtr = 2;
    settings.Rts = 3;
    settings.Ito = 20;
    settings.Cto = 100;
    settings.Mto = 2;
    settings.Log = "trace.log";
    settings.LogBin = true;
    // The final slash makes the whole text a group; without it the last part would count as a key
    // name. The earlier path returns at the end of the scope.
    const wxConfigPathChanger inDevice(config.get(), "/QT-5810/");
    ASSERT_TRUE(settings.Save());
    // One key for each field except ParityCheck; a new stored field raises this number.
    EXPECT_EQ(config->GetNumberOfEntries(), 14u);
    EXPECT_FALSE(config->HasEntry("ParityCheck"));

    ComPortSettings back;
    ASSERT_TRUE(back.Load());
    EXPECT_EQ(back.ToString(), "/dev/ttyACM0,115200,Odd,7,2");
    EXPECT_TRUE(back.RtsCts && back.XonXoff && back.LogBin);
    EXPECT_EQ(back.Dtr, 2);
    EXPECT_EQ(back.Rts, 3);
    EXPECT_EQ(back.Ito, 20);
    EXPECT_EQ(back.Cto, 100);
    EXPECT_EQ(back.Mto, 2);
    EXPECT_EQ(back.Log, "trace.log");
}

// Load overwrites a field even when its key is missing: Stop goes from 2 to 0, while Rate takes
// the stored 9600.
TEST_F(ProcessConfig, MissingKeysGiveDefaultsAndParityCheckStays)
{
    config->Write("/Dev/Rate", 9600);
    const wxConfigPathChanger inDevice(config.get(), "/Dev/");
    ComPortSettings settings;
    settings.ParityCheck = true;
    settings.Stop = 2;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.ToString(), "COM1,9600,None,8,0");
    EXPECT_TRUE(settings.ParityCheck);
    EXPECT_EQ(settings.Ito, 10);
    EXPECT_EQ(settings.Cto, 50);
    EXPECT_EQ(settings.Mto, 1);
}

// The port gets values that differ from the defaults, so the copy must have come from it.
TEST(ComPortSettingsLive, CopyOfOpenPortKeepsItsTrace)
{
    PseudoTerminal pty;
    ComPortSettings wanted;
    wanted.Rate = 57600;
    wanted.Stop = 2;
    wanted.Dtr = 1;
    wanted.Ito = 7;
    wanted.Cto = 70;
    wanted.Mto = 3;
    ComPort port(pty.SlavePath(), wanted);
    const TempFolder folder("settings");
    const wxString trace = folder.File("trace.log");
    port.OpenLog(trace, false);
    const ComPortSettings live(&port);
    EXPECT_EQ(live.ToString(), wxString(pty.SlavePath()) + ",57600,None,8,2");
    EXPECT_EQ(live.Dtr, 1);
    EXPECT_EQ(live.Ito, 7);
    EXPECT_EQ(live.Cto, 70);
    EXPECT_EQ(live.Mto, 3);
    EXPECT_EQ(live.Log, trace);
    EXPECT_FALSE(live.LogBin);
    EXPECT_EQ(ComPortSettings(nullptr).ToString(), "COM1,19200,None,8,0");
    // Ends the trace while its folder still exists, because folder is destroyed before port.
    port.OpenLog(wxString(), true);
}
} // namespace
