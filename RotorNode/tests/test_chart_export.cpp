// The chart data export of the panel: the .dsk and .dat of two zoomed spectra, of three with the middle one
// hidden, of a title of three lines and of texts the code page lacks, against the files they must give;
// the extension of the chosen name; and the files read back through the .dsk reader module.

#include "DataFilePlugins/dl_plugin.h"
#include "RotorNode/tests/multivectpanel_case.h"
#include "RotorNode/vectors/chart_export.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// Binary mode keeps "\r\n" as it stands in the file, which the byte comparisons and the search for
// "Arg=0\r\n" rely on. A file that cannot be opened gives an empty string and no error, so
// ExpectGolden asserts the result of WriteDsk before it reads.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Golden(const std::string& name)
{
    return ReadBytes(std::string(KESTRON_SOURCE_DIR) + "/RotorNode/tests/export/" + name);
}

// The reader module as the hosts load it.
class ReaderLoader : public DLLFactory<FactoryBase<DL_Plugin>>
{
public:
    ReaderLoader() : DLLFactory(MakePluginFileName("DL_Dsk").c_str(), "DL_PluginFactory") {}
    // The raw pointer becomes the caller's. Both reading tests put it in a unique_ptr declared
    // after the loader, so the reader is destroyed while the loader still exists.
    DL_Plugin* CreateObject() { return CreateFromFactory(); }
};

class ChartExportCase : public MultiVectPanel
{
protected:
    // Spectra of 400 lines 0.5 Hz apart, spectrum i holding i + k / 8 at line k, in the colours given.
    void ShowSpectra(int count)
    {
        std::vector<wxVectorData> spectra;
        for (int i = 0; i < count; ++i)
        {
            std::vector<double> lines(400);
            for (size_t k = 0; k < lines.size(); ++k)
                lines[k] = i + static_cast<double>(k) / 8;
            wxVectorData v = Vector('S', 'R', lines, 0.5);
            v.m_name = wxString::Format("P-101:%d", i + 1);
            v.m_description = wxString::Format("Motor (P%d)", i + 1);
            v.m_title = wxString::Format("route %d", i + 1);
            spectra.push_back(v);
        }
        Show(spectra);
        // One colour per spectrum, so count may be at most 3.
        const wxColour colours[] = {wxColour(255, 0, 0), wxColour(0, 128, 0), wxColour(0, 0, 255)};
        for (int i = 0; i < count; ++i)
            Chart().Plot(static_cast<unsigned>(i)).Pen().SetColour(colours[i]);
        Chart().AxisX().SetRange(10, 20);
    }
    // WriteDsk is given the .dsk name and puts the .dat beside it. A failed assertion leaves this
    // helper but not the calling test.
    void ExpectGolden(const std::string& name)
    {
        ASSERT_TRUE(panel->WriteDsk(folder.File(name + ".dsk")));
        EXPECT_EQ(ReadBytes(folder.File(name + ".dsk")), Golden(name + ".dsk"));
        EXPECT_EQ(ReadBytes(folder.File(name + ".dat")), Golden(name + ".dat"));
    }

    TempFolder folder{"chartexport"};
};
} // namespace

TEST_F(ChartExportCase, ZoomedSpectraGiveTheirShownRows)
{
    ShowSpectra(2);
    ExpectGolden("two_spectra");
}

TEST_F(ChartExportCase, HiddenPlotIsLeftOutAndTheOthersKeepTheirNumbers)
{
    ShowSpectra(3);
    Chart().Plot(1).SetVisible(false);
    ExpectGolden("hidden_plot");
}

TEST_F(ChartExportCase, TitleOfThreeLinesAndTextsOutsideTheCodePage)
{
    ShowSpectra(1);
    Chart().Title().SetText(wxString::FromUTF8("Насос 1\nSpectrum\nLine 3"));
    Chart().Plot(0).SetName(wxString::FromUTF8("Ось \u2192 X"));
    Chart().AxisX().SetRange(10, 11.2); // between rows: one more on each side
    ExpectGolden("three_lines");
}

