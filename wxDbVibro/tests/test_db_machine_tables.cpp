// The tables the machine node adds on the private server: calculation types with their parameter counts,
// scheme labels, decibel levels back to linear values, an analog group's unit and limits, and the current
// vector of a tag.

#include "platform/odbc/connection.h"
#include "testsupport/log_capture.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_invalues.h"
#include "wxDbVibro/archive/db_invector.h"
#include "wxDbVibro/plant/db_calctypes.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/plant/db_taggroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>
#include <vector>

namespace
{
// Each test seeds its tables with plain SQL, drives one row class over the shared connection db,
// and then checks the outcome through the object's members or a separate read. Inserts, updates
// and deletes made through a row object are committed explicitly before a test reads them back.
// The helpers keep to the same pattern: one writes and commits a label, the other two read rows
// back and then commit. Clean-up runs after each test and undoes the two changes that reach beyond
// the fixture's own tables.
class MachineTables : public VibroTestCase
{
protected:
    MachineTables()
        : VibroTestCase({"CalcTypes", "mnemo", "vibrodbell", "taggroups", "taganaloggroups",
                         "TAGDiscretGroups", "units", "invalues", "invector"})
    {
    }

    // Runs before the base class clean-up because it still needs the connection.
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp failed, so there may be no connection yet.
        if (db)
        {
            db->ExecSql("DROP TABLE IF EXISTS mnemo_old");
            // The renamed table is still there only when the test ended before renaming it back.
            if (db->TableExists("CalcTypes_away"))
                db->ExecSql("RENAME TABLE CalcTypes_away TO CalcTypes");
        }
        VibroTestCase::TearDown();
    }

    // Hi, HiHi and MaxV of the group's stored analog row; false when it has none.
    bool StoredLimits(SQLUINTEGER groupId, SQLUINTEGER& unitId, double (&limits)[3])
    {
        // UnitID is result column 1 and the limits are columns 2 to 4, which is why the loop below
        // reads column i + 2.
        if (!db->ExecSql("SELECT UnitID, Hi, HiHi, MaxV FROM taganaloggroups WHERE GroupID = ?",
                         wxDbParams().AddULong(groupId)) ||
            !db->GetNext())
            return false;
        SQLLEN length = 0;
        // After the first failed column the && skips the rest, so the remaining limits keep the
        // caller's values.
        bool read = db->GetData(1, SQL_C_ULONG, &unitId, sizeof(unitId), &length);
        for (SQLUSMALLINT i = 0; i < 3; ++i)
            read = read && db->GetData(i + 2, SQL_C_DOUBLE, &limits[i], sizeof(double), &length);
        db->CommitTrans();
        return read;
    }

