// The table layer against the private server: bound buffers, generated statements, cursors, blobs read by
// a statement of their own, transactions of two connections, a connection that the server drops, and the
// writes a batch keeps for its close.

#include "platform/odbc/batch.h"
#include "platform/odbc/connect_info.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/table.h"
#include "platform/odbc/timestamp.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/log.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Checks the table layer on a live server, each test on a freshly created scratch table.
// ScratchTable ties the table's columns to its member buffers: Add fills them and inserts a row,
// Query followed by GetNext fills them from the result, and Update and Delete act on the row they
// hold. Connections run without autocommit, so a test decides with CommitTrans and RollbackTrans
// what other connections see and when its own view of the data is renewed. Tests that need a
// second client open another connection from the same connect info.
std::unique_ptr<wxDb> Connect(wxDbConnectInf& info)
{
    auto db = std::make_unique<wxDb>(info.GetHenv());
    db->autoCommit = false;
    // EXPECT, because ASSERT can only leave a function that returns void. The connection is
    // returned even when it did not open, so a caller that depends on it checks IsOpen.
    EXPECT_TRUE(db->Open(info)) << db->GetErrorText(wxDB_MAX_ERROR_HISTORY - 1);
    return db;
}

// The process id keeps test programs that run at once on one database apart. Within a process
// every test uses the same name, which is why SetUp first drops a leftover.
wxString ScratchName()
{
    return wxString::Format("odbc_scratch_%ld", static_cast<long>(getpid()));
}

// A table class as the plant tables are made: buffers as members, bound in index order.
class ScratchTable : public wxDbTable
{
public:
    // The base class takes a query-only flag, hence the negation. The 6 must match the column
    // definitions below, indexes 0 to 5. A constructor returns nothing, so the result of Open is
    // kept in opened for the tests to check.
    ScratchTable(wxDb* db, bool updatable) : wxDbTable(db, ScratchName(), 6, wxString(), !updatable)
    {
        SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &id, SQL_C_ULONG, sizeof(id), true, false);
        SetColDefs(1, "Name", DB_DATA_TYPE_VARCHAR, name, SQL_C_CHAR, sizeof(name));
        SetColDefs(2, "Count", DB_DATA_TYPE_INTEGER, &count, SQL_C_ULONG, sizeof(count));
        SetColDefs(3, "Value", DB_DATA_TYPE_FLOAT, &value, SQL_C_DOUBLE, sizeof(value));
        SetColDefs(4, "Time", DB_DATA_TYPE_DATE, &time, SQL_C_TIMESTAMP, sizeof(time));
        // The blob has no fixed buffer: Add points this column at the caller's bytes for each row,
        // and a test reads the data back with a statement of its own.
        SetColDefs(5, "Data", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
        opened = Open();
    }

    // Inserts one row without committing it and returns whether the insert succeeded. Without a
    // blob, Data is NULL. The column definition keeps a pointer into the caller's vector rather
    // than a copy, so the vector must outlive the insert.
    bool Add(const wxString& text, SQLUINTEGER n, double v, const std::vector<unsigned char>* blob = nullptr)
    {
        ClearMemberVars();
        GetDb()->GetConverter().ToBuffer(text, name, sizeof(name));
        count = n;
        value = v;
        // The count doubles as the milliseconds, so n must stay below 1000: 250 gives
        // 12:00:00.250. Each row thus carries a fraction that a test can check against its count.
        time =
            DateTimeToColumn(wxDateTime(21, wxDateTime::Dec, 2026, 12, 0, 0, static_cast<unsigned short>(n)));
        wxDbColDef& data = GetColDefs()[5];
        // Pointer, size and NULL flag are set together for every row, or a row without a blob
        // would keep those of the row before. An empty vector is marked as not NULL, with size 0.
        data.ptrDataObj = blob ? const_cast<unsigned char*>(blob->data()) : nullptr;
        data.szDataObj = blob ? static_cast<SQLLEN>(blob->size()) : 0;
        data.null = blob == nullptr;
        return Insert() == wxDB_SUCCESS;
    }

    SQLUINTEGER id = 0;
    // 31 bytes of UTF-8 and a terminator. The column's 30 characters fit when they are ASCII, but
    // only 15 letters of two bytes each do.
    char name[32] = {};
    SQLUINTEGER count = 0;
    double value = 0;
    SQL_TIMESTAMP_STRUCT time{};
    bool opened = false;
};

