// The program from its start to its end: the simulator selected with its pages and plots, the unit tools,
// what the ini holds afterwards and the next start reads, the first run's copy of the ini, the device of
// the command line, a second instance, the Windows-1251 text, drivers added and deleted, and settings no
// page offers.

#include "realtime/drivers/device_client.h"
#include "realtime/frame/mychart.h"
#include "realtime/startup/ini_location.h"
#include "realtime/tests/livemeter_case.h"
#include "testsupport/other_instance.h"
#include "wxCurva/windows/curvachartex.h"

#include <wx/fileconf.h>
#include <wx/notebook.h>
#include <wx/sstream.h>

#include <sys/stat.h>

#include <cmath>

namespace
{
// The ini file's text decoded as the program reads it.
std::unique_ptr<wxFileConfig> ReadIni(const std::string& bytes)
{
    // The code page is named because Cyrillic bytes are usually not valid UTF-8, and a failed
    // conversion would give an empty text. The config reads the stream to its end while it is
    // constructed, so the stream may go when this function returns.
    wxStringInputStream in(wxString(bytes.c_str(), wxCSConv(wxFONTENCODING_CP1251)));
    return std::make_unique<wxFileConfig>(in);
}

// Tests write the ini with WriteIni, start the program on it, and call Close before they look at
// what was saved. The option -i test.ini leads to the same file that Ini names in the program
// folder.
class LiveMeter : public LiveMeterCase
{
protected:
    wxString Ini() const { return bin + "/test.ini"; }
    void WriteIni(const std::string& bytes) { WriteBytes(Ini(), bytes); }
};
} // namespace

// The DISABLED_ prefix keeps this out of an ordinary run, where it would take the lock from the
// other tests. It runs only in a process that asks for disabled tests.
TEST(InstanceHolder, DISABLED_HoldsTheLock)
{
    HoldInstanceLock();
}