    // A label of the node, inserted and committed.
    void InsertLabel(wxDbVibroMnemo& labels, SQLUINTEGER node, SQLUINTEGER tag, const wxString& text)
    {
        // One object inserts several labels. PosY, PtrX and BgColor are not set below, so without
        // this they would carry over from the previous label.
        labels.ClearMemberVars();
        labels.ID = node;
        labels.TagID = tag;
        labels.SetShortName(text);
        // Unequal values, one of them negative, make a swapped column or a lost sign show when the
        // label is read back.
        labels.PosX = 10;
        labels.PtrY = -4;
        labels.SetFormat("%.2f");
        labels.SetFont("Sans 9");
        labels.FgColor = 0x0000FF;
        labels.Type = 3;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(labels.Insert(), wxDB_SUCCESS) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    // The tags whose labels the node's picture shows, in table order.
    std::vector<SQLUINTEGER> LabelTags(const wxString& table, SQLUINTEGER node)
    {
        // The last argument is false where a test only reads through the object, and true where it
        // inserts or deletes.
        wxDbVibroMnemo labels(db, table, false);
        labels.SetWhereClause("ID = ?", wxDbParams().AddULong(node));
        // Makes the result independent of insertion order: tags stored as 12, 11 come back as 11,
        // 12.
        labels.SetOrderByClause("TagID");
        std::vector<SQLUINTEGER> tags;
        // A failed query gives an empty list, the same as a node without labels.
        if (labels.Query())
        {
            while (labels.GetNext())
                tags.push_back(labels.TagID);
        }
        db->CommitTrans();
        return tags;
    }
};

// Numbers written with a decimal comma, as a program running under such a locale would by default.
struct CommaDecimals : std::numpunct<char>
{
    // Only the decimal mark changes. Grouping stays empty, so a stream using this locale writes
    // 1234567.5 as 1234567,5.
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST_F(MachineTables, CalculationTypesCountTheirLeadingParameters)
{
    // The count stops at the first empty description. "gap" has p2 and p3 but starts empty, so it
    // counts 0; "two" counts 2 although its fourth description is filled.
    const struct
    {
        const char* func;
        std::vector<const char*> descs;
        int count;
    } cases[] = {
        {"ten", {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10"}, 10},
        {"none", {}, 0},
        {"gap", {"", "p2", "p3"}, 0},
        {"two", {"Band", "Order", "", "p4"}, 2},
    };
    for (const auto& c : cases)
    {
        wxString columns = "ShortName, LongName, DLL, Func, isF";
        wxString values = "'s', ?, 'comp_1', ?, 1";
        // Parameters follow the order of the question marks: LongName, Func, then the descriptions
        // added in the loop.
        wxDbParams params = wxDbParams().AddText(wxString::FromUTF8("Überall ") + c.func).AddText(c.func);
        // Column list, placeholders and parameters grow together. "none" names no description
        // column at all, so its row relies on the table's defaults.
        for (size_t i = 0; i < c.descs.size(); ++i)
        {
            columns << wxString::Format(", Param%dDesc", static_cast<int>(i) + 1);
            values << ", ?";
            params.AddText(c.descs[i]);
        }
        Sql("INSERT INTO CalcTypes (" + columns + ") VALUES (" + values + ")", params);
    }
    // Marked isT instead of isF, so the filter below must leave it out.
    Sql("INSERT INTO CalcTypes (ShortName, DLL, Func, isT) VALUES ('w', 'comp_1', 'waveform', 1)");

    wxDbVibroCalcType types(db, false);
    types.SetWhereClause("isF>0");
    // Rows are matched to cases by position, so the order must follow insertion.
    types.SetOrderByClause("ID");
    ASSERT_TRUE(types.Query()) << vibro->GetLastError();
    for (const auto& c : cases)
    {
        ASSERT_TRUE(types.GetNext()) << c.func;
        EXPECT_EQ(types.GetFunc(), c.func);
        EXPECT_EQ(types.GetDll(), "comp_1");
        EXPECT_EQ(types.GetLongName(), wxString::FromUTF8("Überall ") + c.func);
        EXPECT_EQ(types.GetParamCount(), c.count) << c.func;
        // The index starts at 0, so index 0 reads Param1Desc. Descriptions after a gap stay
        // readable even though the count leaves them out.
        for (size_t i = 0; i < c.descs.size(); ++i)
            EXPECT_EQ(types.GetParamDesc(static_cast<int>(i)), c.descs[i]) << c.func << " " << i;
        // At index count the description is the empty one that ended the count. With ten
        // parameters that index lies past the end and is checked after the loop.
        if (c.count < 10)
        {
            EXPECT_EQ(types.GetParamDesc(c.count), "") << c.func;
        }
    }
    EXPECT_FALSE(types.GetNext()) << "the waveform type is not a spectrum type";
    EXPECT_EQ(types.GetParamDesc(10), "");
}

TEST_F(MachineTables, CalculationTypesWithoutTheirTableAreQuietlyEmpty)
{
    // Renaming keeps the table's definition, so it can be put back unchanged.
    Sql("RENAME TABLE CalcTypes TO CalcTypes_away");
    {
        // Capturing starts before the object is constructed, so an error logged while opening
        // would be seen too.
        LogCapture log;
        wxDbVibroCalcType types(db, false);
        EXPECT_FALSE(types.IsOpen());
        EXPECT_FALSE(types.Query());
        EXPECT_FALSE(types.GetNext());
        EXPECT_TRUE(log.Errors().empty());
    }
    Sql("RENAME TABLE CalcTypes_away TO CalcTypes");
}

TEST_F(MachineTables, LabelsAreInsertedAndDeletedByNode)
{
    {
        wxDbVibroMnemo labels(db, "mnemo", true);
        ASSERT_TRUE(labels.IsOpen());
        // Tag 12 goes in before 11 to test the ordering, and its text has a non-ASCII dash to test
        // the encoding. Node 6 is there to survive the deletion of node 5.
        InsertLabel(labels, 5, 12, wxString::FromUTF8("Lager 1 – vertikal"));
        InsertLabel(labels, 5, 11, "Motor");
        InsertLabel(labels, 6, 20, "Pump");
        // Labels are never changed in place.
        labels.PosX = 99;
        EXPECT_FALSE(labels.Update());
    }
    EXPECT_EQ(LabelTags("mnemo", 5), (std::vector<SQLUINTEGER>{11, 12}));

    wxDbVibroMnemo reader(db, "mnemo", false);
    reader.SetWhereClause("TagID = 12");
    ASSERT_TRUE(reader.Query() && reader.GetNext());
    EXPECT_EQ(reader.GetShortName(), wxString::FromUTF8("Lager 1 – vertikal"));
    EXPECT_EQ(reader.PosX, 10);
    EXPECT_EQ(reader.PtrY, -4);
    EXPECT_EQ(reader.GetFormat(), "%.2f");
    EXPECT_EQ(reader.GetFont(), "Sans 9");
    EXPECT_EQ(reader.FgColor, 0x0000FFu);
    EXPECT_EQ(reader.Type, 3);
    db->CommitTrans();

    wxDbVibroMnemo deleter(db, "mnemo", true);
    // Only the node is set, and Delete removes both of its labels, whatever their tags.
    deleter.ID = 5;
    ASSERT_TRUE(deleter.Delete());
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_TRUE(LabelTags("mnemo", 5).empty());
    EXPECT_EQ(LabelTags("mnemo", 6), (std::vector<SQLUINTEGER>{20}));
}

TEST_F(MachineTables, LabelsLeaveTheTablesLastColumnUnbound)
{
    // An older table that ends with Type: the row stops before it.
    Sql("CREATE TABLE mnemo_old (ID INT UNSIGNED NOT NULL DEFAULT 0, TagID INT UNSIGNED NOT NULL DEFAULT 0, "
        "ShortName VARCHAR(238) NOT NULL DEFAULT '', PosX INT NOT NULL DEFAULT 0, PosY INT NOT NULL DEFAULT "
        "0, "
        "PtrX INT NOT NULL DEFAULT 0, PtrY INT NOT NULL DEFAULT 0, Format VARCHAR(28) NOT NULL DEFAULT '', "
        "Font VARCHAR(58) NOT NULL DEFAULT '', FgColor INT UNSIGNED NOT NULL DEFAULT 0, "
        "BgColor INT UNSIGNED NOT NULL DEFAULT 0, Type INT NOT NULL DEFAULT 7)");
    {
        wxDbVibroMnemo labels(db, "mnemo_old", true);
        // The table has twelve columns and Type is the last, which leaves eleven bound.
        EXPECT_EQ(labels.GetNumberOfColumns(), 11u);
        InsertLabel(labels, 8, 30, "Fan");
    }
    EXPECT_EQ(LabelTags("mnemo_old", 8), std::vector<SQLUINTEGER>{30});
    // InsertLabel sets Type to 3 in the object; reading 7 here shows that this value never reached
    // the table.
    ASSERT_TRUE(db->ExecSql("SELECT Type FROM mnemo_old") && db->GetNext());
    SQLINTEGER type = 0;
    SQLLEN length = 0;
    ASSERT_TRUE(db->GetData(1, SQL_C_SLONG, &type, sizeof(type), &length));
    EXPECT_EQ(type, 7) << "the unbound column keeps its default";
    db->CommitTrans();

    LogCapture log;
    wxDbVibroMnemo missing(db, "no_such_mnemo", false);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(log.HasErrorContaining("OPEN TABLE ERROR: Cannot open mnemo table"));
    // A table name carrying a second statement must neither open nor have that statement run.
    wxDbVibroMnemo injected(db, "mnemo; DROP TABLE mnemo", true);
    EXPECT_FALSE(injected.IsOpen());
    EXPECT_TRUE(db->TableExists("mnemo"));
}

TEST_F(MachineTables, DecibelsBecomeLinearValuesOfTheZeroLevel)
{
    // Acceleration has no usable level stored, displacement a negative one, velocity 5e-5.
    Sql("INSERT INTO vibrodbell VALUES (1, 0), (2, 0.00005), (3, -1)");
    // The linear value is level * 10^(dB / 20): velocity at 20 dB gives 5e-5 * 10 = 5e-4. Where
    // the level is zero, negative or the quantity unknown, 1e-6 takes its place, so 'x' at 40 dB
    // gives 1e-4. Upper and lower case letters mean the same quantity.
    const struct
    {
        wxChar quantity;
        double decibels;
        double linear;
    } cases[] = {
        {'A', 0, 1e-6},  {'A', 20, 1e-5},  {'V', 0, 5e-5},  {'v', 20, 5e-4},
        {'S', 20, 1e-5}, {'s', -20, 1e-7}, {'x', 40, 1e-4},
    };
    wxDbVibroDb levels(db, false);
    for (const auto& c : cases)
    {
        double value = c.decibels;
        // Input and output are the same variable, so converting in place must work.
        EXPECT_TRUE(levels.FromDecibels(&value, 1, c.quantity, &value));
        // The tolerance is relative because the expected values run from 1e-7 to 5e-4.
        EXPECT_NEAR(value, c.linear, c.linear * 1e-12) << char(c.quantity) << " " << c.decibels;
    }

    const double in[3] = {0, 20, 40};
    // A converted level is positive here, so -1 marks an element that was not written.
    double out[3] = {-1, -1, -1};
    EXPECT_TRUE(levels.FromDecibels(in, 0, 'V', out));
    EXPECT_TRUE(levels.FromDecibels(in, -2, 'V', out));
    EXPECT_EQ(out[0], -1) << "no count writes nothing";
    EXPECT_TRUE(levels.FromDecibels(in, 2, 'V', out));
    EXPECT_NEAR(out[1], 5e-4, 1e-15);
    EXPECT_EQ(out[2], -1) << "nothing past the count";
}

TEST_F(MachineTables, AnalogLimitsTakeTheUnitOfTheQuantity)
{
    Sql("INSERT INTO units (ID, ShortName) VALUES (1, 'm/s^2'), (2, 'mm/s'), (3, 'um')");
    Sql("INSERT INTO vibrodbell VALUES (1, 0.000001), (2, 0.00005), (3, 0.001)");
    // The group must be inserted first: this gives it an ID and an analog row for the updates to
    // change. All cases then reuse the same object, each overwriting the last one's limits.
    wxDbVibroGrEx group(db, true, TAG_GROUP_ANALOG, 0);
    ASSERT_EQ(group.Insert(), wxDB_SUCCESS) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());

    // Limits are converted from decibels if asked, and kept to six significant digits, so
    // 1.2345678 becomes 1.23457. MaxV is the linear HiHi times the factor: velocity at 40 dB gives
    // 5e-3, and times 2 gives 1e-2, whereas doubling the decibels would give 0.5. Hi may lie above
    // HiHi, as in the fifth case.
    const struct
    {
        wxChar quantity;
        bool inDecibels;
        double hi, hihi;
        int factor;
        SQLUINTEGER unit;
        const char* unitName;
        double stored[3];
        bool commaLocale;
    } cases[] = {
        {'V', false, 2.8, 4.5, 2, 2, "mm/s", {2.8, 4.5, 9}, true},
        {'S', false, 1.2345678, 45, 3, 3, "um", {1.23457, 45, 135}, true},
        {'A', true, 0, 20, 2, 1, "m/s^2", {1e-6, 1e-5, 2e-5}, true},
        {'V', true, 20, 40, 2, 2, "mm/s", {5e-4, 5e-3, 1e-2}, false},
        {'S', false, 1234567, 2e-7, 1, 3, "um", {1.23457e6, 2e-7, 2e-7}, true},
        {'v', false, 3.1, 7.1, 2, 2, "mm/s", {3.1, 7.1, 14.2}, false},
        {'s', false, 1, 2, 2, 3, "um", {1, 2, 4}, false},
    };
    for (const auto& c : cases)
    {
        // The global locale is swapped only around the update, and the new locale object owns the
        // facet. The limits must reach the database unharmed by the comma.
        const std::locale previous =
            c.commaLocale ? std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))
                          : std::locale();
        const bool updated = group.UpdateAnalogLimits(c.quantity, c.inDecibels, c.hi, c.hihi, c.factor);
        // Restored before the ASSERT below, because a failed one leaves the test and later tests
        // would inherit the comma.
        if (c.commaLocale)
            std::locale::global(previous);
        ASSERT_TRUE(updated) << char(c.quantity) << " " << c.hihi << ": " << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
        EXPECT_EQ(group.GetUnitName(), c.unitName);
        SQLUINTEGER unit = 0;
        double stored[3] = {};
        ASSERT_TRUE(StoredLimits(group.ID, unit, stored));
        EXPECT_EQ(unit, c.unit);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(stored[i], c.stored[i], std::fabs(c.stored[i]) * 1e-9)
                << char(c.quantity) << " " << c.hihi << " limit " << i;
        // The object holds what the row holds, not the unrounded input.
        EXPECT_EQ(group.Hi, stored[0]) << char(c.quantity) << " " << c.hihi;
        EXPECT_EQ(group.HiHi, stored[1]) << char(c.quantity) << " " << c.hihi;
        EXPECT_EQ(group.MaxV, stored[2]) << char(c.quantity) << " " << c.hihi;
    }
}

TEST_F(MachineTables, AnalogLimitsRefuseOtherGroupsAndNonNumbers)
{
    Sql("INSERT INTO units (ID, ShortName) VALUES (1, 'm/s^2'), (2, 'mm/s')");
    wxDbVibroGrEx discrete(db, true, TAG_GROUP_DISCRETE, 0);
    ASSERT_EQ(discrete.Insert(), wxDB_SUCCESS);
    // An analog row under the discrete group's ID shows whether anything was written.
    Sql("INSERT INTO taganaloggroups (GroupID, UnitID, Hi, HiHi, MaxV) VALUES (?, 1, 1, 2, 100)",
        wxDbParams().AddULong(discrete.ID));
    // The seeded row matches the group's ID, so the refusal has to come from the group's type and
    // not from a missing row.
    EXPECT_FALSE(discrete.UpdateAnalogLimits('V', false, 2.8, 4.5, 2));

    wxDbVibroGrEx analog(db, true, TAG_GROUP_ANALOG, 0);
    ASSERT_EQ(analog.Insert(), wxDB_SUCCESS);
    // Committed now so that both groups outlast the rollback below.
    ASSERT_TRUE(db->CommitTrans());
    {
        LogCapture log;
        // One call has a bad Hi and the other a bad HiHi, so both arguments must be checked.
        EXPECT_FALSE(analog.UpdateAnalogLimits('V', false, std::nan(""), 4.5, 2));
        EXPECT_FALSE(analog.UpdateAnalogLimits('V', false, 1, HUGE_VAL, 2));
        EXPECT_FALSE(log.Errors().empty());
    }
    db->RollbackTrans();

    SQLUINTEGER unit = 0;
    double stored[3] = {};
    ASSERT_TRUE(StoredLimits(discrete.ID, unit, stored));
    // A written velocity update would have left unit 2 and a MaxV of 4.5 * 2 = 9.
    EXPECT_EQ(unit, 1u);
    EXPECT_EQ(stored[2], 100);
    ASSERT_TRUE(StoredLimits(analog.ID, unit, stored));
    // Zero and 100 are what the analog row holds without any successful update.
    EXPECT_EQ(stored[0], 0);
    EXPECT_EQ(stored[2], 100);
}

TEST_F(MachineTables, CurrentVectorIsReadOnceWhileTheRowStaysOnItsTag)
{
    Sql("INSERT INTO invalues (TAGID, Time, Value, StateID) VALUES (7, '2026-03-01 10:00:00', 1.5, 2), "
        "(8, '2026-03-01 10:00:00', 0, 0), (9, '2026-03-01 10:00:00', 0, 0), (10, '2026-03-01 10:00:00', 0, "
        "0)");
    // Tag 8 has a row with a NULL value, tag 10 claims nine bytes but stores five, and tag 9 has
    // no row yet.
    Sql("INSERT INTO invector VALUES (7, 4, 'abcd'), (8, 0, NULL), (10, 9, 'short')");

    wxDbVibroIn values(db, false);
    ASSERT_TRUE(values.IsOpen());
    // Clearing comes before setting the key, since it would otherwise wipe the tag to look for.
    const auto select = [&](SQLUINTEGER tag)
    {
        values.ClearMemberVars();
        values.TAGID = tag;
        EXPECT_TRUE(values.QueryOnKeyFields() && values.GetNext()) << tag;
    };
    // Keeps a null pointer, shown as "(none)", apart from an existing vector of length zero, shown
    // as "".
    const auto vector = [&](int& size)
    {
        const unsigned char* bytes = values.GetCurrentVector(size);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string("(none)");
    };
    // Starts at a value no answer gives, so a size left unset would show.
    int size = -1;
    select(7);
    EXPECT_EQ(values.Value, 1.5);
    EXPECT_EQ(values.StateID, 2u);
    EXPECT_EQ(vector(size), "abcd");
    EXPECT_EQ(size, 4);

    // Asked again for the same tag, the row answers from what it read.
    Sql("UPDATE invector SET Size = 6, Value = 'abcdef' WHERE TAGID = 7");
    EXPECT_EQ(vector(size), "abcd");
    EXPECT_EQ(size, 4);

    select(8);
    EXPECT_EQ(vector(size), "");
    EXPECT_EQ(size, 0);

    {
        LogCapture log;
        select(10);
        EXPECT_EQ(vector(size), "(none)") << "a Size the stored value does not have";
        EXPECT_EQ(size, 0);
    }
    // A tag without a current vector never hands out the last tag's bytes, and is read again when asked
    // again.
    select(9);
    EXPECT_EQ(vector(size), "(none)");
    EXPECT_EQ(size, 0);
    // The earlier miss was not remembered, so the new row is found without selecting the tag
    // again.
    Sql("INSERT INTO invector VALUES (9, 3, 'xyz')");
    EXPECT_EQ(vector(size), "xyz");

    // Moving to other tags dropped the bytes kept for tag 7, so the six-byte value stored
    // meanwhile is now read.
    select(7);
    EXPECT_EQ(vector(size), "abcdef");
    EXPECT_EQ(size, 6);
}

TEST_F(MachineTables, CurrentVectorsKeepRowsWithoutValue)
{
    // The NULL row sits between two filled ones, so bytes left over from "one" would show in its
    // place.
    Sql("INSERT INTO invector VALUES (1, 3, 'one'), (2, 0, NULL), (3, 5, 'three')");
    wxDbVibroVectIn vectors(db, false);
    vectors.SetOrderByClause("TAGID");
    ASSERT_TRUE(vectors.Query());
    std::vector<std::string> read;
    while (vectors.GetNext())
        read.emplace_back(reinterpret_cast<const char*>(vectors.GetValue()), vectors.Size);
    EXPECT_EQ(read, (std::vector<std::string>{"one", "", "three"}));
}
