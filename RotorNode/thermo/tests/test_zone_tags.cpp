// A thermography zone's group and tags on the private server: their names, the rated values of its
// thermograms, a change of limits, the zone's deletion beside a user tag whose name the zone's would
// match as a pattern, refused writes, and a machine's thermography deleted whole.
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/zone_tags.h"
#include "testsupport/scoped_locale.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Zones belong to this machine unless a test names another; the next number serves as the other
// machine.
constexpr SQLUINTEGER kMachine = 7;

// The helpers that store commit, and those that read end with a rollback. A test must therefore
// commit its own changes before it calls Count or States, or they are lost.
class ZoneTags : public VibroTestCase
{
protected:
    ZoneTags()
        : VibroTestCase({"archivescalar", "taganaloggroups", "taggroups", "termopoints", "termophoto",
                         "termodata", "termoconf"})
    {
    }

    void TearDown() override
    {
        // The connection may be missing if the set-up failed. The trigger has to go while the
        // connection is still there, since a trigger left behind would refuse the tags of later
        // tests.
        if (db)
            db->ExecSql("DROP TRIGGER IF EXISTS refuse_tag");
        VibroTestCase::TearDown();
    }

    // A committed zone of the machine with the scale 20 to 120 and the limits LoLo 10, Lo 30, Hi 80,
    // HiHi 100; its ID.
    SQLUINTEGER StoreZone(const wxString& location, SQLUINTEGER machine = kMachine)
    {
        wxDbMechTermoConf zone(db, true);
        // The fields are cleared first; done later, this would wipe the values set below.
        zone.ClearMemberVars();
        zone.mech_id = machine;
        zone.SetLocation(location);
        zone.SetDescription("bearing");
        zone.Tmin = 20;
        zone.Tmax = 120;
        zone.LoLo = 10;
        zone.Lo = 30;
        zone.Hi = 80;
        zone.HiHi = 100;
        // This one call writes the zone with its group and tags but leaves the commit to the
        // caller, and the zone's ID is known once it returns.
        EXPECT_EQ(zone.CreateZoneTags(), wxDB_SUCCESS) << vibro->GetLastError();
        EXPECT_TRUE(db->CommitTrans());
        return zone.ID;
    }

    // A committed thermogram of the zone (0: without zone) with the three values at date, archived; its ID.
    SQLUINTEGER StoreThermogram(SQLUINTEGER zone, const wxDateTime& date, double tmin, double tmax,
                                double tmean)
    {
        wxDbMechTermoData data(db, true);
        data.ClearMemberVars();
        data.mech_id = kMachine;
        data.conf_id = zone;
        data.SetDate(date);
        data.Tmin = tmin;
        data.Tmax = tmax;
        data.Tmean = tmean;
        data.SetComment("after repair");
        EXPECT_TRUE(data.InsertNew());
        // Values are archived under a zone's tags, so a thermogram without a zone has nowhere to
        // put them and the call returns false. The comparison covers both cases.
        EXPECT_EQ(data.ArchiveZoneValues(), zone != 0);
        EXPECT_TRUE(db->CommitTrans());
        return data.ID;
    }

    // Reads the zone anew from the table, so that a test sees the stored values and the IDs of the
    // tags made for it.
    std::unique_ptr<wxDbMechTermoConf> Zone(SQLUINTEGER id)
    {
        auto zone = std::make_unique<wxDbMechTermoConf>(db, true);
        zone->SetWhereClause("ID=?", wxDbParams().AddULong(id));
        EXPECT_TRUE(zone->Query() && zone->GetNext());
        return zone;
    }

    SQLINTEGER Count(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        // The -1 keeps a failed query from passing for a count of 0.
        SQLINTEGER n = -1;
        SQLLEN got = 0;
        EXPECT_TRUE(db->ExecSql(sql, params) && db->GetNext()) << sql;
        db->GetData(1, SQL_C_SLONG, &n, sizeof(n), &got);
        // The rollback ends the transaction the query opened, so the next query sees what has been
        // committed since.
        db->RollbackTrans();
        return n;
    }

