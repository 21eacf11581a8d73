// The route transfer over the private server with the fixture collector loaded through the plug-in loader:
// the point records handed over for the routes of one collector, and the measured records stored back as
// archived vectors, point values, computed values and machine measurements, all or nothing.
#include "main/route_get_dlg.h"
#include "main/route_transfer.h"

#include "devices/route/devicem_factory.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/modal_answers.h"
#include "testsupport/vibro_test_case.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// The tests' stand-in collector module; its claims come from the configuration group "FixtureCollector".
constexpr const char* kFixtureCollectorBase = "fixture_collector";

// Answers the summary dialog without showing it: the comment is typed, then the answer given; what the
// dialog showed is kept.
struct SummaryAnswer : ModalAnswers
{
    SummaryAnswer(const wxString& comment, int answer)
    {
        Answer<wxRouteGetDlg>(answer,
                              [this, comment](wxRouteGetDlg& summary)
                              {
                                  okEnabled = summary.FindWindow(wxID_OK)->IsEnabled();
                                  for (wxWindow* box : summary.GetChildren())
                                      for (wxWindow* child : box->GetChildren())
                                          if (auto* label = dynamic_cast<wxStaticText*>(child);
                                              label && text.empty())
                                              text = label->GetLabel();
                                  summary.GetCommentField()->SetValue(comment);
                              });
    }
    bool Shown() const { return Count<wxRouteGetDlg>() != 0; }

    bool okEnabled = false;
    wxString text;
};

struct sExpectedRecord
{
    const char* machine;
    const char* point;
    char kind;
    char unit;
    int samples;
    int averages;
    double timeStep;
    int flags;
    double speed;
};

class RouteTransferTest : public VibroTestCase
{
protected:
    RouteTransferTest()
        : VibroTestCase({"routs", "routmechs", "devices", "acquisitionsets", "taggroups", "taganaloggroups",
                         "archivescalar", "archivevector", "mechmeasures"})
    {
    }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES "
            "(1, 'FX', 'Fixture collector', 'fixture_collector', 0), (2, 'OT', 'Other', 'fixture_collector', "
            "0)");
        const TestDatabase& t = GetTestDatabase();
        connection = std::make_unique<wxDbVibro>(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                                                 wxString::FromUTF8(t.password));
        ASSERT_NE(connection->GetDb(), nullptr);
    }

    void TearDown() override
    {
        collector.reset();
        VibroTestCase::TearDown();
        connection.reset();
    }

    void LoadCollector()
    {
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        collector = std::make_unique<wxDeviceMLoaded>(MakePluginFileName(kFixtureCollectorBase));
        // The computation library lies in the program's own folder; it stays loaded once found.
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        ASSERT_NE(collector->get(), nullptr);
    }

    // A number the test's own connection reads after the others' commits.
    double Number(const wxString& sql)
    {
        db->CommitTrans();
        double value = -99;
        SQLLEN length = 0;
        if (!db->ExecSql(sql) || !db->GetNext() ||
            !db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &length))
            ADD_FAILURE() << sql;
        db->CommitTrans();
        return value;
    }

    std::unique_ptr<wxDbVibro> connection;
    std::unique_ptr<wxDeviceMLoaded> collector;
    LogCapture log;
};

class RouteHandOverTest : public RouteTransferTest
{
protected:
    void SetUp() override
    {
        RouteTransferTest::SetUp();
        if (HasFatalFailure())
            return;
        // 7 and 8 are the pump's sets, 10 a point's own, 9 one without a sampling frequency.
        Sql("INSERT INTO acquisitionsets (ID, ShortName, Sync, Freq1, Freq2, Length, AvgNum, `window`) "
            "VALUES "
            "(7, 'raw', 1, 2560, 0, 2048, 2, 1), (8, 'env', 0, 5120, 500, 1024, 1, 0), "
            "(9, 'broken', 0, 0, 0, 64, 1, 0), (10, 'own', 0, 1280, 0, 512, 4, 2)");
        Sql("INSERT INTO machinery (ID, TextID, AVS, rot_speed, raw_acq_set_id, env_acq_set_id) VALUES "
            "(31, 'PUMP1', 1, 1500, 7, 8), (32, 'FAN1', 3, 900, 0, 0), (33, 'MOTOR', 0, 3000, 0, 0)");
        Sql("INSERT INTO mechpoints (ID, mech_id, TextID, esp_tag_id, raw_acq_set_id) VALUES "
            "(1, 31, 'P1', 0, 10), (2, 31, 'P2', 55, 0), (3, 31, 'P3', 0, 9), (4, 32, 'F1', 0, 0), "
            "(5, 33, 'M1', 0, 0)");
        // Route 42 belongs to the other collector; route 44 names a machine that is gone.
        Sql("INSERT INTO routs (ID, dev_id, ShortName, LongName) VALUES (41, 1, 'R1', 'Route one'), "
            "(42, 2, 'R2', 'Route two'), (43, 1, 'R3', 'Route three'), (44, 1, 'R4', 'Route four')");
        Sql("INSERT INTO routmechs (rout_id, mech_id) VALUES (41, 31), (41, 32), (42, 33), (43, 32), (44, "
            "99)");
    }

