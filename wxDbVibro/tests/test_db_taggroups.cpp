// Tag groups with their type rows and alarm level sets on the private server, and the level sets whose
// stored form another client damaged.

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Writes tag groups together with the row of their type and their alarm level set, then reads them
// back and checks limits, units and states. InsertLevels and ReadLevels are the round trip for a
// level set alone; wxDbVibroGrEx reaches the same set through LevelID. A set that breaks the
// packing rules must read as empty, both directly and through its group. Level sets are inserted
// before the group that points at them, because the group needs their ID.
class TagGroups : public VibroTestCase
{
protected:
    TagGroups()
        : VibroTestCase(
              {"taggroups", "TAGDiscretGroups", "taganaloggroups", "tagvectorgroups", "vectlevels", "units"})
    {
    }
    SQLUINTEGER InsertLevels(int n, const double* edges, const double* warning, const double* alarm)
    {
        wxDbVibroVL levels(db, true);
        levels.SetShortName("set");
        levels.AVS[0] = 'V';
        levels.SetLevels(n, edges, warning, alarm);
        // EXPECT because gtest allows ASSERT only in functions returning void.
        EXPECT_EQ(levels.Insert(), wxDB_SUCCESS);
        EXPECT_TRUE(db->CommitTrans());
        return LastId();
    }
    // Reads back the level set of id.
    sLevelSet ReadLevels(SQLUINTEGER id, bool* fetched = nullptr)
    {
        wxDbVibroVL levels(db, false);
        levels.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
        EXPECT_TRUE(levels.Query());
        const bool got = levels.GetNext();
        if (fetched)
            *fetched = got;
        return levels.GetLevels();
    }
};

const double edges5[] = {10, 100, 200, 500, 1000};
// Five edges bound four bands, so the fifth level has no band. The 99 is there to show that it is
// not kept.
const double warn5[] = {1, 2, 3, 4, 99};
const double alarm5[] = {5, 6, 7, 8, 99};
} // namespace

TEST_F(TagGroups, LevelSetsPackAndReadBack)
{
    wxDbVibroVL levels(db, true);
    levels.SetLevels(1, edges5, warn5, alarm5);
    // A single edge bounds no band, so nothing is packed.
    EXPECT_EQ(levels.Size, 0u);
    levels.SetLevels(2, edges5, warn5, alarm5);
    // n edges with two levels for each of the n - 1 bands take 3n - 2 doubles: 4 for two edges and
    // 13 for five.
    EXPECT_EQ(levels.Size, 4u);

    const SQLUINTEGER id = InsertLevels(5, edges5, warn5, alarm5);
    const sLevelSet set = ReadLevels(id);
    ASSERT_EQ(set.edges.size(), 5u);
    EXPECT_EQ(set.edges, std::vector<double>(edges5, edges5 + 5));
    EXPECT_EQ(set.warning[3], 4);
    // The last edge repeats the levels of the band before it, 4 and 8, in place of the 99 passed
    // in.
    EXPECT_EQ(set.warning[4], 4);
    EXPECT_EQ(set.alarm[4], 8);
}

TEST_F(TagGroups, DamagedLevelSetsReadAsEmpty)
{
    struct Case
    {
        const char* what;
        std::vector<double> values;
        unsigned size;
    };
    const double nan = std::nan("");
    // Each case breaks one rule and keeps the Size rule where it can: 199 is 3 * 67 - 2 and 10 is
    // 3 * 4 - 2, so those two have to fail on the buffer and on the stored length.
    const std::vector<Case> cases = {
        {"Size not 3n - 2", {10, 1, 2, 20, 3, 4, 30}, 6},
        {"Size above the buffer", std::vector<double>(200, 1.0), 199},
        {"Size above the stored doubles", {10, 1, 2, 20}, 10},
        {"stored doubles beyond Size", {10, 1, 2, 20, 3, 4, 30}, 4},
        {"edges not ascending", {10, 1, 2, 30, 3, 4, 20}, 7},
        {"NaN level", {10, nan, 2, 20}, 4},
        {"NaN edge", {10, 1, 2, nan}, 4},
    };
    for (const Case& c : cases)
    {
        // Emptied for each case, so no earlier set can be mistaken for the current one.
        Sql("DELETE FROM vectlevels");
        Sql("INSERT INTO vectlevels (ShortName, Size, AVS, Value) VALUES ('bad', ?, 'A', ?)",
            wxDbParams().AddULong(c.size).AddBlob(c.values.data(), c.values.size() * sizeof(double)));
        EXPECT_TRUE(ReadLevels(LastId()).edges.empty()) << c.what;

        // The group reader takes the same rule.
        Sql("DELETE FROM taggroups");
        Sql("DELETE FROM tagvectorgroups");
        Sql("INSERT INTO taggroups (ID, ShortName, Type) VALUES (7, 'g', 2)");
        Sql("INSERT INTO tagvectorgroups (GroupID, LevelID) VALUES (7, ?)", wxDbParams().AddULong(LastId()));
        wxDbVibroGrEx group(db, false, TAG_GROUP_VECTOR, 0);
        ASSERT_TRUE(group.Query());
        // The group itself is still read; only its level set is empty.
        ASSERT_TRUE(group.GetNext()) << c.what;
        EXPECT_TRUE(group.GetLevels().edges.empty()) << c.what;
    }
}

