// The thermography report over the private server, with the HX camera module as the thermograms' camera:
// the modules it loads, the sizes and zooms of its pictures, its point and chart rows, photos beside their
// own thermograms, texts shown as text, and the report file made from the installed template.
#include "RotorNode/thermo/termo_report.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/db_termopoints.h"
#include "RotorNode/thermo/termo_params.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/reportview.h"

#include "testsupport/camera_files.h"
#include "testsupport/log_capture.h"
#include "testsupport/scoped_locale.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// A node of the tree as the report reads it: its label, its parent and its connection.
class LabelNode : public wxTreeNodeBase
{
public:
    // The parent is kept as a bare pointer, so it has to outlive this node.
    LabelNode(wxDb* db, const wxString& label, wxTreeNodeBase* parent) : m_label(label)
    {
        m_db = db;
        m_parent = parent;
    }
    wxTreeNodeBase* Clone() override { return nullptr; }
    wxString GetShortName() override { return m_label; }

private:
    wxString m_label;
};

// The group's column, empty when it has none.
std::vector<wxString> Column(const wxHTMLMaps& maps, const wxString& group, const wxString& name)
{
    // A missing group, a missing column and a column without entries look the same to the caller:
    // an empty vector. The result is a copy and does not depend on the maps afterwards.
    const wxHTMLMaps::Group* table = maps.FindGroup(group);
    const wxHTMLMaps::Column* column = table ? wxHTMLMaps::FindColumn(*table, name) : nullptr;
    return column ? *column : std::vector<wxString>();
}

// Puts a machine P-102 under a line and a plant, stores thermograms, markers and photos as
// committed rows, and runs the report over their IDs. The tests then read the report's maps, and
// its pictures from the case's folder.
class TermoReportCase : public VibroTestCase
{
protected:
    TermoReportCase()
        : VibroTestCase({"termopoints", "termophoto", "termodata", "termoconf", "scalarstates", "colors"})
    {
    }

    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal failure in the base only leaves the base's function, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        node = std::make_unique<LabelNode>(db, "P-102", &line);
        machine = std::make_unique<wxDbMechanism>(db, "machinery", false);
        std::strcpy(machine->master, "Ivanov");
        std::strcpy(machine->master_termo, "Petrov");
        frame = new wxFrame(nullptr, wxID_ANY, "page");
    }

    void TearDown() override
    {
        // A top-level window is given up through Destroy, not delete, and takes its child windows
        // with it.
        frame->Destroy();
        // Some tests point the program folder, which is shared by the whole process, at a
        // temporary one. This puts the installed one back for the tests that follow.
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        VibroTestCase::TearDown();
    }

    // A thermogram of the camera file, its row as adjust leaves it, committed; its ID as the page lists it.
    wxString Store(const HxCameraFile& file, const std::function<void(wxDbMechTermoData&)>& adjust = {})
    {
        return Store(file.Bytes(), adjust);
    }
    wxString Store(const std::string& bytes, const std::function<void(wxDbMechTermoData&)>& adjust = {})
    {
        wxDbMechTermoData data(db, true);
        data.mech_id = 7;
        data.device_id = 3;
        data.SetDate(wxDateTime(14, wxDateTime::May, 2024, 10, 21, 5));
        data.emission = 0.95;
        data.distance = 2;
        data.humidity = 0.5;
        data.temperature = 22;
        data.PTmin = 20;
        data.PTmax = 40;
        data.SetFileName("IR_0001.jpg");
        data.SetMaster("Sidorov");
        // Runs after the defaults, so it can replace any of them, and before the insert, so its
        // changes are stored.
        if (adjust)
            adjust(data);
        data.BindImage(bytes.data(), static_cast<SQLUINTEGER>(bytes.size()));
        EXPECT_TRUE(data.InsertNew());
        EXPECT_TRUE(db->CommitTrans());
        return wxString::Format("%u", data.ID);
    }

    void StoreMarker(const wxString& id, const sIRMarker& marker)
    {
        wxDbMechTermoPoints points(db, true);
        points.FromMarker(marker);
        // Set after FromMarker, this ties the marker to its thermogram.
        id.ToUInt(&points.data_id);
        EXPECT_TRUE(points.InsertNew());
        EXPECT_TRUE(db->CommitTrans());
    }

    void StorePhoto(const wxString& id)
    {
        const TempFolder source;
        wxDbMechTermoPhoto photo(db, true);
        ASSERT_TRUE(
            photo.LoadFile(source.Write("photo.png", PictureFile(40, 30, *wxGREEN, wxBITMAP_TYPE_PNG))));
        // The photo has no key of its own: it takes the thermogram's ID, so the row goes in with
        // Insert and not with InsertNew, which the other helpers use.
        id.ToUInt(&photo.ID);
        ASSERT_EQ(photo.Insert(), wxDB_SUCCESS);
        ASSERT_TRUE(db->CommitTrans());
    }

    // The report of ids, each by the HX module, written into the case's folder.
    std::unique_ptr<wxTermoReport> Write(const wxArrayString& ids, wxArrayString drivers = wxArrayString(),
                                         wxScalarStatesMap* states = nullptr)
    {
        // Drivers given by the caller stay as they are, and only the missing ones at the end are
        // filled in. The list is taken by value for that reason.
        while (drivers.size() < ids.size())
            drivers.Add(wxString(MakePluginFileName("devIR_hxfile")));
        auto report = std::make_unique<wxTermoReport>(*node, *machine, params, states, folder.Path());
        EXPECT_TRUE(report->Write(frame, ids, drivers));
        // The report is handed back after writing because its maps and picture list are what the
        // tests examine.
        return report;
    }

    // The maps hold bare file names, which are looked up in the case's folder.
    wxImage Picture(const wxString& name) const { return wxImage(wxString(folder.Path()) + "/" + name); }

    LabelNode plant{nullptr, "Plant", nullptr};
    // The angle brackets let the report's heading show that labels are escaped. The parent is
    // declared above, so it is built before this node and destroyed after it.
    LabelNode line{nullptr, "Line <1>", &plant};
    std::unique_ptr<LabelNode> node;
    std::unique_ptr<wxDbMechanism> machine;
    TermoParams params;
    TempFolder folder{"kestron-report"};
    wxFrame* frame = nullptr;
};

