// The machine's reports over the private server: the measurement report's points with bearings, values,
// states and colours, its parameters, picture and spectra; the history report's measurements, trend and
// parameter table; escaped database texts, unique files per report, and the viewer they end in.

#include "RotorNode/machine/machine_report.h"
#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vector_blocks.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxUtils/report_pictures.h"
#include "wxUtils/reportview.h"

#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace
{
// Row ids chosen by the tests, so that other rows can refer to them without reading them back. The
// second parameter group takes the id after parameterGroup.
constexpr SQLUINTEGER bearingId = 3;
constexpr SQLUINTEGER parameterGroup = 300;

// Fixture for the reports of one machine with three points and two parameters. A test stores
// measurements, parameter values and spectra, reloads the node, writes a report into the test's
// own folder, and then checks the values held in GetMaps and the files on disk.
class MachineReport : public MachineViewsCase
{
protected:
    // Hides the base's function of the same name, so it has to call it. The image handlers are
    // needed once for the suite: GivePicture saves a PNG and the tests load the pictures that the
    // reports wrote.
    static void SetUpTestSuite()
    {
        MachineViewsCase::SetUpTestSuite();
        wxInitAllImageHandlers();
    }

    void SetUp() override
    {
        MachineViewsCase::SetUp();
        // A failed assertion in the base's SetUp returns from that function alone; without this
        // check the inserts below would run on an unprepared case.
        if (HasFatalFailure())
            return;
        Sql("INSERT INTO bearnmarks (ID, NameP, Din, Dout, Angl, Drol, Nrol) VALUES (?, '6312', 20, 52, 0, "
            "8, 9)",
            wxDbParams().AddULong(bearingId));
        // A catalogue bearing, none, and one the catalogue lacks; the third point keeps an envelope spectrum.
        sMechPoint first = Point("A");
        // This id has a catalogue row, inserted above, while 99 on the third point has none; the
        // report has to cope with both.
        first.bearId = bearingId;
        sMechPoint third = Point("C");
        third.bearId = 99;
        third.espTagId = envelopeGroup;
        machineId = StoreMachine("R1", {first, Point("B"), third});
        ASSERT_NE(machineId, 0u);
        // From here on the node describes the new machine; Machine() and the tag ids read from its
        // points depend on it.
        Reload();
        // The first group's format suits a number. The second's is meant for a text and must not
        // be applied to a double, so that group tests the fallback format.
        Sql("INSERT INTO taggroups (ID, ShortName, Type, Format) VALUES (?, 'pars', 0, '%.2f'), (?, 'bad', "
            "0, "
            "'%s')",
            wxDbParams().AddULong(parameterGroup).AddULong(parameterGroup + 1));
        // The two groups refer to different units, so a report that mixed up the parameters would
        // show it in the UNIT column as well as in the values.
        Sql("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV) VALUES (?, 2, 0, 100), (?, 1, 0, 100)",
            wxDbParams().AddULong(parameterGroup).AddULong(parameterGroup + 1));
        // The long name holds markup to prove that texts from the database are escaped. Oil gets
        // no long name, which gives an empty description.
        plant.Tag(machineId, "Temp").Set("GroupID", parameterGroup).Long("<b>x</b>");
        plant.Tag(machineId, "Oil").Set("GroupID", parameterGroup + 1);
        StorePlant();
        // The ids exist only once StorePlant has written the tags, hence the lookup by name after
        // it.
        temp = TagId("Temp");
        oil = TagId("Oil");
    }

    // Archives one value of a parameter. The time is written as text to the second, so two
    // parameters given the same time get equal times in the archive and can share one line of a
    // report.
    void Parameter(SQLUINTEGER tag, const wxDateTime& time, double value, int state, const char* reason = "")
    {
        Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID, Reason) VALUES (?, ?, ?, ?, ?)",
            wxDbParams()
                .AddText(time.Format("%Y-%m-%d %H:%M:%S"))
                .AddULong(tag)
                .AddDouble(value)
                .AddLong(state)
                .AddText(reason));
    }

    // A spectrum of 400 lines in each of its instances, its peak moving on by 5 lines in each; the archived
    // row's ID.
    SQLUINTEGER Spectrum(SQLUINTEGER tag, const wxDateTime& time, size_t peak = 10, int instances = 1)
    {
        std::vector<double> lines(400 * static_cast<size_t>(instances), 0.02);
        // For two instances and a peak of 40 the high lines are 40 and 445, that is 400 + 40 + 5.
        // The peak plus its shift must stay below 400, or it would fall into the next instance or
        // past the end.
        for (int k = 0; k < instances; ++k)
            lines[400 * static_cast<size_t>(k) + peak + 5 * static_cast<size_t>(k)] = 2;
        sCompBlock block = AccelerationBlock(lines, 'S', 'R');
        // The block was built from the lines of all instances together. Len is therefore set to
        // the lines of one instance and Navg to their number: 800 values with Len 400 and Navg 2
        // are two spectra.
        block.Len = 400;
        block.Navg = static_cast<std::uint16_t>(instances);
        // With a step of 2.5 the default peak at index 10 lies at 25, the same value as F0.
        block.DX = 2.5;
        block.F0 = 25;
        const SQLUINTEGER id = StoreArchivedVector(db, block, tag, 0, time);
        // An assertion that returns is not possible in a function with a result, so a failed store
        // is reported here and the 0 is still returned.
        EXPECT_NE(id, 0u);
        return id;
    }

    // A picture of 200 x 150 for the machine record.
    void GivePicture()
    {
        // The picture is encoded in memory as PNG, the form in which it is handed to the machine.
        // An assertion that fails here ends this helper but not the test that called it.
        wxImage image(200, 150);
        image.SetRGB(wxRect(0, 0, 200, 150), 200, 200, 255);
        wxMemoryOutputStream out;
        ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
        wxMemoryBuffer bytes;
        // AppendData copies the bytes, so the buffer does not depend on the stream, which ends
        // with this function.
        bytes.AppendData(out.GetOutputStreamBuffer()->GetBufferStart(), out.GetSize());
        ASSERT_TRUE(Machine().SetImage(bytes));
    }

    // A missing group, a missing column and an empty column all give an empty list, so a test can
    // ask for absence with empty() and needs no check for null.
    static std::vector<wxString> Column(const wxHTMLMaps& maps, const wxString& group, const wxString& name)
    {
        const wxHTMLMaps::Group* table = maps.FindGroup(group);
        const wxHTMLMaps::Column* column = table ? wxHTMLMaps::FindColumn(*table, name) : nullptr;
        return column ? *column : std::vector<wxString>{};
    }

    // The mark for a missing key keeps it apart from a key set to an empty text: DEVICE_ID is
    // expected to be empty, while HAS_SCHEME without a picture is expected not to be set.
    static wxString Value(const wxHTMLMaps& maps, const wxString& name)
    {
        const wxString* value = maps.FindValue(name);
        return value ? *value : wxString("(none)");
    }

    // Takes a bare file name, as the report's values hold it, and looks for it in the test's
    // folder.
    bool InFolder(const wxString& name) const
    {
        return wxFileName::FileExists(folder.File(name.ToStdString()));
    }

    // The framework makes a new fixture object for each test, so each has its own folder and can
    // count the files in it from zero.
    TempFolder folder{"kestron-report"};
    SQLUINTEGER temp = 0;
    SQLUINTEGER oil = 0;
};
} // namespace