    static void ExpectRecords(const sRouteData& route, const std::vector<sExpectedRecord>& expected)
    {
        ASSERT_EQ(route.Points.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const sRoutePointData& got = route.Points[i];
            const sExpectedRecord& want = expected[i];
            SCOPED_TRACE(testing::Message() << "record " << i << " " << want.machine << "/" << want.point);
            EXPECT_EQ(got.MachineText, want.machine);
            EXPECT_EQ(got.PointText, want.point);
            EXPECT_EQ(got.SubType, want.kind);
            EXPECT_EQ(got.Unit, want.unit);
            EXPECT_EQ(got.Length, want.samples);
            EXPECT_EQ(got.Averages, want.averages);
            EXPECT_DOUBLE_EQ(got.Dt, want.timeStep);
            EXPECT_EQ(got.Flags, want.flags);
            EXPECT_DOUBLE_EQ(got.RotFreq, want.speed);
            EXPECT_EQ(got.Status, routePointNotMeasured);
            EXPECT_EQ(got.Overall, 0.0);
            EXPECT_EQ(got.Waveform, nullptr);
            EXPECT_EQ(got.Spectrum, nullptr);
        }
    }
};

TEST_F(RouteHandOverTest, OneRecordPerRouteOfTheCollectorWithEnvelopesAndSets)
{
    MemoryConfig config("[FixtureCollector]\nMultipleRoutes=1\nEnvelope=1\n");
    LoadCollector();
    wxRouteTransfer transfer(connection.get());
    EXPECT_EQ(transfer.HandOver(**collector, {41, 42, 43, 44}, 1), 2);

    const std::vector<sRouteData>& routes = (*collector)->Routes;
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].ID, 41);
    EXPECT_EQ(routes[0].ShortName, "R1");
    EXPECT_EQ(routes[0].LongName, "Route one");
    // P1 has a set of its own; P2's envelope record follows its raw one; P3's own set has no sampling
    // frequency, so the machine's set holds; the fan has no sets.
    ExpectRecords(routes[0], {{"PUMP1", "P1", 'R', 'A', 512, 4, 0.00078125, 2, 1500},
                              {"PUMP1", "P2", 'R', 'A', 2048, 2, 0.000390625, 0x81, 1500},
                              {"PUMP1", "P2", 'E', 'A', 1024, 1, 0.0001953125, 0, 500},
                              {"PUMP1", "P3", 'R', 'A', 2048, 2, 0.000390625, 0x81, 1500},
                              {"FAN1", "F1", 'R', 'S', 4096, 1, 0.00025, 3, 900}});
    EXPECT_EQ(routes[1].ID, 43);
    ExpectRecords(routes[1], {{"FAN1", "F1", 'R', 'S', 4096, 1, 0.00025, 3, 900}});
}

TEST_F(RouteHandOverTest, ASingleRouteCollectorGetsEveryPointInOneRecord)
{
    MemoryConfig config("[FixtureCollector]\nMultipleRoutes=0\nEnvelope=0\n");
    LoadCollector();
    wxRouteTransfer transfer(connection.get());
    // Route 44 brings no points, so the record bears the names of route 43.
    EXPECT_EQ(transfer.HandOver(**collector, {41, 43, 44}, 1), 1);
    const sRouteData& route = (*collector)->Routes.at(0);
    EXPECT_EQ(route.ID, 43);
    EXPECT_EQ(route.ShortName, "R3");
    EXPECT_EQ(route.LongName, "Route three");
    std::vector<wxString> points;
    for (const sRoutePointData& point : route.Points)
        points.push_back(point.MachineText + "/" + point.PointText);
    EXPECT_EQ(points, (std::vector<wxString>{"PUMP1/P1", "PUMP1/P2", "PUMP1/P3", "FAN1/F1", "FAN1/F1"}));

    // Another collector's route alone hands over nothing.
    LoadCollector();
    EXPECT_EQ(transfer.HandOver(**collector, {42}, 1), 0);
}

