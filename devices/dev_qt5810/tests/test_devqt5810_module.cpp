// The online device as the real-time program meets it: dev_qt5810u loaded from the program folder through
// the plug-in loader, set from the configuration, opened on a pseudo-terminal and asked for one block.

#include "devices/online/devicebase.h"
#include "testsupport/simulator_process.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <algorithm>
#include <memory>

namespace
{
class DeviceLoader : public DLLFactory<FactoryBase<cDeviceBase>>
{
public:
    explicit DeviceLoader(const char* file) : DLLFactory(file, "cDeviceBaseFactory") {}
    cDeviceBase* CreateObject() { return CreateFromFactory(); }
};

class DeviceModule : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }

    void SetUp() override
    {
        loader = std::make_unique<DeviceLoader>(MakePluginFileName("dev_qt5810").c_str());
        ASSERT_TRUE(loader->IsOk());
        device.reset(loader->CreateObject());
        ASSERT_NE(device, nullptr);
        wxStringInputStream empty(wxString{});
        config = std::make_unique<wxFileConfig>(empty);
        config->Write("/QT-5810/PortSetting/Port", wxString(pty.SlavePath()));
        config->SetPath("/" + device->GetName()); // as the host keeps it: on the device's group
        ASSERT_TRUE(device->LoadSettings(config.get()));
    }

    void TearDown() override
    {
        // Plug-in code: the device goes before its module.
        device.reset();
        loader.reset();
    }

    PseudoTerminal pty;
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<DeviceLoader> loader;
    std::unique_ptr<cDeviceBase> device;
};

TEST_F(DeviceModule, OneRawBlockOfSecondInput)
{
    SimulatorProcess simulator(QT5810_SIMULATOR, pty);
    ASSERT_TRUE(simulator.Running());
    ASSERT_TRUE(device->Open()) << device->GetLastMessage();
    EXPECT_TRUE(device->IsOpened());
    EXPECT_EQ(device->GetInputCount(), 2);
    EXPECT_EQ(device->GetInputName(0), "Input 1");

    sAcqSet set;
    set.Mode = kModeRaw;
    set.Freq1 = 25600;
    set.Length = 1024;
    set.Navg = 1;
    sAcqChannel channel;
    channel.ChNum = 1;
    set.Chans.push_back(channel);
    ASSERT_EQ(device->Acquire(&set), 0) << device->GetLastMessage();

    // (raw - 2048) x 0.25, the second input's scale factor: 2048 + 1000 sin(64 periods per block).
    const double* wave = device->GetWaveforms()[0];
    EXPECT_EQ(wave[0], 0.0);
    EXPECT_EQ(wave[4], 250.0);
    EXPECT_EQ(wave[8], 0.0);
    EXPECT_EQ(wave[12], -250.0);
    EXPECT_EQ(wave[1], 95.75);
    EXPECT_EQ(set.Chans[0].State, 48);
    const double* spectrum = device->GetSpectra()[0];
    EXPECT_EQ(std::max_element(spectrum, spectrum + 512) - spectrum, 64);
    // "$E#" answered 1500 revolutions per minute.
    EXPECT_TRUE(set.RealF0);
    EXPECT_DOUBLE_EQ(set.F0, 25.0);
    device->FreeData();
}

TEST_F(DeviceModule, SilentTerminal)
{
    EXPECT_FALSE(device->Open());
    EXPECT_EQ(device->GetLastMessage(), "Device \"QT-5810\" is absent!");
    device->Close();
    EXPECT_EQ(pty.Receive(50), "$C#1$C#0");
    EXPECT_FALSE(device->IsOpened());
}

TEST_F(DeviceModule, BaseBehaviourOfTheInterface)
{
    EXPECT_EQ(device->GetOutputCount(), 0);
    sOutputParams output;
    EXPECT_FALSE(device->SetOutput(0, &output));
    EXPECT_FALSE(device->GetOutput(0, &output));
    double started = 7.0;
    EXPECT_FALSE(device->StartOutput(&started));
    EXPECT_EQ(started, 0.0);
    EXPECT_FALSE(device->StopOutput());
    EXPECT_TRUE(device->IsMyDevice("\\\\?\\USB#VID_04D8&PID_0057#0042#{ttyACM0}"));
    // Disconnect is the interface's Close.
    device->Disconnect();
    EXPECT_FALSE(device->IsOpened());
}
} // namespace