TEST_F(LiveMeter, StartsOnTheSimulatorWithItsPagesUnitsAndPlots)
{
    WriteIni(SimulatorIni());
    // This ini names no device to select, so the command line does. The start further down has no
    // -d and relies on what Close wrote.
    ASSERT_NE(Start({"-i", "test.ini", "-d", "Simulator"}), nullptr);
    EXPECT_EQ(Status(), "Simulator: Ready!");
    EXPECT_EQ(frame->GetSelectedIndex(), 0);
    wxNotebook* pages = frame->GetNotebook();
    ASSERT_EQ(pages->GetPageCount(), 4u);
    const char* labels[] = {"Waveforms", "Spectra", "Octave", "Results"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(pages->GetPageText(i), labels[i]);
    MyChart* charts[] = {frame->GetWaveformChart(), frame->GetSpectrumChart(), frame->GetOctaveChart()};
    for (MyChart* chart : charts)
    {
        wxCurvaChartEx& control = chart->ChartEx();
        // Two channels in the ini give two plots in each of the three charts.
        ASSERT_EQ(control.PlotNums(), 2u) << chart->GetName();
        EXPECT_EQ(control.Plot(0).GetName(), "Input 1");
        EXPECT_EQ(control.Plot(1).GetName(), "Input 2");
        EXPECT_EQ(control.AxisY(0).GetName(), "Acceleration");
        EXPECT_EQ(control.AxisY(0).GetUnit(), "m/sec^2");
        EXPECT_EQ(control.Text(1).GetText(), "Simulator, 8 inputs, 2 outputs");
    }
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_START_ONCE));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_START));
    EXPECT_FALSE(frame->IsCommandEnabled(ID_RT_STOP));
    // The simulator has outputs: calibration and checking; Save and the analyses wait for a block.
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_CALIBRATION));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_CHECKING));
    for (int id : {ID_RT_SAVE, ID_RT_LOAD, ID_RT_ORBIT, ID_RT_CEPSTRUM})
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;

    ClickTool(ID_RT_UNIT_V);
    for (MyChart* chart : charts)
    {
        EXPECT_EQ(chart->ChartEx().AxisY(0).GetName(), "Velocity") << chart->GetName();
        EXPECT_EQ(chart->ChartEx().AxisY(0).GetUnit(), "mm/sec") << chart->GetName();
    }
    // The unit tools exclude each other: choosing velocity releases acceleration.
    EXPECT_TRUE(frame->IsToolOn(ID_RT_UNIT_V));
    EXPECT_FALSE(frame->IsToolOn(ID_RT_UNIT_A));
    ClickTool(ID_RT_DECIBEL);
    // Decibels apply to the spectrum and the octaves. The waveform keeps its linear unit.
    EXPECT_EQ(frame->GetWaveformChart()->ChartEx().AxisY(0).GetUnit(), "mm/sec");
    EXPECT_EQ(frame->GetSpectrumChart()->ChartEx().AxisY(0).GetUnit(), "dB");
    EXPECT_EQ(frame->GetOctaveChart()->ChartEx().AxisY(0).GetUnit(), "dB");
    EXPECT_EQ(frame->GetOctaveChart()->ChartEx().Plot(1).GetUnit(), "dB");
    EXPECT_EQ(frame->GetOctaveChart()->ChartEx().AxisY(0).GetName(), "Velocity");
    // A second click on the quantity shown keeps it.
    ClickTool(ID_RT_UNIT_V);
    // A plain toggle would have switched the tool off and left no quantity chosen.
    EXPECT_TRUE(frame->IsToolOn(ID_RT_UNIT_V));
    // Chosen just before Close, so that the saved page number differs from the first page and can
    // be told from a default.
    pages->SetSelection(2);
    Close();

    // Read after Close, which writes the state. The fallbacks in these reads, -1, false and an
    // empty text, differ from what is expected, so a missing key fails the check.
    const auto ini = ReadIni(ReadBytes(Ini()));
    EXPECT_EQ(ini->Read("/Devices/Simulator/Dll", wxString()), "dev_sim");
    EXPECT_EQ(ini->ReadLong("/Devices/Simulator/Chan1/ChNum", -1), 0);
    EXPECT_EQ(ini->ReadLong("/Devices/Simulator/Chan2/ChNum", -1), 1);
    // The channels are written as they are, without a group for an input that is not in use.
    EXPECT_FALSE(ini->HasGroup("/Devices/Simulator/Chan3"));
    EXPECT_TRUE(ini->ReadBool("/Devices/Simulator/Active", false));
    EXPECT_EQ(ini->Read("/ADC", wxString()), "Simulator");
    EXPECT_EQ(ini->ReadLong("/TabNumber", -1), 2);
    EXPECT_EQ(ini->Read("/AVS", wxString()), "V");
    EXPECT_TRUE(ini->ReadBool("/InDB", false));
    EXPECT_TRUE(ini->HasGroup("/SettingsUI"));

    // The next start selects the device of the last and shows what it showed.
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    EXPECT_EQ(Status(), "Simulator: Ready!");
    // Page, quantity and decibels all come from the ini, as the command line now names nothing but
    // the file.
    EXPECT_EQ(frame->GetNotebook()->GetSelection(), 2);
    EXPECT_TRUE(frame->IsToolOn(ID_RT_UNIT_V));
    EXPECT_TRUE(frame->IsToolOn(ID_RT_DECIBEL));
    EXPECT_EQ(frame->GetSpectrumChart()->ChartEx().AxisY(0).GetUnit(), "dB");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LiveMeter, FirstRunCopiesTheIniIntoThePrivateFolderAndTheSecondUsesTheCopy)
{
    // The two keys stand before the text of SimulatorIni, because keys belong to the root only
    // until the first group header.
    WriteBytes(bin + "/wxLiveMeter.ini", "ADC=Simulator\nTabNumber=1\n" + SimulatorIni());
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Status(), "Simulator: Ready!");
    EXPECT_EQ(frame->GetNotebook()->GetSelection(), 1);
    // Page 3 differs from the template's page 1, so the two files can be told apart after Close.
    frame->GetNotebook()->SetSelection(3);
    Close();
    const wxString own = GetUserConfigFolder() + "/wxLiveMeter.ini";
    struct stat info;
    ASSERT_EQ(::stat(GetUserConfigFolder().fn_str(), &info), 0);
    // Open to its owner alone: read, write and enter, with nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ReadIni(ReadBytes(own))->ReadLong("/TabNumber", -1), 3);
    // The program folder's file is the template only.
    EXPECT_EQ(ReadIni(ReadBytes(bin + "/wxLiveMeter.ini"))->ReadLong("/TabNumber", -1), 1);

    ASSERT_NE(Start(), nullptr);
    // Had the second start copied the template again, page 1 would be shown.
    EXPECT_EQ(frame->GetNotebook()->GetSelection(), 3);
}