// The server keeps this number for each connection, so it must be asked on the connection that
// inserted, before that one inserts again. Returns 0 if the question fails.
unsigned LastInsertId(wxDb& db)
{
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    EXPECT_TRUE(db.ExecSql("SELECT LAST_INSERT_ID()") && db.GetNext() &&
                db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length));
    return id;
}

class OdbcTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestDatabase& t = GetTestDatabase();
        info = std::make_unique<wxDbConnectInf>(nullptr, t.dataSource, t.user, t.password);
        ASSERT_NE(info->GetHenv(), nullptr);
        db = Connect(*info);
        ASSERT_TRUE(db->IsOpen());
        ASSERT_TRUE(db->ExecSql("DROP TABLE IF EXISTS " + ScratchName()));
        // DATETIME(3) keeps the milliseconds that Add stores, and LONGBLOB takes the 2 MiB of the
        // blob test, where a BLOB ends at 65,535 bytes. Creating the table commits by itself, so
        // other connections see it at once.
        ASSERT_TRUE(
            db->ExecSql("CREATE TABLE " + ScratchName() +
                        " (ID INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(30), Count INT UNSIGNED,"
                        " Value DOUBLE, Time DATETIME(3), Data LONGBLOB) CHARACTER SET utf8mb4"));
    }
    // Also runs when SetUp stopped early, so db can be null or closed here.
    void TearDown() override
    {
        if (db && db->IsOpen())
            db->ExecSql("DROP TABLE IF EXISTS " + ScratchName());
    }

    // Declared before db and so destroyed after it: the connection uses the environment handle
    // that this object supplies.
    std::unique_ptr<wxDbConnectInf> info;
    std::unique_ptr<wxDb> db;
};
} // namespace

TEST_F(OdbcTable, InsertsQueriesUpdatesAndDeletesThroughTheBuffers)
{
    ScratchTable table(db.get(), true);
    ASSERT_TRUE(table.opened);
    const wxString cyrillic = wxString::FromUTF8("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81");
    ASSERT_TRUE(table.Add("pump", 1, 0.5));
    ASSERT_TRUE(table.Add(cyrillic, 250, 2.25));
    ASSERT_TRUE(table.Add("fan'; DROP TABLE x; --", 3, -1));
    ASSERT_TRUE(db->CommitTrans());

    // Leaves out "pump" with its count of 1. Of the two others, the descending order puts 250
    // before 3.
    table.SetWhereClause("Count > ? AND Name <> ?", wxDbParams().AddULong(1).AddText("nothing"));
    table.SetOrderByClause("Count DESC");
    ASSERT_TRUE(table.Query());
    ASSERT_TRUE(table.GetNext());
    EXPECT_EQ(wxString::FromUTF8(table.name), cyrillic);
    EXPECT_EQ(table.count, 250u);
    EXPECT_DOUBLE_EQ(table.value, 2.25);
    EXPECT_EQ(table.time.hour, 12);
    // The buffer's fraction counts milliseconds, 250 here, where ODBC itself would give
    // 250,000,000 nanoseconds.
    EXPECT_EQ(table.time.fraction, 250u) << "milliseconds survive the round trip";
    const SQLUINTEGER cyrillicId = table.id;
    ASSERT_TRUE(table.GetNext());
    EXPECT_STREQ(table.name, "fan'; DROP TABLE x; --");
    EXPECT_FALSE(table.GetNext());

    // Update by key: the fetched row with a new value.
    table.ClearMemberVars();
    table.id = cyrillicId;
    ASSERT_TRUE(table.QueryOnKeyFields());
    // Update writes the buffers back, so the row is fetched first. Otherwise the cleared name,
    // count and time would replace the stored ones.
    ASSERT_TRUE(table.GetNext());
    table.value = 7;
    ASSERT_TRUE(table.Update());
    ASSERT_TRUE(table.QueryOnKeyFields() && table.GetNext());
    EXPECT_DOUBLE_EQ(table.value, 7);
    EXPECT_EQ(table.GetColumn(1).GetString(), cyrillic);
    EXPECT_EQ(table.GetKey().GetLongLong(), cyrillicId);

    ASSERT_TRUE(table.Delete());
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Count("Name = ?", wxDbParams().AddText("pump")), 1u);
    EXPECT_FALSE(table.DeleteWhere("")) << "an empty where never empties the table";
    EXPECT_TRUE(db->CommitTrans());
}

