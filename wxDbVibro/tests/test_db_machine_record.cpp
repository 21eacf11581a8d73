// A machine record written with its points on the private server: the tags, vibration group, equipments
// row and point rows it creates, its updates (a kind switched off, a group changed with the archive
// re-rated, a point added), its failures rolled back by the caller, re-rating after new limits and the
// deletion of measurements.

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "testsupport/log_capture.h"
#include "testsupport/vector_blocks.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A machine record is built in memory, written with InsertWithPoints or UpdateWithPoints,
// committed by the test, and then checked by counting rows. The vector entries of a point change
// their meaning on the way: before a write they name the tag group wanted, afterwards the tag
// created in it. NewMachine and StoredMachine prepare records in the first form, and
// StoredMachine(false) leaves the second, which archiving needs. Record and checks share one
// connection, and the counting helpers roll it back, so writes have to be committed before they
// are counted.
class MachineRecord : public VibroTestCase
{
protected:
    MachineRecord()
        : VibroTestCase({"mechclasses", "vibrostandards", "mechmeasures", "taggroups", "taganaloggroups",
                         "tagvectorgroups", "vectlevels", "units", "equipments", "archivescalar",
                         "archivevector"})
    {
    }

    // Band values of spectra come from the computation library.
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        Sql("INSERT INTO units (ID, ShortName) VALUES (1, 'm/s^2'), (2, 'mm/s'), (3, 'um')");
        // The node's name turns up later as the LongName of the equipments row.
        plant.Node(12, 1, 5, "Pump 12");
        StorePlant();
        spectra = VectorGroup("spectra", 5);
        quietSpectra = VectorGroup("quiet spectra", 100);
        waveforms = VectorGroup("waveforms", 5);
    }

    void TearDown() override
    {
        // A trigger left behind would refuse the tag "12_V_1" in later tests. IF EXISTS lets this
        // run after every test, whether it made the trigger or not.
        if (db)
            db->ExecSql("DROP TRIGGER IF EXISTS tags_refused");
        VibroTestCase::TearDown();
    }

    // A vector group whose level set alarms above alarm in every band from 10 to 400 Hz.
    SQLUINTEGER VectorGroup(const char* name, double alarm)
    {
        const double edges[] = {10, 100, 200, 400};
        const double warning[] = {3, 3, 3, 3};
        // With the value 9 that Archive stores, an alarm of 5 gives state 8, while an alarm of 100
        // leaves just the warning limit 3 exceeded and gives state 2.
        const double alarms[] = {alarm, alarm, alarm, alarm};
        wxDbVibroVL levels(db, true);
        levels.AVS[0] = 'A';
        levels.SetLevels(4, edges, warning, alarms);
        EXPECT_EQ(levels.Insert(), wxDB_SUCCESS);
        wxDbVibroGrEx group(db, true, TAG_GROUP_VECTOR, 1);
        group.SetShortName(name);
        // Taken before the group is inserted, as that insert would replace the last inserted id.
        group.LevelID = GetLastInsertedId(&levels);
        EXPECT_EQ(group.Insert(), wxDB_SUCCESS);
        db->CommitTrans();
        return group.ID;
    }

    // Machine 12 rated in velocity (Hi 2.8, HiHi 4.5): point 0 keeps spectra, waveforms and envelope
    // spectra, point 1 only its value.
    std::unique_ptr<wxDbMechanism> NewMachine(SQLUINTEGER id = 12, const char* textId = "M-12")
    {
        auto machine = std::make_unique<wxDbMechanism>(db, "machinery", true);
        machine->ClearMemberVars();
        machine->ID = id;
        StringToDbBuffer(*machine, textId, machine->TextID);
        // The number picks the unit as well: 2 is the row 'mm/s' in units.
        machine->AVS = 2;
        machine->Hi = 2.8;
        machine->HiHi = 4.5;
        sMechPoint first;
        first.name = "Bearing 1";
        first.textId = "P1";
        // These are ids of groups, not of tags, in spite of the field names. The insert creates a
        // tag in each group and puts the tag's id here; an entry left at 0 means that the kind is
        // not kept.
        first.spTagId = spectra;
        first.trTagId = waveforms;
        first.espTagId = spectra;
        sMechPoint second;
        second.name = "Bearing 2";
        second.textId = "P2";
        machine->GetPoints() = {first, second};
        return machine;
    }

    // The stored machine 12; asGroups: its vector entries set to the groups that they keep now, as the
    // properties panel hands the record over for an update.
    std::unique_ptr<wxDbMechanism> StoredMachine(bool asGroups = true)
    {
        auto machine = std::make_unique<wxDbMechanism>(db, "machinery", true);
        machine->SetWhereClause("ID=12");
        EXPECT_TRUE(machine->Query() && machine->GetNext()) << vibro->GetLastError();
        // Ends the read, so that the transaction of the following update starts anew.
        db->CommitTrans();
        if (!asGroups)
            return machine;
        for (sMechPoint& point : machine->GetPoints())
        {
            // An update expects groups, so each stored tag id is replaced by the group that the
            // tag is in now. Passing the tag ids on unchanged would ask for groups with those
            // numbers.
            point.spTagId = GroupOf(point.spTagId);
            point.trTagId = GroupOf(point.trTagId);
            point.espTagId = GroupOf(point.espTagId);
            point.etrTagId = GroupOf(point.etrTagId);
        }
        return machine;
    }

    SQLUINTEGER GroupOf(SQLUINTEGER tagId)
    {
        // 0 stays 0 without a query, so a kind that is switched off remains off.
        return tagId ? static_cast<SQLUINTEGER>(
                           Number("SELECT GroupID FROM tags WHERE ID = ?", wxDbParams().AddULong(tagId)))
                     : 0;
    }

    double Number(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        // Stays -1 when the query fails or returns no row, which keeps a missing row apart from a
        // stored 0.
        double value = -1;
        SQLLEN length = 0;
        if (db->ExecSql(sql, params) && db->GetNext())
            db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &length);
        // Also discards whatever the test has written and not yet committed on this connection.
        db->RollbackTrans();
        return value;
    }

    long Count(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        // Reads any whole-number column as well, not just COUNT(*); several tests fetch a StateID
        // through it.
        return static_cast<long>(Number(sql, params));
    }

    SQLUINTEGER TagId(const char* name)
    {
        return static_cast<SQLUINTEGER>(
            Number("SELECT ID FROM tags WHERE ShortName = ?", wxDbParams().AddText(name)));
    }

    // A spectrum (kind 'S') or waveform with 9 at line 300, archived for point 0 at time.
    void Archive(wxDbMechanism& machine, const wxDateTime& time, char kind, char subtype = 'R')
    {
        std::vector<double> lines(1000, 0.0);
        lines[300] = 9;
        // The block goes to the tag of its kind on point 0, so the machine must hold tag ids in
        // its entries, as after an insert or from StoredMachine(false).
        ASSERT_TRUE(machine.SaveVectorMeasure(time, AccelerationBlock(lines, kind, subtype), 0, "route"))
            << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    void Insert(wxDbMechanism& machine)
    {
        ASSERT_EQ(machine.InsertWithPoints(), wxDB_SUCCESS) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    SQLUINTEGER spectra = 0;
    SQLUINTEGER quietSpectra = 0;
    SQLUINTEGER waveforms = 0;
};
} // namespace

