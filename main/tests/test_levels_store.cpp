// Alarm sets stored with their vector groups on the private server: the stored spectra of a group judged
// anew when its set's levels change, an edit that keeps the levels, an aborted re-evaluation, and sets
// added and deleted with their group rows.
#include "main/alarms/levels_store.h"

#include "main/tests/fixtures/archived_vectors.h"
#include "platform/odbc/connection.h"
#include "testsupport/log_capture.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// Five bands of 100 Hz from 0, each judged by its line in the middle (1 Hz lines).
const std::vector<double> edges = {0, 100, 200, 300, 400, 500};

// The tests share one set, its group and one tag through the members at the end. StoreSet fills
// them all and has to run before StoreSpectrum, which files its rows under tagId. Edit needs set
// and group to exist, so a test that skips StoreSet creates both itself.
class LevelSetsTest : public VibroTestCase
{
protected:
    LevelSetsTest() : VibroTestCase({"archivevector", "taggroups", "tagvectorgroups", "vectlevels"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_PROGRAM_DIR);
    }

    // A set of the five bands with the same warning and alarm level in every band, used by a new group.
    void StoreSet(double warning, double alarm)
    {
        set = std::make_unique<wxDbVibroVL>(db, true);
        set->SetShortName("Pump bearings");
        set->AVS[0] = 'A';
        SetLevels(warning, alarm);
        ASSERT_TRUE(AddLevelSet(*set, "Bearing spectra"));
        group = std::make_unique<wxDbVibroGrEx>(db, true, TAG_GROUP_VECTOR, 1);
        ASSERT_TRUE(group->FindByLevel(static_cast<int>(set->ID)));
        Sql("INSERT INTO tags (GroupID, ShortName) VALUES (?, 'P1S')", wxDbParams().AddULong(group->ID));
        // Spectra are stored under this tag, and the tag's GroupID is what lets a re-evaluation of
        // the group reach them.
        tagId = LastId();
    }

    void TearDown() override
    {
        // Catches the trigger when a test ends before dropping it itself, as it would go on
        // refusing updates in later tests. IF EXISTS lets this run after tests that never created
        // one, and db is null if the connection was not made.
        if (db)
            db->ExecSql("DROP TRIGGER IF EXISTS refuse_state");
        VibroTestCase::TearDown();
    }

    // Changes the set in memory only; the database sees it once AddLevelSet, Insert or Edit stores
    // the set.
    void SetLevels(double warning, double alarm)
    {
        // One value per edge, not per band: six edges bound five bands, so each vector has six
        // entries, and six are expected when the levels are read back.
        const std::vector<double> w(edges.size(), warning), a(edges.size(), alarm);
        set->SetLevels(static_cast<int>(edges.size()), edges.data(), w.data(), a.data());
    }

    // Takes one line value per band and the state the row starts with, which need not fit the
    // values. Returns the row's ID for StateOf.
    SQLUINTEGER StoreSpectrum(const std::vector<double>& bandLines, SQLUINTEGER state)
    {
        return StoreBandSpectrum(db, tagId, bandLines, state);
    }

    SQLUINTEGER StateOf(SQLUINTEGER id)
    {
        // Stays 999 when the query fails or finds no row, so a missing spectrum can't pass for
        // state 0.
        SQLUINTEGER state = 999;
        SQLLEN length = 0;
        if (db->ExecSql("SELECT StateID FROM archivevector WHERE ID = ?", wxDbParams().AddULong(id)) &&
            db->GetNext())
            db->GetData(1, SQL_C_ULONG, &state, sizeof(state), &length);
        return state;
    }

    SQLUINTEGER RowCount(const wxString& table)
    {
        // The start value differs from 0 because 0 is the count the deletion test expects; a
        // failed query then fails the test.
        SQLUINTEGER count = 999;
        SQLLEN length = 0;
        if (db->ExecSql("SELECT COUNT(*) FROM " + table) && db->GetNext())
            db->GetData(1, SQL_C_ULONG, &count, sizeof(count), &length);
        return count;
    }