TEST_F(OdbcTable, ABatchWritesTheLastValueOfEachRowAtItsCloseAndAJoinedBatchLeavesThatToTheFirst)
{
    ScratchTable table(db.get(), true);
    ASSERT_TRUE(table.opened);
    for (SQLUINTEGER n = 1; n <= 4; ++n)
        ASSERT_TRUE(table.Add(wxString::Format("row %u", n), 0, 0));
    ASSERT_TRUE(db->CommitTrans());
    // Reads the counts in order of insertion over the batch's own connection. Uncommitted writes
    // would show here, so zeros mean that nothing has been written yet.
    const auto counts = [&]
    {
        std::vector<SQLUINTEGER> values;
        table.SetWhereClause(wxString());
        table.SetOrderByClause("ID");
        EXPECT_TRUE(table.Query());
        while (table.GetNext())
            values.push_back(table.count);
        return values;
    };
    // The server reports the id of the last of the four rows. They were inserted one after
    // another, so the first is three lower: 4 - 3 = 1 in a new table.
    const SQLUINTEGER first = LastInsertId(*db) - 3;
    EXPECT_EQ(wxDbBatch::Of(*db), nullptr);
    {
        wxDbBatch batch(*db);
        ASSERT_EQ(wxDbBatch::Of(*db), &batch);
        batch.DeferUpdate(ScratchName(), "Count", "ID", first, 5);
        batch.DeferUpdate(ScratchName(), "Count", "ID", first + 1, 7);
        {
            // A batch opened while another is active on the connection has its own number, but Of
            // still names the outer one. What it defers goes to the outer batch, and its Close
            // succeeds without writing.
            wxDbBatch joined(*db);
            EXPECT_EQ(wxDbBatch::Of(*db), &batch);
            EXPECT_NE(joined.GetNumber(), batch.GetNumber());
            joined.DeferUpdate(ScratchName(), "Count", "ID", first + 3, 7);
            joined.DeferUpdate(ScratchName(), "Count", "ID", first, 9);
            EXPECT_TRUE(joined.Close());
        }
        EXPECT_EQ(counts(), (std::vector<SQLUINTEGER>{0, 0, 0, 0}));
        EXPECT_TRUE(batch.Close());
        EXPECT_EQ(wxDbBatch::Of(*db), nullptr);
        // The first row was deferred as 5 and then as 9, and the later value wins. The third was
        // never deferred and stays 0.
        EXPECT_EQ(counts(), (std::vector<SQLUINTEGER>{9, 7, 0, 7}));
    }
    // A write the server refuses makes the close fail.
    wxDbBatch batch(*db);
    // Deferring checks nothing on the server, so the unknown column only shows when Close sends
    // the update.
    batch.DeferUpdate(ScratchName(), "Missing", "ID", first, 1);
    EXPECT_FALSE(batch.Close());
    db->RollbackTrans();
}

TEST_F(OdbcTable, RowsOfATableWithoutKeyAreFoundByAllTheirColumns)
{
    // A temporary table is visible to this connection alone and ends with it, so TearDown need not
    // drop it.
    ASSERT_TRUE(db->ExecSql("CREATE TEMPORARY TABLE keyless (Name VARCHAR(10), Count INT UNSIGNED)"));
    char name[12] = {};
    SQLUINTEGER count = 0;
    wxDbTable table(db.get(), "keyless", 2);
    table.SetColDefs(0, "Name", DB_DATA_TYPE_VARCHAR, name, SQL_C_CHAR, sizeof(name));
    table.SetColDefs(1, "Count", DB_DATA_TYPE_INTEGER, &count, SQL_C_ULONG, sizeof(count));
    ASSERT_TRUE(table.Open(false));
    for (const char* text : {"a", "b", "c"})
    {
        std::strcpy(name, text);
        count = 1;
        ASSERT_EQ(table.Insert(), wxDB_SUCCESS);
    }
    EXPECT_FALSE(table.Delete()) << "no key, no row to delete";
    // From here the row to delete is found by the values in all its buffers, so it must have been
    // fetched first: Name "b" and Count 1.
    table.SetRowMode(wxDB_ROW_MODE_ALL_COLUMNS);
    table.SetWhereClause("Name = ?", wxDbParams().AddText("b"));
    ASSERT_TRUE(table.Query() && table.GetNext());
    ASSERT_TRUE(table.Delete());
    // Every row of a where text gets the buffers' values.
    std::strcpy(name, "z");
    count = 5;
    // The where text alone picks the rows here, not the buffers, which hold the new values. Row
    // "c" becomes "z" with 5, and "a" stays as it was.
    ASSERT_TRUE(table.Update("Name = ?", wxDbParams().AddText("c")));
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Count("Name = ? AND Count = ?", wxDbParams().AddText("z").AddULong(5)), 1u);
}

