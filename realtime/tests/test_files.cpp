// Measurements written from the main window and opened again: the .dsk descriptor and its data file in each
// format, the .dskz set with both streams, writes that fail, and stored files shown as blocks.

#include "realtime/frame/comppanel.h"
#include "realtime/frame/mychart.h"
#include "realtime/tests/livemeter_case.h"
#include "testsupport/collector_file.h"
#include "wxCurva/windows/curvachartex.h"

#include "realtime/frame/data_owners.h"

#include <wx/menu.h>
#include <wx/notebook.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>

namespace
{
// A shared base for tests that save and reopen. SetUp puts the plugins in place but starts
// nothing, so a test can still link another reader or choose its settings before it calls
// StartSimulator. RunOnce then gives the measurement, and Descriptor and Plotted give what the
// saved files are compared with.
class Files : public LiveMeterCase
{
protected:
    void SetUp() override
    {
        LiveMeterCase::SetUp();
        Link("DL_Dsku.so");
        if (WithSets())
        {
            Link("DLMS_Packu.so");
            Link("wxConfJsonu.so");
        }
        out = Folder("out");
    }
    // Asked from SetUp, when the derived object is complete, so an override in a derived fixture
    // takes effect. The same call from the constructor of Files would get this version.
    virtual bool WithSets() const { return true; }

    // The simulator with three channels of 256 samples at 25.6 kHz, and the settings given.
    void StartSimulator(const std::string& settings = std::string())
    {
        // The settings text is appended straight after the [SettingsUI] header, so plain key lines
        // land in that group, and a header inside the text would begin another one. ChNum counts
        // from 0, while the channels appear as Input 1 to Input 3.
        WriteBytes(bin + "/test.ini", "ADC=Simulator\n[Devices/Simulator]\nDll=dev_sim\nFreq1=25600\n"
                                      "Length=256\n[Devices/Simulator/Chan1]\nChNum=0\n"
                                      "[Devices/Simulator/Chan2]\nChNum=1\n[Devices/Simulator/Chan3]\n"
                                      "ChNum=2\n[SettingsUI]\n" +
                                          settings);
        ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
        ASSERT_EQ(Status(), "Simulator: Ready!");
    }

    // Run once (which counts the blocks from 0 again), then plot 1 hidden and plot 0 drawn red.
    void RunOnce()
    {
        // Needs a started simulator with three channels. The plot count is checked because the
        // files saved afterwards depend on plot 1 being the hidden middle one and plots 0 and 2
        // being the visible ones.
        Click(ID_RT_START_ONCE);
        ASSERT_TRUE(WaitFor([&] { return frame->GetBlockCount() == 1; }));
        wxCurvaChartEx& waveform = frame->GetWaveformChart()->ChartEx();
        ASSERT_EQ(waveform.PlotNums(), 3u);
        for (unsigned p = 0; p < 3; ++p)
        {
            // Visibility decides what a descriptor lists: with plot 1 hidden it holds channels 1
            // and 3. The colours return there with alpha in the highest byte and red in the
            // lowest, so red is 0xFF0000FF and black 0xFF000000.
            waveform.Plot(p).SetVisible(p != 1);
            waveform.Plot(p).Pen().SetColour(p == 0 ? wxColour(255, 0, 0) : wxColour(0, 0, 0));
        }
    }

    // The descriptor that Run once on the simulator gives in the data format named.
    std::string Descriptor(const std::string& format) const
    {
        // Date and time come from the info line of the block now shown, split at its first blank,
        // so call this after RunOnce and before another block or file replaces that line. The text
        // is compared whole, so key order and blank lines count as well. Step is 1 / 25600 =
        // 3.90625e-05.
        const wxString info = frame->GetCompPanel()->GetInfoLine();
        return "[File]\nName=m.dat\nFormat=" + format +
               "\n\n[Exp]\nExpNum=Waveforms\nExpSubNum=Waveform A R\nDate=" +
               info.BeforeFirst(' ').ToStdString() + "\nTime=" + info.AfterFirst(' ').ToStdString() +
               "\nStep=3.90625e-05\nDescription=Simulator, 8 inputs, 2 outputs\nArgName=Time\nArgUnit=\n"
               "ArgForm=%.1f\n\n[Chans]\nChan=1\nChan=3\n\n[1]\nName=Input 1\nUnit=m/sec^2\nFormatStr=%.1f\n"
               "Description=\nColor=0xFF0000FF\n\n[3]\nName=Input 3\nUnit=m/sec^2\nFormatStr=%.1f\n"
               "Description=\nColor=0xFF000000\n";
    }