    // The edit of the list dialog: the set reloaded, changed by edit, stored with its description.
    bool Edit(const std::function<void()>& edit, const wxString& description, int& reevaluations,
              bool& changed)
    {
        const SQLUINTEGER id = set->ID;
        set->SetWhereClause("ID = ?", wxDbParams().AddULong(id));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // bool.
        EXPECT_TRUE(set->Query() && set->GetNext());
        // Has to stand between the reload and edit(): afterwards the set in memory no longer has
        // the old levels to compare with.
        const sLevelSetBefore before = FindLevelSetGroup(*set, *group);
        edit();
        return StoreChangedLevelSet(*set, *group, before, description, changed,
                                    [this, &reevaluations](SQLUINTEGER groupId)
                                    {
                                        ++reevaluations;
                                        const eStatesJudged judged =
                                            ReevaluateVectorStates(db, groupId, nullptr);
                                        // Tells whether a stored state was rewritten, while
                                        // changed tells whether the levels differ. The two part
                                        // when a group has no spectra: changed is true and this
                                        // stays false.
                                        reevaluated = judged == eStatesJudged::Changed;
                                        // Unchanged counts as success; only Failed makes the
                                        // callback return false and with it the whole edit fail.
                                        return judged != eStatesJudged::Failed;
                                    });
    }

    std::unique_ptr<wxDbVibroVL> set;
    std::unique_ptr<wxDbVibroGrEx> group;
    SQLUINTEGER tagId = 0;
    // Written only by the callback in Edit, so it stays false when nothing is judged.
    bool reevaluated = false;
};
} // namespace