TEST_F(OdbcTable, ReadsALargeBlobBySeparateStatementWhileTheQueryIsOpen)
{
    ScratchTable table(db.get(), true);
    std::vector<unsigned char> blob(2 * 1024 * 1024);
    // The i / 7 term keeps the pattern from repeating every 256 bytes, so a part read twice or put
    // in the wrong place would show in the comparison.
    for (size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<unsigned char>(i * 131 + i / 7);
    ASSERT_TRUE(table.Add("big", 1, 0, &blob));
    ASSERT_TRUE(table.Add("second", 2, 0));
    ASSERT_TRUE(table.Add("third", 3, 0));
    table.SetOrderByClause("Count");
    ASSERT_TRUE(table.Query());
    ASSERT_TRUE(table.GetNext());

    ASSERT_TRUE(
        db->ExecSql("SELECT Data FROM " + ScratchName() + " WHERE ID = ?", wxDbParams().AddULong(table.id)));
    ASSERT_TRUE(db->GetNext());
    std::vector<unsigned char> read;
    ASSERT_TRUE(db->GetStatement().GetBytes(1, read));
    EXPECT_TRUE(read == blob);

    // A second cursor runs its own query over the same buffers; the first goes on where it was.
    wxDbStatement* cursor = table.GetNewCursor(true);
    ASSERT_NE(cursor, nullptr);
    table.SetOrderByClause("Count DESC");
    ASSERT_TRUE(table.Query() && table.GetNext());
    EXPECT_STREQ(table.name, "third");
    ASSERT_TRUE(table.SetCursor());
    ASSERT_TRUE(table.GetNext());
    EXPECT_STREQ(table.name, "second");
    EXPECT_TRUE(table.DeleteCursor(cursor));
}

TEST_F(OdbcTable, LongTextIsReadWithWholeCharactersOnly)
{
    // 16 two-byte letters (32 bytes) do not fit in the 32-byte buffer with its terminator.
    wxString letters;
    for (int i = 0; i < 16; ++i)
        letters += wxString::FromUTF8("\xD0\x96");
    // Inserted past the table class, whose 32-byte buffer could not hold the whole text. The
    // column counts characters, so 16 letters fit in its 30.
    ASSERT_TRUE(
        db->ExecSql("INSERT INTO " + ScratchName() + " (Name) VALUES (?)", wxDbParams().AddText(letters)));
    ScratchTable table(db.get(), false);
    ASSERT_TRUE(table.Query() && table.GetNext());
    // 31 bytes are free for text, but the last would be half a letter, so the text ends after 15
    // letters, 30 bytes.
    EXPECT_EQ(std::strlen(table.name), 30u);
    EXPECT_EQ(wxString::FromUTF8(table.name), letters.Left(15));
    EXPECT_EQ(table.Insert(), wxDB_FAILURE) << "a query-only table writes nothing";
}

TEST_F(OdbcTable, ASecondConnectionSeesOnlyCommittedRows)
{
    auto other = Connect(*info);
    ScratchTable writer(db.get(), true);
    ScratchTable reader(other.get(), false);
    ASSERT_TRUE(db->CommitTrans());
    ASSERT_TRUE(writer.Add("pending", 1, 0));
    // This first read also fixes the snapshot that the reader keeps until its transaction ends.
    EXPECT_EQ(reader.Count(), 0u);
    ASSERT_TRUE(db->CommitTrans());
    // The reader's transaction still reads its first snapshot until it ends.
    EXPECT_EQ(reader.Count(), 0u);
    ASSERT_TRUE(other->CommitTrans());
    EXPECT_EQ(reader.Count(), 1u);

    ASSERT_TRUE(writer.Add("rolled back", 2, 0));
    ASSERT_TRUE(db->RollbackTrans());
    // Gives the reader a new snapshot. Without it the count would stay 1 even if the second row
    // had been committed.
    ASSERT_TRUE(other->CommitTrans());
    EXPECT_EQ(reader.Count(), 1u);
}

TEST_F(OdbcTable, EachConnectionLearnsItsOwnNewId)
{
    auto other = Connect(*info);
    ScratchTable first(db.get(), true);
    ASSERT_TRUE(db->CommitTrans());
    ScratchTable second(other.get(), true);
    ASSERT_TRUE(first.Add("first", 1, 0));
    ASSERT_TRUE(second.Add("second", 2, 0));
    // Both rows are inserted before either id is asked, so an id shared between connections would
    // come back as the same number twice.
    const unsigned firstId = LastInsertId(*db);
    const unsigned secondId = LastInsertId(*other);
    EXPECT_NE(firstId, 0u);
    EXPECT_NE(firstId, secondId);
    ASSERT_TRUE(db->CommitTrans() && other->CommitTrans());
    first.ClearMemberVars();
    first.id = firstId;
    ASSERT_TRUE(first.QueryOnKeyFields() && first.GetNext());
    EXPECT_STREQ(first.name, "first");
}

TEST_F(OdbcTable, RefusesTableNamesThatAreNotPlainIdentifiers)
{
    // A name that would close its quoting, an empty one and one with a space: Open must refuse
    // each, and a query after that must fail too.
    for (const char* name : {"tags`; DROP TABLE tags; --", "", "a b"})
    {
        wxDbTable table(db.get(), name, 1);
        SQLUINTEGER id = 0;
        table.SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &id, SQL_C_ULONG, sizeof(id), true);
        EXPECT_FALSE(table.Open()) << name;
        EXPECT_FALSE(table.Query());
    }
    wxDbTable missing(db.get(), "no_such_table", 0);
    EXPECT_FALSE(missing.Open());
    // The name is well formed this time, so the error is the server's: 42S02, table not found.
    EXPECT_EQ(db->GetSqlState(), "42S02");
}