// A program folder of the case's own with the installed templates and modules copied under the names
// given, as (file name in it, module file).
class ProgramFolder
{
public:
    // Copies the modules, links to the installed templates and then makes the folder the process's
    // program folder. Keep the object alive while reports are written; the fixture's TearDown
    // restores the installed folder.
    explicit ProgramFolder(const std::vector<std::pair<std::string, std::filesystem::path>>& modules)
    {
        const std::filesystem::path root(m_folder.Path());
        for (const auto& module : modules)
            std::filesystem::copy_file(module.second, root / module.first);
        std::filesystem::create_directory_symlink(std::filesystem::path(KESTRON_PROGRAM_DIR) / "Report",
                                                  root / "Report");
        SetProgramFolder(m_folder.Path());
    }

private:
    TempFolder m_folder{"kestron-programs"};
};

// The installed module, which the test below copies under two names so that one camera can stand
// for two drivers.
std::filesystem::path HxModule()
{
    return std::filesystem::path(KESTRON_PROGRAM_DIR) / MakePluginFileName("devIR_hxfile");
}

// Consecutive thermograms of one module share it; the HX module is there under two names.
TEST_F(TermoReportCase, ModuleLoadedAgainOnlyWhenTheDriverChanges)
{
    const std::string a = MakePluginFileName("devIR_hxa");
    const std::string b = MakePluginFileName("devIR_hxb");
    const ProgramFolder programs({{a, HxModule()}, {b, HxModule()}});
    const wxString id = Store(HxCameraFile());

    struct Case
    {
        const char* name;
        std::vector<std::string> drivers;
        // Trace lines about loading. A, A, B needs 2, as the second A reuses the module; A, B, A
        // needs 3, as only the current module is kept. The missing module is counted as well, and
        // the A after it loads again, which also makes 3.
        size_t loads;
    };
    const std::vector<Case> cases = {
        {"A, A, B", {a, a, b}, 2},
        {"A, B, A", {a, b, a}, 3},
        {"a module that is missing is left out", {a, "devIR_nonesuchu.so", a}, 3},
    };
    for (const Case& c : cases)
    {
        wxArrayString ids, drivers;
        for (const std::string& driver : c.drivers)
        {
            ids.Add(id);
            drivers.Add(driver);
        }
        std::unique_ptr<wxTermoReport> report;
        size_t loads = 0;
        {
            // The capture lives only in this block, around the writing, while the report is
            // declared outside so that its maps can be read afterwards.
            const TraceCapture trace(kTracePlugins);
            report = Write(ids, drivers);
            for (const wxString& line : trace.lines)
                loads += line.Contains("loaded for the thermography report");
        }
        EXPECT_EQ(loads, c.loads) << c.name;
        // Thermograms left in the report: the one with the missing module drops out and the other
        // two stay.
        const size_t left = c.drivers[1].find("nonesuch") != std::string::npos ? 2 : 3;
        EXPECT_EQ(Column(report->GetMaps(), "IR", "2_i").size(), left) << c.name;
    }
}