TEST_F(LiveMeter, IniOptionCopiesNothing)
{
    WriteIni(SimulatorIni());
    // The long form of -i. The ini has no ADC key, so there is a driver to load but no device to
    // select.
    ASSERT_NE(Start({"--inifile=test.ini"}), nullptr);
    // Without a remembered device nothing is selected.
    EXPECT_EQ(frame->GetSelectedIndex(), -1);
    EXPECT_EQ(frame->GetCurrentDevice(), nullptr);
    EXPECT_FALSE(frame->IsCommandEnabled(ID_RT_START));
    // The driver is loaded even though it is not selected.
    EXPECT_EQ(frame->GetDeviceCount(), 1u);
    Close();
    // With an ini named on the command line the private folder is not even created, neither at the
    // start nor by the save in Close.
    EXPECT_FALSE(wxDirExists(GetUserConfigFolder()));
}

TEST_F(LiveMeter, DeviceOfTheCommandLineOverTheRememberedOne)
{
    // The QT-5810 here has no instrument on its port.
    Link("dev_qt5810u.so");
    // /dev/null is not a folder, so a path below it cannot be opened on any machine, and the
    // device fails in the same way everywhere.
    WriteIni("ADC=Simulator\n" +
             SimulatorIni("[Devices/QT-5810]\nDll=dev_qt5810\n[Devices/QT-5810/PortSetting]\n"
                          "Port=/dev/null/none\n"));
    // An empty device means no -d option, and a null selection means that no device may be
    // current. The name is matched with its case, and a name that is not found does not fall back
    // to the remembered Simulator.
    const struct
    {
        const char* device;
        const char* selected;
        const char* status;
    } cases[] = {{"QT-5810", "QT-5810", "QT-5810: Fail!"},
                 {"", "Simulator", "Simulator: Ready!"},
                 {"simulator", nullptr, ""},
                 {"Nothing", nullptr, ""}};
    for (const auto& c : cases)
    {
        std::vector<wxString> args = {"-i", "test.ini"};
        if (*c.device)
            args.insert(args.end(), {"-d", c.device});
        ASSERT_NE(Start(args), nullptr) << c.device;
        // Both drivers are loaded in every case. Only the selection differs.
        EXPECT_EQ(frame->GetDeviceCount(), 2u);
        if (c.selected)
        {
            ASSERT_NE(frame->GetCurrentDevice(), nullptr) << c.device;
            EXPECT_EQ(frame->GetCurrentDevice()->GetName(), c.selected) << c.device;
        }
        else
        {
            EXPECT_EQ(frame->GetCurrentDevice(), nullptr) << c.device;
        }
        EXPECT_EQ(Status(), c.status) << c.device;
        // Leaving without saving what this start chose: the next case starts from the same ini.
        const std::string kept = ReadBytes(Ini());
        // Close saves the selected device as ADC. After the first case that would be QT-5810, and
        // the next one, which has no -d, would then select it in place of the Simulator.
        Close();
        WriteIni(kept);
    }
}