    // The states of the tag's archived values, by value.
    std::vector<std::pair<double, SQLUINTEGER>> States(SQLUINTEGER tag)
    {
        std::vector<std::pair<double, SQLUINTEGER>> states;
        // The order by value makes the result independent of the order in which the thermograms
        // were stored.
        EXPECT_TRUE(db->ExecSql("SELECT Value, StateID FROM archivescalar WHERE TAGID=? ORDER BY Value",
                                wxDbParams().AddULong(tag)));
        while (db->GetNext())
        {
            double value = 0;
            SQLUINTEGER state = 0;
            SQLLEN got = 0;
            db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &got);
            db->GetData(2, SQL_C_ULONG, &state, sizeof(state), &got);
            states.emplace_back(value, state);
        }
        db->RollbackTrans();
        return states;
    }

    // The time of day is fixed, so the same day gives the same moment, and different days give
    // values that do not replace each other.
    static wxDateTime Day(int day)
    {
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::May, 2026, 10, 30, 15);
    }
};

TEST_F(ZoneTags, ZoneNamesItsGroupAndTags)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    const auto zone = Zone(id);
    // The names are built from the zone's ID: zone 5 has the group 5_T and the tags 5_T_min,
    // 5_T_max and 5_T_mean.
    const wxString group = wxString::Format("%u_T", id);
    // The expected values all stand in the condition, so a count of 1 says that one row has every
    // one of them and that there is no second.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taggroups g JOIN taganaloggroups a ON a.GroupID=g.ID WHERE "
                    "g.ShortName=? AND g.LongName='Thermography, Motor NDE, bearing' AND g.Type=0 AND "
                    "g.Format='%.1f' AND a.UnitID=9 AND a.MinV=20 AND a.MaxV=120 AND a.LoLo=10 AND a.Lo=30 "
                    "AND a.Hi=80 AND a.HiHi=100",
                    wxDbParams().AddText(group)),
              1);
    const struct
    {
        SQLUINTEGER tag;
        const char* suffix;
        const char* name;
    } tags[] = {{zone->tmin_id, "_min", "Minimal temperature"},
                {zone->tmax_id, "_max", "Maximal temperature"},
                {zone->tmean_id, "_mean", "Mean temperature"}};
    for (const auto& t : tags)
    {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tags t JOIN taggroups g ON g.ID=t.GroupID WHERE t.ID=? AND "
                        "t.ShortName=? AND t.LongName=? AND t.EquipmentID=? AND g.ShortName=?",
                        wxDbParams()
                            .AddULong(t.tag)
                            .AddText(group + t.suffix)
                            .AddText(wxString("Thermography, Motor NDE, bearing, ") + t.name)
                            .AddULong(kMachine)
                            .AddText(group)),
                  1)
            << t.suffix;
    }
}

TEST_F(ZoneTags, ValuesAreRatedAgainstTheZonesLimits)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    const double values[] = {105, 100, 90, 25, 50};
    for (int i = 0; i < 5; ++i)
        StoreThermogram(id, Day(i + 1), values[i], values[i], values[i]);
    const auto zone = Zone(id);
    // With Lo 30, Hi 80 and HiHi 100: 25 is below Lo and gets 1, 50 is within the limits and gets
    // 0, 90 is above Hi and gets 2. 100 gets 8 like 105, so a value equal to HiHi already counts
    // as reaching it.
    const std::vector<std::pair<double, SQLUINTEGER>> rated = {{25, 1}, {50, 0}, {90, 2}, {100, 8}, {105, 8}};
    for (const SQLUINTEGER tag : {zone->tmin_id, zone->tmax_id, zone->tmean_id})
        EXPECT_EQ(States(tag), rated);
    // Five thermograms with three values each, and the thermogram's comment goes to each value as
    // the reason.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE Reason='after repair'"), 15);
}

