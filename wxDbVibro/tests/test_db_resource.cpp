// The resource tables on the private server: a machine with its points stores a route's values as scalar
// rows and a measurement (updating the one at the same time), archives a spectrum with its state from the
// levels, and reads it all back; routes read with their devices.

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/vector_blocks.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/routes/db_resource.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Fixture that opens its own connection for each test and empties the tables before and after it.
// Tests commit what they write, because Count looks at committed rows.
class Resources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        const TestDatabase& t = GetTestDatabase();
        vibro = std::make_unique<wxDbVibro>(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                                            wxString::FromUTF8(t.password));
        db = vibro->GetDb();
        // Stops SetUp before Clean would use a null connection.
        ASSERT_NE(db, nullptr);
        // Rows left by an interrupted run would distort the counts, many of which take in a whole
        // table without a condition.
        Clean();
    }
    void TearDown() override
    {
        if (db)
            Clean();
    }
    void Clean()
    {
        // The list leaves out units and taganaloggroups, so a test that fills those has to delete
        // its own rows.
        for (const char* table :
             {"machinery", "mechpoints", "mechmeasures", "archivescalar", "archivevector", "tags",
              "taggroups", "tagvectorgroups", "vectlevels", "devices", "routs", "routmechs"})
            db->ExecSql(wxString("DELETE FROM ") + table);
        // Without the commit, the rollback at the start of Count would bring the deleted rows
        // back.
        db->CommitTrans();
    }

    // Runs one statement and commits it. A failed assertion returns from this helper alone, so the
    // calling test goes on unless it asks for the failure itself.
    void Sql(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        ASSERT_TRUE(db->ExecSql(sql, params)) << sql << ": " << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    // Counts by a COUNT(*) statement. The rollback at the start discards whatever the test has not
    // committed, so a store that was not followed by CommitTrans counts as nothing.
    long Count(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        db->RollbackTrans();
        // Stays -1 when the statement or the fetch fails, which matches no expected count, not
        // even an expected zero.
        SQLINTEGER count = -1;
        SQLLEN length = 0;
        if (db->ExecSql(sql, params) && db->GetNext())
            db->GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
        db->RollbackTrans();
        return count;
    }

    // Machine 5 (Hi 3, HiHi 7) with three points; the third has envelope tags and a spectrum tag whose
    // group's levels put a line of 9 at 300 Hz above the alarm level.
    void BuildMachine()
    {
        Sql("INSERT INTO machinery (ID, TextID, Hi, HiHi, rot_speed, date_ctrl) "
            "VALUES (5, 'M-5', 3, 7, 1500, '2026-04-01')");
        // The second point has an empty name, so it must be listed by its text id. The third has
        // spectrum tag 203 and envelope spectrum tag 303; the other two have no spectrum tags.
        Sql("INSERT INTO mechpoints (mech_id, tag_id, Name, TextID, tr_tag_id, sp_tag_id, etr_tag_id, "
            "esp_tag_id) "
            "VALUES (5, 101, 'Bearing 1', 'P1', 0, 0, 0, 0), (5, 102, '', 'P2', 0, 0, 0, 0),"
            " (5, 103, 'Bearing 3', 'P3', 0, 203, 0, 303)");
        // Four edges with a warning level of 3 and an alarm level of 5 throughout. A line at 300
        // Hz lies between the edges 200 and 400, so a value of 9 there is an alarm.
        const double edges[] = {10, 100, 200, 400};
        const double warning[] = {3, 3, 3, 3};
        const double alarm[] = {5, 5, 5, 5};
        wxDbVibroVL levels(db, true);
        levels.AVS[0] = 'A';
        levels.SetLevels(4, edges, warning, alarm);
        ASSERT_EQ(levels.Insert(), wxDB_SUCCESS);
        // Read directly after the insert, before the insert of the group can replace the last
        // inserted id. The group then refers to the level set by this number.
        const SQLUINTEGER levelId = GetLastInsertedId(&levels);
        wxDbVibroGrEx group(db, true, TAG_GROUP_VECTOR, 'S');
        group.SetShortName("spectra");
        group.LevelID = levelId;
        ASSERT_EQ(group.Insert(), wxDB_SUCCESS);
        db->CommitTrans();
        // Links tag 203 to the group, and through its LevelID to the levels. Tag 303 gets no row
        // here, which the test of a spectrum without a level set depends on.
        Sql("INSERT INTO tags (ID, EquipmentID, GroupID, ShortName) VALUES (203, 5, ?, '5_V_P3S')",
            wxDbParams().AddULong(group.ID));
    }

    std::unique_ptr<wxDbVibro> vibro;
    // Borrowed from vibro, so it must not be deleted or used after vibro is gone. It is null until
    // SetUp has connected, which TearDown checks.
    wxDb* db = nullptr;
};