// The pictures at 100 % give the sizes; wide pictures come down to 320, a narrow thermal one goes up to the
// visual one's width with its markers.
TEST_F(TermoReportCase, PicturesScaledToTheVisualWidth)
{
    HxCameraFile file;
    file.width = 160;
    file.height = 120;
    file.picture = PictureFile(640, 480, *wxLIGHT_GREY, wxBITMAP_TYPE_JPEG);
    const wxString id = Store(file);
    // The box starts at (10, 10) and is 20 wide and high. At 200 % its left edge stands at x = 20
    // from y = 20 to 60, so the pixel (20, 40) checked below is in the middle of that edge.
    sIRMarker box(TERMO_MARKER_RECT, 10, 10, "R1", 0, "", wxColour(0, 255, 0));
    box.w = 20;
    box.h = 20;
    StoreMarker(id, box);

    const auto report = Write(wxArrayString(1, &id));
    const wxHTMLMaps& maps = report->GetMaps();
    EXPECT_EQ(Column(maps, "IR", "IMAGESIZE"), std::vector<wxString>{"640x480"});
    EXPECT_EQ(Column(maps, "IR", "TIMAGESIZE"), std::vector<wxString>{"160x120"});
    // at() throws when the column is empty, where an index would read past its end.
    const wxImage visual = Picture(Column(maps, "IR", "VISUALIMAGE").at(0));
    ASSERT_TRUE(visual.IsOk());
    // 640 pixels come down to 320, while IMAGESIZE above still gives the stored size.
    EXPECT_EQ(visual.GetWidth(), 320);
    const wxImage thermal = Picture(Column(maps, "IR", "TERMOIMAGE").at(0));
    ASSERT_TRUE(thermal.IsOk());
    // 160 is brought up to the visual picture's 320, a zoom of 200 %, and the height follows from
    // 120 to 240.
    EXPECT_EQ(thermal.GetSize(), wxSize(320, 240));
    // The rectangle's left edge at 200 %.
    EXPECT_EQ(wxColour(thermal.GetRed(20, 40), thermal.GetGreen(20, 40), thermal.GetBlue(20, 40)),
              wxColour(0, 255, 0));
    EXPECT_EQ(Column(maps, "IR", "HAS_PHOTO"), std::vector<wxString>{""});
    EXPECT_EQ(report->GetPictures().size(), 4u) << "visual, thermal, the whole histogram, the rectangle's";
}

TEST(TermoReportZoom, ThermalPictureUpToTheVisualOrDownTo320)
{
    struct Case
    {
        const char* name;
        // The zoom is in whole percent, and a visual width of 0 means there is no visual picture.
        // 384 pixels brought to 320 give 83.3, shown as 83, and 240 brought to 320 give 133.3,
        // shown as 133.
        int width, visualWidth, zoom;
    };
    const std::vector<Case> cases = {
        {"up to the visual width", 160, 320, 200},
        {"as wide as the visual", 320, 320, 100},
        {"wider than 320 with a narrower visual", 384, 320, 83},
        {"no visual, narrow", 160, 0, 100},
        {"no visual, wide", 640, 0, 50},
        {"up to a visual not of a whole multiple", 240, 320, 133},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxTermoReport::ThermalZoom(c.width, c.visualWidth), c.zoom) << c.name;
}

