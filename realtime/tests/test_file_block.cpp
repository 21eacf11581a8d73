// Stored measurements made blocks: the kind text, a reader's channels as waveforms or spectra with the
// checks that keep an impossible sampling rate out, series of other lengths, and measurement sets of one
// or two streams through the archive plug-in.

#include "DataFileMSPlugins/dlms_base.h"
#include "DataFilePlugins/dl_plugin.h"
#include "realtime/files/file_block.h"
#include "realtime/frame/data_owners.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A reader that hands out the series it was given, under the argument and sub-name it was given.
class StubReader : public DL_Plugin
{
public:
    // channels may be larger than the number of series, so a test can announce a channel for which
    // nothing is read. The sub-name carries the unit and kind letters after its first word, as in
    // "Waveform V E". m_open is set here because the tests do not call Open.
    StubReader(const wxString& argument, double step, const wxString& subName, std::vector<vData> series,
               int channels)
        : m_argument(argument), m_step(step), m_series(std::move(series)), m_channels(channels)
    {
        m_name = "Stub";
        m_subName = subName;
        m_expName = "Run 7";
        m_open = true;
    }
    wxString GetExt() override { return "stub"; }
    bool Open(const wxString&) override { return true; }
    double GetArgStep() override { return m_step; }
    wxString GetArgName(int) override { return m_argument; }
    int GetChanCount() override { return m_channels; }
    wxString GetChanName(int ch) override { return wxString::Format("ch%d", ch); }
    wxString GetChanFormat(int) override { return wxString(); }
    wxString GetChanUnit(int) override { return wxString(); }
    wxString GetChanDescription(int) override { return wxString(); }
    // Reading record by record fails, so a block can be filled only through ReadData.
    int Seek(int, int) override { return -1; }
    int ReadNext() override { return -1; }
    double GetValue(int) override { return 0.0; }
    double GetArgValue(int) override { return 0.0; }
    // The channel list and the range are ignored: the caller gets all the series, however few
    // there are.
    std::vector<vData> ReadData(const std::vector<int>&, unsigned, int, int, int) override
    {
        return m_series;
    }

private:
    wxString m_argument;
    double m_step;
    std::vector<vData> m_series;
    int m_channels;
};

// The step of 1.0 is not the one that counts. With a reader step of 0.001 the block runs at 1000
// Hz, so the rate comes from GetArgStep.
vData Series(std::vector<double> values)
{
    return vData(1.0, 0.0, std::move(values), 1);
}

