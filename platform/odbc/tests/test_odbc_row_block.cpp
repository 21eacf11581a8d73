// Results read a block of rows at a time against the private server: every kind of column across blocks,
// long columns read a row at a time, binary data in cells of any width, a table's fast read against its
// row-by-row read, and a row the driver cannot convert.

#include "platform/odbc/connect_info.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/row_block.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/table.h"
#include "testsupport/db_environment.h"
#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
wxString BlockTableName()
{
    return wxString::Format("odbc_blocks_%ld", static_cast<long>(getpid()));
}

const wxString kPump = wxString::FromUTF8("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81"); // "Nasos" in Cyrillic

// Row i of the table: ID i; Count i, NULL for every fifth; Value i / 4; Amount i + 0.125 (DECIMAL); Time
// 21 Dec 2026 12:00 plus i ms, NULL for every ninth; Name "<pump> i", NULL for every seventh; Memo 5,000
// copies of "ab" for every hundredth, else NULL; Data 3 bytes 0, 255, i % 256 for every third, else NULL.
constexpr int kRows = 600;

class OdbcRowBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestDatabase& t = GetTestDatabase();
        info = std::make_unique<wxDbConnectInf>(nullptr, t.dataSource, t.user, t.password);
        ASSERT_NE(info->GetHenv(), nullptr);
        db = std::make_unique<wxDb>(info->GetHenv());
        ASSERT_TRUE(db->Open(*info)) << db->GetErrorText(wxDB_MAX_ERROR_HISTORY - 1);
        ASSERT_TRUE(db->ExecSql("DROP TABLE IF EXISTS " + BlockTableName()));
        ASSERT_TRUE(db->ExecSql("CREATE TABLE " + BlockTableName() +
                                " (ID INT UNSIGNED PRIMARY KEY, Count INT UNSIGNED, Value DOUBLE, Amount "
                                "DECIMAL(12,3), Time DATETIME(3), Name VARCHAR(30), Memo TEXT, Data BLOB) "
                                "CHARACTER SET utf8mb4"));
        ASSERT_TRUE(db->ExecSql(
            "INSERT INTO " + BlockTableName() +
                " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i, "
                "IF(i % 5 = 0, NULL, i), i / 4, i + 0.125, IF(i % 9 = 0, NULL, TIMESTAMP('2026-12-21 "
                "12:00:00') + INTERVAL i * 1000 MICROSECOND), IF(i % 7 = 0, NULL, CONCAT(?, ' ', i)), "
                "IF(i % 100 = 0, REPEAT('ab', 5000), NULL), IF(i % 3 = 0, CONCAT(X'00FF', CHAR(i % 256)), "
                "NULL) FROM n",
            wxDbParams().AddLong(kRows).AddText(kPump)));
        ASSERT_TRUE(db->CommitTrans());
    }
    void TearDown() override
    {
        if (db && db->IsOpen())
            db->ExecSql("DROP TABLE IF EXISTS " + BlockTableName());
    }

    std::unique_ptr<wxDbConnectInf> info;
    std::unique_ptr<wxDb> db;
};

wxString NameOf(int i)
{
    return i % 7 == 0 ? wxString() : wxString::Format("%s %d", kPump, i);
}