TEST_F(MachineReport, MeasurementReportHoldsPointsParametersPictureAndSpectra)
{
    // The tag ids are read from the loaded machine, since a spectrum belongs to a point through
    // its tag.
    const SQLUINTEGER spectrum = Machine().GetPoint(0).spTagId;
    const SQLUINTEGER envelope = Machine().GetPoint(2).espTagId;
    ASSERT_NE(envelope, 0u);
    Measure(Day(4), {1, 1, 1}, "older");
    // With the limits 4.5 and 7.1 the three values give one point in each state: 2.0 is normal,
    // 5.0 a warning and 8.0 an alarm. The comment holds markup to be escaped.
    Measure(Day(5), {2.0, 5.0, 8.0}, "after <repair>");
    Spectrum(spectrum, Day(5));
    Spectrum(envelope, Day(5));
    // In its group's format %.2f the value is shown as 41.26, and state 2 is shown as Warning.
    Parameter(temp, Day(5), 41.256, 2);
    // A state the map does not know leaves the state keys of that row out.
    Parameter(oil, Day(5), 3.14159, 5);
    // Places the first point on the machine's scheme, so that the picture has a label to draw.
    Sql("INSERT INTO mnemo (ID, TagID, ShortName, PosX, PosY, Format) VALUES (?, ?, 'A', 10, 10, '%.1f')",
        wxDbParams().AddULong(machineId).AddULong(Machine().GetPoint(0).tagId));
    // The rows above went past the node, which has to be read again before the report uses it.
    Reload();
    GivePicture();

    wxMachineReport report(Node(), wxString::FromUTF8(folder.Path()));
    // An invalid time asks for the latest measurement. The older one of day 4 is there to show
    // that it is not taken.
    ASSERT_TRUE(report.WriteMeasurement(parent, wxDefaultDateTime));
    const wxHTMLMaps& maps = report.GetMaps();
    EXPECT_EQ(Value(maps, "DATE"), Day(5).Format("%x %X"));
    EXPECT_EQ(Value(maps, "NAME"), "Machine R1");
    // The machine's value is the largest of its points, and its state and colour follow from it:
    // 8.0 is above 7.1.
    EXPECT_EQ(Value(maps, "MAX_VAL"), "8.0");
    EXPECT_EQ(Value(maps, "STATE"), "Alarm");
    EXPECT_EQ(Value(maps, "COLOR_STATE"), "#FF0000");
    EXPECT_EQ(Value(maps, "LIMIT_PREV"), "4.5");
    EXPECT_EQ(Value(maps, "LIMIT_ALARM"), "7.1");
    EXPECT_EQ(Value(maps, "COMMENT"), "after &lt;repair&gt;");
    // Without a device the key is still set, to an empty text, so that the template finds it.
    EXPECT_EQ(Value(maps, "DEVICE_ID"), "");
    EXPECT_EQ(Value(maps, "PROG_NAME"), "KESTRON-Omnira");

    EXPECT_EQ(Column(maps, "1", "POINT_DESC"),
              (std::vector<wxString>{"Point A (A)", "Point B (B)", "Point C (C)"}));
    // No bearing and a bearing that the catalogue lacks look the same: an empty text, which keeps
    // the column level with the points.
    EXPECT_EQ(Column(maps, "1", "BEARING"), (std::vector<wxString>{"6312", "", ""}));
    EXPECT_EQ(Column(maps, "1", "POINT_VAL"), (std::vector<wxString>{"2.0", "5.0", "8.0"}));
    EXPECT_EQ(Column(maps, "1", "POINT_STATE"), (std::vector<wxString>{"Normal", "Warning", "Alarm"}));
    EXPECT_EQ(Column(maps, "1", "COLOR_STATE"), (std::vector<wxString>{"#00FF00", "#FFFF00", "#FF0000"}));

    EXPECT_EQ(Value(maps, "HAS_PARS"), "Yes");
    EXPECT_EQ(Column(maps, "2", "NAME"), (std::vector<wxString>{"Temp", "Oil"}));
    EXPECT_EQ(Column(maps, "2", "DESC"), (std::vector<wxString>{"&lt;b&gt;x&lt;/b&gt;", ""}));
    EXPECT_EQ(Column(maps, "2", "UNIT"), (std::vector<wxString>{"mm/s", "m/s2"}));
    EXPECT_EQ(Column(maps, "2", "VALUE"), (std::vector<wxString>{"41.26", "3.1"}))
        << "a bad format gives %.1f";
    // One entry for two parameters: the unknown state of Oil adds nothing to this column, unlike
    // the value columns, where each parameter has a row.
    EXPECT_EQ(Column(maps, "2", "STATE"), std::vector<wxString>{"Warning"});

    // The picture and spectra carry the report's stamp; the viewer is handed their full paths.
    const wxString stamp = wxFileName(report.GetReportFile()).GetName().AfterFirst('_');
    // The file name is Mech_ followed by the stamp. The pictures start with that same stamp, which
    // ties them to their report.
    EXPECT_TRUE(report.GetReportFile().StartsWith(wxString::FromUTF8(folder.Path()) + "/Mech_"));
    EXPECT_EQ(Value(maps, "HAS_SCHEME"), "Yes");
    EXPECT_EQ(Value(maps, "SCHEME"), stamp + "_scheme.png");
    EXPECT_EQ(Value(maps, "SPECTR_EXISTS"), "Yes");
    // The number in a file name is the point's place counted from 1. Only the first point has a
    // stored spectrum, so the column has one entry although the machine has three points.
    EXPECT_EQ(Column(maps, "2", "SPECTR"), std::vector<wxString>{stamp + "_1.png"});
    // The third point's envelope spectrum has an e after the number, so it could lie beside an
    // ordinary spectrum of the same point.
    EXPECT_EQ(Column(maps, "2", "SPECTR_ENVELOPE"), std::vector<wxString>{stamp + "_3e.png"});
    EXPECT_EQ(Column(maps, "2", "USE_SPECTR"), std::vector<wxString>{"Yes"});
    for (const wxString& name : {stamp + "_scheme.png", stamp + "_1.png", stamp + "_3e.png"})
        EXPECT_TRUE(InFolder(name)) << name;
    // The scheme, one spectrum and one envelope spectrum.
    EXPECT_EQ(report.GetPictures().size(), 3u);
    wxImage spectrumPicture(wxString::FromUTF8(folder.File((stamp + "_1.png").ToStdString())));
    ASSERT_TRUE(spectrumPicture.IsOk());
    // Drawn at 680 over the frame's width: the chart, a little narrower than its frame, a little below 680.
    EXPECT_GT(spectrumPicture.GetWidth(), 600);
    EXPECT_LE(spectrumPicture.GetWidth(), 680);

    // The report file is the template expanded with these values.
    wxString html;
    ASSERT_TRUE(wxFileName::FileExists(report.GetReportFile()));
    wxFFile(report.GetReportFile()).ReadAll(&html);
    // The escaped text has to survive the expansion of the template, and not just stand in the
    // maps.
    EXPECT_TRUE(html.Contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_TRUE(html.Contains(stamp + "_3e.png"));
}

// The report draws its spectra in turn through one hidden frame: each picture is the one a frame made for
// that spectrum alone draws (points with a catalogue bearing, none and a missing one, spectra and an envelope
// spectrum of different peaks, every fault set shown and peaks found), nothing of the one before left on it;
// the envelope spectrum of two instances needs other tools and gets a frame of its own.
TEST_F(MachineReport, SpectraDrawnInTurnAreThePicturesOfTheirOwnFrames)
{
    // The spectra below are stored for the same time as this measurement, which is how the report
    // finds them.
    Measure(Day(5), {2, 5, 8});
    // The peaks lie far apart, so a curve, marker or scale left over from the spectrum before
    // would change the picture.
    const struct
    {
        SQLUINTEGER tag;
        size_t peak;
        int instances;
        const char* file;
    } spectra[] = {{Machine().GetPoint(0).spTagId, 10, 1, "_1.png"},
                   {Machine().GetPoint(1).spTagId, 150, 1, "_2.png"},
                   {Machine().GetPoint(2).spTagId, 300, 1, "_3.png"},
                   {Machine().GetPoint(2).espTagId, 40, 2, "_3e.png"}};
    wxConfigBase* settings = wxConfigBase::Get();
    // These settings are written before the report, as its frame and the frames it is compared
    // with must read the same ones.
    settings->Write("OffRtChartS/PeaksAuto", true);
    settings->Write("OffRtChartS/PeaksAutoMax", 3L);
    // The fault settings are kept under the archived row's id, which is known only once Spectrum
    // has stored the row. Storing and configuring therefore happen in one step.
    for (const auto& spectrum : spectra)
        settings->Write(wxString::Format("TagVectDataS/%u/FaultsChck",
                                         Spectrum(spectrum.tag, Day(5), spectrum.peak, spectrum.instances)),
                        "11111");
    Reload();
    // Taken before the report is written, because drawing changes the stored settings. The frames
    // compared below start from this text and not from what the report left behind.
    const wxString before = config.Text();
    wxMachineReport report(Node(), wxString::FromUTF8(folder.Path()));
    ASSERT_TRUE(report.WriteMeasurement(parent, wxDefaultDateTime));
    const wxString stamp = wxFileName(report.GetReportFile()).GetName().AfterFirst('_');

    // A frame per spectrum in turn, from the same settings: each stores its size and chart for the next.
    const MemoryConfig sameStart(before);
    wxDbVibroAv archive(db, false);
    for (const auto& spectrum : spectra)
    {
        SCOPED_TRACE(spectrum.file);
        // The frame is owned here and deleted at the end of each round, before the next spectrum's
        // frame is made.
        const std::unique_ptr<wxTagVectFrame> frame(
            ShowPointVectors(parent, &Node(), &archive, static_cast<int>(spectrum.tag), Day(5)));
        ASSERT_TRUE(frame && frame->GetTagPanel());
        // Position, tools, fault sets and layout come before the size is read: the scale depends
        // on the final width, and a chart drawn earlier would lack the tools and faults.
        frame->LoadPosition(wxString());
        frame->GetTagPanel()->BuildTools();
        frame->GetTagPanel()->LoadFaultSettings();
        frame->Layout();
        // Brings the frame's width to 680: a frame 1360 wide would give 0.5. The same scale is
        // used for the height, so the proportions stay.
        const double scale = 680.0 / frame->GetSize().x;
        const std::unique_ptr<wxBitmap> own(frame->GetTagPanel()->Chart().CreateBitmap(scale, scale));
        ASSERT_TRUE(own);
        const wxImage expected = own->ConvertToImage();
        const wxImage drawn(wxString::FromUTF8(folder.File((stamp + spectrum.file).ToStdString())));
        ASSERT_TRUE(drawn.IsOk());
        // The sizes have to agree before the bytes are compared, or memcmp could read past the end
        // of the smaller picture.
        ASSERT_EQ(drawn.GetSize(), expected.GetSize());
        // wxImage keeps three bytes for each pixel, so this compares the colour of every pixel
        // with no tolerance.
        EXPECT_EQ(
            std::memcmp(drawn.GetData(), expected.GetData(),
                        3 * static_cast<size_t>(drawn.GetWidth()) * static_cast<size_t>(drawn.GetHeight())),
            0);
    }
}

TEST_F(MachineReport, ChosenDateTakesThatMeasurementAndTheParametersFromItsDay)
{
    Measure(Day(4), {1, 1, 1}, "older");
    Measure(Day(5), {2, 2, 2});
    // This value is from later on the chosen measurement's day and belongs in its report. The one
    // of day 6 is newer, but must not replace it.
    Parameter(temp, Day(4, 16), 10, 0);
    Parameter(temp, Day(6), 20, 0);
    Reload();
    wxMachineReport report(Node(), wxString::FromUTF8(folder.Path()));
    ASSERT_TRUE(report.WriteMeasurement(parent, Day(4)));
    EXPECT_EQ(Value(report.GetMaps(), "COMMENT"), "older");
    // The list has a single entry because Oil has no archived value.
    EXPECT_EQ(Column(report.GetMaps(), "2", "VALUE"), std::vector<wxString>{"10.00"});
    EXPECT_EQ(Value(report.GetMaps(), "HAS_SCHEME"), "(none)") << "no picture";

    // No measurement at that time, or none at all: no report and nothing left behind.
    wxMachineReport missing(Node(), wxString::FromUTF8(folder.Path()));
    // Only the hour differs from the stored measurement. The time must match exactly; the nearest
    // measurement is not taken instead.
    EXPECT_FALSE(missing.WriteMeasurement(parent, Day(4, 11)));
    // The reload after this is needed because the node would still know the measurements it read
    // earlier.
    Sql("DELETE FROM mechmeasures");
    Reload();
    wxMachineReport none(Node(), wxString::FromUTF8(folder.Path()));
    EXPECT_FALSE(none.WriteMeasurement(parent, wxDefaultDateTime));
    size_t files = 0;
    // Counts the names that begin with Mech_: rfind from position 0 can match at the start only.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.path().filename().string().rfind("Mech_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 1u) << "only the first report";
}

TEST_F(MachineReport, TwoReportsOfOneSecondShareNoFile)
{
    Measure(Day(5), {2, 5, 8});
    Spectrum(Machine().GetPoint(0).spTagId, Day(5));
    Reload();
    GivePicture();
    wxMachineReport first(Node(), wxString::FromUTF8(folder.Path()));
    // Both objects exist before either writes, and the two reports follow each other at once, so a
    // name made from the time in seconds alone could be the same for both.
    wxMachineReport second(Node(), wxString::FromUTF8(folder.Path()));
    ASSERT_TRUE(first.WriteMeasurement(parent, wxDefaultDateTime));
    ASSERT_TRUE(second.WriteMeasurement(parent, wxDefaultDateTime));
    // Collects everything the first report wrote; the second may not name any of it, or closing
    // one viewer would remove files of the other.
    std::set<wxString> files{first.GetReportFile()};
    for (const wxString& picture : first.GetPictures())
        files.insert(picture);
    EXPECT_EQ(files.count(second.GetReportFile()), 0u);
    for (const wxString& picture : second.GetPictures())
        EXPECT_EQ(files.count(picture), 0u) << picture;
    // A scheme and one spectrum. This also shows that the loop above had pictures to compare.
    EXPECT_EQ(second.GetPictures().size(), 2u);
}

// The standard's line names the machine's standard, and its class only when it has one (", class 0" was
// shown for none); without a standard it gives the limits alone. The device line drops its separators
// without a device; the logo the templates show lies beside the report, shared and so not among the files
// the viewer removes.
TEST_F(MachineReport, StandardDeviceAndLogoOfBothReports)
{
    // This class refers to standard 9, which has no row. The report then has a class number to
    // show but no standard to name.
    Sql("INSERT INTO mechclasses (ID, ClassID, StandID, LongName, AVS, Hi, HiHi) VALUES (13, 3, 9, 'Orphan', "
        "2, "
        "1, 2)");
    Measure(Day(5), {2, 5, 8});
    // The row without standards has to stay last: it deletes them from the database, and nothing
    // puts them back for a row after it.
    const struct
    {
        const char* name;
        SQLUINTEGER classRow;
        bool standardsKept;
        // The class shown is the number within its standard, not the row's id: row 12 gives 2 and
        // row 13 gives 3.
        const char* standard;
        const char* classNumber;
        const char* line;
    } cases[] = {
        {"no class: standard 0 of limits by hand", 0, true, "By hand", "",
         "<p>Standard: By hand; warning 4.5, alarm 7.1"},
        {"a class of a standard", 12, true, "ISO 10816", "2",
         "<p>Standard: ISO 10816, class 2; warning 4.5, alarm 7.1"},
        {"a class whose standard is gone", 13, true, "", "3", "<p>Warning 4.5, alarm 7.1"},
        {"no class and no standards", 0, false, "", "", "<p>Warning 4.5, alarm 7.1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.standardsKept)
            Sql("DELETE FROM vibrostandards");
        Sql("UPDATE machinery SET Class_ID = ? WHERE ID = ?",
            wxDbParams().AddULong(c.classRow).AddULong(machineId));
        // The class was changed by SQL, so the node has to read the machine again before either
        // report is written.
        Reload();
        // Both reports must print the same standard line, so each case runs through both kinds.
        for (const bool history : {false, true})
        {
            SCOPED_TRACE(history ? "history" : "measurement");
            wxMachineReport report(Node(), wxString::FromUTF8(folder.Path()));
            ASSERT_TRUE(history ? report.WriteHistory(parent, wxDefaultDateTime)
                                : report.WriteMeasurement(parent, wxDefaultDateTime));
            EXPECT_EQ(Value(report.GetMaps(), "STANDARD"), c.standard);
            EXPECT_EQ(Value(report.GetMaps(), "CLASS"), c.classNumber);
            wxString html;
            ASSERT_TRUE(wxFFile(report.GetReportFile()).ReadAll(&html, wxConvUTF8));
            // The expected text starts at the paragraph's tag, which also checks the capital
            // letter: "Warning" opens the line only when no standard comes before it.
            EXPECT_TRUE(html.Contains(c.line)) << html;
            EXPECT_EQ(html.Contains("class 0"), false) << html;
            if (!history)
            {
                EXPECT_TRUE(html.Contains("<p>Measurement of " + Day(5).Format("%x %X") + "</p>")) << html;
            }

            wxString templateText;
            const wxString templateFile =
                wxMachineReport::GetTemplateDir() +
                (history ? "/Resource_Template_hist.html" : "/Resource_Template_date.html");
            ASSERT_TRUE(wxFFile(templateFile).ReadAll(&templateText, wxConvUTF8));
            // The pictures are taken from the template's own links, so one added to a template
            // later is checked without a change here.
            const std::vector<wxString> shown = GetLinkedPictures(templateText);
            // Makes sure that the list is not empty, as the loop below would then check nothing.
            EXPECT_NE(std::find(shown.begin(), shown.end(), "kestron.png"), shown.end());
            for (const wxString& picture : shown)
            {
                EXPECT_TRUE(InFolder(picture)) << picture;
                // The report's pictures are full paths and the template's are bare names, so the
                // comparison is made on the file name.
                for (const wxString& own : report.GetPictures())
                    EXPECT_NE(wxFileName(own).GetFullName(), picture);
            }
        }
    }
}

TEST_F(MachineReport, HistoryReportListsMeasurementsWithTrendAndParameterTable)
{
    Measure(Day(1), {1, 1, 1}, "first <visit>");
    // The machine's value is 5, between the limits 4.5 and 7.1, which gives this row the warning
    // colour in the list of measurements.
    Measure(Day(2), {2, 3, 5});
    Parameter(temp, Day(1), 40, 2, "warm");
    Parameter(temp, Day(2), 41, 0, "normal");
    // Oil has a value on day 2 only, which leaves a gap in the table at day 1.
    Parameter(oil, Day(2), 2.5, 0);
    Reload();
    {
        wxMachineReport report(Node(), wxString::FromUTF8(folder.Path()));
        ASSERT_TRUE(report.WriteHistory(parent, wxDefaultDateTime));
        const wxHTMLMaps& maps = report.GetMaps();
        EXPECT_EQ(Value(maps, "MULTIPAL"), "yes");
        EXPECT_EQ(Value(maps, "DATE"), "");
        // The key is left out altogether rather than set to a refusal. A third measurement is
        // added below to bring the trend.
        EXPECT_EQ(Value(maps, "HAS_TREND"), "(none)") << "two measurements draw no trend";
        // The measurements are numbered from 1, the oldest first.
        EXPECT_EQ(Column(maps, "1", "MEAS_NUM"), (std::vector<wxString>{"1", "2"}));
        EXPECT_EQ(Column(maps, "1", "MAX_VAL"), (std::vector<wxString>{"1.0", "5.0"}));
        EXPECT_EQ(Column(maps, "1", "COLOR_STATE"), (std::vector<wxString>{"#00FF00", "#FFFF00"}));
        EXPECT_EQ(Column(maps, "1", "MEAS_COMMENT"), (std::vector<wxString>{"first &lt;visit&gt;", ""}));
        EXPECT_EQ(Column(maps, "PAR", "NAME"), (std::vector<wxString>{"Temp", "Oil"}));
        EXPECT_EQ(Column(maps, "PAR", "UNIT"), (std::vector<wxString>{"mm/s", "m/s2"}));
        EXPECT_EQ(Value(maps, "HAS_PARS"), "Yes");
        // The parameter table is nested. Each row of DATE is one time and names the group that
        // holds its cells: PAR_0 for day 1 and PAR_1 for day 2. Within such a group the entries
        // follow the order of the parameters in PAR.
        EXPECT_EQ(Column(maps, "DATE", "PAR_i"), (std::vector<wxString>{"PAR_0", "PAR_1"}));
        // The comment of a time is the reason stored with a parameter's value.
        EXPECT_EQ(Column(maps, "DATE", "COMMENT"), (std::vector<wxString>{"warm", "normal"}));
        // A time at which only some parameters have a value leaves the others empty and white.
        EXPECT_EQ(Column(maps, "PAR_0", "VALUE"), (std::vector<wxString>{"40.00", ""}));
        // State 2 of Temp gives yellow; Oil has no value at this time, so its cell is white rather
        // than the green of a normal state.
        EXPECT_EQ(Column(maps, "PAR_0", "COLOR_STATE"), (std::vector<wxString>{"#FFFF00", "#FFFFFF"}));
        EXPECT_EQ(Column(maps, "PAR_1", "VALUE"), (std::vector<wxString>{"41.00", "2.5"}));
        EXPECT_TRUE(Column(maps, "2", "TREND").empty()) << "two times draw no parameter trends";
    }

    // The third measurement and the third parameter time are what the two kinds of trend need.
    Measure(Day(3), {7.3, 1, 1});
    Parameter(temp, Day(3), 42, 0);
    Reload();
    wxMachineReport report(Node(), wxString::FromUTF8(folder.Path()));
    ASSERT_TRUE(report.WriteHistory(parent, wxDefaultDateTime));
    const wxHTMLMaps& maps = report.GetMaps();
    const wxString stamp = wxFileName(report.GetReportFile()).GetName().AfterFirst('_');
    EXPECT_EQ(Value(maps, "HAS_TREND"), "yes");
    EXPECT_EQ(Value(maps, "TREND_MAX"), stamp + "_TrendMax.png");
    EXPECT_TRUE(InFolder(stamp + "_TrendMax.png"));
    // Oil gets a trend although it has one value only: what counts is the number of times in the
    // table, not the values of each parameter.
    EXPECT_EQ(Column(maps, "2", "TREND"),
              (std::vector<wxString>{stamp + "_Trend_1.png", stamp + "_Trend_2.png"}));
    EXPECT_TRUE(InFolder(stamp + "_Trend_2.png"));

    // From a day on: the measurements and parameter times from that day.
    wxMachineReport later(Node(), wxString::FromUTF8(folder.Path()));
    // The hour is disregarded: though 23:00 is asked for, day 2 is still listed, so two of the
    // three measurements remain.
    ASSERT_TRUE(later.WriteHistory(parent, Day(2, 23)));
    EXPECT_EQ(Column(later.GetMaps(), "1", "MEAS_NUM").size(), 2u);
    EXPECT_EQ(Column(later.GetMaps(), "DATE", "MEAS_NUM").size(), 2u);
}

TEST(MachineReportRange, UpperEndOfTheHistoryTrend)
{
    // The upper end is raised only when the largest value is more than twice the limit, and then
    // to the next multiple of the limit above it. 7.3 with limit 2 gives 8; 6.0 is itself a
    // multiple and also gives 8, so the curve does not touch the edge. 4.0 is exactly twice and
    // changes nothing, and neither does a limit of zero or below.
    const struct
    {
        const char* name;
        double largest;
        double hiHi;
        bool changed;
        // Compared only where changed is true; in the other rows the 0 is a filler.
        double upper;
    } cases[] = {
        {"above twice the limit", 7.3, 2.0, true, 8.0},
        {"a whole multiple goes one further", 6.0, 2.0, true, 8.0},
        {"below twice the limit", 3.9, 2.0, false, 0},
        {"twice the limit exactly", 4.0, 2.0, false, 0},
        {"no alarm limit", 3.9, 0.0, false, 0},
        {"no alarm limit, large value", 50, 0.0, false, 0},
        {"negative limit", 50, -1.0, false, 0},
    };
    for (const auto& c : cases)
    {
        double upper = 0;
        EXPECT_EQ(MaxTrendUpperRange(c.largest, c.hiHi, upper), c.changed) << c.name;
        if (c.changed)
        {
            EXPECT_DOUBLE_EQ(upper, c.upper) << c.name;
        }
    }
}

TEST_F(MachineReport, MenuCommandOpensTheViewerWithTheReport)
{
    Measure(Day(5), {2, 5, 8});
    Reload();
    Node().OnContextMenuCommand(parent, ID_MACHINE_REPORT_CURRENT);
    wxHTMLFrame* viewer = nullptr;
    // The command returns no window, so the viewer is searched among the top-level windows; the
    // first one found is kept.
    for (wxWindow* window : wxTopLevelWindows)
        viewer = viewer ? viewer : dynamic_cast<wxHTMLFrame*>(window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->IsShown());
    EXPECT_EQ(viewer->GetParent(), parent);
    // Copied before the viewer is closed, as the path is needed after the window is gone.
    const wxString file = viewer->GetReportWindow()->GetReportFile();
    EXPECT_TRUE(wxFileName::FileExists(file));
    EXPECT_TRUE(wxFileName(file).GetFullName().StartsWith("Mech_"));
    // Forced, so the window cannot refuse to close.
    viewer->Close(true);
    // A top-level window is deleted in idle time and not by Close itself, so the idle pass is run
    // here before the file is looked for.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wxFileName::FileExists(file)) << "the viewer removes what was not saved";
}