TEST(FileBlock, KindTexts)
{
    // The unit letter comes first and the kind letter after a space; what is missing or not known
    // becomes 'A' or 'R'. An unknown unit such as X is still handed back, while a leading space
    // leaves no unit at all.
    const struct
    {
        const char* text;
        bool known;
        char unit;
        char kind;
    } cases[] = {{"", true, 'A', 'R'},    {"A R", true, 'A', 'R'}, {"V E", true, 'V', 'E'},
                 {"S", true, 'S', 'R'},   {"S x", true, 'S', 'R'}, {"X R", false, 'X', 'R'},
                 {" A", false, '\0', 'R'}};
    for (const auto& c : cases)
    {
        // Starting from '?' shows that both letters are written even when the text is refused.
        char unit = '?';
        char kind = '?';
        EXPECT_EQ(ParseKindText(c.text, unit, kind), c.known) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
}

TEST(FileBlock, WaveformsGetTheirSpectraAndSpectraKeepTheirLineSpacing)
{
    std::vector<double> sine(1000);
    for (size_t k = 0; k < sine.size(); ++k)
        sine[k] = std::sin(2 * M_PI * 50.0 * static_cast<double>(k) / 1000.0);
    StubReader waves("Time", 0.001, "Waveform V E", {Series(sine)}, 1);
    // The second argument is the window type for spectra that have to be computed; 0 is the
    // uniform window.
    const FileBlock w = BlockFromDataFile(waves, 0);
    ASSERT_EQ(w.result, FileBlock::kShown);
    EXPECT_EQ(w.block->GetParams().Freq1, 1000.0);
    EXPECT_EQ(w.block->GetParams().Length, 1000);
    EXPECT_EQ(w.block->GetParams().Mode, 1);
    EXPECT_EQ(w.block->GetParams().Chans.at(0).AVS, 'V');
    EXPECT_EQ(w.block->GetWindowType(), 0);
    // 500 lines of 1 Hz, the RMS of the unit sine at line 50 with the uniform window.
    EXPECT_NEAR(w.block->GetSpectrum(0)[50], 0.7071067811865476, 1e-9);
    EXPECT_EQ(w.block->GetName(), "Run 7");

    // A collector spectrum of 401 lines 2.5 Hz apart: 802 samples at 2005 Hz, so line k stays at 2.5 k Hz.
    StubReader lines("Frequency", 2.5, "Spectrum A R", {Series(std::vector<double>(401, 0.25))}, 1);
    const FileBlock s = BlockFromDataFile(lines, 3);
    ASSERT_EQ(s.result, FileBlock::kShown);
    EXPECT_EQ(s.block->GetParams().Length, 802);
    EXPECT_EQ(s.block->GetParams().Freq1, 2005.0);
    EXPECT_EQ(s.block->GetParams().Freq1 / s.block->GetParams().Length, 2.5);
    EXPECT_EQ(s.block->GetSpectrum(0)[400], 0.25);
    // A stored spectrum has no samples to go with it, so the waveform is zeros over its full
    // length, checked at the last sample.
    EXPECT_EQ(s.block->GetWaveform(0)[801], 0.0);
}

TEST(FileBlock, SeriesOfAnotherLengthOrMissingGetTheFirstOnesLengthPaddedWithZeros)
{
    // Three channels are announced but two series returned, the second one shorter. The first
    // series sets the length of 4 for all, so {5, 6} becomes {5, 6, 0, 0} and the third channel is
    // all zeros.
    StubReader reader("Time", 0.5, "", {Series({1, 2, 3, 4}), Series({5, 6})}, 3);
    const FileBlock made = BlockFromDataFile(reader, 3);
    ASSERT_EQ(made.result, FileBlock::kShown);
    ASSERT_EQ(made.block->GetChannelCount(), 3u);
    EXPECT_EQ(made.names.size(), 3u);
    const std::vector<std::vector<double>> expected = {{1, 2, 3, 4}, {5, 6, 0, 0}, {0, 0, 0, 0}};
    for (size_t c = 0; c < 3; ++c)
    {
        const double* w = made.block->GetWaveform(c);
        EXPECT_EQ(std::vector<double>(w, w + 4), expected[c]) << c;
    }
}

TEST(FileBlock, RefusedFiles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A step of 0 or nan has no usable reciprocal, so no sampling rate can be derived from it.
    // Such steps and unknown arguments count as a wrong format, while a good description with no
    // data behind it is a read error.
    const struct
    {
        const char* name;
        const char* argument;
        double step;
        std::vector<vData> series;
        FileBlock::Result result;
    } cases[] = {
        {"argument a channel (step 0)", "Time", 0.0, {Series({1, 2})}, FileBlock::kInvalidFormat},
        {"step not finite", "Time", nan, {Series({1, 2})}, FileBlock::kInvalidFormat},
        {"spectrum of step 0", "Frequency", 0.0, {Series({1, 2})}, FileBlock::kInvalidFormat},
        {"unknown argument", "Depth", 1.0, {Series({1, 2})}, FileBlock::kInvalidFormat},
        {"nothing read", "Time", 1.0, {}, FileBlock::kReadError},
        {"empty series", "Time", 1.0, {Series({})}, FileBlock::kReadError},
    };
    for (const auto& c : cases)
    {
        StubReader reader(c.argument, c.step, "", c.series, 1);
        const FileBlock made = BlockFromDataFile(reader, 3);
        EXPECT_EQ(made.result, c.result) << c.name;
        // A caller can rely on there being no block with these results.
        EXPECT_EQ(made.block, nullptr) << c.name;
    }
}

class SetBlocks : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }

    // A set with the stream "Waveform" of two tags and 8 records 1 ms apart, the spectrum stream when asked
    // (its key Window when window is not empty), Option when not empty.
    DLMS_Base& Build(bool spectrum, const wxString& window, const wxString& option)
    {
        // Tests have to check owner.Get() before calling this. The same object is returned each
        // time, so a reference from an earlier call shows the set built last.
        DLMS_Base& set = *owner.Get();
        EXPECT_TRUE(set.Create("json"));
        set.root->Name = "Pump";
        if (!option.empty())
            set.root->Conf()->m_config->Write("Option", option);
        // AddStream returns the index of the new stream, which is then looked up in the list.
        DLMS_StreamBase& wave =
            *set.root->streams[static_cast<size_t>(set.root->AddStream("Waveform", 4, 0))];
        wave.SetArgument(0.001, 0.0);
        wave.AddTag("x", -1);
        wave.AddTag("y", -1);
        wxMemoryOutputStream records;
        for (int k = 0; k < 8; ++k)
        {
            // One record holds one value per tag, in the order the tags were added: x is one
            // period of a cosine, y the constant 2.
            const double row[] = {std::cos(2 * M_PI * k / 8.0), 2.0};
            records.Write(row, sizeof row);
        }
        EXPECT_TRUE(wave.SetData(records, 8));
        if (spectrum)
        {
            DLMS_StreamBase& s =
                *set.root->streams[static_cast<size_t>(set.root->AddStream("Spectrum", 4, 0))];
            // 1000 Hz over 8 samples is 125 Hz per line, and the 4 lines written below are half of
            // 8, so this spectrum fits the waveform.
            s.SetArgument(125.0, 0.0);
            s.AddTag("x", -1);
            s.AddTag("y", -1);
            if (!window.empty())
                s.Conf()->m_config->Write("Window", window);
            wxMemoryOutputStream lines;
            for (int k = 0; k < 4; ++k)
            {
                // Values that no transform of these waveforms would give, so a test can tell
                // stored lines from computed ones.
                const double row[] = {10.0 + k, 20.0 + k};
                lines.Write(row, sizeof row);
            }
            EXPECT_TRUE(s.SetData(lines, 4));
        }
        return set;
    }

    // Made anew for each test, after SetUpTestSuite has set the folder in which the module is
    // looked up. It owns the set that Build fills.
    DLMS_BaseImpl owner{MakePluginFileName("DLMS_Pack")};
};