    std::vector<double> Plotted(unsigned plot) const
    {
        // The result is a copy, so values taken before a file is opened stay usable after the
        // charts have been filled again.
        return frame->GetWaveformChart()->ChartEx().Plot(plot).Data().GetVector();
    }

    wxString out;
};

// The same start and simulator, but with neither DLMS_Packu.so nor wxConfJsonu.so linked, so only
// the descriptor form has its plugin.
class FilesWithoutSetPlugin : public Files
{
protected:
    bool WithSets() const override { return false; }
};

// A file size limit on this process while it lives, with the signal that would end the process ignored, so
// that a write past the limit fails as a write to a full disk does.
class FileSizeLimit
{
public:
    // The old limit is read first, because it is both the base of the new one and what the
    // destructor puts back. The signal is ignored before the limit drops, so no write can meet the
    // limit while the signal still ends the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary
        // process could not raise it again and the destructor could not restore the old state.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in the reverse order: the limit is lifted while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the first object
    // still needs them lowered and ignored.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

// Reads raw bytes as numbers in the byte order of this machine. The bytes are copied, not cast in
// place, since a string's buffer need not be aligned for T. A remainder shorter than one T is
// dropped: 2050 bytes give 512 floats, and the last 2 bytes are ignored.
template <class T>
std::vector<T> Values(const std::string& bytes)
{
    std::vector<T> values(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
}
} // namespace

// Each case measures, saves, checks the bytes on disk, then opens the file and compares the plots
// with the values copied before the save. The same path is used for each format, so every save
// also replaces the files of the case before.
TEST_F(Files, DescriptorAndDataOfEachFormatOpenAgainAsPlotted)
{
    StartSimulator();
    // One data plugin is linked, so index 0 in the OpenDataFile call below is the .dsk reader.
    ASSERT_EQ(frame->GetDataPluginCount(), 1u);
    const struct
    {
        const char* name;
        int code; // 0: through the setting, which is missing
        const char* format;
    } cases[] = {{"setting missing", 0, "ASCII"},
                 {"FLOAT", 3, "FLOAT"},
                 {"DOUBLE", 4, "DOUBLE"},
                 {"another code", 7, "ASCII"}};
    for (const auto& c : cases)
    {
        // Measured anew in each case, because opening the file at the end of the previous one left
        // two plots in the chart and RunOnce needs three.
        RunOnce();
        const std::vector<double> first = Plotted(0);
        const std::vector<double> third = Plotted(2);
        ASSERT_EQ(first.size(), 256u);
        const wxString path = out + "/m.dsk";
        // Code 0 goes through SaveTo, which takes the format from the settings, and the others
        // pass their code directly. Code 7 names no format of its own and is written as ASCII.
        ASSERT_TRUE(c.code == 0 ? frame->SaveTo(path) : frame->SaveDsk(path, c.code)) << c.name;
        EXPECT_EQ(ReadBytes(path), Descriptor(c.format)) << c.name;
        const std::string data = ReadBytes(out + "/m.dat");
        switch (c.code)
        {
            case 0:
                // One line per row, each value and a tab.
                EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 256);
                // Two visible channels of 256 samples: 2 x 256 = 512 values, each followed by a
                // tab, the last of a row included.
                EXPECT_EQ(std::count(data.begin(), data.end(), '\t'), 512);
                break;
            case 3:
            {
                const std::vector<float> values = Values<float>(data);
                ASSERT_EQ(values.size(), 512u);
                // Values are stored row by row, so channel c of row r is at 2 * r + c. Row 100 of
                // the first channel is value 200, and row 255 of the second is value 511, the last
                // in the file.
                EXPECT_EQ(values[2 * 100], static_cast<float>(first[100]));
                EXPECT_EQ(values[2 * 255 + 1], static_cast<float>(third[255]));
                break;
            }
            case 4:
            {
                const std::vector<double> values = Values<double>(data);
                ASSERT_EQ(values.size(), 512u);
                EXPECT_EQ(values[2 * 100], first[100]);
                EXPECT_EQ(values[2 * 255 + 1], third[255]);
                break;
            }
            default:
                // This text has the same 512 values and tabs but no line ends, and it must still
                // open below like the text with rows.
                EXPECT_EQ(data.find('\n'), std::string::npos);
                EXPECT_EQ(std::count(data.begin(), data.end(), '\t'), 512);
                break;
        }

        ASSERT_TRUE(frame->OpenDataFile(0, path)) << c.name << ": " << log.Errors().back();
        wxCurvaChartEx& waveform = frame->GetWaveformChart()->ChartEx();
        ASSERT_EQ(waveform.PlotNums(), 2u) << c.name;
        // The hidden plot was not saved, so what was plot 2 before the save is now plot 1.
        EXPECT_EQ(waveform.Plot(1).GetName(), "Input 3");
        const std::vector<double> opened = Plotted(1);
        ASSERT_EQ(opened.size(), 256u) << c.name;
        // Steps of 51 reach 0, 51, 102, 153, 204 and 255, so both the first and the last sample
        // are compared.
        for (size_t k = 0; k < 256; k += 51)
        {
            // Floats are compared with the original rounded to float, which is exact after
            // widening. Doubles must return unchanged, and text is allowed a small difference from
            // its decimal digits.
            if (c.code == 3)
                EXPECT_EQ(opened[k], static_cast<float>(third[k])) << c.name << " " << k;
            else if (c.code == 4)
                EXPECT_EQ(opened[k], third[k]) << c.name << " " << k;
            else
                EXPECT_NEAR(opened[k], third[k], 1e-9) << c.name << " " << k;
        }
        // The descriptor form holds the waveform alone, so this spectrum was calculated on
        // opening: 256 samples give 128 lines.
        EXPECT_EQ(frame->GetSpectrumChart()->ChartEx().Plot(0).Data().GetSize(), 128u);
    }
}

TEST_F(Files, SetHoldsBothStreamsEveryPlotAndOpensAgainBitForBit)
{
    StartSimulator();
    ClickTool(ID_RT_UNIT_V);
    RunOnce();
    // Set after the block was taken: the save records the current parameters. With the velocity
    // tool they give the letters V and E in the Option text checked below.
    frame->GetCurrentParams()->Mode = kModeEnvelope;
    // Plot 1 is the hidden one, which a descriptor would leave out. Its values show that the set
    // keeps it.
    const std::vector<double> second = Plotted(1);
    const std::vector<double> spectrum = frame->GetSpectrumChart()->ChartEx().Plot(2).Data().GetVector();
    const wxString path = out + "/m.dskz";
    // A second save to the same path starts from an empty set.
    ASSERT_TRUE(frame->SaveTo(path));
    ASSERT_TRUE(frame->SaveTo(path));

    // The set is first read through the plugin itself, so what is in the file is checked apart
    // from how the main window shows it. The root and streams used below belong to this reader.
    DLMS_BaseImpl reader(MakePluginFileName("DLMS_Pack"));
    ASSERT_NE(reader.Get(), nullptr) << reader.GetError();
    ASSERT_TRUE(reader.Get()->Open(path));
    DLMS_RootBase& root = *reader.Get()->root;
    // Had the second save added to the first, there would be more than two streams here.
    ASSERT_EQ(root.streams.size(), 2u);
    EXPECT_EQ(root.Conf()->m_config->Read("Option", wxString()), "RealTime V E");
    EXPECT_EQ(root.Name, "Simulator, 8 inputs, 2 outputs");
    EXPECT_EQ(root.Desc, "\"" + reader.Get()->GetName() + "\" v " + reader.Get()->GetVersion());
    const struct
    {
        const char* path;
        const char* name;
        const std::vector<double>* values;
        unsigned tag;
    } streams[] = {{"Waveform", "Waveforms", &second, 1}, {"Spectrum", "Spectra", &spectrum, 2}};
    for (size_t i = 0; i < 2; ++i)
    {
        DLMS_StreamBase& stream = *root.streams[i];
        EXPECT_EQ(stream.Path, streams[i].path);
        EXPECT_EQ(stream.Name, streams[i].name);
        EXPECT_EQ(stream.Type, 4);
        // The hidden plot is kept.
        ASSERT_EQ(stream.tags.size(), 3u);
        const std::vector<vData> series = stream.ReadData({}, 0, -1, 0, -1);
        ASSERT_EQ(series.size(), 3u);
        const vData& read = series[streams[i].tag];
        // Compared with == on whole vectors, so length and every value must match without a
        // tolerance.
        EXPECT_EQ(std::vector<double>(read.GetData(), read.GetData() + read.GetSize()), *streams[i].values)
            << streams[i].path;
    }
    EXPECT_EQ(root.streams[1]->Conf()->m_config->Read("Window", wxString()), "3");
    EXPECT_EQ(root.streams[0]->Argument->Step, 1.0 / 25600);

    ASSERT_TRUE(frame->OpenSetFile(0, path));
    // The index is still 1, unlike after a .dsk, where leaving out the hidden plot moves the later
    // ones down.
    EXPECT_EQ(Plotted(1), second);
    EXPECT_EQ(frame->GetWaveformChart()->ChartEx().AxisY(0).GetUnit(), "mm/sec");

    // Only the lower-case extension names the descriptor form.
    ASSERT_TRUE(frame->SaveTo(out + "/n.DSK"));
    // A zip archive begins with PK, so the upper-case name was written as a set, in one file and
    // without a separate data file.
    EXPECT_EQ(ReadBytes(out + "/n.DSK").substr(0, 2), "PK");
    EXPECT_FALSE(wxFileExists(out + "/n.dat"));
}

TEST_F(Files, WritesThatFailReportTheFile)
{
    StartSimulator();
    RunOnce();
    const struct
    {
        const char* name;
        wxString path;
        // 2048 bytes leave room for the descriptor, which takes a few hundred, but not for the
        // data of 512 values or for the set.
        rlim_t limit; // 0: none
    } cases[] = {{"data file past the size limit", out + "/big.dsk", 2048},
                 {"set past the size limit", out + "/big.dskz", 2048},
                 {"descriptor in a missing folder", out + "/none/m.dsk", 0},
                 {"set in a missing folder", out + "/none/m.dskz", 0}};
    for (const auto& c : cases)
    {
        // A new capture for each case, so an error logged by an earlier one cannot satisfy this
        // check.
        LogCapture caught;
        bool saved = true;
        {
            // The limit holds for the whole process, the test's own output included, so it lives
            // only in this inner block and is gone before the results are checked. The pointer
            // lets a case have no limit at all.
            std::unique_ptr<FileSizeLimit> limit =
                c.limit ? std::make_unique<FileSizeLimit>(c.limit) : nullptr;
            saved = frame->SaveTo(c.path);
        }
        EXPECT_FALSE(saved) << c.name;
        EXPECT_TRUE(caught.HasErrorContaining("Save file \"" + c.path + "\" Error!")) << c.name;
    }
    // The descriptor was written; its data file was not written whole.
    EXPECT_TRUE(wxFileExists(out + "/big.dsk"));
    EXPECT_LE(ReadBytes(out + "/big.dat").size(), 2048u);
}

TEST_F(FilesWithoutSetPlugin, ASetCannotBeSavedWithoutItsPlugin)
{
    StartSimulator();
    RunOnce();
    LogCapture caught;
    EXPECT_FALSE(frame->SaveTo(out + "/m.dskz"));
    EXPECT_TRUE(caught.HasErrorContaining("Save file \"" + out + "/m.dskz\" Error!"));
    // The refusal leaves no empty or partial file behind.
    EXPECT_FALSE(wxFileExists(out + "/m.dskz"));
}

TEST_F(Files, DescriptorsThatDoNotSayWhatTheyHoldAreRefused)
{
    StartSimulator();
    RunOnce();
    // Saved in full and in a valid form, so the data file is good in all cases and a refusal can
    // come only from the edited descriptor.
    ASSERT_TRUE(frame->SaveDsk(out + "/m.dsk", 4));
    const std::string written = ReadBytes(out + "/m.dsk");
    const struct
    {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {{"no blank in the sub-name", "ExpSubNum=Waveform A R", "ExpSubNum=Waveform"},
                 {"an unknown unit letter", "ExpSubNum=Waveform A R", "ExpSubNum=Waveform X R"},
                 {"an unknown argument", "ArgName=Time", "ArgName=Depth"}};
    for (const auto& c : cases)
    {
        // Each case edits a fresh copy of the valid text, so it has just one fault. If the text to
        // replace were missing, find would give npos and replace would throw, so a changed
        // descriptor cannot pass unnoticed.
        std::string edited = written;
        edited.replace(edited.find(c.from), std::strlen(c.from), c.to);
        WriteBytes(out + "/m.dsk", edited);
        LogCapture caught;
        EXPECT_FALSE(frame->OpenDataFile(0, out + "/m.dsk")) << c.name;
        EXPECT_TRUE(caught.HasErrorContaining("Data file \"" + out + "/m.dsk\" is invalid format!"))
            << c.name;
        // The pages keep what they showed.
        EXPECT_EQ(frame->GetWaveformChart()->ChartEx().PlotNums(), 3u) << c.name;
    }
}

TEST_F(Files, ACollectorSpectrumKeepsItsLineSpacing)
{
    // Linked before the start, so that the program has two data readers and the right one must be
    // found by its menu entry.
    Link("DL_QT5810u.so");
    StartSimulator();
    // The collector's reader: the Load menu's data entry that is not the .dsk reader.
    int reader = -1;
    const std::unique_ptr<wxMenu> menu = frame->MakeOpenMenu();
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        // Data entries have the identifier ID_RT_OPEN_FILE plus the index of their reader and lie
        // below ID_RT_OPEN_SET. Taking the base away gives the index that OpenDataFile expects.
        if (!item->IsSeparator() && item->GetId() < ID_RT_OPEN_SET &&
            item->GetItemLabelText() != "Binary File")
            reader = item->GetId() - ID_RT_OPEN_FILE;
    }
    // Still -1 if no second reader was offered, and the cast to size_t below would turn that into
    // a huge index.
    ASSERT_GE(reader, 0);
    // An acceleration spectrum of 1024 samples at 25.6 kHz: lines 25 Hz apart, stored as floats.
    QtFile file;
    file.kind = 4;
    file.n = 1024;
    file.fs = 25600;
    WriteBytes(out + "/c.dat", file.Build());
    ASSERT_TRUE(frame->OpenDataFile(static_cast<size_t>(reader), out + "/c.dat"))
        << (log.Errors().empty() ? wxString() : log.Errors().back());
    const vData& spectrum = frame->GetSpectrumChart()->ChartEx().Plot(0).Data();
    ASSERT_GT(spectrum.GetSize(), 0u);
    EXPECT_DOUBLE_EQ(spectrum.GetX()->GetStep(), 25.0);
    // Line 10 (250 Hz) as stored: 0.5 x 10.
    EXPECT_FLOAT_EQ(static_cast<float>(spectrum.GetValue(10)), 5.0f);
    const std::vector<double> waveform = Plotted(0);
    // The file has no waveform, so the chart gets zeros, two samples for each spectrum line. The
    // size check matters, because all_of is also true for an empty range.
    EXPECT_EQ(waveform.size(), 2 * spectrum.GetSize());
    EXPECT_TRUE(std::all_of(waveform.begin(), waveform.end(), [](double v) { return v == 0.0; }));
}
