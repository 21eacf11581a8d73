// Every table class of the database layer against the schema the server was made with: the bound columns
// exist with their types, and each text buffer fits its column's declared length.

#include "testsupport/schema_widths.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_invalues.h"
#include "wxDbVibro/archive/db_invector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/config/db_conftable.h"
#include "wxDbVibro/connection/db_general.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxDbVibro/plant/db_bearings.h"
#include "wxDbVibro/plant/db_calctypes.h"
#include "wxDbVibro/plant/db_colors.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/plant/db_standards.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxDbVibro/routes/db_acqset.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Fixture that can replace a table of the schema by an older form of it. One table at a time is
// set aside under its name plus _current, and TearDown puts it back when a test stops halfway.
class SchemaWidths : public VibroTestCase
{
protected:
    SchemaWidths() : VibroTestCase({}) {}

    void TearDown() override
    {
        // A name is still held here when a test ended between OlderTable and RestoreTable. The
        // older table may not have been created by then, hence IF EXISTS, and it has to go before
        // the rename can use its name.
        if (db && !m_away.empty())
        {
            db->ExecSql("DROP TABLE IF EXISTS " + m_away);
            db->ExecSql("RENAME TABLE " + m_away + "_current TO " + m_away);
        }
        VibroTestCase::TearDown();
    }

    // The table of the schema made aside for one of an older schema, created by columns with one row.
    void OlderTable(const wxString& table, const wxString& columns)
    {
        Sql("RENAME TABLE " + table + " TO " + table + "_current");
        // Noted before the CREATE, so that TearDown can put the real table back if one of the next
        // statements fails.
        m_away = table;
        Sql("CREATE TABLE " + table + " (" + columns + ")");
        // The empty lists make a row of nothing but defaults, so a column description passed in
        // needs a DEFAULT for its NOT NULL columns.
        Sql("INSERT INTO " + table + " () VALUES ()");
    }

    // The normal way back, through Sql, so that a failure is reported. Clearing the name at the
    // end tells TearDown that nothing is left to restore.
    void RestoreTable()
    {
        Sql("DROP TABLE " + m_away);
        Sql("RENAME TABLE " + m_away + "_current TO " + m_away);
        m_away.clear();
    }

private:
    // Name of the table that is set aside at present, without the _current suffix; empty when the
    // schema is whole.
    wxString m_away;
};

// Returns a function that makes the table object later, because the lists of cases are built
// before the tables are to be opened. The result is held as the base class, so one loop can handle
// all the types.
template <class T>
std::function<std::unique_ptr<wxDbTable>(wxDb*)> Make()
{
    return [](wxDb* db) { return std::make_unique<T>(db, false); };
}

// The same for classes that take the table name as an argument. The function keeps the pointer,
// not a copy of the text, so the name must outlive it, as a string literal does.
template <class T>
std::function<std::unique_ptr<wxDbTable>(wxDb*)> MakeOn(const char* table)
{
    return [table](wxDb* db) { return std::make_unique<T>(db, table, false); };
}
} // namespace