TEST_F(LiveMeter, ASecondInstanceEndsSilently)
{
    WriteIni(SimulatorIni());
    OtherInstance other("wxLiveMeter");
    ASSERT_TRUE(other.IsRunning());
    // Counted before the start and compared afterwards, so windows that already exist do not
    // matter.
    const size_t windows = wxTopLevelWindows.size();
    // A null frame is the expected result here: the start gives up because the lock is taken,
    // without a window, an error or a warning.
    EXPECT_EQ(Start({"-i", "test.ini"}), nullptr);
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(LiveMeter, CyrillicTextStaysWindows1251)
{
    // "Ivanov" and "Pump 1" in Cyrillic, as Windows-1251 bytes.
    const std::string operatorName = "\xC8\xE2\xE0\xED\xEE\xE2";
    const std::string pump = "\xCD\xE0\xF1\xEE\xF1 1";
    WriteIni("Operator=" + operatorName + "\n" + SimulatorIni("[Calibr]\nPlace=" + pump + "\n"));
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    // Read from the running program's global config, before Close, to check the decoding on its
    // own. The bytes checked after Close cover the way back.
    EXPECT_EQ(wxConfigBase::Get()->Read("/Operator", wxString()), wxString::FromUTF8("Иванов"));
    EXPECT_EQ(wxConfigBase::Get()->Read("/Calibr/Place", wxString()), wxString::FromUTF8("Насос 1"));
    Close();
    const std::string bytes = ReadBytes(Ini());
    // Searched as raw bytes, since text decoded by a helper would not show by itself which
    // encoding the program wrote.
    EXPECT_NE(bytes.find("Operator=" + operatorName + "\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Place=" + pump + "\n"), std::string::npos) << bytes;
}

TEST_F(LiveMeter, DriverAddedFromAFileWithoutTheBuildLetterIsLookedForWithIt)
{
    // other.so is the simulator under another name; the next start looks for otheru.so.
    Link("dev_simu.so", "other.so");
    WriteIni(std::string());
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    EXPECT_EQ(frame->GetDeviceCount(), 0u);
    wxString folder, name, wildcard;
    // Stands in for the file dialog: it records what the dialog would be given and answers with a
    // path. The captured strings are local, so the click has to come while they exist.
    frame->SetDriverPrompt(
        [&](const wxString& f, const wxString& n, const wxString& w)
        {
            folder = f;
            name = n;
            wildcard = w;
            return bin + "/other.so";
        });
    Click(ID_RT_ADD_DEVICE);
    EXPECT_EQ(folder, bin);
    // The pattern offers names with the build letter u, while the wildcard still lets another .so
    // be chosen, as happens here.
    EXPECT_EQ(name, "dev_*u.so");
    EXPECT_TRUE(wildcard.EndsWith("|*.so")) << wildcard;
    ASSERT_EQ(frame->GetDeviceCount(), 1u);
    EXPECT_EQ(Status(), "Simulator: Ready!");
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_DELETE_DEVICE));
    // A driver added anew has no channels yet: measurements do nothing.
    EXPECT_TRUE(frame->GetCurrentParams()->Chans.empty());
    // The command is accepted, but with no channels nothing starts running.
    Click(ID_RT_START);
    EXPECT_FALSE(frame->IsRunning());
    Close();
    // The ini keeps the name without its extension. The next start adds the letter and the
    // extension: other becomes otheru.so.
    EXPECT_EQ(ReadIni(ReadBytes(Ini()))->Read("/Devices/Simulator/Dll", wxString()), "other");

    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    // otheru.so does not exist yet, so no device is loaded.
    EXPECT_EQ(frame->GetDeviceCount(), 0u);
    Close();
    Link("dev_simu.so", "otheru.so");
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    // The same entry works once the file is there, so the Close after the failed start did not
    // drop it from the ini.
    EXPECT_EQ(frame->GetDeviceCount(), 1u);
    EXPECT_EQ(Status(), "Simulator: Ready!");
}

TEST_F(LiveMeter, ModulesOutsideTheProgramFolderOrWithoutADeviceAreInvalidDrivers)
{
    const TempFolder elsewhere("realtime-other");
    const wxString outside = wxString::FromUTF8(elsewhere.File("dev_simu.so"));
    // The link leads to the real simulator driver, so a refusal of this path is due to its folder
    // and not to its content.
    ASSERT_EQ(::symlink((wxString(KESTRON_PROGRAM_DIR) + "/dev_simu.so").fn_str(), outside.fn_str()), 0);
    Link("DL_Dsku.so");
    WriteIni(std::string());
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    // In turn: a working driver in another folder, a module in the right folder that is no device,
    // a file that does not exist, and a path that begins with the program folder but leads into a
    // subfolder.
    for (const wxString& path :
         {outside, bin + "/DL_Dsku.so", bin + "/missingu.so", bin + "/../bin/x/dev_simu.so"})
    {
        // The lambda refers to the loop variable, so it is set again for each path and used by the
        // click in the same pass.
        frame->SetDriverPrompt([&](const wxString&, const wxString&, const wxString&) { return path; });
        LogCapture caught;
        Click(ID_RT_ADD_DEVICE);
        EXPECT_TRUE(caught.HasErrorContaining("Invalid Device driver!")) << path;
        EXPECT_EQ(frame->GetDeviceCount(), 0u) << path;
    }
    // Cancel adds nothing and says nothing.
    frame->SetDriverPrompt([](const wxString&, const wxString&, const wxString&) { return wxString(); });
    LogCapture caught;
    Click(ID_RT_ADD_DEVICE);
    EXPECT_TRUE(caught.Errors().empty());
}