TEST_F(SetBlocks, TwoStreamsGiveTheirSpectraAndTheirWindow)
{
    ASSERT_NE(owner.Get(), nullptr) << owner.GetError();
    // The stored window is used when it is a number. With none, or with a word, the type becomes 2
    // and not the 3 passed to BlockFromSet, which is meant for spectra still to be computed.
    const struct
    {
        const char* window;
        int expected;
    } cases[] = {{"5", 5}, {"", 2}, {"Hann", 2}};
    for (const auto& c : cases)
    {
        const FileBlock made = BlockFromSet(Build(true, c.window, "RealTime V E"), 3);
        ASSERT_EQ(made.result, FileBlock::kShown) << c.window;
        EXPECT_EQ(made.block->GetWindowType(), c.expected) << c.window;
        EXPECT_EQ(made.block->GetParams().Freq1, 1000.0);
        EXPECT_EQ(made.block->GetParams().Length, 8);
        EXPECT_EQ(made.unit, 'V');
        EXPECT_EQ(made.kind, 'E');
        EXPECT_EQ(made.block->GetSpectrum(1)[3], 23.0);
        EXPECT_EQ(made.block->GetWaveform(1)[7], 2.0);
        EXPECT_EQ(made.names.size(), 2u);
        EXPECT_EQ(made.block->GetName(), "Pump\n");
    }
}

TEST_F(SetBlocks, OneStreamGetsSpectraOfTheWindowAsked)
{
    ASSERT_NE(owner.Get(), nullptr) << owner.GetError();
    const FileBlock made = BlockFromSet(Build(false, wxString(), wxString()), 0);
    ASSERT_EQ(made.result, FileBlock::kShown);
    EXPECT_EQ(made.block->GetWindowType(), 0);
    // No Option: acceleration, raw signal.
    EXPECT_EQ(made.unit, 'A');
    EXPECT_EQ(made.kind, 'R');
    // The unit cosine of one period in 8 samples: line 1 holds its RMS.
    EXPECT_NEAR(made.block->GetSpectrum(0)[1], 0.7071067811865476, 1e-12);
    EXPECT_NEAR(made.block->GetSpectrum(1)[0], 2.0, 1e-12);
}

TEST_F(SetBlocks, ALengthBeyondTheRecordsGivesTheRecordsRead)
{
    ASSERT_NE(owner.Get(), nullptr) << owner.GetError();
    DLMS_Base& set = Build(false, wxString(), wxString());
    // The stream now claims far more records than the 8 stored. The block's length has to follow
    // what was really read, or most of it would have no data.
    set.root->streams[0]->Length = 50000000;
    const FileBlock made = BlockFromSet(set, 3);
    ASSERT_EQ(made.result, FileBlock::kShown);
    EXPECT_EQ(made.block->GetParams().Length, 8);
}

TEST_F(SetBlocks, SetsWithoutTheStreamsOrWithAnUnknownUnitAreRefused)
{
    ASSERT_NE(owner.Get(), nullptr) << owner.GetError();
    EXPECT_EQ(BlockFromSet(Build(true, "3", "RealTime X R"), 3).result, FileBlock::kInvalidFormat);
    // Window and unit are acceptable here, so the renamed first stream alone causes the refusal.
    DLMS_Base& renamed = Build(true, "3", wxString());
    renamed.root->streams[0]->Path = "Trend";
    EXPECT_EQ(BlockFromSet(renamed, 3).result, FileBlock::kInvalidFormat);
    // A second stream that is no spectrum is not passed over: the set is refused, although its
    // waveform alone would be enough for a block.
    DLMS_Base& secondOther = Build(true, "3", wxString());
    secondOther.root->streams[1]->Path = "Octave";
    EXPECT_EQ(BlockFromSet(secondOther, 3).result, FileBlock::kInvalidFormat);
}
} // namespace