TEST_F(SchemaWidths, EveryTableClassFitsTheSchema)
{
    const struct
    {
        // A label for the failure messages. Classes made by Make receive no table name, while the
        // MakeOn entries repeat theirs as the argument.
        const char* name;
        std::function<std::unique_ptr<wxDbTable>(wxDb*)> make;
    } cases[] = {
        {"general", Make<wxDbVibroGe>()},
        {"units", Make<wxDbVibroUn>()},
        {"colors", Make<wxDbVibroCl>()},
        {"equipments", Make<wxDbVibroEq>()},
        {"vibrodbell", Make<wxDbVibroDb>()},
        {"tags", Make<wxDbVibroTg>()},
        {"taggroups", Make<wxDbVibroGr>()},
        {"CalcTypes", Make<wxDbVibroCalcType>()},
        {"mnemo", MakeOn<wxDbVibroMnemo>("mnemo")},
        {"machinery", MakeOn<wxDbMechanism>("machinery")},
        {"trees", Make<wxDbVibroTrees>()},
        {"nodetypes", Make<wxDbVibroNT>()},
        {"treetable", MakeOn<wxDbVibroTr>("treetable")},
        {"archivescalar", Make<wxDbVibroAs>()},
        {"archivevector", Make<wxDbVibroAv>()},
        {"vectlevels", Make<wxDbVibroVL>()},
        {"invalues", Make<wxDbVibroIn>()},
        {"invector", Make<wxDbVibroVectIn>()},
        {"devices", Make<wxDbDeviceM>()},
        {"mechmeasures", Make<wxDbMechMeas>()},
        {"mechpoints", Make<wxDbMechPoints>()},
        {"routs", Make<wxDbRoutes>()},
        {"routmechs", Make<wxDbRouteMechs>()},
        {"docs", Make<wxDbNodeDocs>()},
        {"userconf", MakeOn<wxDbTableConf>("userconf")},
        {"rootconf", MakeOn<wxDbTableConf>("rootconf")},
        {"images", Make<wxDbVibroImg>()},
        {"scalarstates", Make<wxDbVibroSt>()},
        {"mechclasses", Make<wxDbMechClasses>()},
        {"vibrostandards", Make<wxDbVibroStandards>()},
        {"acquisitionsets", Make<wxDbVibroAcqset>()},
        {"bearnmarks", Make<wxDbVibroBearnM>()},
        {"bearntypes", Make<wxDbVibroBearnT>()},
        {"bearserbasetogost", Make<wxDbBearnSeries>()},
        {"beartypebasetogost", Make<wxDbBearnTypes>()},
    };
    for (const auto& c : cases)
    {
        // Lives for one round, so each table object is gone before the next is made.
        std::unique_ptr<wxDbTable> table = c.make(db);
        // Fatal, because a table that is not open cannot be compared. The differences further down
        // are added as non-fatal failures, so one run lists them for all the tables.
        ASSERT_TRUE(table->IsOpen()) << c.name << ": " << vibro->GetLastError();
        EXPECT_GT(table->GetNumberOfColumns(), 0u) << c.name;
        for (const wxString& difference : CompareWithSchema(*table))
            ADD_FAILURE() << c.name << ": " << difference;
    }
}

TEST_F(SchemaWidths, ATextColumnNarrowerThanItsBufferOrAMissingColumnIsReported)
{
    // Removes a table that an interrupted run may have left.
    Sql("DROP TABLE IF EXISTS mnemo_drift");
    // Departs from the class in three ways: TagID is a DOUBLE, ShortName holds 100 characters for
    // a buffer of 240 bytes, and Kind stands where Type should be. The table's additional columns
    // Kind and Extra are not differences, so exactly three are expected.
    Sql("CREATE TABLE mnemo_drift (ID INT UNSIGNED, TagID DOUBLE, ShortName VARCHAR(100), PosX INT, PosY "
        "INT, "
        "PtrX INT, PtrY INT, Format VARCHAR(28), Font VARCHAR(58), FgColor INT UNSIGNED, BgColor INT "
        "UNSIGNED, "
        "Kind INT, Extra INT)");
    wxDbVibroMnemo labels(db, "mnemo_drift", false);
    const std::vector<wxString> differences = CompareWithSchema(labels);
    // Dropped before the first assertion, so that a failure does not leave the table in the
    // database.
    Sql("DROP TABLE mnemo_drift");
    // Must be fatal, since the next checks index the list. They expect the differences in the
    // order TagID, ShortName, Type.
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_TRUE(differences[0].StartsWith("mnemo_drift.TagID: the server's double")) << differences[0];
    EXPECT_TRUE(differences[1].StartsWith("mnemo_drift.ShortName: a buffer of 240 bytes for varchar(100)"))
        << differences[1];
    EXPECT_TRUE(differences[2].StartsWith("mnemo_drift.Type: bound, but not a column")) << differences[2];
}

