// Loaded device drivers and plug-in owners: a driver's group read and written, drivers that give no
// device, and the owners of data-file and measurement-set plug-ins.

#include "devices/dev_sim/devsim.h"
#include "realtime/drivers/device_client.h"
#include "realtime/frame/data_owners.h"
#include "testsupport/memory_config.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/log.h>

namespace
{
// Loads device drivers and plug-ins by file name and checks what their owners hold afterwards. The
// fixture sets the program folder once, before any module is looked up. A wxDeviceClientData fills
// its parameters and channels from the device's group under /Devices when it is made, so the
// configuration has to exist first; Save writes them back. Without a device the owner keeps an
// error text, and Save leaves the stored group alone.
class Drivers : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }
};

// Dll holds the base name, without the "u.so" of the file that is loaded. The lower-case chan2,
// the gap before Chan4 and the key Stale are there for the tests of reading and saving.
const char* const kSimulatorGroup =
    "[Devices/Simulator]\nDll=dev_sim\nMode=1\nSync=1\nFreq1=2560.5\nFreq2=800\n"
    "Length=512\nNavg=2\nFailBlock=4\nStale=1\n"
    "[Devices/Simulator/Chan1]\nChNum=3\nAmpl=-1\nAVS=Velocity\n"
    "[Devices/Simulator/chan2]\nChNum=5\n"
    "[Devices/Simulator/Chan4]\nChNum=7\n";
} // namespace

TEST_F(Drivers, ReadsTheDevicesGroupAndItsChannelsInOrder)
{
    const MemoryConfig config(kSimulatorGroup, "/Devices");
    wxDeviceClientData driver("dev_simu.so");
    ASSERT_NE(driver.GetDevice(), nullptr) << driver.GetError();
    // Reading the group must not leave the configuration's path changed for the caller.
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/Devices");
    const sMeasParams& params = driver.GetParams();
    EXPECT_EQ(params.Mode, 1);
    EXPECT_TRUE(params.Sync);
    EXPECT_EQ(params.Freq1, 2560.5);
    EXPECT_EQ(params.Freq2, 800.0);
    EXPECT_EQ(params.Length, 512);
    EXPECT_EQ(params.Navg, 2);
    // "chan2" is "Chan2"; Chan4 follows no Chan3.
    ASSERT_EQ(params.Chans.size(), 2u);
    EXPECT_EQ(params.Chans[0].ChNum, 3);
    EXPECT_EQ(params.Chans[0].Ampl, -1.0);
    // The stored word "Velocity" is reduced to its first letter; a channel without the key gets
    // 'A'.
    EXPECT_EQ(params.Chans[0].AVS, 'V');
    EXPECT_EQ(params.Chans[1].ChNum, 5);
    EXPECT_EQ(params.Chans[1].AVS, 'A');
    // The driver reads this key of its own from the same group. The cast checks nothing and relies
    // on dev_simu.so being the module loaded above.
    EXPECT_EQ(static_cast<cDeviceSim*>(driver.GetDevice())->GetFailBlock(), 4);
}

TEST_F(Drivers, AGroupMissingGivesTheDefaults)
{
    const MemoryConfig config(wxString(), "/Devices");
    wxDeviceClientData driver("dev_simu.so");
    ASSERT_NE(driver.GetDevice(), nullptr);
    const sMeasParams& params = driver.GetParams();
    EXPECT_EQ(params.Mode, 3);
    EXPECT_FALSE(params.Sync);
    EXPECT_EQ(params.Freq1, 10000.0);
    EXPECT_EQ(params.Length, 1024);
    EXPECT_EQ(params.Navg, 1);
    EXPECT_TRUE(params.Chans.empty());
}

TEST_F(Drivers, SaveRewritesTheGroupWithTheBaseNameOfTheModule)
{
    const MemoryConfig config(kSimulatorGroup, "/Devices");
    wxDeviceClientData driver("dev_simu.so");
    ASSERT_NE(driver.GetDevice(), nullptr);
    // One channel is dropped and the length changed after loading, so Save has to write the
    // current parameters and not the ones it read.
    driver.GetParams().Chans.pop_back();
    driver.GetParams().Length = 4096;
    driver.Save();
    wxConfigBase* stored = wxConfigBase::Get();
    EXPECT_EQ(stored->GetPath(), "/Devices");
    EXPECT_EQ(stored->Read("Simulator/Dll", wxString()), "dev_sim");
    EXPECT_EQ(stored->ReadLong("Simulator/Length", 0), 4096);
    EXPECT_EQ(stored->Read("Simulator/Freq1", wxString()), "2560.5");
    EXPECT_EQ(stored->Read("Simulator/Chan1/AVS", wxString()), "V");
    EXPECT_EQ(stored->ReadLong("Simulator/Chan1/ChNum", 0), 3);
    // This key is not among the common parameters; it survives because the driver writes it
    // itself.
    EXPECT_EQ(stored->Read("Simulator/FailBlock", wxString()), "4");
    // The group was written afresh: what no one wrote again is gone.
    EXPECT_FALSE(stored->HasGroup("Simulator/Chan2"));
    EXPECT_FALSE(stored->HasGroup("Simulator/Chan4"));
    EXPECT_FALSE(stored->HasEntry("Simulator/Stale"));
}

TEST_F(Drivers, LibrariesThatGiveNoDevice)
{
    const MemoryConfig config(kSimulatorGroup, "/Devices");
    // A file that does not exist, a plug-in of another kind that loads but lacks the driver's
    // factory, and a name with folders in it, which is reported as not found.
    const struct
    {
        const char* file;
        const char* error;
    } cases[] = {{"no_such_driveru.so", "file not found"},
                 {"DL_Dsku.so", "no export cDeviceBaseFactory"},
                 {"../bin/dev_simu.so", "file not found"}};
    for (const auto& c : cases)
    {
        // Keeps the expected loading errors out of the test output.
        wxLogNull quiet;
        wxDeviceClientData driver(c.file);
        EXPECT_EQ(driver.GetDevice(), nullptr) << c.file;
        EXPECT_TRUE(driver.GetError().Contains(c.error)) << c.file << ": " << driver.GetError();
        EXPECT_TRUE(driver.GetParams().Chans.empty()) << c.file;
        // Save without a device must do nothing. If it rewrote the group from its default
        // parameters, the Length of 512 checked below would be lost.
        driver.Save();
    }
    EXPECT_EQ(wxConfigBase::Get()->Read("Simulator/Length", wxString()), "512");
}

TEST_F(Drivers, OwnersOfEachPluginKind)
{
    const DL_PluginImpl reader("DL_Dsku.so");
    ASSERT_NE(reader.Get(), nullptr) << reader.GetError();
    EXPECT_FALSE(reader.Get()->GetName().empty());
    const DLMS_BaseImpl sets("DLMS_Packu.so");
    ASSERT_NE(sets.Get(), nullptr) << sets.GetError();
    EXPECT_FALSE(sets.Get()->GetName().empty());
    // The bare owner gives the device without any configuration, since this test sets none up.
    const cDeviceBaseImpl device("dev_simu.so");
    ASSERT_NE(device.Get(), nullptr);
    EXPECT_EQ(device.Get()->GetName(), "Simulator");
    // Each looks its own export up.
    const DLMS_BaseImpl wrong("DL_Dsku.so");
    EXPECT_EQ(wrong.Get(), nullptr);
    EXPECT_TRUE(wrong.GetError().Contains("no export DLMS_BaseFactory")) << wrong.GetError();
}