TEST_F(MachineRecord, InsertWritesThePointsTheirTagsTheGroupAndTheEquipment)
{
    auto machine = NewMachine();
    Insert(*machine);

    // The group's name is made from the machine's ID, here 12, and the suffix "_V".
    const SQLUINTEGER group =
        static_cast<SQLUINTEGER>(Number("SELECT ID FROM taggroups WHERE ShortName = '12_V'"));
    ASSERT_GT(group, 0u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taggroups WHERE ID = ? AND LongName = 'Vibration' AND Type = 0 AND "
                    "Format = '%.1f'",
                    wxDbParams().AddULong(group)),
              1);
    // The upper end of the scale is twice the HiHi limit: 2 x 4.5 = 9.
    EXPECT_EQ(Number("SELECT MaxV FROM taganaloggroups WHERE GroupID = ?", wxDbParams().AddULong(group)), 9);
    EXPECT_EQ(Number("SELECT HiHi FROM taganaloggroups WHERE GroupID = ?", wxDbParams().AddULong(group)),
              4.5);
    EXPECT_EQ(Number("SELECT UnitID FROM taganaloggroups WHERE GroupID = ?", wxDbParams().AddULong(group)),
              2);
    EXPECT_EQ(machine->GetUnit(), "mm/s");
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM equipments WHERE ID = 12 AND ShortName = '' AND LongName = 'Pump 12'"),
        1);

    const struct
    {
        const char* name;
        SQLUINTEGER group;
        const char* longName;
    } tags[] = {
        {"12_V_0", group, "Bearing 1 (P1)"},      {"12_V_0S", spectra, "Bearing 1 (P1)"},
        {"12_V_0T", waveforms, "Bearing 1 (P1)"}, {"12_V_0SE", spectra, "Bearing 1 (P1)"},
        {"12_V_1", group, "Bearing 2 (P2)"},
    };
    for (const auto& tag : tags)
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM tags WHERE ShortName = ? AND GroupID = ? AND EquipmentID = 12 AND "
                  "LongName = ?",
                  wxDbParams().AddText(tag.name).AddULong(tag.group).AddText(tag.longName)),
            1)
            << tag.name;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags"), 5);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags WHERE IsArchive = 1"), 5);

    // The rows and the record hold the tags' ids, no longer the groups'.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechpoints WHERE mech_id = 12"), 2);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM mechpoints WHERE TextID = 'P1' AND tag_id = ? AND sp_tag_id = ? AND "
              "tr_tag_id = ? AND esp_tag_id = ? AND etr_tag_id = 0",
              wxDbParams()
                  .AddULong(TagId("12_V_0"))
                  .AddULong(TagId("12_V_0S"))
                  .AddULong(TagId("12_V_0T"))
                  .AddULong(TagId("12_V_0SE"))),
        1);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM mechpoints WHERE TextID = 'P2' AND sp_tag_id = 0 AND tr_tag_id = 0 AND "
              "esp_tag_id = 0 AND etr_tag_id = 0"),
        1);
    EXPECT_EQ(machine->GetPoint(0).spTagId, TagId("12_V_0S"));
    EXPECT_EQ(machine->GetPoint(1).tagId, TagId("12_V_1"));
    // Counts the points that keep some vector: point 0 does, point 1 has only its value.
    EXPECT_EQ(machine->GetVectorPointsCount(), 1);
    EXPECT_EQ(machine->GetMeasureState(), MECH_STATE_NONE);
    EXPECT_FALSE(machine->GetLastTime().IsValid());
}