// Reads the bound columns of rows, numbered from 1: ID, Count, Value, Amount, Time, Name (as declared),
// Name cut to 8 bytes; checks each against row i.
void ExpectBoundRow(const wxDbRowBlock& rows, int i, const wxDbTextConverter& converter)
{
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(rows.Get<SQLUINTEGER>(1), static_cast<SQLUINTEGER>(i));
    EXPECT_EQ(rows.IsNull(2), i % 5 == 0);
    EXPECT_EQ(rows.Get<SQLUINTEGER>(2), i % 5 == 0 ? 0u : static_cast<SQLUINTEGER>(i));
    EXPECT_DOUBLE_EQ(rows.Get<double>(3), i / 4.0);
    EXPECT_DOUBLE_EQ(rows.Get<double>(4), i + 0.125) << "a decimal's point is not the locale's";
    const SQL_TIMESTAMP_STRUCT time = rows.GetTimestamp(5);
    if (i % 9 == 0)
        EXPECT_TRUE(rows.IsNull(5) && time.year == 0 && time.fraction == 0);
    else
    {
        EXPECT_EQ(time.year, 2026);
        EXPECT_EQ(time.second, i / 1000);
        EXPECT_EQ(time.fraction, static_cast<SQLUINTEGER>(i % 1000)) << "milliseconds";
    }
    EXPECT_EQ(rows.GetText(6, converter), NameOf(i));
    size_t length = 99;
    const char* cut = rows.GetTextBytes(7, length);
    // 8 bytes hold 7 text bytes: three whole two-byte letters.
    EXPECT_EQ(wxString::FromUTF8(cut), i % 7 == 0 ? wxString() : kPump.Left(3));
    EXPECT_EQ(length, i % 7 == 0 ? 0u : 6u);
}

const char* const kBoundColumns = "SELECT ID, Count, Value, Amount, Time, Name, Name FROM ";
} // namespace

TEST_F(OdbcRowBlock, ReadsNumbersDatesNullsAndTextsAcrossBlocksInAnyLocale)
{
    struct Case
    {
        const char* name;
        const char* locale;
        SQLULEN rowsPerBlock;
    };
    for (const Case& c :
         {Case{"C locale, blocks of 256", "C", 256}, Case{"decimal comma", "de_DE.UTF-8", 256},
          Case{"one row a block", "ru_RU.UTF-8", 1}, Case{"blocks of 599", "C", 599}})
    {
        SCOPED_TRACE(c.name);
        const ScopedLocale locale(c.locale);
        wxDbStatement statement(*db);
        ASSERT_TRUE(statement.ExecSql(kBoundColumns + BlockTableName() + " ORDER BY ID"));
        wxDbRowBlock rows(c.rowsPerBlock);
        rows.Add(SQL_C_ULONG).Add(SQL_C_ULONG).Add(SQL_C_DOUBLE).Add(SQL_C_DOUBLE).Add(SQL_C_TYPE_TIMESTAMP);
        rows.Add(SQL_C_CHAR).Add(SQL_C_CHAR, 8);
        int i = 0;
        while (statement.Fetch(rows))
            ExpectBoundRow(rows, ++i, db->GetConverter());
        EXPECT_EQ(i, kRows);
        EXPECT_EQ(db->GetSqlState(), "") << "the end is not an error";
    }
}

TEST_F(OdbcRowBlock, LongTextsAndBinaryDataAreReadWholeARowAtATime)
{
    wxDbStatement statement(*db);
    ASSERT_TRUE(statement.ExecSql("SELECT ID, Memo, Data, Name FROM " + BlockTableName() + " ORDER BY ID"));
    wxDbRowBlock rows;
    rows.Add(SQL_C_ULONG).Add(SQL_C_CHAR).Add(SQL_C_BINARY).Add(SQL_C_CHAR, 31);
    int i = 0;
    while (statement.Fetch(rows))
    {
        SCOPED_TRACE(testing::Message() << "row " << ++i);
        ASSERT_EQ(rows.Get<SQLUINTEGER>(1), static_cast<SQLUINTEGER>(i));
        size_t length = 0;
        const std::string memo = rows.GetTextBytes(2, length);
        EXPECT_EQ(rows.IsNull(2), i % 100 != 0);
        EXPECT_EQ(length, i % 100 == 0 ? 10000u : 0u);
        EXPECT_EQ(memo.size(), length) << "terminated after the last byte";
        if (i % 100 == 0)
        {
            EXPECT_EQ(memo.substr(9996), "abab");
        }
        const std::vector<unsigned char> expected{0, 255, static_cast<unsigned char>(i % 256)};
        size_t size = 99;
        const unsigned char* data = rows.GetBytes(3, size);
        EXPECT_EQ(std::vector<unsigned char>(data, data + size),
                  i % 3 == 0 ? expected : std::vector<unsigned char>());
        EXPECT_EQ(rows.GetText(4, db->GetConverter()), NameOf(i));
    }
    EXPECT_EQ(i, kRows);
}