TEST_F(OdbcTable, StatementsReadToTheirEndStayPreparedForTheNextOfTheirTextUpToTheCacheSize)
{
    auto table = std::make_unique<ScratchTable>(db.get(), true);
    ASSERT_TRUE(table->Add("one", 1, 0.5) && table->Add("two", 2, 0.25));
    // Returns the number of rows, or -1 when the statement fails, which no real count can equal.
    // Fetching to the end matters, since only a statement read to its end stays prepared.
    const auto countRows = [this](const wxString& sql)
    {
        wxDbStatement statement(*db);
        int rows = 0;
        if (!statement.ExecSql(sql))
            return -1;
        while (statement.Fetch())
            ++rows;
        return rows;
    };
    // The number is part of the text, so these are 40 different statements, enough to fill the
    // cache and push the oldest out.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(countRows(wxString::Format("SELECT %d FROM %s", i, ScratchName())), 2) << i;
    EXPECT_EQ(db->GetStatementCache().size(), wxDbStatementCache::kCapacity);
    // The newest kept and the oldest, prepared anew, both run; so does a table's own query again.
    EXPECT_EQ(countRows(wxString::Format("SELECT 39 FROM %s", ScratchName())), 2);
    EXPECT_EQ(countRows(wxString::Format("SELECT 0 FROM %s", ScratchName())), 2);
    table->SetWhereClause("Count > ?", wxDbParams().AddULong(1));
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(table->Query());
        ASSERT_TRUE(table->GetNext());
        EXPECT_EQ(table->count, 2u);
        EXPECT_FALSE(table->GetNext());
    }
    // The table goes before its connection is closed. The drop is done here because TearDown skips
    // a closed connection.
    table.reset();
    ASSERT_TRUE(db->ExecSql("DROP TABLE " + ScratchName()));
    db->Close();
    EXPECT_EQ(db->GetStatementCache().size(), 0u);
}