TEST_F(Resources, AMachineStoresARouteMeasurementAndReadsItBack)
{
    BuildMachine();
    wxDbMechanism machine(db, "machinery", true);
    ASSERT_TRUE(machine.Query());
    ASSERT_TRUE(machine.GetNext()) << vibro->GetLastError();
    ASSERT_EQ(machine.GetPointCount(), 3u);
    EXPECT_EQ(machine.GetPoint(1).name, "P2") << "a point without a name is listed by its text id";
    EXPECT_EQ(machine.GetMeasureCount(), 4);
    EXPECT_EQ(machine.date_ctrl.year, 2026);
    // The month is counted from 1 here, whereas wxDateTime::Apr belongs to an enumeration that
    // starts at 0.
    EXPECT_EQ(machine.date_ctrl.month, 4);
    EXPECT_TRUE(machine.GetPicture().empty());
    EXPECT_EQ(machine.GetMeasureState(), MECH_STATE_NONE);
    // Before any measurement the last values are NaN. That differs from -1, which a caller passes
    // for a point that was not measured.
    EXPECT_TRUE(std::isnan(machine.GetLastValues()[0]));

    const wxDateTime when(10, wxDateTime::Apr, 2026, 9, 30, 0);
    // With Hi 3 and HiHi 7, the value 2.0 gets state 0 and 7.5 gets state 8, while -1 leaves the
    // second point without a row. The measurement takes the largest value, 7.5, and the highest
    // state, 8.
    ASSERT_TRUE(machine.AddMeasure(when, {2.0, -1, 7.5}, "route 'A'", "Ivanov", "Collector", 4))
        << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE TAGID = 101 AND StateID = 0 AND Value = 2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE TAGID = 103 AND StateID = 8 AND Value = 7.5"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE TAGID = 102"), 0);
    // Two rows, one for each measured point. The quotes in the reason must be stored as text, both
    // by the store and by this bound parameter.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE Reason = ?", wxDbParams().AddText("route 'A'")),
              2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechmeasures WHERE MechID = 5 AND MaxVal = 7.5 AND StateID = 8 "
                    "AND DeviceID = 4 AND DeviceName = 'Collector'"),
              1);
    EXPECT_EQ(machine.GetMeasureState(), MECH_STATE_ALARM);
    EXPECT_NE(machine.GetLastMeasureId(), 0u);
    EXPECT_EQ(machine.GetLastStates(), (std::vector<SQLINTEGER>{0, 0, 8}));
    // The object keeps the -1 it was given, although no row was written for that point.
    EXPECT_EQ(machine.GetLastValues()[1], -1);

    // A second store at the same time updates the rows of the first.
    const SQLUINTEGER first = machine.GetLastMeasureId();
    // Now 4.0 lies between 3 and 7 and gets state 2, while 1.0 and 2.5 stay at 0. The second point
    // has a value for the first time, so its row is inserted while the other two are updated,
    // which makes three rows.
    ASSERT_TRUE(machine.AddMeasure(when, {4.0, 1.0, 2.5}, "again", "Ivanov", "Collector", 4));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE TAGID = 101 AND StateID = 2 AND Value = 4"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechmeasures"), 1);
    // The maximum falls from 7.5 to 4 and the state from 8 to 2: both are taken from the new
    // values, not from the highest ever stored.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechmeasures WHERE MaxVal = 4 AND StateID = 2"), 1);
    EXPECT_EQ(machine.GetLastMeasureId(), first);
    EXPECT_EQ(machine.GetMeasureState(), MECH_STATE_WARNING);

    // The spectrum of the third point: 9 at 300 Hz is above the alarm level of band 200-400 Hz.
    std::vector<double> lines(1000, 0.0);
    // A value of 1 is below the warning level of 3, so the state comes from the line of 9 alone.
    lines[50] = 1;
    lines[300] = 9;
    const sCompBlock block = AccelerationBlock(lines, 'S', 'R');
    // The index counts points from 0, so 2 is the third point. This block goes to its spectrum tag
    // 203, and the state is worked out from the levels of that tag's group.
    ASSERT_TRUE(machine.SaveVectorMeasure(when, block, 2, "route")) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = 203 AND StateID = 8"), 1);
    // Again at the same time: the row is updated, not doubled.
    ASSERT_TRUE(machine.SaveVectorMeasure(when, block, 2, "again"));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = 203 AND Reason = 'again'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector"), 1);

    // A new object has nothing in memory from the stores above, so all it reports was read from
    // the tables.
    wxDbMechanism reader(db, "machinery", false);
    ASSERT_TRUE(reader.Query());
    ASSERT_TRUE(reader.GetNext());
    EXPECT_EQ(reader.GetLastMeasureId(), first);
    EXPECT_EQ(reader.GetLastTime(), when);
    // The maximum is that of the scalar values 4.0, 1.0 and 2.5; the spectrum's line of 9 does not
    // enter it.
    EXPECT_EQ(reader.GetLastMaxValue(), 4.0);
    EXPECT_EQ(reader.GetLastValues(), (std::vector<double>{4.0, 1.0, 2.5}));
    // The archived spectrum's alarm raises the third point and the measurement.
    EXPECT_EQ(reader.GetLastStates(), (std::vector<SQLINTEGER>{2, 0, 8}));
    EXPECT_EQ(reader.GetMeasureState(), MECH_STATE_ALARM);
    EXPECT_FALSE(reader.GetNext());
}