TEST_F(MachineRecord, UpdateRemovesAKindRegroupsASpectrumAndAddsAPoint)
{
    Insert(*NewMachine());
    // The ids are noted before any update, as the waveform's tag will be gone when its rows are
    // looked for.
    const SQLUINTEGER spectrum = TagId("12_V_0S");
    const SQLUINTEGER envelope = TagId("12_V_0SE");
    const SQLUINTEGER waveform = TagId("12_V_0T");
    {
        // An empty row and an unreadable one before the spectra: neither stops the walk, and neither is
        // rewritten.
        Sql("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value) VALUES (?, '2026-03-01', 8, 0, "
            "NULL),"
            " (?, '2026-03-02', 8, 4, x'01020304')",
            wxDbParams().AddULong(spectrum).AddULong(spectrum));
        auto stored = StoredMachine(false);
        Archive(*stored, wxDateTime(1, wxDateTime::Apr, 2026, 9, 0, 0), 'S');
        Archive(*stored, wxDateTime(2, wxDateTime::Apr, 2026, 9, 0, 0), 'S');
        Archive(*stored, wxDateTime(1, wxDateTime::Apr, 2026, 9, 0, 0), 'S', 'E');
        Archive(*stored, wxDateTime(1, wxDateTime::Apr, 2026, 9, 0, 0), 'T');
    }
    // The two rows inserted by hand with state 8 and the two spectra, whose 9 lies above the alarm
    // of 5.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = ? AND StateID = 8",
                    wxDbParams().AddULong(spectrum)),
              4);

    // The waveform switched off: its tag and its archive go.
    {
        auto machine = StoredMachine();
        // A zero entry for a kind that has a tag tells the update to remove that tag with its
        // archive.
        machine->GetPoints()[0].trTagId = 0;
        ASSERT_TRUE(machine->UpdateWithPoints()) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
        EXPECT_EQ(machine->GetPoint(0).trTagId, 0u);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags WHERE ID = ?", wxDbParams().AddULong(waveform)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = ?", wxDbParams().AddULong(waveform)),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechpoints WHERE TextID = 'P1' AND tr_tag_id = 0 AND sp_tag_id = ?",
                    wxDbParams().AddULong(spectrum)),
              1);

    // Spectrum and envelope spectrum into the quiet group: only the spectra are re-rated.
    {
        auto machine = StoredMachine();
        // Both entries move to the group with the alarm of 100. Moving the tag does not always
        // re-rate: the envelope's archived row keeps its state, as checked below.
        machine->GetPoints()[0].spTagId = quietSpectra;
        machine->GetPoints()[0].espTagId = quietSpectra;
        ASSERT_TRUE(machine->UpdateWithPoints()) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
        EXPECT_EQ(machine->GetPoint(0).spTagId, spectrum) << "the entry holds the tag again";
    }
    EXPECT_EQ(GroupOf(spectrum), quietSpectra);
    EXPECT_EQ(GroupOf(envelope), quietSpectra);
    // Size > 4 picks out the real spectra, since the hand-made rows have sizes 0 and 4. The peak
    // of 9 is above the warning limit of 3 but below the new alarm of 100, hence state 2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = ? AND Size > 4 AND StateID = 2",
                    wxDbParams().AddULong(spectrum)),
              2)
        << "both spectra, the later one behind the empty row too, now only warn";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = ? AND Size <= 4 AND StateID = 8",
                    wxDbParams().AddULong(spectrum)),
              2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector WHERE TAGID = ? AND StateID = 8",
                    wxDbParams().AddULong(envelope)),
              1);

    // A point added: its value tag joins the vibration group.
    {
        auto machine = StoredMachine();
        sMechPoint added;
        added.name = "Gear";
        added.textId = "P3";
        // Only a waveform is asked for, so the new point gets two tags, "12_V_2" and "12_V_2T".
        added.trTagId = waveforms;
        machine->GetPoints().push_back(added);
        ASSERT_TRUE(machine->UpdateWithPoints()) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
        EXPECT_EQ(machine->GetPoint(2).tagId, TagId("12_V_2"));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechpoints WHERE mech_id = 12"), 3);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tags t JOIN taggroups g ON g.ID = t.GroupID WHERE t.ShortName = '12_V_2' "
              "AND g.ShortName = '12_V'"),
        1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags WHERE ShortName = '12_V_2T' AND GroupID = ?",
                    wxDbParams().AddULong(waveforms)),
              1);
    // The added point joined the existing group; the update made no second one of that name.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taggroups WHERE ShortName = '12_V'"), 1);
}