TEST_F(OdbcTable, ADroppedConnectionGivesAnErrorNotACrash)
{
    ASSERT_TRUE(db->CommitTrans());
    ScratchTable table(db.get(), true);
    SQLINTEGER connectionId = 0;
    SQLLEN length = 0;
    ASSERT_TRUE(db->ExecSql("SELECT CONNECTION_ID()") && db->GetNext() &&
                db->GetData(1, SQL_C_SLONG, &connectionId, sizeof(connectionId), &length));
    auto killer = Connect(*info);
    // Ends the session of db from outside. Its client side learns of this only from the next
    // statement, so the query, the insert and the plain statement below must each report failure.
    ASSERT_TRUE(killer->ExecSql("KILL ?", wxDbParams().AddLong(connectionId)));

    EXPECT_FALSE(table.Query());
    EXPECT_FALSE(table.Add("lost", 1, 0));
    EXPECT_FALSE(db->ExecSql("SELECT 1"));
    EXPECT_FALSE(db->GetSqlState().empty());
    EXPECT_FALSE(db->GetErrorText(wxDB_MAX_ERROR_HISTORY - 1).empty());
    // Clean up through the connection that still works.
    db = std::move(killer);
}

TEST_F(OdbcTable, StatementsAreTracedWithTheirResultsButNotTheirValues)
{
    std::vector<wxString> lines;
    {
        TraceCapture trace(kTraceSql);
        ASSERT_TRUE(db->ExecSql("INSERT INTO " + ScratchName() + " (Name, Count) VALUES (?, ?)",
                                wxDbParams().AddText("secret").AddULong(3)));
        EXPECT_FALSE(db->ExecSql("SELECT NoSuchColumn FROM " + ScratchName()));
        // Copied out because the capture ends with this block.
        lines = trace.lines;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].Contains("INSERT INTO " + ScratchName() + " (Name, Count) VALUES (?, ?)"))
        << lines[0];
    EXPECT_TRUE(lines[0].EndsWith("[2 values]: ok, 1 rows")) << lines[0];
    EXPECT_FALSE(lines[0].Contains("secret")) << lines[0];
    EXPECT_TRUE(lines[1].Contains("failed, 42S22")) << lines[1];

    // Off unless asked for.
    TraceCapture other("something else");
    EXPECT_TRUE(db->ExecSql("DELETE FROM " + ScratchName()));
    EXPECT_TRUE(other.lines.empty());
}

// The first question of a transaction about the schema reads every table's existence and column count in one
// statement; a table made by another client after that reading is still found, one another client removes is
// noticed from the next transaction on, one dropped by this connection at once.
TEST_F(OdbcTable, SchemaFactsOfEveryTableComeFromOneReadingATransaction)
{
    const wxString other = ScratchName() + "_other";
    ASSERT_TRUE(db->ExecSql("DROP TABLE IF EXISTS " + other));
    // Ends the transaction, so that the next question about the schema is the first of a new one
    // and takes a fresh reading.
    ASSERT_TRUE(db->CommitTrans());
    {
        TraceCapture trace(kTraceSql);
        EXPECT_TRUE(db->TableExists(ScratchName()));
        EXPECT_EQ(db->GetColumnCount(ScratchName()), 6);
        const size_t readings = trace.lines.size();
        EXPECT_EQ(readings, 2u);
        // Every other table of the database without a statement.
        EXPECT_TRUE(db->TableExists("trees"));
        EXPECT_GT(db->GetColumnCount("trees"), 0);
        EXPECT_EQ(trace.lines.size(), readings);
    }

    auto creator = Connect(*info);
    ASSERT_TRUE(creator->ExecSql("CREATE TABLE " + other + " (ID INT, Name VARCHAR(8))"));
    // The table is newer than the reading, so an absence there is not final: the server is asked
    // again before the answer is no.
    EXPECT_TRUE(db->TableExists(other));
    EXPECT_EQ(db->GetColumnCount(other), 2);
    EXPECT_FALSE(db->TableExists(ScratchName() + "_none"));
    EXPECT_EQ(db->GetColumnCount(ScratchName() + "_none"), 0);

    ASSERT_TRUE(db->ExecSql("DROP TABLE " + other));
    EXPECT_FALSE(db->TableExists(other));
    EXPECT_EQ(db->GetColumnCount(other), 0);

    // Made before this transaction's reading, never asked for, then removed by the other client.
    ASSERT_TRUE(creator->ExecSql("CREATE TABLE " + other + " (ID INT)"));
    // The new transaction's first question, about colors, takes a reading that includes the other
    // table. The commit after its removal discards that reading, or the table would still seem to
    // exist.
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_TRUE(db->TableExists("colors"));
    ASSERT_TRUE(creator->ExecSql("DROP TABLE " + other));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_FALSE(db->TableExists(other));
    EXPECT_EQ(db->GetColumnCount(other), 0);
}
