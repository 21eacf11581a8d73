// The connection of a program: log-in, access levels from the account's grants, the error report and the
// facts of the server.

#include "platform/odbc/connect_info.h"
#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_general.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A variable that is not set and one set to nothing both come back as an empty string, so callers
// test for empty(). The null check has to come first, because FromUTF8 needs a real C string.
wxString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

wxString DataSource()
{
    return wxString::FromUTF8(GetTestDatabase().dataSource);
}
} // namespace

// The log capture starts before the connection is made, so messages of the log-in itself are
// caught too. The ASSERT lines leave the test on a null pointer, which keeps the calls below them
// from going through one.
TEST(wxDbVibro, ConnectsAndOpensTheGeneralTable)
{
    const TestDatabase& t = GetTestDatabase();
    LogCapture log;
    wxDbVibro vibro(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    ASSERT_NE(vibro.GetDb(), nullptr);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_NE(vibro.GetGeneral(), nullptr);
    EXPECT_TRUE(vibro.GetGeneral()->IsOpen());
    EXPECT_FALSE(vibro.GetGeneral()->IsQueryOnly());
    // The test account holds every right on the plant database but is no super user.
    EXPECT_EQ(vibro.GetAccessLevel(), 3);
    EXPECT_EQ(DbGetDatabaseName(vibro.GetDb()), wxString::FromUTF8(t.database));
    EXPECT_FALSE(DbGetServerName(vibro.GetDb()).empty());
    EXPECT_TRUE(vibro.GetLastError().empty());
}

// Each pass logs in with another prepared account and expects the level in the variable's name:
// level 2 reads KESTRON_DB_LEVEL2_USER and must give access level 2.
TEST(wxDbVibro, FindsTheAccessLevelOfEachPreparedAccount)
{
    for (int level = 1; level <= 4; ++level)
    {
        // The formatted name is a temporary that lives to the end of this statement, so the
        // pointer from c_str() stays valid during the call.
        const wxString user = Environment(wxString::Format("KESTRON_DB_LEVEL%d_USER", level).c_str());
        const wxString password = Environment(wxString::Format("KESTRON_DB_LEVEL%d_PASSWORD", level).c_str());
        ASSERT_FALSE(user.empty()) << "scripts/dbserver writes the level accounts into its environment";
        wxDbVibro vibro(DataSource(), user, password);
        ASSERT_NE(vibro.GetDb(), nullptr) << user;
        EXPECT_EQ(vibro.GetAccessLevel(), level) << user;
    }
    // Proves that the loop has covered an account name with a quote in it, which a grant lookup
    // that pasted the name into SQL text would stumble over.
    EXPECT_TRUE(Environment("KESTRON_DB_LEVEL3_USER").Contains("'"));
}

TEST(wxDbVibro, AFailedLogInLeavesNoConnectionAndReportsIt)
{
    const TestDatabase& t = GetTestDatabase();
    LogCapture log;
    // The percent signs matter: if the password reached the log through a format string, they
    // would be read as conversions. Line by line the log is then searched for the server's refusal
    // and for the password's own words.
    wxDbVibro vibro(DataSource(), wxString::FromUTF8(t.user), "not the password %s %n");
    EXPECT_EQ(vibro.GetDb(), nullptr);
    EXPECT_EQ(vibro.GetAccessLevel(), 0);
    EXPECT_EQ(vibro.GetGeneral(), nullptr);
    ASSERT_TRUE(log.HasErrorContaining("CONNECTION ERROR: Cannot get DB connection"));
    EXPECT_TRUE(log.HasErrorContaining("28000")) << "the ODBC details follow the message";
    EXPECT_FALSE(log.HasErrorContaining("not the password")) << "the password is never logged";
}

TEST(wxDbVibro, TheEndOfASecondConnectionLeavesTheFirstOpen)
{
    const TestDatabase& t = GetTestDatabase();
    // Held by pointer so that the connection object can be ended by hand at the bottom of the
    // test. As a plain local declared first it would be destroyed last, after the tables that use
    // it.
    auto first =
        std::make_unique<wxDbVibro>(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    ASSERT_NE(first->GetDb(), nullptr);
    wxDb* db = first->GetDb();
    // A table with a statement of its own, as the main window's tables hold them.
    wxDbVibroGe general(db, false);
    general.SetWhereClause("1");
    ASSERT_TRUE(general.Query());
    {
        // This connection uses the same data source and account as the first and ends at the
        // closing brace. The checks after the block show that neither the first connection nor the
        // statement already opened on it ended with it.
        wxDbVibro second(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
        ASSERT_NE(second.GetDb(), nullptr);
    }
    EXPECT_TRUE(db->IsOpen());
    EXPECT_TRUE(db->ExecSql("SELECT 1") && db->GetNext());
    general.SetWhereClause("1");
    EXPECT_TRUE(general.Query());
    db->CommitTrans();

    // A table that outlives its connection frees nothing through it, open or ended.
    auto left = std::make_unique<wxDbVibroGe>(db, false);
    left->SetWhereClause("1");
    ASSERT_TRUE(left->Query());
    // Frees the connection while left, general and first still refer to it. The order of the next
    // steps is the test: left ends after its connection, then first, and general only when the
    // function returns.
    wxDbFreeConnection(db);
    left.reset();
    // general ends after the connection object itself.
    first.reset();
}

TEST(MyHandleError, LogsTheMessageAsTextNeverAsFormat)
{
    LogCapture log;
    EXPECT_TRUE(MyHandleError("100% sure: %s %d %n", nullptr));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "100% sure: %s %d %n");
}

TEST(wxDbVibro, LastErrorIsTheNewestEntryOfTheHistory)
{
    const TestDatabase& t = GetTestDatabase();
    wxDbVibro vibro(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    ASSERT_NE(vibro.GetDb(), nullptr);
    EXPECT_TRUE(vibro.GetLastError().empty());
    // Three failures in a row are needed to tell the two ends of the history apart; after a single
    // one the oldest and the newest entry would be the same. 42S02 is the ODBC state for a table
    // that does not exist.
    for (const char* table : {"missing_one", "missing_two", "missing_three"})
        EXPECT_FALSE(vibro.GetDb()->ExecSql(wxString("SELECT * FROM ") + table));
    EXPECT_TRUE(vibro.GetLastError().Contains("missing_three")) << vibro.GetLastError();
    EXPECT_EQ(vibro.GetDb()->GetSqlState(), "42S02");
}

TEST(DatabaseList, ListsTheServersDatabasesAndFindsThemInAnyCase)
{
    const TestDatabase& t = GetTestDatabase();
    wxDbVibro vibro(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    ASSERT_NE(vibro.GetDb(), nullptr);
    const wxArrayString databases = GetDatabaseList(vibro.GetDb());
    // Index compares with case by default, so the list must hold the name exactly as the server
    // spells it, while DatabaseExists has to accept another spelling.
    EXPECT_NE(databases.Index(wxString::FromUTF8(t.database)), wxNOT_FOUND);
    EXPECT_TRUE(DatabaseExists(vibro.GetDb(), "Plant"));
    EXPECT_FALSE(DatabaseExists(vibro.GetDb(), "no_such_database"));
}

TEST(GetLastInsertedId, EachConnectionGetsTheRowItInserted)
{
    const TestDatabase& t = GetTestDatabase();
    wxDbVibro vibro(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    ASSERT_NE(vibro.GetDb(), nullptr);
    wxDbConnectInf info(nullptr, DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    wxDb other(info.GetHenv());
    // Set before Open, so the inserts on this connection stay uncommitted until both ids have been
    // asked for.
    other.autoCommit = false;
    ASSERT_TRUE(other.Open(info));

    wxDbVibroGe mine(vibro.GetDb(), true);
    wxDbVibroGe theirs(&other, true);
    mine.ClearMemberVars();
    mine.SetShortName("id test mine");
    theirs.ClearMemberVars();
    theirs.SetShortName("id test theirs");
    // Both insert before either asks: the newest row of the table is theirs, not mine.
    ASSERT_EQ(mine.Insert(), wxDB_SUCCESS);
    ASSERT_EQ(theirs.Insert(), wxDB_SUCCESS);
    const SQLUINTEGER myId = GetLastInsertedId(&mine);
    const SQLUINTEGER theirId = GetLastInsertedId(&theirs);
    ASSERT_TRUE(vibro.GetDb()->CommitTrans() && other.CommitTrans());
    EXPECT_NE(myId, 0u);
    // The second insert gets the higher number. With ids 41 and 42, a lookup that gave both
    // callers the table's newest row would return 42 twice and fail here.
    EXPECT_LT(myId, theirId);

    // Cleared so that the key is the only value set. Reading the row back by it then shows that
    // the id belongs to the row this connection inserted.
    mine.ClearMemberVars();
    mine.ID = myId;
    ASSERT_TRUE(mine.QueryOnKeyFields() && mine.GetNext());
    EXPECT_EQ(mine.GetShortName(), "id test mine");
    // The pattern matches the names of both rows, so the one from the other connection, committed
    // above, is removed as well.
    EXPECT_TRUE(mine.DeleteWhere("ShortName LIKE ?", wxDbParams().AddText("id test %")));
    EXPECT_TRUE(vibro.GetDb()->CommitTrans());
}

TEST(wxDbVibro, GeneralValueByNameOrTheDefault)
{
    const TestDatabase& t = GetTestDatabase();
    wxDbVibro vibro(DataSource(), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
    ASSERT_NE(vibro.GetDb(), nullptr);
    wxDb* db = vibro.GetDb();
    // The doubled quote is SQL's way to write one quote inside a literal, so the stored name is
    // Test's value. The lookup below passes it with a single quote and must still find the row.
    ASSERT_TRUE(db->ExecSql("INSERT INTO general (ShortName, Value) VALUES ('Test''s value', 'v1')"));
    db->CommitTrans();
    EXPECT_EQ(vibro.GetGeneralValue("Test's value", "none"), "v1");
    EXPECT_EQ(vibro.GetGeneralValue("No such value", "./Report"), "./Report");
    // A name is a value to compare, never part of the condition.
    EXPECT_EQ(vibro.GetGeneralValue("x' OR '1'='1", "none"), "none");
    ASSERT_TRUE(db->ExecSql("DELETE FROM general WHERE ShortName = 'Test''s value'"));
    db->CommitTrans();
}