TEST_F(ChartExportCase, ChosenNameNeedsTheDskExtension)
{
    // A bare name gains ".dsk", while another extension is refused, not replaced. The comparison
    // minds the case, so "upper.DSK" is refused too.
    const struct
    {
        const char* chosen;
        const char* written; // empty: nothing
    } cases[] = {{"plain.dsk", "plain.dsk"}, {"bare", "bare.dsk"}, {"upper.DSK", ""}, {"other.txt", ""}};
    ShowSpectra(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        // Made anew for each case, so an error logged for one name cannot satisfy the check of the
        // next.
        LogCapture log;
        panel->SaveDataAs(folder.File(c.chosen));
        if (*c.written)
        {
            EXPECT_TRUE(wxFileExists(folder.File(c.written)));
            EXPECT_TRUE(wxFileExists(DatPath(folder.File(c.written))));
        }
        else
        {
            EXPECT_FALSE(wxFileExists(folder.File(c.chosen)));
            EXPECT_TRUE(log.HasErrorContaining("Nothing was written"));
        }
    }
}

TEST_F(ChartExportCase, ReadBackThroughTheDskReader)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    ShowSpectra(3);
    Chart().Plot(1).SetVisible(false);
    // Values the "%15.10g" column rounds.
    Chart().Plot(2).Data().SetValue(21, M_PI * 1000);
    const std::string path = folder.File("read.dsk");
    ASSERT_TRUE(panel->WriteDsk(path));

    ReaderLoader loader;
    ASSERT_TRUE(loader.IsOk());
    std::unique_ptr<DL_Plugin> reader(loader.CreateObject());
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->Open(path)) << reader->GetError();
    EXPECT_EQ(reader->GetArgStep(), 0.5);
    EXPECT_EQ(reader->GetArgStart(), 10);
    // The hidden plot takes no channel: channel 0 is plot 0 and channel 1 is plot 2, hence the
    // blue expected below.
    ASSERT_EQ(reader->GetChanCount(), 2);
    EXPECT_EQ(reader->GetChanName(1), Chart().Plot(2).GetName());
    EXPECT_EQ(reader->GetChanUnit(0), Chart().Plot(0).GetUnit());
    EXPECT_EQ(reader->GetChanColour(1), wxColour(0, 0, 255));
    std::vector<std::vector<double>> rows;
    reader->Seek(0, 0);
    while (reader->ReadNext() >= 0)
        rows.push_back({reader->GetArgValue(-1), reader->GetValue(0), reader->GetValue(1)});
    ASSERT_EQ(rows.size(), 21u);
    for (size_t r = 0; r < rows.size(); ++r)
    {
        // The first row read back is data row 20, at 20 * 0.5 = 10.
        const unsigned row = static_cast<unsigned>(20 + r);
        EXPECT_NEAR(rows[r][1], Chart().Plot(0).Data().GetValue(row), 1e-9);
        // The value set at row 21 comes back as 3141.592654, about 4e-7 off, which needs a wider
        // tolerance than the exact eighths of plot 0.
        EXPECT_NEAR(rows[r][2], Chart().Plot(2).Data().GetValue(row), 1e-6);
    }
}

TEST_F(ChartExportCase, ExplicitArgumentIsAHiddenChannelZero)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    ShowSpectra(1);
    // The arguments 1, 2, 4, 8 have no common step, so a start and a step cannot describe them and
    // they must be written out as values.
    Chart().Plot(0).Data() = vData({1, 2, 4, 8}, {10, 20, 30, 40}, 1);
    Chart().AxisX().SetRange(0, 10);
    const std::string path = folder.File("explicit.dsk");
    ASSERT_TRUE(panel->WriteDsk(path));
    EXPECT_NE(ReadBytes(path).find("Arg=0\r\n\r\n[Chans]\r\nChan=0\r\nChan=1\r\n\r\n[0]\r\n"),
              std::string::npos);

    ReaderLoader loader;
    std::unique_ptr<DL_Plugin> reader(loader.IsOk() ? loader.CreateObject() : nullptr);
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->Open(path)) << reader->GetError();
    // A step of 0 tells that the arguments are in a channel: the hidden channel 0 holds them and
    // channel 1 holds the plot.
    EXPECT_EQ(reader->GetArgStep(), 0);
    ASSERT_EQ(reader->GetChanCount(), 2);
    EXPECT_TRUE(reader->IsChanHidden(0));
    reader->Seek(0, 0);
    std::vector<double> x;
    while (reader->ReadNext() >= 0)
        x.push_back(reader->GetValue(0));
    EXPECT_EQ(x, (std::vector<double>{1, 2, 4, 8}));
}