class RouteStoreTest : public RouteTransferTest
{
protected:
    void SetUp() override
    {
        RouteTransferTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql("INSERT INTO routs (ID, dev_id, ShortName) VALUES (41, 1, 'R1')");
        Sql("INSERT INTO machinery (ID, TextID, AVS, rot_speed, Hi, HiHi, master_vibro) VALUES "
            "(31, 'PUMP1', 2, 1500, 7, 11, 'Ivanov'), (32, 'FAN1', 2, 900, 7, 11, '')");
        Sql("INSERT INTO mechpoints (ID, mech_id, TextID, tag_id, sp_tag_id, tr_tag_id, esp_tag_id) VALUES "
            "(1, 31, 'P1', 101, 111, 121, 0), (2, 31, 'P2', 102, 112, 0, 132), (3, 31, 'P3', 103, 0, 0, 0), "
            "(4, 32, 'F1', 201, 211, 0, 0)");
        // Computed values of the pump's first point: one computes, one names a library outside the program
        // folder, one has too few pieces.
        Sql("INSERT INTO taggroups (ID, ShortName, Type) VALUES (401, 'computed', 0)");
        Sql("INSERT INTO taganaloggroups (GroupID, MinV, MaxV, Lo, LoLo, Hi, HiHi) VALUES (401, 0, 100, 0, "
            "0, 4, "
            "10)");
        Sql("INSERT INTO tags (ID, EquipmentID, GroupID, ShortName, Path, Formula) VALUES "
            "(301, 31, 401, 'rms', '31_V_0R', 'comp_1,CompRMS_F1_F2,S,V,10,1000'), "
            "(302, 31, 401, 'far', '31_V_0R', '/tmp/comp_1,CompRMS_F1_F2,S,V,10,1000'), "
            "(303, 31, 401, 'short', '31_V_0R', 'comp_1,CompRMS_F1_F2,S')");
    }

    // A record as the instrument brings it: 8 samples at 1 kHz and 4 lines 100 Hz apart whose band RMS
    // from 10 to 1000 Hz is 5.
    static sRoutePointData Measured(const char* machine, const char* point, char kind, double overall,
                                    std::int16_t status)
    {
        sRoutePointData record;
        record.MachineText = machine;
        record.PointText = point;
        record.SubType = kind;
        record.Unit = 'V';
        record.Status = status;
        record.Overall = overall;
        record.Time = wxDateTime(4, wxDateTime::Mar, 2026, 10, 20, 30);
        record.Length = 8;
        record.Averages = 1;
        record.Dt = 0.001;
        record.Df = 100;
        record.Waveform = std::make_unique<double[]>(8);
        for (int i = 0; i < 8; ++i)
            record.Waveform[i] = i % 2 ? 1.0 : -1.0;
        record.Spectrum = std::make_unique<double[]>(4);
        const double lines[] = {5, 3, 4, 0};
        std::copy(lines, lines + 4, record.Spectrum.get());
        return record;
    }

    // The unload of the fixture collector: the pump's route, then one the plant does not know.
    void FillCollector()
    {
        LoadCollector();
        sRouteData route;
        route.ID = 41;
        route.Points.push_back(Measured("PUMP1", "P1", 'R', 2.5, routePointMeasured));
        route.Points.push_back(Measured("PUMP1", "P2", 'R', 0.0, routePointMeasured));
        route.Points.push_back(Measured("PUMP1", "P2", 'E', 0.0, routePointMeasured));
        route.Points.push_back(Measured("PUMP1", "P3", 'R', 0.0, routePointNotMeasured));
        route.Points.push_back(Measured("GHOST", "X1", 'R', 1.0, routePointMeasured));
        (*collector)->AddRoute(route);
        sRouteData other;
        other.ID = 999;
        other.Points.push_back(Measured("FAN1", "F1", 'R', 3.0, routePointReadFailed));
        (*collector)->AddRoute(other);
    }

    int Rows(const wxString& table) { return static_cast<int>(Number("SELECT COUNT(*) FROM " + table)); }
};