// The installed template shows every value and group the report fills.
TEST(TermoReportTemplate, ShowsEveryValue)
{
    wxString html;
    ASSERT_TRUE(wxFFile(KESTRON_PROGRAM_DIR "/Report/Resource_Template_IRs.html").ReadAll(&html, wxConvUTF8));
    // Entries without a closing bracket match only the start of a macro, so the template may put
    // more after the name.
    for (const char* macro : {"$(LANG",        "$(IF MULTIPAL",
                              "$(VENDOR)",     "$(VENDOR_WWW)",
                              "$(PROG_NAME)",  "$(VERSION)",
                              "$(PLANT)",      "$(OPER",
                              "$(OPER_TECH",   "$(TODAY)",
                              "$(BEGIN IR)",   "$(BEGIN $1_i)",
                              "$(BEGIN $2_i)", "$(NAME)",
                              "$(FILE_NAME",   "$(DATE",
                              "$(EXECUTOR",    "$(MODEL",
                              "$(SN",          "$(SDK_VERSION",
                              "$(EMISSION)",   "$(DISTANCE)",
                              "$(HUMIDITY)",   "$(TEMPERATURE)",
                              "$(DEWPOINT)",   "$(COMMENT",
                              "$(PTMIN)",      "$(PTMAX)",
                              "$(PALETTE)",    "$(TISO)",
                              "$(CISO)",       "$(TDEW)",
                              "$(CDEW)",       "$(IF HAS_PHOTO=yes)",
                              "$(PHOTOIMAGE)", "$(VISUALIMAGE)",
                              "$(IMAGESIZE)",  "$(TIMAGESIZE)",
                              "$(TERMOIMAGE)", "$(POINT)",
                              "$(X)",          "$(Y)",
                              "$(TMEAN)",      "$(CTMEAN)",
                              "$(TMIN",        "$(TMAX",
                              "$(CTMIN)",      "$(CTMAX)",
                              "$(HISTTITLE)",  "$(HISTIMAGE)"})
        EXPECT_NE(html.Find(macro), wxNOT_FOUND) << macro;
}