TEST_F(Resources, StoringRefusesAWrongCountAndAllUnmeasuredValuesStoreNothing)
{
    BuildMachine();
    wxDbMechanism machine(db, "machinery", true);
    ASSERT_TRUE(machine.Query() && machine.GetNext());
    const wxDateTime when(11, wxDateTime::Apr, 2026, 8, 0, 0);
    // The list needs one value for each point of the machine, and BuildMachine makes three points.
    EXPECT_FALSE(machine.AddMeasure(when, {1.0, 2.0}, "", "", "", 0));
    EXPECT_TRUE(machine.AddMeasure(when, {-1, -1, -1}, "", "", "", 0));
    // Commits even after the refused call: if that call had written a row, Count would otherwise
    // roll it back and miss it.
    db->CommitTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechmeasures"), 0);
    // A spectrum whose tag has no level set is archived as normal.
    std::vector<double> lines(100, 50.0);
    sCompBlock block{};
    // The block points into lines and does not own the data, so lines must live until the block
    // has been stored.
    block.data = lines.data();
    block.DX = 1;
    block.Len = 100;
    block.Navg = 1;
    block.unit = 'A';
    // With this subtype the block goes to tag 303 of the third point instead of 203.
    block.subtype = 'E';
    block.kind = 'S';
    ASSERT_TRUE(machine.SaveVectorMeasure(when, block, 2, ""));
    db->CommitTrans();
    // All lines are 50, far above the alarm level of 5 that tag 203 has, so state 0 shows that no
    // levels of another tag were applied.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = 303 AND StateID = 0"), 1);
}