TEST_F(LiveMeter, DeletingTheLastDriverKeepsItsGroupInactive)
{
    WriteIni("ADC=Simulator\n" + SimulatorIni());
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    ASSERT_EQ(frame->GetDeviceCount(), 1u);
    // Deleting unloads the driver and clears the selection, since no other device is left to take
    // its place.
    Click(ID_RT_DELETE_DEVICE);
    EXPECT_EQ(frame->GetDeviceCount(), 0u);
    EXPECT_EQ(frame->GetSelectedIndex(), -1);
    EXPECT_EQ(frame->GetCurrentDevice(), nullptr);
    // The commands that need a device go off together. Adding one stays possible, or there would
    // be no way back.
    for (int id : {ID_RT_START_ONCE, ID_RT_START, ID_RT_SETUP_DEVICE, ID_RT_DELETE_DEVICE})
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_ADD_DEVICE));
    Close();
    const auto ini = ReadIni(ReadBytes(Ini()));
    // The fallback is true here, so the check passes only if the key was really written as false.
    // The driver name and the channels stay beside it.
    EXPECT_FALSE(ini->ReadBool("/Devices/Simulator/Active", true));
    EXPECT_EQ(ini->Read("/Devices/Simulator/Dll", wxString()), "dev_sim");
    EXPECT_EQ(ini->ReadLong("/Devices/Simulator/Chan2/ChNum", -1), 1);

    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    // ADC may still name a device, but an inactive group is not loaded.
    EXPECT_EQ(frame->GetDeviceCount(), 0u);
}

TEST_F(LiveMeter, SettingsNoPageOffersTakeTheFallbacks)
{
    // Averaging over no block, a band width of 5, window 12 and a dB base of 0 would divide by zero.
    WriteIni("ADC=Simulator\nInDB=1\n" + SimulatorIni("[SettingsUI]\nMeanMode=1\nMeanNums=0\nOctaveType=5\n"
                                                      "WindowType=12\ndBA_base=0\n"));
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    Click(ID_RT_START_ONCE);
    // Waits for one block: the values below exist only after it, and it must be counted although
    // the averaging number is 0.
    ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() == 1; }));
    wxCurvaChartEx& octave = frame->GetOctaveChart()->ChartEx();
    // 1/3 octaves of a 12.5 Hz line spacing, from 63 Hz to 10.3 kHz.
    ASSERT_EQ(octave.Plot(0).Data().GetSize(), 23u);
    for (unsigned p = 0; p < 2; ++p)
    {
        // Each band of both channels is checked, because a division by zero would show as an
        // infinity or a NaN in single values, not as an error.
        for (unsigned i = 0; i < octave.Plot(p).Data().GetSize(); ++i)
            EXPECT_TRUE(std::isfinite(octave.Plot(p).Data().GetValue(i))) << p << " " << i;
    }
    // The width of 5 was replaced by the one-third octave, and the chart's text names the width
    // really used.
    EXPECT_EQ(octave.Text(0).GetText(), "1/3 Octave");
    // Input 1 (0.5 m/sec^2 RMS at 100 Hz) over the base of 3e-4: 64.4 dB.
    wxCurvaChartEx& spectrum = frame->GetSpectrumChart()->ChartEx();
    EXPECT_NEAR(spectrum.Plot(0).Data().GetValue(8), 64.44, 0.05);
}