TEST_F(LevelSetsTest, ChangedLevelsRewriteTheStatesOfTheGroupsSpectra)
{
    StoreSet(100, 200);
    // The state stored beforehand differs from the expected one in five of the six rows, both
    // upwards and downwards. States are 0 for normal, 2 above warning and 8 above alarm, and the
    // worst band decides: {0, 0, 3, 0, 5} has 3 > 2 giving 2 and 5 > 4 giving 8, so 8 is expected.
    struct sSpectrum
    {
        const char* name;
        std::vector<double> bands;
        SQLUINTEGER stored;
        SQLUINTEGER expected;
    };
    // Levels after the edit: warning 2, alarm 4 in every band.
    const std::vector<sSpectrum> spectra = {
        {"first band above alarm, later ones lower", {5, 1, 1, 1, 1}, 0, 8},
        {"above warning in band 3, above alarm in band 5", {0, 0, 3, 0, 5}, 0, 8},
        {"above warning only", {0, 3, 0, 0, 0}, 8, 2},
        {"equal to the warning level is not above it", {2, 2, 0, 0, 0}, 2, 0},
        {"equal to the alarm level is not above it", {0, 4, 0, 0, 0}, 0, 2},
        {"normal and stored so", {1, 1, 1, 1, 1}, 0, 0},
    };
    // The keys compare by address, not by text. That works because both loops take the name
    // pointer from the same elements of spectra.
    std::map<const char*, SQLUINTEGER> ids;
    for (const sSpectrum& s : spectra)
        ids[s.name] = StoreSpectrum(s.bands, s.stored);

    int reevaluations = 0;
    bool changed = false;
    ASSERT_TRUE(Edit([this] { SetLevels(2, 4); }, "Bearing spectra, tightened", reevaluations, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(reevaluations, 1);
    EXPECT_TRUE(reevaluated);
    // Throws away whatever was not committed, so the states read next are those the edit itself
    // made permanent.
    db->RollbackTrans();
    for (const sSpectrum& s : spectra)
        EXPECT_EQ(StateOf(ids[s.name]), s.expected) << s.name;
    // The description follows the editor; the group keeps its name.
    ASSERT_TRUE(group->FindByLevel(static_cast<int>(set->ID)));
    EXPECT_EQ(group->GetLongName(), "Bearing spectra, tightened");
    EXPECT_EQ(group->GetShortName(), "Pump bearings");
}

TEST_F(LevelSetsTest, AnEditThatKeepsTheLevelsJudgesNothing)
{
    StoreSet(2, 4);
    // The value 5 is above the alarm level 4 while the stored state is 0. Any judging would turn
    // it into 8, so a state still at 0 shows that none took place.
    const SQLUINTEGER id = StoreSpectrum({5, 0, 0, 0, 0}, 0);
    int reevaluations = 0;
    bool changed = false;
    ASSERT_TRUE(Edit([this] { set->SetShortName("Renamed"); }, "Other words", reevaluations, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(reevaluations, 0);
    EXPECT_EQ(StateOf(id), 0u);
    db->RollbackTrans();
    // The set is read again because the object in memory has the new name whether or not it was
    // stored.
    set->SetWhereClause("ID = ?", wxDbParams().AddULong(set->ID));
    ASSERT_TRUE(set->Query() && set->GetNext());
    EXPECT_EQ(set->GetShortName(), "Renamed");
}

TEST_F(LevelSetsTest, AnEditWhoseJudgingFailsIsReportedAndNothingOfItIsStored)
{
    StoreSet(100, 200);
    const SQLUINTEGER first = StoreSpectrum({5, 0, 0, 0, 0}, 0);
    // Both spectra would go from 0 to 8, but only this one is refused. A new state already written
    // for the first must therefore be undone as well.
    const SQLUINTEGER refused = StoreSpectrum({5, 0, 0, 0, 0}, 0);
    // The server refuses the new state of one stored spectrum.
    Sql(wxString::Format("CREATE TRIGGER refuse_state BEFORE UPDATE ON archivevector FOR EACH ROW "
                         "BEGIN IF NEW.ID = %u THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                         "END IF; END",
                         refused));
    const LogCapture log;
    int reevaluations = 0;
    bool changed = false;
    // The result is kept and checked later so that the trigger is gone before any check can end
    // the test.
    const bool stored = Edit(
        [this]
        {
            set->SetShortName("Tightened");
            SetLevels(2, 4);
        },
        "Bearing spectra, tightened", reevaluations, changed);
    // On MySQL and MariaDB, dropping a trigger commits the open transaction. Changes the failed
    // edit had left pending would become permanent here and show up in the checks below, in spite
    // of the rollback.
    Sql("DROP TRIGGER refuse_state");
    EXPECT_FALSE(stored);
    // One call shows that the failure came out of the judging and not from a step before it.
    EXPECT_EQ(reevaluations, 1);
    EXPECT_TRUE(log.HasErrorContaining("Error: update record!"));
    // The database holds the set, its description and every state as before the edit.
    db->RollbackTrans();
    EXPECT_EQ(StateOf(first), 0u);
    EXPECT_EQ(StateOf(refused), 0u);
    // A fresh object, since set still carries the refused name and levels in memory.
    wxDbVibroVL storedSet(db, false);
    storedSet.SetWhereClause("ID = ?", wxDbParams().AddULong(set->ID));
    ASSERT_TRUE(storedSet.Query() && storedSet.GetNext());
    EXPECT_EQ(storedSet.GetShortName(), "Pump bearings");
    EXPECT_EQ(storedSet.GetLevels().warning, std::vector<double>(edges.size(), 100.0));
    ASSERT_TRUE(group->FindByLevel(static_cast<int>(set->ID)));
    EXPECT_EQ(group->GetLongName(), "Bearing spectra");
}

// Three spectra that all deserve state 8 are stored as 0. The callback returns done < 1, which is
// false at its first call with done = 1, so only the first spectrum is rewritten.
TEST_F(LevelSetsTest, AStoppedReevaluationKeepsAndCommitsWhatWasDone)
{
    StoreSet(2, 4);
    const SQLUINTEGER first = StoreSpectrum({5, 0, 0, 0, 0}, 0);
    const SQLUINTEGER second = StoreSpectrum({5, 0, 0, 0, 0}, 0);
    const SQLUINTEGER third = StoreSpectrum({5, 0, 0, 0, 0}, 0);
    std::vector<std::pair<int, int>> calls;
    EXPECT_EQ(ReevaluateVectorStates(db, group->ID,
                                     [&calls](int done, int total)
                                     {
                                         calls.emplace_back(done, total);
                                         return done < 1;
                                     }),
              eStatesJudged::Changed);
    // A single call with {1, 3} means progress is reported after a spectrum is done, not before
    // the first with 0.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 3}}));
    db->RollbackTrans();
    EXPECT_EQ(StateOf(first), 8u);
    EXPECT_EQ(StateOf(second), 0u);
    EXPECT_EQ(StateOf(third), 0u);

    // All tags of vector groups: the rest; a group without stored vectors gives false at once.
    EXPECT_EQ(ReevaluateVectorStates(db, 0, nullptr), eStatesJudged::Changed);
    EXPECT_EQ(StateOf(third), 8u);
    // The run before left every state right, so a second one finds nothing to rewrite.
    EXPECT_EQ(ReevaluateVectorStates(db, 0, nullptr), eStatesJudged::Unchanged);
    bool called = false;
    EXPECT_EQ(ReevaluateVectorStates(db, group->ID + 100,
                                     [&called](int, int)
                                     {
                                         called = true;
                                         return true;
                                     }),
              eStatesJudged::Unchanged);
    EXPECT_FALSE(called);
}

TEST_F(LevelSetsTest, SetsAreAddedAndDeletedWithTheirGroupRows)
{
    set = std::make_unique<wxDbVibroVL>(db, true);
    set->SetShortName("A set named far beyond the thirty bytes of a group name");
    set->AVS[0] = 'V';
    SetLevels(1, 2);
    ASSERT_TRUE(AddLevelSet(*set, "Fans"));
    ASSERT_NE(set->ID, 0u);
    // The group is looked up only after this, which proves that AddLevelSet committed its rows.
    db->RollbackTrans();
    group = std::make_unique<wxDbVibroGrEx>(db, true, TAG_GROUP_VECTOR, 1);
    ASSERT_TRUE(group->FindByLevel(static_cast<int>(set->ID)));
    // The first 30 characters of the set's name; the set itself was given the longer one.
    EXPECT_EQ(group->GetShortName(), "A set named far beyond the thi");
    EXPECT_EQ(group->GetLongName(), "Fans");
    EXPECT_EQ(group->SubType, 1u);
    EXPECT_EQ(group->GetLevels().edges, edges);

    // Needs group to stand on the set's row, which FindByLevel above saw to.
    ASSERT_TRUE(DeleteLevelSet(*set, *group));
    db->RollbackTrans();
    for (const char* table : {"vectlevels", "taggroups", "tagvectorgroups"})
        EXPECT_EQ(RowCount(table), 0u) << table;
}

TEST_F(LevelSetsTest, ASetWithoutGroupGetsOneWhenChanged)
{
    set = std::make_unique<wxDbVibroVL>(db, true);
    set->SetShortName("Loose");
    SetLevels(1, 2);
    // Insert writes the set alone, without the group rows AddLevelSet would add, and the ID is
    // then fetched by hand because Edit finds the set by it.
    ASSERT_EQ(set->Insert(), wxDB_SUCCESS);
    set->ID = LastId();
    db->CommitTrans();
    group = std::make_unique<wxDbVibroGrEx>(db, true, TAG_GROUP_VECTOR, 1);
    int reevaluations = 0;
    bool changed = false;
    ASSERT_TRUE(Edit([] {}, "Now described", reevaluations, changed));
    // The new group has no tags: nothing to judge, but the levels are new to it.
    EXPECT_TRUE(changed);
    EXPECT_EQ(reevaluations, 1);
    EXPECT_FALSE(reevaluated);
    // Read without another FindByLevel: storing the set left group on the row it had just created.
    EXPECT_EQ(group->GetLongName(), "Now described");
}