// A refused write fails the store and leaves the last values as they were, so after the host's rollback the
// machine shows nothing that was never stored: a new measurement, then an update of a stored one.
TEST_F(Resources, AFailedStoreKeepsTheLastValues)
{
    BuildMachine();
    wxDbMechanism machine(db, "machinery", true);
    ASSERT_TRUE(machine.Query() && machine.GetNext());
    const wxDateTime stored(12, wxDateTime::Apr, 2026, 8, 0, 0);
    ASSERT_TRUE(machine.AddMeasure(stored, {1.0, 1.0, 1.0}, "", "", "", 0));
    ASSERT_TRUE(db->CommitTrans());
    // Copies, not references, because the machine's own lists could change in the failing stores
    // below.
    const std::vector<double> values = machine.GetLastValues();
    const std::vector<SQLINTEGER> states = machine.GetLastStates();
    const int state = machine.GetMeasureState();
    // The time decides which path is taken: 13 April has no measurement yet and leads to an
    // INSERT, while 12 April is stored already and leads to an UPDATE. Each trigger refuses one of
    // these two statements.
    const struct
    {
        const char* name;
        const char* trigger;
        wxDateTime when;
    } cases[] = {
        {"insert", "BEFORE INSERT ON mechmeasures", wxDateTime(13, wxDateTime::Apr, 2026, 8, 0, 0)},
        {"update", "BEFORE UPDATE ON mechmeasures", stored},
    };
    for (const auto& c : cases)
    {
        Sql(wxString::Format("CREATE TRIGGER refuse_measure %s FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'",
                             c.trigger));
        // The values 2, 8 and 9 differ from the stored 1, 1 and 1, and two of them are above HiHi
        // 7, so a change of the values, the states or the overall state would be noticed.
        EXPECT_FALSE(machine.AddMeasure(c.when, {2.0, 8.0, 9.0}, "", "", "", 0)) << c.name;
        // Has to come before the next Sql call, whose commit would make permanent whatever the
        // failed store had already written.
        db->RollbackTrans();
        // Both rounds use the same trigger name, so it must be free again before the next CREATE
        // TRIGGER.
        Sql("DROP TRIGGER refuse_measure");
        EXPECT_EQ(machine.GetLastValues(), values) << c.name;
        EXPECT_EQ(machine.GetLastStates(), states) << c.name;
        EXPECT_EQ(machine.GetMeasureState(), state) << c.name;
    }
}

TEST_F(Resources, AnotherTagOfTheMachineRaisesAMachineWithoutMeasurements)
{
    BuildMachine();
    Sql("INSERT INTO tags (ID, EquipmentID, ShortName) VALUES (900, 5, 'Oil temperature'), (901, 5, "
        "'5_V_P1T')");
    // Tag 900 has an alarm in January and a warning in February, and the newer row counts. Tag 901
    // has a still later alarm, but with its name of the 5_V_ form it does not raise the machine,
    // so the result is the warning.
    Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES ('2026-01-01 00:00:00', 900, 1, 8),"
        " ('2026-02-01 00:00:00', 900, 1, 2), ('2026-03-01 00:00:00', 901, 1, 8)");
    wxDbMechanism machine(db, "machinery", false);
    ASSERT_TRUE(machine.Query() && machine.GetNext());
    // No row was put into mechmeasures, so the last measurement has id 0 and the state comes from
    // the other tag alone.
    EXPECT_EQ(machine.GetLastMeasureId(), 0u);
    EXPECT_EQ(machine.GetMeasureState(), MECH_STATE_WARNING);
}

// What a reader of machines sees of one machine, for comparing two ways of reading it.
struct MachineView
{
    wxString textId;
    std::vector<wxString> points;
    SQLUINTEGER lastId = 0;
    wxString lastTime;
    std::vector<double> values;
    std::vector<SQLINTEGER> states;
    SQLINTEGER state = 0;
    double maxValue = 0;
    wxString unit;