TEST_F(MachineRecord, ADuplicateTextIdGives28AndWritesNothing)
{
    Insert(*NewMachine());
    // ID 13 is free, so the clash comes from the TextID alone.
    auto twin = NewMachine(13, "M-12");
    {
        LogCapture log;
        EXPECT_EQ(twin->InsertWithPoints(), wxDB_DUPLICATE_KEY);
    }
    db->RollbackTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM machinery"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags WHERE EquipmentID = 13"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taggroups WHERE ShortName = '13_V'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM equipments WHERE ID = 13"), 0);
}

TEST_F(MachineRecord, AFailedTagInsertFailsTheCallAndTheRollbackLeavesNothing)
{
    // Refuses the value tag of the second point, so the insert fails midway, with rows of the
    // first point already written.
    Sql("CREATE TRIGGER tags_refused BEFORE INSERT ON tags FOR EACH ROW IF NEW.ShortName = '12_V_1' THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    auto machine = NewMachine();
    {
        LogCapture log;
        EXPECT_EQ(machine->InsertWithPoints(), wxDB_FAILURE);
    }
    db->RollbackTrans();
    // The entries hold groups again, not ids of tags that the rollback removed; a second attempt
    // would otherwise take those ids for groups.
    EXPECT_EQ(machine->GetPoint(0).spTagId, spectra) << "the record can be written again";
    for (const char* table :
         {"machinery", "mechpoints", "tags", "taggroups WHERE ShortName = '12_V'", "equipments"})
        EXPECT_EQ(Count(wxString("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(MachineRecord, NewLimitsReRateTheStoredMeasurementsOfTheMachineOnly)
{
    Insert(*NewMachine());
    const wxDateTime when(5, wxDateTime::Apr, 2026, 8, 0, 0);
    {
        auto machine = StoredMachine(false);
        // One value for each point, in their order. The 5.0 lies above HiHi 4.5, so the
        // measurement is stored with state 8.
        ASSERT_TRUE(machine->AddMeasure(when, {5.0, 1.0}, "", "", "", 0)) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }
    // A tag of another machine whose name the machine's own pattern would match letter for letter.
    plant.Tag(99, "12xVx0").Set("ID", 900);
    StorePlant();
    Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES ('2026-04-05 08:00:00', 900, 5, 8)");
    ASSERT_EQ(Count("SELECT StateID FROM mechmeasures"), 8);

    const struct
    {
        double hi, hihi;
        long state;
    } cases[] = {{2.8, 6, 2}, {5.5, 6, 0}, {2.8, 4.5, 8}};
    for (const auto& c : cases)
    {
        // Loaded with groups in its vector entries, because UpdateWithPoints follows.
        auto machine = StoredMachine();
        machine->Hi = c.hi;
        machine->HiHi = c.hihi;
        ASSERT_TRUE(machine->UpdateWithPoints()) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
        EXPECT_EQ(Count("SELECT StateID FROM mechmeasures"), c.state) << c.hi << " " << c.hihi;
        EXPECT_EQ(Count("SELECT StateID FROM archivescalar WHERE Value = 5 AND TAGID <> 900"), c.state);
        EXPECT_EQ(machine->GetMeasureState(), c.state) << "the record is refreshed";
        // The scale follows the new limit: 12 for a HiHi of 6, and 9 again for 4.5.
        EXPECT_EQ(Number("SELECT MaxV FROM taganaloggroups a JOIN taggroups g ON g.ID = a.GroupID WHERE "
                         "g.ShortName = '12_V'"),
                  2 * c.hihi);
    }
    EXPECT_EQ(Count("SELECT StateID FROM archivescalar WHERE TAGID = 900"), 8);
}

TEST_F(MachineRecord, DeletingTheLatestMeasurementRefreshesTheStateAndAnOlderOneDoesNot)
{
    Insert(*NewMachine());
    auto machine = StoredMachine(false);
    const wxDateTime t1(1, wxDateTime::May, 2026, 8, 0, 0);
    const wxDateTime t2(2, wxDateTime::May, 2026, 8, 0, 0);
    const wxDateTime t3(3, wxDateTime::May, 2026, 8, 0, 0);
    // The first point decides the three states: 5.0 alarms, 1.0 is normal, and 3.0 lies between
    // 2.8 and 4.5 and warns.
    ASSERT_TRUE(machine->AddMeasure(t1, {5.0, 1.0}, "", "", "", 0));
    ASSERT_TRUE(machine->AddMeasure(t2, {1.0, 1.0}, "", "", "", 0));
    ASSERT_TRUE(machine->AddMeasure(t3, {3.0, 1.0}, "", "", "", 0));
    // A spectrum at the same time as the third measurement, to show that deleting the measurement
    // takes its vectors along.
    Archive(*machine, t3, 'S');
    ASSERT_EQ(machine->GetMeasureState(), MECH_STATE_WARNING);

    wxDbMechMeas rows(db, true);
    // The row must be the current one of the table object when it is handed to DeleteMeasurement.
    // The chain stops at the first step that fails, so a failed deletion is not committed.
    const auto deleteAt = [&](const wxDateTime& time)
    {
        rows.SetWhereClause("MechID = 12 AND Time = ?", wxDbParams().AddTimestamp(DateTimeToColumn(time)));
        return rows.Query() && rows.GetNext() && machine->DeleteMeasurement(rows) && db->CommitTrans();
    };
    ASSERT_TRUE(deleteAt(t3)) << vibro->GetLastError();
    EXPECT_EQ(machine->GetMeasureState(), MECH_STATE_NORMAL) << "the measurement before is the latest now";
    EXPECT_EQ(machine->GetLastTime(), t2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE Time = '2026-05-03 08:00:00'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivevector"), 0);

    // Behind the record's back the latest changes; deleting an older one does not read it again.
    Sql("UPDATE mechmeasures SET StateID = 2 WHERE Time = '2026-05-02 08:00:00'");
    ASSERT_TRUE(deleteAt(t1));
    EXPECT_EQ(machine->GetMeasureState(), MECH_STATE_NORMAL);
    EXPECT_EQ(machine->GetLastTime(), t2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mechmeasures"), 1);
    // The two point values of the one measurement left, that of 2 May.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 2);
}

TEST_F(MachineRecord, StandardPictureDatesAndCopyOfTheMachineRow)
{
    Sql("INSERT INTO vibrostandards (ID, Name) VALUES (0, 'By hand'), (4, 'ISO 10816-3')");
    Sql("INSERT INTO mechclasses (ID, ClassID, StandID, LongName, AVS, Hi, HiHi) VALUES (7, 2, 4, 'Group 2', "
        "2, "
        "2.8, 4.5)");
    auto machine = NewMachine();
    // Class_ID refers to the ID of the mechclasses row, 7, while the number handed back is that
    // row's ClassID, 2.
    machine->Class_ID = 7;
    wxString name;
    int classNumber = -1;
    EXPECT_EQ(machine->GetStandard(name, classNumber), "ISO 10816-3");
    EXPECT_EQ(name, "ISO 10816-3");
    EXPECT_EQ(classNumber, 2);
    machine->Class_ID = 8;
    // Set again so that a value left over from the first call cannot pass: without a class row the
    // number is not written.
    classNumber = -1;
    EXPECT_EQ(machine->GetStandard(name, classNumber), "By hand")
        << "a missing class falls back to standard 0";
    EXPECT_EQ(classNumber, -1);
    db->RollbackTrans();

    // A picture and dates stored with the row and copied whole.
    wxMemoryBuffer picture;
    picture.AppendData("\x01\x02\x03", 3);
    EXPECT_TRUE(machine->SetImage(picture));
    // The time of day is dropped on storing, so 23:30 must come back as midnight of the same day,
    // not of the next.
    machine->SetOutputDate(wxDateTime(14, wxDateTime::Mar, 2024, 23, 30));
    StringToDbBuffer(*machine, wxString::FromUTF8("Mastér"), machine->master_vibro);
    wxDbMechanism copy(db, "machinery", true);
    copy.CopyFrom(*machine);
    // The source was never inserted, so ID 12 and TextID "M-12" are still free for the copy.
    ASSERT_EQ(copy.InsertWithPoints(), wxDB_SUCCESS) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM machinery WHERE ID = 12 AND Size = 3 AND Image = x'010203' AND "
                    "date_output = '2024-03-14' AND TextID = 'M-12'"),
              1);
    // CopyFrom takes over the row's columns and no points, so inserting the copy creates none
    // either.
    EXPECT_EQ(copy.GetPointCount(), 0u) << "the points stay the source's";

    auto stored = StoredMachine(false);
    EXPECT_EQ(stored->GetOutputDate(), wxDateTime(14, wxDateTime::Mar, 2024));
    EXPECT_EQ(stored->GetMasterVibro(), wxString::FromUTF8("Mastér"));
    EXPECT_EQ(stored->GetPicture().size(), 3u);
    // Returns false for an empty buffer but still clears the picture; the update then writes Size
    // 0 and a NULL image.
    EXPECT_FALSE(stored->SetImage(wxMemoryBuffer()));
    EXPECT_EQ(stored->Size, 0u);
    // The record may keep its entries as loaded because this machine has no points whose groups
    // would matter.
    ASSERT_TRUE(stored->UpdateWithPoints()) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM machinery WHERE ID = 12 AND Size = 0 AND Image IS NULL"), 1);
}