TEST_F(RouteStoreTest, MeasuredRecordsBecomeVectorsValuesAndOneMeasurement)
{
    FillCollector();
    wxRouteTransfer transfer(connection.get());
    (*collector)
        ->SetRouteStore([&transfer](wxDeviceMBase& device)
                        { return transfer.StoreUnloaded(device, nullptr); });
    SummaryAnswer answer("after repair", wxID_OK);
    EXPECT_TRUE((*collector)->StoreRoutes());

    ASSERT_TRUE(answer.Shown());
    EXPECT_TRUE(answer.okEnabled);
    EXPECT_EQ(answer.text, "Route name \"R1\"\nTotal measurements in the route 6\nSkipped unmeasured 1\n"
                           "Skipped corrupted 1");
    // The spectra and waveform of the points whose tags keep them, the envelope spectrum among them.
    EXPECT_EQ(Rows("archivevector"), 4);
    for (int tag : {111, 121, 112, 132})
        EXPECT_EQ(Number(wxString::Format("SELECT COUNT(*) FROM archivevector WHERE TAGID=%d AND "
                                          "Time='2026-03-04 10:20:30' AND Reason='after repair'",
                                          tag)),
                  1)
            << tag;
    // The collector's value, the value computed for a record that had none, and nothing for the point
    // that was not measured.
    EXPECT_DOUBLE_EQ(Number("SELECT Value FROM archivescalar WHERE TAGID=101"), 2.5);
    EXPECT_DOUBLE_EQ(Number("SELECT Value FROM archivescalar WHERE TAGID=102"), 5.0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM archivescalar WHERE TAGID=103"), 0);
    // The computed value with its group's state (above Hi), the others left out.
    EXPECT_DOUBLE_EQ(Number("SELECT Value FROM archivescalar WHERE TAGID=301"), 5.0);
    EXPECT_EQ(Number("SELECT StateID FROM archivescalar WHERE TAGID=301"), 2);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM archivescalar WHERE TAGID IN (302, 303)"), 0);
    EXPECT_TRUE(log.HasErrorContaining("Error loading \"/tmp/comp_1\"!"));

    EXPECT_EQ(Rows("mechmeasures"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM mechmeasures WHERE MechID=31 AND Time='2026-03-04 10:20:30' AND "
                     "Comment='after repair' AND master='Ivanov' AND DeviceName='Fixture collector' AND "
                     "MaxVal=5"),
              1);
    EXPECT_TRUE(log.HasErrorContaining("Can't find machine \"GHOST\"!"));
}

TEST_F(RouteStoreTest, CancellingTheSummaryStoresNothing)
{
    FillCollector();
    wxRouteTransfer transfer(connection.get());
    SummaryAnswer answer("", wxID_CANCEL);
    EXPECT_FALSE(transfer.StoreUnloaded(**collector, nullptr));
    EXPECT_TRUE(answer.Shown());
    EXPECT_EQ(Rows("archivevector") + Rows("archivescalar") + Rows("mechmeasures"), 0);
}

TEST_F(RouteStoreTest, NothingMeasuredIsReportedWithoutTheSummary)
{
    const struct
    {
        const char* name;
        std::vector<std::int16_t> statuses;
        const char* error;
    } cases[] = {
        {"transfer errors only", {1, 1, 1}, "There are nothing to load!\nThere were transfer errors!"},
        {"errors and unmeasured", {1, 2, 2}, "There are nothing to load!"},
        {"unmeasured only", {2, 2}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture caught;
        LoadCollector();
        sRouteData route;
        route.ID = 41;
        for (std::int16_t status : c.statuses)
            route.Points.push_back(Measured("PUMP1", "P1", 'R', 1.0, status));
        (*collector)->AddRoute(route);
        SummaryAnswer answer("", wxID_OK);
        wxRouteTransfer transfer(connection.get());
        EXPECT_FALSE(transfer.StoreUnloaded(**collector, nullptr));
        EXPECT_FALSE(answer.Shown());
        if (c.error)
            EXPECT_EQ(caught.Errors(), std::vector<wxString>{c.error});
        else
            EXPECT_TRUE(caught.Errors().empty());
    }
    EXPECT_EQ(Rows("archivescalar"), 0);
}

TEST_F(RouteStoreTest, AConnectionLostInTheMiddleStoresNothingAndKeepsTheInstrumentsData)
{
    FillCollector();
    SQLINTEGER connectionId = 0;
    SQLLEN length = 0;
    wxDb* transferDb = connection->GetDb();
    ASSERT_TRUE(transferDb->ExecSql("SELECT CONNECTION_ID()") && transferDb->GetNext() &&
                transferDb->GetData(1, SQL_C_SLONG, &connectionId, sizeof(connectionId), &length));
    wxRouteTransfer transfer(connection.get());
    transfer.SetRecordHook(
        [this, connectionId](size_t done)
        {
            if (done == 2)
                Sql("KILL ?", wxDbParams().AddLong(connectionId));
        });
    (*collector)
        ->SetRouteStore([&transfer](wxDeviceMBase& device)
                        { return transfer.StoreUnloaded(device, nullptr); });
    SummaryAnswer answer("lost", wxID_OK);
    // The transfer dialog offers to clear the instrument only after a store that succeeded.
    EXPECT_FALSE((*collector)->StoreRoutes());
    EXPECT_TRUE(log.HasErrorContaining("Storing the measurements failed at record 3 of 6"));
    EXPECT_EQ(Rows("archivevector") + Rows("archivescalar") + Rows("mechmeasures"), 0);
}
} // namespace