    // Copies what the machine holds, because the next GetNext fills the same object with another
    // row. A time that is not valid becomes an empty string, since wxDateTime must not be asked to
    // format one.
    explicit MachineView(const wxDbMechanism& machine)
        : textId(machine.GetTextID()), lastId(machine.GetLastMeasureId()),
          lastTime(machine.GetLastTime().IsValid() ? machine.GetLastTime().FormatISOCombined() : wxString()),
          values(machine.GetLastValues()), states(machine.GetLastStates()), state(machine.GetMeasureState()),
          maxValue(machine.GetLastMaxValue()), unit(machine.GetUnit())
    {
        for (size_t i = 0; i < machine.GetPointCount(); ++i)
            points.push_back(machine.GetPoint(i).name);
        // NaN (no value) compares unequal to itself: compare a mark instead.
        for (double& value : values)
            value = std::isnan(value) ? -1e300 : value;
    }
    // Compares the values exactly, with no tolerance: both ways of reading start from the same
    // stored numbers.
    bool operator==(const MachineView& o) const
    {
        return textId == o.textId && points == o.points && lastId == o.lastId && lastTime == o.lastTime &&
               values == o.values && states == o.states && state == o.state && maxValue == o.maxValue &&
               unit == o.unit;
    }
};

TEST_F(Resources, AQueryOfManyMachinesReadsWhatEachMachineReadAloneReads)
{
    // 1: two points, two measurements, a spectrum state above its value's, an own tag in warning and a
    // unit; 2: a measurement without points; 3: points without measurements; 4: nothing; 6: a value
    // missing at the newest time.
    Sql("INSERT INTO machinery (ID, TextID) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'), (6, 'F')");
    Sql("INSERT INTO mechpoints (mech_id, tag_id, Name, TextID, sp_tag_id) VALUES (1, 11, 'P1', 'P1', 0),"
        " (1, 12, '', 'P2', 112), (3, 31, 'Q1', 'Q1', 0), (6, 61, 'R1', 'R1', 0), (6, 62, 'R2', 'R2', 0)");
    // Measurement 2 has a fraction of a second, and the archive rows that belong to it carry the
    // same 08:00:00.250, so the fraction must survive when values are looked up by time.
    Sql("INSERT INTO mechmeasures (ID, MechID, Time, MaxVal, StateID) VALUES (1, 1, '2026-01-01 08:00:00', "
        "2, 0),"
        " (2, 1, '2026-03-01 08:00:00.250', 4.5, 2), (3, 2, '2026-02-01 00:00:00', 1, 0),"
        " (4, 6, '2026-02-01 00:00:00', 3, 0)");
    // Tag 61 has a value at the time of measurement 4 and tag 62 has none, so machine 6 gets one
    // number and one NaN. Tag 19 has an older alarm and a newer warning, of which the warning
    // counts.
    Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES ('2026-01-01 08:00:00', 11, 1, 0),"
        " ('2026-01-01 08:00:00', 12, 2, 0), ('2026-03-01 08:00:00.250', 11, 4.5, 2),"
        " ('2026-03-01 08:00:00.250', 12, 0.5, 0), ('2026-02-01 00:00:00', 61, 3, 0),"
        " ('2026-02-01 00:00:00', 19, 9, 8), ('2026-03-01 00:00:00', 19, 5, 2)");
    // The scalar row of tag 12 at this time has state 0; this spectrum of the same point has state
    // 8 and must raise it.
    Sql("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) VALUES (112, '2026-03-01 "
        "08:00:00.250', 8, 2, "
        "x'0102')");
    // Tags 11 and 12 are points of machine 1, while 19 belongs to the machine without being one of
    // its points.
    Sql("INSERT INTO tags (ID, EquipmentID, ShortName) VALUES (11, 1, '1_V_P1'), (12, 1, '1_V_P2'),"
        " (19, 1, 'Oil temperature')");
    Sql("INSERT INTO units (ID, ShortName) VALUES (9001, 'mm/s')");
    // Machine 3's group is a vector group: no unit.
    Sql("INSERT INTO taggroups (ID, ShortName, Type) VALUES (9001, '1_V', 0), (9002, '3_V', 2)");
    // Completes the path to the unit of machine 1: group 1_V has id 9001, and this row leads from
    // it to the unit 'mm/s'.
    Sql("INSERT INTO taganaloggroups (GroupID, UnitID) VALUES (9001, 9001)");

    wxDbMechanism all(db, "machinery", false);
    // Gives the machines in the order 1, 2, 3, 4, 6, the same as the loop below, so both lists can
    // be compared by index.
    all.SetOrderByClause("ID");
    ASSERT_TRUE(all.Query());
    std::vector<MachineView> together;
    while (all.GetNext())
        together.emplace_back(all);
    // Ends the read of the first query before the machines are read again one by one.
    db->RollbackTrans();

    std::vector<MachineView> alone;
    for (const SQLUINTEGER id : {1, 2, 3, 4, 6})
    {
        wxDbMechanism one(db, "machinery", false);
        one.SetWhereClause("ID=?", wxDbParams().AddULong(id));
        ASSERT_TRUE(one.Query() && one.GetNext());
        alone.emplace_back(one);
    }
    // Clean does not empty these two tables. Deleting here, ahead of the checks, keeps a failed
    // comparison from leaving the rows behind.
    Sql("DELETE FROM taganaloggroups WHERE GroupID = 9001");
    Sql("DELETE FROM units WHERE ID = 9001");

    // Must be fatal, because the checks below index both lists up to element 4.
    ASSERT_EQ(together.size(), 5u);
    for (size_t i = 0; i < together.size(); ++i)
        EXPECT_TRUE(together[i] == alone[i]) << "machine " << together[i].textId;
    // Machine 1 as it is stored: the newest measurement, its values and the spectrum's alarm.
    const MachineView& first = together[0];
    EXPECT_EQ(first.lastId, 2u);
    EXPECT_EQ(first.values, (std::vector<double>{4.5, 0.5}));
    // The first state belongs to the value 4.5; the second is 0 by its value 0.5 and 8 by the
    // spectrum.
    EXPECT_EQ(first.states, (std::vector<SQLINTEGER>{2, 8}));
    EXPECT_EQ(first.state, MECH_STATE_ALARM);
    EXPECT_EQ(first.unit, "mm/s");
    EXPECT_EQ(first.points, (std::vector<wxString>{"P1", "P2"}));
    EXPECT_EQ(together[1].lastId, 3u);
    EXPECT_TRUE(together[1].points.empty());
    EXPECT_EQ(together[2].lastId, 0u);
    EXPECT_EQ(together[2].unit, "");
    // Element 4 is machine 6, as there is no machine 5. The second number is the mark that
    // MachineView puts in place of NaN.
    EXPECT_EQ(together[4].values, (std::vector<double>{3, -1e300}));
}