TEST_F(ZoneTags, ArchivingAgainReplacesTheValuesAtTheDate)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    const SQLUINTEGER other = StoreThermogram(id, Day(2), 40, 40, 40);
    const SQLUINTEGER shot = StoreThermogram(id, Day(1), 50, 60, 55);
    wxDbMechTermoData data(db, true);
    data.SetWhereClause("ID=?", wxDbParams().AddULong(shot));
    ASSERT_TRUE(data.Query() && data.FetchNext());
    // The new maximum lies between Hi 80 and HiHi 100, so the state must change with the value,
    // from 0 to 2.
    data.Tmax = 95;
    ASSERT_TRUE(data.Update());
    ASSERT_TRUE(data.ArchiveZoneValues());
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(States(Zone(id)->tmax_id), (std::vector<std::pair<double, SQLUINTEGER>>{{40, 0}, {95, 2}}));
    // Two thermograms with three values each. Had the second archiving added rows instead of
    // replacing them, there would be 9.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 6);
    EXPECT_NE(other, 0u);

    wxDbMechTermoData without(db, true);
    // The cleared record names no zone; further down it names one that does not exist. Neither can
    // be archived.
    without.ClearMemberVars();
    EXPECT_FALSE(without.ArchiveZoneValues());
    without.conf_id = id + 100;
    EXPECT_FALSE(without.ArchiveZoneValues());
}

TEST_F(ZoneTags, NewLimitsReRateOnlyTheValuesWhoseStateChanges)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    StoreThermogram(id, Day(1), 95, 95, 95);
    StoreThermogram(id, Day(2), 50, 50, 50);
    // A second zone with the same value 95 shows that new limits stay with the zone they were set
    // for.
    const SQLUINTEGER user = StoreZone("Pump DE");
    StoreThermogram(user, Day(3), 95, 95, 95);
    // A row whose state is already the new one keeps its ID and all else.
    const SQLINTEGER before = Count("SELECT MAX(ID) FROM archivescalar");

    const auto zone = Zone(id);
    // 95 was above Hi 80 but below HiHi 100, so its state was 2; with HiHi at 90 it becomes 8. 50
    // is within the limits before and after.
    zone->HiHi = 90;
    ASSERT_TRUE(zone->UpdateZoneLimits());
    ASSERT_TRUE(db->CommitTrans());
    const std::vector<std::pair<double, SQLUINTEGER>> rated = {{50, 0}, {95, 8}};
    for (const SQLUINTEGER tag : {zone->tmin_id, zone->tmax_id, zone->tmean_id})
        EXPECT_EQ(States(tag), rated);
    EXPECT_EQ(States(Zone(user)->tmax_id), (std::vector<std::pair<double, SQLUINTEGER>>{{95, 2}}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taganaloggroups a JOIN taggroups g ON g.ID=a.GroupID WHERE "
                    "g.ShortName=? AND a.HiHi=90",
                    wxDbParams().AddText(wxString::Format("%u_T", id))),
              1);
    EXPECT_EQ(Zone(id)->HiHi, 90);
    // The highest ID is the same as before, so the states were changed in the rows themselves and
    // no row was written anew.
    EXPECT_EQ(Count("SELECT MAX(ID) FROM archivescalar"), before);
}

// The limits reach the group as numbers, whatever the notation of the user's locale.
TEST_F(ZoneTags, LimitsOfAZoneInADecimalCommaLocale)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    // 91 starts with state 2 under the zone's own limits and comes to 8 once HiHi is 90.25.
    StoreThermogram(id, Day(1), 91, 91, 91);
    const auto zone = Zone(id);
    for (const char* locale : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale inLocale(locale);
        // Both limits have a fraction, because a whole number would look the same in either
        // notation. Written into a statement as 72,5 the limit would be two values.
        zone->Hi = 72.5;
        zone->HiHi = 90.25;
        ASSERT_TRUE(zone->UpdateZoneLimits()) << locale;
        ASSERT_TRUE(db->CommitTrans());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM taganaloggroups a JOIN taggroups g ON g.ID=a.GroupID WHERE "
                        "g.ShortName=? AND a.Hi=72.5 AND a.HiHi=90.25",
                        wxDbParams().AddText(wxString::Format("%u_T", id))),
                  1)
            << locale;
        EXPECT_EQ(States(zone->tmax_id), (std::vector<std::pair<double, SQLUINTEGER>>{{91, 8}})) << locale;
    }
}