TEST_F(SchemaWidths, TablesOfOlderSchemasBindOnlyTheColumnsTheyHave)
{
    // The defaults here and in the lists below are what the fetched row will hold, because
    // OlderTable inserts it without values. Distinct numbers such as 4 for tr_tag_id and 5 for
    // sp_tag_id make a mixed-up column visible.
    const wxString key = "ID INT UNSIGNED NOT NULL DEFAULT 1";
    const wxString pointColumns =
        key + ", mech_id INT UNSIGNED NOT NULL DEFAULT 12, tag_id INT UNSIGNED NOT NULL "
              "DEFAULT 3, Name VARCHAR(238) NOT NULL DEFAULT 'N', TextID VARCHAR(30) NOT "
              "NULL DEFAULT 'P', tr_tag_id INT UNSIGNED NOT NULL DEFAULT 4, sp_tag_id INT "
              "UNSIGNED NOT NULL DEFAULT 5";
    const wxString measureColumns =
        key + ", MechID INT UNSIGNED NOT NULL DEFAULT 12, Time DATETIME(3) NOT NULL "
              "DEFAULT '2026-01-01', master VARCHAR(238) NOT NULL DEFAULT '', ResourceAt "
              "INT NOT NULL DEFAULT 0, MaxVal DOUBLE NOT NULL DEFAULT 2, StateID INT "
              "UNSIGNED NOT NULL DEFAULT 8, IsFirst INT NOT NULL DEFAULT 0, Comment "
              "VARCHAR(238) NOT NULL DEFAULT 'c'";
    // Lacks the windows column, and the case that uses the list as it stands expects window to be
    // 3. The case that appends the column with a default of 1 expects that 1 to be read.
    const wxString setColumns = key +
                                ", ShortName VARCHAR(126) NOT NULL DEFAULT 'raw', LongName VARCHAR(254) NOT "
                                "NULL DEFAULT '', Type INT NOT NULL DEFAULT 3, Sync INT NOT NULL DEFAULT 0, "
                                "Freq1 INT NOT NULL DEFAULT 0, Freq2 INT NOT NULL DEFAULT 0, Length INT NOT "
                                "NULL DEFAULT 0, AvgNum INT NOT NULL DEFAULT 4";
    const wxString markColumns =
        key + ", NameP VARCHAR(18) NOT NULL DEFAULT '6205', Din DOUBLE NOT NULL DEFAULT "
              "25, Dout DOUBLE NOT NULL DEFAULT 52, Angl DOUBLE NOT NULL DEFAULT 0, Drol "
              "DOUBLE NOT NULL DEFAULT 7.9, Nrol INT NOT NULL DEFAULT 9, Dnrol INT NOT NULL "
              "DEFAULT 0";
    const wxString tagColumns =
        key + ", EquipmentID INT UNSIGNED NOT NULL DEFAULT 12, GroupID INT UNSIGNED NOT "
              "NULL DEFAULT 2, ShortName VARCHAR(30) NOT NULL DEFAULT '12_V_0', LongName "
              "VARCHAR(252) NOT NULL DEFAULT '', Path VARCHAR(508) NOT NULL DEFAULT '', Mask "
              "INT UNSIGNED NOT NULL DEFAULT 0";
    // A table can appear more than once, as it was at different stages. Each case is a set of
    // columns, the class that must cope with it, and what the fetched row must then hold.
    const struct
    {
        const char* table;
        wxString columns;
        std::function<std::unique_ptr<wxDbTable>(wxDb*)> make;
        // Number of columns the object must bind, equal to the number created: pointColumns has 7,
        // and with etr_tag_id, esp_tag_id and bear_id added it is 10.
        unsigned bound;
        // What the fetched row holds in the columns the table lacks.
        std::function<void(wxDbTable&)> check;
    } cases[] = {
        {"mechpoints", pointColumns, Make<wxDbMechPoints>(), 7,
         [](wxDbTable& t)
         {
             // The cast holds because the case makes its table with this very class. A missing tag
             // id reads as 0, but a missing factor reads as 1.0, which leaves a multiplied value
             // unchanged.
             auto& p = static_cast<wxDbMechPoints&>(t);
             EXPECT_EQ(p.sp_tag_id, 5u);
             EXPECT_EQ(p.esp_tag_id, 0u);
             EXPECT_EQ(p.rot_factor, 1.0);
         }},
        {"mechpoints",
         pointColumns + ", etr_tag_id INT UNSIGNED NOT NULL DEFAULT 6, esp_tag_id INT UNSIGNED NOT "
                        "NULL DEFAULT 7, bear_id INT UNSIGNED NOT NULL DEFAULT 8",
         Make<wxDbMechPoints>(), 10,
         [](wxDbTable& t)
         {
             // The three added columns now come from the row, while rot_factor and raw_acq_set_id
             // are still missing and keep their substitutes.
             auto& p = static_cast<wxDbMechPoints&>(t);
             EXPECT_EQ(p.esp_tag_id, 7u);
             EXPECT_EQ(p.bear_id, 8u);
             EXPECT_EQ(p.rot_factor, 1.0);
             EXPECT_EQ(p.raw_acq_set_id, 0u);
         }},
        {"mechmeasures", measureColumns, Make<wxDbMechMeas>(), 9,
         [](wxDbTable& t)
         {
             // StateID checks that the columns that do exist are still read correctly when the
             // device columns are absent.
             auto& m = static_cast<wxDbMechMeas&>(t);
             EXPECT_FALSE(m.HasDevice());
             EXPECT_EQ(m.StateID, 8u);
             EXPECT_EQ(m.DeviceID, 0u);
         }},
        {"acquisitionsets", setColumns, Make<wxDbVibroAcqset>(), 9,
         [](wxDbTable& t) { EXPECT_EQ(static_cast<wxDbVibroAcqset&>(t).window, 3); }},
        {"acquisitionsets", setColumns + ", windows INT NOT NULL DEFAULT 1", Make<wxDbVibroAcqset>(), 10,
         [](wxDbTable& t) { EXPECT_EQ(static_cast<wxDbVibroAcqset&>(t).window, 1); }},
        {"bearnmarks", markColumns, Make<wxDbVibroBearnM>(), 8,
         [](wxDbTable& t)
         {
             // With no column for the standard, gost_name holds BEARING_NO_STANDARD and the name
             // consists of NameP alone, '6205'.
             auto& m = static_cast<wxDbVibroBearnM&>(t);
             EXPECT_FALSE(m.HasStandard());
             EXPECT_EQ(m.gost_name, BEARING_NO_STANDARD);
             EXPECT_EQ(m.GetName(), "6205");
             EXPECT_EQ(m.Nrol, 9);
         }},
        {"bearntypes",
         key + ", ShortName VARCHAR(42) NOT NULL DEFAULT 'ball', LongName VARCHAR(124) NOT NULL DEFAULT ''",
         Make<wxDbVibroBearnT>(), 3,
         [](wxDbTable& t)
         {
             // Without the picture columns the row must look like one that has no picture, and the
             // fetch must still succeed.
             auto& b = static_cast<wxDbVibroBearnT&>(t);
             EXPECT_EQ(b.Size, 0u);
             EXPECT_TRUE(b.GetPicture().empty());
         }},
        {"bearserbasetogost", "BaseSer INT NOT NULL DEFAULT 2, GostSer INT NOT NULL DEFAULT 3",
         Make<wxDbBearnSeries>(), 2,
         [](wxDbTable& t)
         {
             // The row translates base series 2 to 3. The lookup asks for type 5, which the table
             // cannot express, and still has to find it.
             auto& s = static_cast<wxDbBearnSeries&>(t);
             EXPECT_EQ(s.GostType, 0);
             EXPECT_EQ(LookupGostSeries(s, 5, 2), 3) << "without types every row holds for every type";
         }},
        {"tags", tagColumns, Make<wxDbVibroTg>(), 7,
         [](wxDbTable& t)
         {
             // A tag from a table without the IsArchive column counts as archived, so the
             // substitute is 1 and not 0.
             auto& g = static_cast<wxDbVibroTg&>(t);
             EXPECT_EQ(g.IsArchive, 1);
             EXPECT_EQ(g.GetFormula(), "");
         }},
        {"tags", tagColumns + ", Formula VARCHAR(1022) NOT NULL DEFAULT 'f'", Make<wxDbVibroTg>(), 8,
         [](wxDbTable& t)
         {
             // The two columns are handled separately: Formula exists and is read, while IsArchive
             // is still missing and stays 1.
             auto& g = static_cast<wxDbVibroTg&>(t);
             EXPECT_EQ(g.IsArchive, 1);
             EXPECT_EQ(g.GetFormula(), "f");
         }},
    };
    for (const auto& c : cases)
    {
        // Several cases share a table name, so the column count is added to tell them apart in a
        // failure message.
        SCOPED_TRACE(std::string(c.table) + " of " + std::to_string(c.bound) + " columns");
        OlderTable(c.table, c.columns);
        // A failed assertion inside OlderTable does not end this test by itself. Returning here
        // leaves it to TearDown to put the table back.
        if (HasFatalFailure())
            return;
        {
            // The inner block destroys the object before RestoreTable drops the table it has open.
            std::unique_ptr<wxDbTable> table = c.make(db);
            ASSERT_TRUE(table->IsOpen()) << vibro->GetLastError();
            EXPECT_EQ(table->GetNumberOfColumns(), c.bound);
            for (const wxString& difference : CompareWithSchema(*table))
                ADD_FAILURE() << difference;
            // Clearing first means that the checks see what remains after a clear and a fetch, so
            // a substitute such as the rot_factor of 1.0 must survive more than construction.
            table->ClearMemberVars();
            // An empty condition selects the single row that OlderTable has inserted.
            table->SetWhereClause(wxString());
            ASSERT_TRUE(table->Query()) << vibro->GetLastError();
            ASSERT_TRUE(table->GetNext()) << vibro->GetLastError();
            c.check(*table);
            // Ends the read transaction, which could otherwise still hold the table when it is
            // dropped and renamed.
            db->RollbackTrans();
        }
        RestoreTable();
    }
}