TEST_F(Resources, APictureIsReadWhenSizeAgreesWithTheStoredBytes)
{
    // Three relations of Size to the bytes: 3 for three bytes is read, 5 for two bytes fails the
    // fetch, and 0 for one byte counts as no picture.
    Sql("INSERT INTO machinery (ID, TextID, Size, Image) VALUES (1, 'A', 3, x'0A0B0C'), (2, 'B', 5, x'0102'),"
        " (3, 'C', 0, x'FF')");
    wxDbMechanism machines(db, "machinery", false);
    machines.SetOrderByClause("ID");
    ASSERT_TRUE(machines.Query());
    ASSERT_TRUE(machines.GetNext());
    EXPECT_EQ(machines.GetPicture(), (std::vector<unsigned char>{0x0A, 0x0B, 0x0C}));
    {
        // Silences the log for the one fetch that is expected to fail; errors of the other fetches
        // are still reported.
        wxLogNull quiet;
        EXPECT_FALSE(machines.GetNext()) << "a picture shorter than its Size is not taken for whole";
    }
    // The three bytes of the first machine must not remain after the failed fetch, or they would
    // pass for the picture of the second.
    EXPECT_TRUE(machines.GetPicture().empty());
    // The failed fetch has used up its row, so the next call moves on to the third machine.
    ASSERT_TRUE(machines.GetNext());
    EXPECT_EQ(machines.GetTextID(), "C");
    EXPECT_TRUE(machines.GetPicture().empty());
}

