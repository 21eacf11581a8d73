// The route report on the private server: the rows of machines of 2 and 3 points, point numbers restarting
// per machine, the route's values in the report file, names with markup escaped, and no report without a
// template or a route.
#include "main/reports/report_values.h"

#include "platform/odbc/connection.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>

namespace
{
class RouteReportTest : public VibroTestCase
{
protected:
    RouteReportTest() : VibroTestCase({"devices", "routs", "routmechs"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES (4, 'QT', 'Collector <QT>', "
            "'devb_qt5810', 0)");
        Sql("INSERT INTO routs (ID, dev_id, ShortName, LongName) VALUES (1, 4, 'North/yard', 'North yard')");
        // Machine 30 comes before 20 on the route; the report takes them in ascending ID.
        Sql("INSERT INTO routmechs (rout_id, mech_id) VALUES (1, 30), (1, 20), (1, 77)");
        plant.Machine(20, "M-20").Set("Hi", 4.5).Set("HiHi", 7.1);
        plant.Machine(30, "M-30").Set("Hi", 2.25).Set("HiHi", 11);
        plant.Point(20, "P1").Set("Name", "Motor");
        plant.Point(20, "P2").Set("Name", "Pump");
        plant.Point(30, "Q1").Set("Name", "Drive");
        plant.Point(30, "Q2").Set("Name", "Gear");
        plant.Point(30, "Q3").Set("Name", "Fan");
        plant.Node(20, 0, 1, "<b>x</b>");
        plant.Node(30, 0, 1, "Press");
        StorePlant();
    }

    void WriteTemplate(const char* text)
    {
        wxFFile file(dir + "/Resource_Template_route.html", "w");
        ASSERT_TRUE(file.IsOpened());
        file.Write(wxString::FromUTF8(text));
    }

    wxString ReadReport(const wxString& path)
    {
        wxFFile file(path, "r");
        wxString text;
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text));
        return text;
    }

    const TempFolder folder{"kestron-report"};
    const wxString dir{folder.Path()};
};
} // namespace

TEST_F(RouteReportTest, MachinesAndTheirPointsAreRowsOfTheReport)
{
    WriteTemplate("$(NAME)|$(DEVICE)|$(PLANT)|$(OPER)|$(IF MULTIPAL)multi$(ENDIF)|$(LANG=en)\n"
                  "$(BEGIN 1)[$(NUMBER)|$(ID)|$(ALIGN)|$(NAME)|$(HI)|$(HIHI)]\n$(END)");
    wxString file;
    // The marked machines of the route in the order the main window keeps them; 77 no longer exists.
    ASSERT_TRUE(WriteRouteReport(db, dir, dir, 1, {30, 20, 77}, "Plant & Co", file));
    EXPECT_EQ(file, dir + "/Resource_route_North_yard.html");
    EXPECT_EQ(ReadReport(file), "North yard|Collector &lt;QT&gt;|Plant &amp; Co|||en\n"
                                "[|\tM-20|LEFT|&lt;b&gt;x&lt;/b&gt;||]\n"
                                "[1|P1|RIGHT|--Motor|4.5|7.1]\n"
                                "[2|P2|RIGHT|--Pump|4.5|7.1]\n"
                                "[|\tM-30|LEFT|Press||]\n"
                                "[1|Q1|RIGHT|--Drive|2.2|11.0]\n"
                                "[2|Q2|RIGHT|--Gear|2.2|11.0]\n"
                                "[3|Q3|RIGHT|--Fan|2.2|11.0]\n");

    // A second report of the route replaces the first.
    WriteTemplate("again");
    ASSERT_TRUE(WriteRouteReport(db, dir, dir, 1, {}, wxString(), file));
    EXPECT_EQ(ReadReport(file), "again");
}

TEST_F(RouteReportTest, NoTemplateOrNoRouteWritesNothing)
{
    wxString file;
    EXPECT_FALSE(WriteRouteReport(db, dir, dir, 1, {20}, wxString(), file));
    WriteTemplate("x");
    EXPECT_FALSE(WriteRouteReport(db, dir, dir, 9, {20}, wxString(), file));
    Sql("UPDATE routs SET dev_id = 99");
    EXPECT_FALSE(WriteRouteReport(db, dir, dir, 1, {20}, wxString(), file));
    EXPECT_TRUE(file.empty());
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(dir, &files), 1u);
}