// Rows of points: the automatic two, then the stored markers; limit colours only with a zone; one chart per
// line or region marker, numbered over them.
TEST_F(TermoReportCase, PointAndChartRows)
{
    wxDbMechTermoConf zone(db, true);
    zone.mech_id = 7;
    zone.SetLocation("bearing <DE>");
    zone.Tmin = 20;
    zone.Tmax = 40;
    // The four limits lie strictly inside the scale of 20 to 40, in the order 21, 22, 35, 38, so
    // each of them is in force.
    zone.Lo = 22;
    zone.Hi = 35;
    zone.LoLo = 21;
    zone.HiHi = 38;
    ASSERT_TRUE(zone.InsertNew());
    ASSERT_TRUE(db->CommitTrans());
    HxCameraFile file;
    file.width = 40;
    file.height = 30;
    const wxString without = Store(file);
    // The zone's ID can be used here because the zone has been inserted already. Apart from the
    // zone, the two rows are the same.
    const wxString with = Store(file, [&zone](wxDbMechTermoData& data) { data.conf_id = zone.ID; });
    // Both thermograms get the same markers, so a difference between their rows comes from the
    // zone.
    for (const wxString& id : {without, with})
    {
        StoreMarker(id, sIRMarker(TERMO_MARKER_POINT, 3, 4, "P1", 0, "", *wxBLACK));
        sIRMarker line(TERMO_MARKER_LINE, 0, 0, "L1", 0, "", *wxBLACK);
        line.w = 10;
        line.h = 5;
        StoreMarker(id, line);
        sIRMarker box(TERMO_MARKER_RECT, 5, 5, "R1", 0, "", *wxBLACK);
        box.w = 8;
        box.h = 6;
        StoreMarker(id, box);
    }
    // Within limits green, Lo and LoLo blue, Hi yellow, HiHi red (red in the low byte).
    Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'green', 65280), (2, 'blue', 16711680), "
        "(3, 'yellow', 65535), (4, 'red', 255)");
    Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID) VALUES (0, 'N', 'Normal', 1), "
        "(1, 'L', 'Lo', 2), (2, 'H', 'Hi', 3), (4, 'LL', 'LoLo', 2), (8, 'HH', 'HiHi', 4)");
    ASSERT_TRUE(db->CommitTrans());
    wxScalarStatesMap states(db, 16);
    wxArrayString ids;
    // The order decides the group names: 1_0 and 2_0 belong to the thermogram without a zone, 1_1
    // and 2_1 to the one with it.
    ids.Add(without);
    ids.Add(with);
    const auto report = Write(ids, wxArrayString(), &states);
    const wxHTMLMaps& maps = report->GetMaps();

    EXPECT_EQ(Column(maps, "1_0", "POINT"), (std::vector<wxString>{"Tmin", "Tmax", "P1", "L1", "R1"}));
    // The coldest pixel is in column 0 and the hottest in column 39, the last of 40; the markers
    // give their own starting columns.
    EXPECT_EQ(Column(maps, "1_0", "X"), (std::vector<wxString>{"0", "39", "3", "0", "5"}));
    const std::vector<wxString> minima = Column(maps, "1_0", "TMIN");
    ASSERT_EQ(minima.size(), 5u);
    EXPECT_EQ(minima[0] + minima[1] + minima[2], "") << "the points have none";
    EXPECT_EQ(minima[3], "20.0") << "the line starts at the coldest pixel";
    EXPECT_FALSE(minima[4].empty());
    // Without a zone there is nothing to rate: the mean has no colours, and the entries for the
    // minimum are white.
    EXPECT_TRUE(Column(maps, "1_0", "CTMEAN").empty());
    EXPECT_EQ(Column(maps, "1_0", "CTMIN"), (std::vector<wxString>{"#FFFFFF", "#FFFFFF"}));
    EXPECT_EQ(Column(maps, "1_1", "TMEAN"), (std::vector<wxString>{"20.0", "40.0", "22.7", "21.9", "25.1"}));
    // By the means above: 20.0 is under LoLo and blue, 40.0 over HiHi and red, 22.7 and 25.1
    // within the limits and green. The line's 21.9 lies between LoLo 21 and Lo 22, so it is Lo and
    // blue.
    EXPECT_EQ(Column(maps, "1_1", "CTMEAN"),
              (std::vector<wxString>{"#0000FF", "#FF0000", "#00FF00", "#0000FF", "#00FF00"}));
    // The two automatic points and P1 have no minimum and stay white. The line's minimum of 20.0
    // is under LoLo, hence blue.
    EXPECT_EQ(Column(maps, "1_1", "CTMIN"),
              (std::vector<wxString>{"#FFFFFF", "#FFFFFF", "#FFFFFF", "#0000FF", "#00FF00"}));
    // The zone's location follows the machine's name after a comma, with its brackets escaped.
    EXPECT_EQ(Column(maps, "IR", "NAME"), (std::vector<wxString>{"P-102", "P-102, bearing &lt;DE&gt;"}));
    EXPECT_EQ(Column(maps, "IR", "TISO"), (std::vector<wxString>{"No", "No"}));
    EXPECT_EQ(Column(maps, "IR", "CDEW"), (std::vector<wxString>{"#FFFFFF", "#FFFFFF"}));

    // The point marker P1 gets no chart.
    EXPECT_EQ(Column(maps, "2_0", "HISTTITLE"),
              (std::vector<wxString>{"Histogram", "Temperature line L1", "Histogram R1"}));
    const std::vector<wxString> charts = Column(maps, "2_1", "HISTIMAGE");
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_TRUE(charts[0].EndsWith("_irhist.png"));
    // The whole picture's chart has no number. The line and the rectangle share one count, so the
    // rectangle's histogram is 2 although it is the first of its kind.
    EXPECT_TRUE(charts[1].EndsWith("_irhist_1.png"));
    EXPECT_TRUE(charts[2].EndsWith("_irhist_2.png"));
    for (const wxString& chart : charts)
        EXPECT_TRUE(Picture(chart).IsOk()) << chart;
}