namespace
{
// The binary value of row i that kBinaryValues selects: NULL, empty, 15, 16 and 17 bytes (the last a zero
// byte), and 20,001 bytes (more than one of the driver's parts), by i % 6.
const char* const kBinaryValues =
    "SELECT ID, CASE ID % 6 WHEN 0 THEN NULL WHEN 1 THEN X'' WHEN 2 THEN REPEAT(CHAR(ID % 256), 15) WHEN 3 "
    "THEN REPEAT(CHAR(ID % 256), 16) WHEN 4 THEN CONCAT(REPEAT(CHAR(ID % 256), 16), X'00') ELSE "
    "CONCAT(REPEAT(X'00FF', 10000), CHAR(ID % 256)) END, Name, Memo FROM ";

std::vector<unsigned char> BinaryValue(int i)
{
    const auto byte = static_cast<unsigned char>(i % 256);
    std::vector<unsigned char> value;
    switch (i % 6)
    {
        case 2:
            return std::vector<unsigned char>(15, byte);
        case 3:
            return std::vector<unsigned char>(16, byte);
        case 4:
            value.assign(16, byte);
            value.push_back(0);
            return value;
        case 5:
            for (int k = 0; k < 10000; ++k)
                value.insert(value.end(), {0, 255});
            value.push_back(byte);
            return value;
        default:
            return value;
    }
}
} // namespace

TEST_F(OdbcRowBlock, BinaryDataInCellsIsReadWholeWhateverItsLength)
{
    struct Case
    {
        const char* name;
        SQLLEN cell;
        // The long text too, which makes the read go column by column.
        bool memo;
    };
    for (const Case& c : {Case{"cells of 16, longer values read after their row", 16, false},
                          Case{"cells of 16 beside a long text", 16, true},
                          Case{"a cell that holds every value", 32768, false}, Case{"no cell", 0, false},
                          Case{"a cell too wide to bind", wxDbRowBlock::kBinaryCell + 1, false}})
    {
        SCOPED_TRACE(c.name);
        wxDbStatement statement(*db);
        ASSERT_TRUE(statement.ExecSql(kBinaryValues + BlockTableName() + " WHERE ID > 3 ORDER BY ID"));
        wxDbRowBlock rows;
        rows.Add(SQL_C_ULONG).Add(SQL_C_BINARY, c.cell).Add(SQL_C_CHAR, 31);
        if (c.memo)
            rows.Add(SQL_C_CHAR);
        int i = 3;
        while (statement.Fetch(rows))
        {
            SCOPED_TRACE(testing::Message() << "row " << ++i);
            ASSERT_EQ(rows.Get<SQLUINTEGER>(1), static_cast<SQLUINTEGER>(i));
            EXPECT_EQ(rows.IsNull(2), i % 6 == 0);
            size_t size = 99;
            const unsigned char* data = rows.GetBytes(2, size);
            EXPECT_EQ(std::vector<unsigned char>(data, data + size), BinaryValue(i));
            EXPECT_EQ(rows.GetText(3, db->GetConverter()), NameOf(i)) << "the column after the value";
            if (c.memo)
            {
                size_t length = 0;
                rows.GetTextBytes(4, length);
                EXPECT_EQ(length, i % 100 == 0 ? 10000u : 0u);
            }
        }
        EXPECT_EQ(i, kRows) << "the last row and none lost after a long value";
        EXPECT_EQ(db->GetSqlState(), "") << "a value longer than its cell is no error";
    }
}