TEST_F(Resources, UpdatingAMachineKeepsItsPictureAndDays)
{
    Sql("INSERT INTO machinery (ID, TextID, Size, Image, date_ctrl) VALUES (1, 'A', 3, x'0A0B0C', "
        "'2026-04-01'),"
        " (2, 'B', 0, NULL, NULL)");
    wxDbMechanism machines(db, "machinery", true);
    machines.SetOrderByClause("ID");
    ASSERT_TRUE(machines.Query());
    while (machines.GetNext())
    {
        // The quotes check that the text reaches the table unchanged through Update.
        StringToDbBuffer(machines, "Vendor 'X'", machines.vendor);
        ASSERT_TRUE(machines.Update()) << vibro->GetLastError();
    }
    // Waits until the loop has ended, because with ODBC a commit can close the cursor the rows are
    // being fetched from.
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM machinery WHERE vendor = ?", wxDbParams().AddText("Vendor 'X'")),
              2);
    // Update must leave both columns as stored although it writes the rest of the row from memory.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM machinery WHERE ID = 1 AND Image = x'0A0B0C' AND "
                    "date_ctrl = '2026-04-01'"),
              1);
    // A missing date has to stay NULL and must not turn into a date made of zeros.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM machinery WHERE ID = 2 AND date_ctrl IS NULL"), 1);
}

TEST_F(Resources, RoutesReadWithTheirDevicesAndEndAtAMissingOne)
{
    Sql("INSERT INTO devices (ID, ShortName, Driver, Type) VALUES (4, 'Collector', 'devm_rsk', 0)");
    // Route 2 names device 99, which has no row, and stands between two complete routes, so the
    // loop ends there and route 3 is not reached.
    Sql("INSERT INTO routs (ID, dev_id, ShortName) VALUES (1, 4, 'North'), (2, 99, 'Lost'), (3, 4, 'South')");
    wxDbRoutes routes(db, false);
    routes.SetOrderByClause("ID");
    ASSERT_TRUE(routes.Query());
    ASSERT_TRUE(routes.GetNext());
    EXPECT_EQ(routes.GetShortName(), "North");
    ASSERT_NE(routes.GetDevice(), nullptr);
    EXPECT_EQ(routes.GetDevice()->GetShortName(), "Collector");
    // The file name is built from the Driver column: 'devm_rsk' becomes 'devm_rsku.so'.
    EXPECT_EQ(routes.GetDevice()->GetPluginFileName(), "devm_rsku.so");
    EXPECT_FALSE(routes.GetNext()) << "a route without its device ends the loop";

    wxDbRoutes writer(db, true);
    // Empties the fields first, so that the columns not set below do not carry leftovers into the
    // insert.
    writer.ClearMemberVars();
    writer.dev_id = 4;
    StringToDbBuffer(writer, "West", writer.ShortName);
    EXPECT_EQ(writer.Insert(), wxDB_SUCCESS);
    writer.dev_id = 98;
    // The failure comes after the row has been written, so a caller that gets it has to roll back
    // to be rid of the row.
    EXPECT_EQ(writer.Insert(), wxDB_FAILURE) << "inserted, but its device is missing";
    db->RollbackTrans();
}
} // namespace