// Every thermogram gets the photo names, empty without a photo, so that each photo stands beside its own
// thermogram; texts of the rows reach the report as text.
TEST_F(TermoReportCase, PhotosBesideTheirOwnThermogramsAndTextsEscaped)
{
    wxArrayString ids;
    for (int n = 0; n < 3; ++n)
        ids.Add(Store(HxCameraFile(),
                      [](wxDbMechTermoData& data)
                      {
                          data.SetComment("<b>hot</b> & <script>alert(1)</script>");
                          data.SetMaster("O'Neil <tech>");
                      }));
    // The middle thermogram is the one without a photo. If its entry were left out instead of
    // empty, the third photo would move up beside the second thermogram.
    StorePhoto(ids[0]);
    StorePhoto(ids[2]);
    const auto report = Write(ids);
    const wxHTMLMaps& maps = report->GetMaps();
    EXPECT_EQ(Column(maps, "IR", "HAS_PHOTO"), (std::vector<wxString>{"yes", "", "yes"}));
    const std::vector<wxString> photos = Column(maps, "IR", "PHOTOIMAGE");
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_TRUE(photos[0].StartsWith(ids[0] + "_")) << photos[0];
    EXPECT_EQ(photos[1], "");
    EXPECT_TRUE(photos[2].StartsWith(ids[2] + "_")) << photos[2];

    wxString html;
    ASSERT_TRUE(wxFFile(report->GetReportFile()).ReadAll(&html, wxConvUTF8));
    EXPECT_EQ(html.Find("<b>hot"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("<script>"), wxNOT_FOUND);
    // The text must be there in escaped form; the two checks above would also pass if the comment
    // had been dropped.
    EXPECT_NE(html.Find("&lt;b&gt;hot&lt;/b&gt; &amp; &lt;script&gt;"), wxNOT_FOUND);
    EXPECT_NE(html.Find("<h2>Plant - Line &lt;1&gt;</h2>"), wxNOT_FOUND);
    // Each thermogram's part of the report shows its own photo, and the second none.
    std::vector<wxString> parts;
    wxString rest = html.AfterFirst('\n');
    for (int n = 0; n < 3; ++n)
    {
        // Cuts the page at its h3 headings, one per thermogram. In the last round no further
        // heading is found, and Left, given -1 as an unsigned count, returns the whole remainder.
        rest = rest.Mid(rest.Find("<h3>") + 4);
        parts.push_back(rest.BeforeFirst('\n') + rest.Left(rest.Find("<h3>")));
    }
    EXPECT_NE(parts[0].Find("<img src=\"" + photos[0] + "\""), wxNOT_FOUND);
    EXPECT_EQ(parts[1].Find("alt=\"Photo\""), wxNOT_FOUND);
    EXPECT_NE(parts[2].Find("<img src=\"" + photos[2] + "\""), wxNOT_FOUND);
}

// The report divides by the thermal picture's size: a thermogram without pixels is left out.
TEST_F(TermoReportCase, ThermogramWithoutPixelsLeftOut)
{
    const std::string sized = MakePluginFileName("fixture_camera");
    const ProgramFolder programs({{sized, std::filesystem::path(KESTRON_TEST_PLUGIN_DIR) / sized}});
    wxArrayString ids, drivers;
    // The stored bytes are only a width and a height, which the fixture camera takes as its
    // picture's size. The first has no columns, the second no rows.
    for (const char* size : {"0 3", "4 0", "4 3"})
    {
        ids.Add(Store(std::string(size)));
        drivers.Add(sized);
    }
    const auto report = Write(ids, drivers);
    // The number is the position in the list of IDs, not among the thermograms kept: the third one
    // stays 2 although it is alone.
    EXPECT_EQ(Column(report->GetMaps(), "IR", "1_i"), std::vector<wxString>{"1_2"});
    EXPECT_EQ(Column(report->GetMaps(), "IR", "TIMAGESIZE"), std::vector<wxString>{"4x3"});
}

// The numbers a report shows are in the notation of the user's locale.
TEST_F(TermoReportCase, NumbersInTheUsersNotation)
{
    const wxString id = Store(HxCameraFile());
    // Set after the row is stored, so that only the report is made under the German notation, and
    // only for numbers.
    const ScopedLocale german("de_DE.UTF-8", LC_NUMERIC);
    ASSERT_TRUE(german.Active());
    const auto report = Write(wxArrayString(1, &id));
    const wxHTMLMaps& maps = report->GetMaps();
    // The stored fraction 0.95 appears as a percentage, without decimals.
    EXPECT_EQ(Column(maps, "IR", "EMISSION"), std::vector<wxString>{"95 %"});
    EXPECT_EQ(Column(maps, "IR", "DISTANCE"), std::vector<wxString>{"2,00 m"});
    EXPECT_EQ(Column(maps, "IR", "HUMIDITY"), std::vector<wxString>{"50 %"});
    EXPECT_EQ(Column(maps, "IR", "TEMPERATURE"), std::vector<wxString>{L"22,0\u00b0C"});
    EXPECT_EQ(Column(maps, "IR", "PTMIN"), std::vector<wxString>{L"20,0\u00b0C"});
    EXPECT_EQ(Column(maps, "1_0", "TMEAN"), (std::vector<wxString>{"20,0", "40,0"}));
}

// The page's command writes into the user's report folder and leaves the report to the viewer, which removes
// what was not saved.
TEST_F(TermoReportCase, CommandOpensTheViewerOverThePage)
{
    const wxString id = Store(HxCameraFile());
    const wxString driver(MakePluginFileName("devIR_hxfile"));
    // With the full flag missing parents are created too, and a directory that already exists is
    // no failure.
    ASSERT_TRUE(wxFileName::Mkdir(wxGetHomeDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    auto* page = new wxPanel(frame);
    MakeTermoReport(page, *node, *machine, params, nullptr, wxArrayString(1, &id), wxArrayString(1, &driver));
    wxHTMLFrame* viewer = nullptr;
    // The command returns nothing, so the viewer is looked up among the top-level windows; the
    // first one of its type is kept.
    for (wxWindow* window : wxTopLevelWindows)
        viewer = viewer ? viewer : dynamic_cast<wxHTMLFrame*>(window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->IsShown());
    // The command was given the panel, but the viewer belongs to the frame around it.
    EXPECT_EQ(viewer->GetParent(), frame);
    const wxString file = viewer->GetReportWindow()->GetReportFile();
    EXPECT_TRUE(wxFileName(file).GetFullName().StartsWith("Thermography_")) << file;
    // The picture's name is put together from the thermogram's ID and the part of the report's
    // name after its first underscore, which ties the pictures to one report.
    const wxString thermal =
        wxFileName(file).GetPath() + "/" + id + "_" + wxFileName(file).GetName().AfterFirst('_') + "_ir.png";
    EXPECT_TRUE(wxFileName::FileExists(thermal)) << thermal;
    viewer->Close(true);
    // Closing a top-level window only marks it for deletion, which happens in idle time. No event
    // loop runs here, so the idle step is made by hand before the files are looked for.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wxFileName::FileExists(file));
    EXPECT_FALSE(wxFileName::FileExists(thermal));
}

// Without the template nothing is written; a thermogram that cannot be read is left out with its position.
TEST_F(TermoReportCase, LeftOutAndNoTemplate)
{
    const wxString id = Store(HxCameraFile());
    wxArrayString ids;
    ids.Add("12345678");
    // Not a number, though as part of a query condition it would match existing rows. It has to be
    // left out like the unknown ID before it.
    ids.Add("1 OR 1=1");
    ids.Add(id);
    const auto report = Write(ids);
    EXPECT_EQ(Column(report->GetMaps(), "IR", "1_i"), std::vector<wxString>{"1_2"});

    const TempFolder empty("kestron-programs");
    // The folder is empty, so the report finds no template in it.
    SetProgramFolder(empty.Path());
    wxTermoReport none(*node, *machine, params, nullptr, folder.Path());
    EXPECT_FALSE(none.Write(frame, wxArrayString(1, &id), wxArrayString(1, &id)));
    size_t files = 0;
    // Both reports share this folder. The one file counted comes from the first report, so a
    // half-written second one would raise the count to 2.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.Path())))
        files += entry.path().filename().string().rfind("Thermography_", 0) == 0;
    EXPECT_EQ(files, 1u) << "only the first report";
}
} // namespace