namespace
{
// The table's columns as a plant table binds them, with a name buffer narrower than the column.
class BlockTable : public wxDbTable
{
public:
    explicit BlockTable(wxDb* db) : wxDbTable(db, BlockTableName(), 6, wxString(), true)
    {
        SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &id, SQL_C_ULONG, sizeof(id), true);
        SetColDefs(1, "Count", DB_DATA_TYPE_INTEGER, &count, SQL_C_SLONG, sizeof(count));
        SetColDefs(2, "Amount", DB_DATA_TYPE_FLOAT, &amount, SQL_C_DOUBLE, sizeof(amount));
        SetColDefs(3, "Time", DB_DATA_TYPE_DATE, &time, SQL_C_TIMESTAMP, sizeof(time));
        SetColDefs(4, "Name", DB_DATA_TYPE_VARCHAR, name, SQL_C_CHAR, sizeof(name));
        SetColDefs(5, "Data", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
        opened = Open();
    }

    using Row = std::tuple<SQLUINTEGER, SQLINTEGER, double, int, int, unsigned, std::string>;
    Row Current() const
    {
        return Row{id,
                   count,
                   amount,
                   time.year,
                   time.second,
                   time.fraction,
                   std::string(name, strnlen(name, sizeof(name)))};
    }

    SQLUINTEGER id = 0;
    SQLINTEGER count = 0;
    double amount = 0;
    SQL_TIMESTAMP_STRUCT time{};
    char name[10] = {};
    bool opened = false;
};

std::vector<BlockTable::Row> ReadAll(BlockTable& table)
{
    std::vector<BlockTable::Row> rows;
    // Buffers hold something before each row: a NULL must clear it.
    table.count = -1;
    std::memset(table.name, 'x', sizeof(table.name));
    while (table.GetNext())
    {
        rows.push_back(table.Current());
        table.count = -1;
        std::memset(table.name, 'x', sizeof(table.name));
    }
    return rows;
}
} // namespace

TEST_F(OdbcRowBlock, ATableReadInBlocksFillsItsBuffersAsTheRowByRowRead)
{
    BlockTable table(db.get());
    ASSERT_TRUE(table.opened);
    table.SetWhereClause("ID > ?", wxDbParams().AddLong(3));
    table.SetOrderByClause("ID");
    // In blocks first: the statement's handle then goes on, prepared, to the row-by-row read.
    ASSERT_TRUE(table.QueryInBlocks());
    const std::vector<BlockTable::Row> inBlocks = ReadAll(table);
    ASSERT_TRUE(table.Query());
    const std::vector<BlockTable::Row> byRows = ReadAll(table);
    ASSERT_EQ(inBlocks.size(), static_cast<size_t>(kRows - 3));
    EXPECT_EQ(inBlocks, byRows);
    // Row 4: the name's 9 bytes hold four whole letters; rows 5 and 7 with NULLs.
    EXPECT_EQ(std::get<6>(inBlocks[0]), std::string(kPump.Left(4).utf8_str()));
    EXPECT_EQ(std::get<1>(inBlocks[1]), 0);
    EXPECT_EQ(std::get<6>(inBlocks[3]), "");

    // A second query ends the first's blocks: its rows come from the start.
    ASSERT_TRUE(table.QueryInBlocks());
    ASSERT_TRUE(table.GetNext());
    ASSERT_TRUE(table.QueryInBlocks());
    EXPECT_EQ(ReadAll(table), byRows);
}

TEST_F(OdbcRowBlock, ARowTheDriverCannotConvertEndsTheReadWithItsError)
{
    wxDbStatement statement(*db);
    ASSERT_TRUE(
        statement.ExecSql("SELECT ID, IF(ID = 300, 300, 1) FROM " + BlockTableName() + " ORDER BY ID"));
    wxDbRowBlock rows;
    rows.Add(SQL_C_ULONG).Add(SQL_C_UTINYINT);
    int read = 0;
    while (statement.Fetch(rows))
        ++read;
    EXPECT_EQ(read, 299) << "the rows before the one that does not fit, as they come one by one";
    EXPECT_FALSE(db->GetSqlState().empty());
}