TEST_F(TagGroups, NewGroupsWriteTheirTypeRows)
{
    {
        // No units: UnitID stays 0.
        wxDbVibroGrEx analog(db, true, TAG_GROUP_ANALOG, 0);
        EXPECT_EQ(wxString(analog.Format), "%.1f");
        EXPECT_EQ(analog.MaxV, 100);
        ASSERT_EQ(analog.Insert(), wxDB_SUCCESS);
        EXPECT_EQ(analog.UnitID, 0u);
        db->CommitTrans();
    }
    // A new analog group takes the first unit, mm/s, as the check on the reader shows.
    Sql("INSERT INTO units (ShortName) VALUES ('mm/s'), ('um')");
    wxDbVibroGrEx analog(db, true, TAG_GROUP_ANALOG, 0);
    analog.SetShortName("temperature");
    ASSERT_EQ(analog.Insert(), wxDB_SUCCESS);
    db->CommitTrans();
    const SQLUINTEGER analogId = analog.ID;

    const SQLUINTEGER levelId = InsertLevels(5, edges5, warn5, alarm5);
    wxDbVibroGrEx vector(db, true, TAG_GROUP_VECTOR, 'S');
    EXPECT_EQ(wxString(vector.Format), "%d");
    vector.LevelID = levelId;
    ASSERT_EQ(vector.Insert(), wxDB_SUCCESS);
    db->CommitTrans();
    const SQLUINTEGER vectorId = vector.ID;
    // A vector group without a LevelID, for comparison with the one that has a level set.
    wxDbVibroGrEx plain(db, true, TAG_GROUP_VECTOR, 'T');
    ASSERT_EQ(plain.Insert(), wxDB_SUCCESS);
    db->CommitTrans();

    wxDbVibroGrEx reader(db, false, TAG_GROUP_ANALOG, 0);
    reader.SetWhereClause("ID = ?", wxDbParams().AddULong(analogId));
    ASSERT_TRUE(reader.Query() && reader.GetNext());
    EXPECT_NE(reader.UnitID, 0u);
    EXPECT_EQ(reader.GetUnits()->GetShortName(), "mm/s");
    EXPECT_EQ(reader.MaxV, 100);

    // The reader was opened for analog groups and now lands on a vector group, so it follows the
    // type of the row it finds.
    ASSERT_TRUE(reader.FindByLevel(static_cast<int>(levelId)));
    EXPECT_EQ(reader.ID, vectorId);
    EXPECT_EQ(reader.SubType, SQLUINTEGER('S'));
    EXPECT_EQ(reader.GetLevels().edges.size(), 5u);
    EXPECT_EQ(reader.GetLevelsQuantity(), 'V');
    EXPECT_FALSE(reader.FindByLevel(static_cast<int>(levelId) + 100));

    reader.SetWhereClause("ID = ?", wxDbParams().AddULong(plain.ID));
    ASSERT_TRUE(reader.Query() && reader.GetNext());
    // Without a level set the quantity is 'A'; the set inserted above says 'V'.
    EXPECT_EQ(reader.GetLevelsQuantity(), 'A');
    EXPECT_TRUE(reader.GetLevels().edges.empty());

    // Deleting the vector group takes its level set along.
    wxDbVibroGrEx deleter(db, true, TAG_GROUP_VECTOR, 0);
    ASSERT_TRUE(deleter.FindByLevel(static_cast<int>(levelId)));
    ASSERT_TRUE(deleter.Delete());
    db->CommitTrans();
    wxDbVibroVL levels(db, false);
    // Only one level set was stored, so a count of 0 shows that it went with its group.
    EXPECT_EQ(levels.Count(), 0u);
}

TEST_F(TagGroups, AnalogStates)
{
    // The limits are set in the object only; judging a value needs no stored row.
    wxDbVibroGrEx group(db, false, TAG_GROUP_ANALOG, 0);
    group.MinV = 0;
    group.MaxV = 100;
    group.LoLo = 10;
    group.Lo = 20;
    group.Hi = 70;
    group.HiHi = 90;
    const struct
    {
        double value;
        int state;
    } cases[] = {
        {std::nan(""), 142}, {101, 16}, {-1, 16}, {95, 8}, {5, 4}, {80, 2}, {15, 1}, {70, 0}, {50, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(group.GetState(c.value), c.state) << c.value;
    wxDbVibroGrEx discrete(db, false, TAG_GROUP_DISCRETE, 0);
    // A discrete group has no limits to compare with, so an ordinary value gets the same 142 as
    // NaN does above.
    EXPECT_EQ(discrete.GetState(50), 142);
}