TEST_F(ZoneTags, DeletingAZoneKeepsTagsThatOnlyLookLikeItsOwn)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    const SQLUINTEGER shot = StoreThermogram(id, Day(1), 30, 60, 45);
    // The photo is stored under the ID of its thermogram, and must go with it.
    Sql("INSERT INTO termophoto (ID, size) VALUES (?, 0)", wxDbParams().AddULong(shot));
    const SQLUINTEGER kept = StoreZone("Pump DE");
    const SQLUINTEGER keptShot = StoreThermogram(kept, Day(1), 30, 60, 45);
    // In a LIKE pattern an underscore stands for any one character. For zone 5 the pattern 5_T_%
    // would match 5_TEMP, with the second underscore taking the E, so this tag must survive.
    Sql("INSERT INTO tags (EquipmentID, ShortName) VALUES (?, ?)",
        wxDbParams().AddULong(kMachine).AddText(wxString::Format("%u_TEMP", id)));
    // The ID must be read before the next insert, which goes to another table.
    const SQLUINTEGER userTag = LastId();
    Sql("INSERT INTO archivescalar (TAGID, Time, Value) VALUES (?, NOW(), 1)",
        wxDbParams().AddULong(userTag));

    const auto zone = Zone(id);
    ASSERT_TRUE(zone->DeleteZone());
    ASSERT_TRUE(db->CommitTrans());
    const wxDbParams byZone = wxDbParams().AddULong(id);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termoconf WHERE ID=?", byZone), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termodata WHERE conf_id=?", byZone), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termophoto"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taggroups WHERE ShortName=?",
                    wxDbParams().AddText(wxString::Format("%u_T", id))),
              0);
    // Deleting the group must take its limits along; this finds limits whose group is gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taganaloggroups WHERE GroupID NOT IN (SELECT ID FROM taggroups)"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags WHERE ID IN (?, ?, ?)",
                    wxDbParams().AddULong(zone->tmin_id).AddULong(zone->tmax_id).AddULong(zone->tmean_id)),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar WHERE TAGID=?", wxDbParams().AddULong(userTag)), 1);
    // Three values of the kept zone's thermogram and the one of the user tag are left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termodata WHERE ID=?", wxDbParams().AddULong(keptShot)), 1);
}

TEST_F(ZoneTags, ARefusedTagLeavesNothingAfterTheRollback)
{
    // The trigger refuses the tag whose name ends in mean and lets the other two pass, so the
    // failure comes from one tag alone. Creating a trigger commits by itself, so the rollback
    // below does not remove it.
    Sql("CREATE TRIGGER refuse_tag BEFORE INSERT ON tags FOR EACH ROW BEGIN IF NEW.ShortName LIKE '%mean' "
        "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    wxDbMechTermoConf zone(db, true);
    zone.ClearMemberVars();
    zone.mech_id = kMachine;
    EXPECT_NE(zone.CreateZoneTags(), wxDB_SUCCESS);
    // A failed call does not clean up after itself; the caller has to roll back, and then nothing
    // of the zone may be left in the four tables.
    ASSERT_TRUE(db->RollbackTrans());
    for (const char* table : {"termoconf", "taggroups", "taganaloggroups", "tags"})
        EXPECT_EQ(Count(wxString("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(ZoneTags, DeletingAThermogramTakesItsValuesAlong)
{
    const SQLUINTEGER id = StoreZone("Motor NDE");
    const SQLUINTEGER first = StoreThermogram(id, Day(1), 30, 60, 45);
    StoreThermogram(id, Day(2), 30, 60, 45);
    ASSERT_TRUE(DeleteThermogram(db, first));
    // Deleting a thermogram that is already gone succeeds as well, so a caller may repeat the
    // call.
    ASSERT_TRUE(DeleteThermogram(db, first));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termodata"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 3);
}

TEST_F(ZoneTags, AMachinesThermographyIsDeletedWhole)
{
    const SQLUINTEGER zone = StoreZone("Motor NDE");
    StoreThermogram(zone, Day(1), 30, 60, 45);
    // A thermogram without a zone can be found by its machine alone and has no archived values; it
    // must go as well.
    StoreThermogram(0, Day(2), 30, 60, 45);
    // The other machine has a zone but no thermograms, so the zone, its group and its three tags
    // are all that may remain.
    const SQLUINTEGER other = StoreZone("Other machine", kMachine + 1);
    ASSERT_TRUE(DeleteMachineThermography(db, kMachine));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termodata"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM archivescalar"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termoconf"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM taggroups"), 1);
    // The backslashes make the underscores stand for themselves, so exactly the tags named after
    // this zone are counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tags WHERE ShortName LIKE CONCAT(?, '\\_T\\_%')",
                    wxDbParams().AddULong(other)),
              3);
}
} // namespace
