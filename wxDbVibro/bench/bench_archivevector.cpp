// Archived vectors through the table layer against the same rows loaded and read by the mariadb client.
// Needs the private server: source DIR/env of scripts/dbserver first.

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/timestamp.h"
#include "testsupport/bench_client.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <benchmark/benchmark.h>
#include <wx/datetime.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Must stay a multiple of rowsPerCommit: WriteClientFile ends a statement only after each full
// hundred, so 10,050 rows would leave the last INSERT without its semicolon and COMMIT.
constexpr int rowCount = 10000;
constexpr size_t recordSize = 32 * 1024;
constexpr int rowsPerCommit = 100;
// A tag for each way of inserting, so that each benchmark can delete its own rows and leave the
// others'. BM_ClientRead repeats 9002 as plain text in its query; change both together.
constexpr SQLUINTEGER odbcTag = 9001;
constexpr SQLUINTEGER clientTag = 9002;
constexpr SQLUINTEGER prepackedTag = 9003;

// A vector record that does not pack smaller: the archive is as large as the record.
std::vector<unsigned char> Record()
{
    std::vector<unsigned char> record(recordSize);
    // The fixed start value gives the same bytes on each call, so all benchmarks store the same
    // record.
    unsigned state = 12345;
    for (unsigned char& byte : record)
    {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, because the lowest bits of such a generator repeat
        // after very few steps.
        byte = static_cast<unsigned char>(state >> 16);
    }
    return record;
}

// Packs the record once in memory. BM_OdbcInsertPrepacked and the client's SQL file both take
// their bytes from here, so they store identical archives.
std::vector<unsigned char> Archive()
{
    const std::vector<unsigned char> record = Record();
    wxMemoryInputStream in(record.data(), record.size());
    std::vector<unsigned char> archive;
    ZipVectorStream(in, archive);
    return archive;
}

void DeleteRows(wxDb& db, SQLUINTEGER tag)
{
    db.ExecSql("DELETE FROM archivevector WHERE TAGID = ?", wxDbParams().AddULong(tag));
    // Committed at once, because the mariadb client works over a connection of its own and would
    // otherwise meet the locks of the open delete.
    db.CommitTrans();
}

// Filled by the table layer's benchmarks and read by the client's, which therefore have to run
// later in the same process. A rate still 0 gives a ratio of 0.
double odbcInsertRate = 0;
double odbcReadRate = 0;
double odbcPrepackedRate = 0;

double SecondsSince(const wxDateTime& start)
{
    // wxDateTime counts in milliseconds, which is fine enough for runs over thousands of rows.
    return (wxDateTime::UNow() - start).GetMilliseconds().ToDouble() / 1000;
}

// rows_per_s of this benchmark; odbc_to_client (and prepacked_to_client) the table layer's rate over this
// one, for the client benchmarks.
void SetRate(benchmark::State& state, double seconds, double* keep, const double* compareWith,
             const double* compareAlso = nullptr)
{
    // For example, 10,000 rows in 4 s give 2,500 rows per second. If the table layer reached
    // 2,000, odbc_to_client becomes 0.8; a value above 1 means the table layer was faster than the
    // client.
    const double rate = rowCount / seconds;
    state.counters["rows_per_s"] = rate;
    if (keep)
        *keep = rate;
    if (compareWith && rate > 0)
        state.counters["odbc_to_client"] = *compareWith / rate;
    if (compareAlso && rate > 0)
        state.counters["prepacked_to_client"] = *compareAlso / rate;
}

// Times the whole path of an insert, from the unpacked record through InsertZipped to the commit.
// The rows stay in the table, since BM_OdbcRead reads them back.
void BM_OdbcInsertZipped(benchmark::State& state)
{
    wxDb* connection = BenchConnection(state);
    if (!connection)
        return;
    wxDb& db = *connection;
    const std::vector<unsigned char> record = Record();
    for (auto _ : state)
    {
        state.PauseTiming();
        DeleteRows(db, odbcTag);
        wxDbVibroAv table(&db, true);
        // Serves both as the start of the measurement and as the base of the row times: row 0 is
        // stored at start, row 9,999 at 9.999 s later.
        const wxDateTime start = wxDateTime::UNow();
        state.ResumeTiming();
        for (int row = 0; row < rowCount; ++row)
        {
            // A new stream for each row, because an insert reads the stream from its current
            // position and a used one would have nothing left.
            wxMemoryInputStream in(record.data(), record.size());
            if (table.InsertZipped(odbcTag, start + wxTimeSpan::Milliseconds(row), 1, in, "bench") !=
                wxDB_SUCCESS)
            {
                state.SkipWithError("insert failed");
                return;
            }
            if ((row + 1) % rowsPerCommit == 0)
                db.CommitTrans();
        }
        // With 10,000 rows the loop has already committed the last batch at row index 9,999; this
        // one covers a count that 100 does not divide.
        db.CommitTrans();
        state.PauseTiming();
        SetRate(state, SecondsSince(start), &odbcInsertRate, nullptr);
        state.ResumeTiming();
    }
}

// The same rows with the archive packed once beforehand: the table layer's share of the insert alone.
void BM_OdbcInsertPrepacked(benchmark::State& state)
{
    wxDb* connection = BenchConnection(state);
    if (!connection)
        return;
    wxDb& db = *connection;
    const std::vector<unsigned char> archive = Archive();
    for (auto _ : state)
    {
        state.PauseTiming();
        DeleteRows(db, prepackedTag);
        wxDbStatement insert(db);
        const wxDateTime start = wxDateTime::UNow();
        state.ResumeTiming();
        // Prepared once and executed for each row, so the server parses the text a single time;
        // that one Prepare is part of the measured time.
        if (!insert.Prepare("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, Type) "
                            "VALUES (?, ?, 1, ?, ?, 'bench', 0)"))
        {
            state.SkipWithError("prepare failed");
            return;
        }
        for (int row = 0; row < rowCount; ++row)
        {
            SQL_TIMESTAMP_STRUCT time = DateTimeToColumn(start + wxTimeSpan::Milliseconds(row));
            // The parameters follow the four question marks in order: TAGID, Time, Size, Value.
            // The other columns are constants in the statement text.
            const wxDbParams params = wxDbParams()
                                          .AddULong(prepackedTag)
                                          .AddTimestamp(time)
                                          .AddULong(static_cast<std::uint32_t>(archive.size()))
                                          .AddBlob(archive.data(), archive.size());
            if (!insert.Execute(params))
            {
                state.SkipWithError("insert failed");
                return;
            }
            if ((row + 1) % rowsPerCommit == 0)
                db.CommitTrans();
        }
        db.CommitTrans();
        state.PauseTiming();
        SetRate(state, SecondsSince(start), &odbcPrepackedRate, nullptr);
        // Nothing reads these rows later, unlike those under odbcTag and clientTag, so they are
        // removed here, outside the measured time.
        DeleteRows(db, prepackedTag);
        state.ResumeTiming();
    }
}

// Reads the rows that BM_OdbcInsertZipped left under odbcTag, so it fails with "rows missing" when
// run without it. Creating the table object and running the query are part of the measured time.
void BM_OdbcRead(benchmark::State& state)
{
    wxDb* connection = BenchConnection(state);
    if (!connection)
        return;
    wxDb& db = *connection;
    for (auto _ : state)
    {
        const wxDateTime start = wxDateTime::UNow();
        wxDbVibroAv table(&db, false);
        table.SetWhereClause("TAGID = ?", wxDbParams().AddULong(odbcTag));
        table.SetOrderByClause("ID");
        int rows = 0;
        size_t bytes = 0;
        if (table.Query())
        {
            while (table.GetNext())
            {
                ++rows;
                bytes += table.Size;
            }
        }
        db.CommitTrans();
        // Keeps the compiler from dropping the sum, and with it the use of each row's Size.
        benchmark::DoNotOptimize(bytes);
        // An exact comparison: a failed query, a read that ends early and surplus rows all stop
        // the benchmark instead of giving a false rate.
        if (rows != rowCount)
        {
            state.SkipWithError("rows missing");
            return;
        }
        state.PauseTiming();
        SetRate(state, SecondsSince(start), &odbcReadRate, nullptr);
        state.ResumeTiming();
    }
}

// The same rows as one SQL file for the client: the archive bytes as hex literals, 100 rows a statement,
// committed as often as the table layer commits.
std::string WriteClientFile(const TempFolder& folder)
{
    const std::vector<unsigned char> archive = Archive();
    static const char hex[] = "0123456789ABCDEF";
    std::string blob;
    // Two digits for each byte: 0xAF gives 'A' from the high half (10) and 'F' from the low half
    // (15). With archives of about 32 KiB, a statement of 100 rows comes to over 6.5 million
    // characters, which max_allowed_packet must admit.
    blob.reserve(archive.size() * 2);
    for (unsigned char byte : archive)
    {
        blob += hex[byte >> 4];
        blob += hex[byte & 15];
    }
    const std::string path = folder.File("rows.sql");
    FILE* file = std::fopen(path.c_str(), "w");
    // Without this the server would commit after each INSERT by itself, and the COMMIT lines would
    // mean nothing.
    std::fputs("SET autocommit=0;\n", file);
    for (int row = 0; row < rowCount; ++row)
    {
        // Rows 0, 100, 200 and so on open a new INSERT, the others continue it after a comma. The
        // interval is row * 1000 microseconds, one millisecond a row as in the table layer's
        // benchmarks; its largest value, 9,999,000, fits an int.
        std::fprintf(
            file, "%s(%u, NOW(3) + INTERVAL %d MICROSECOND, 1, %zu, x'",
            row % rowsPerCommit
                ? ",\n"
                : "INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, Type) VALUES\n",
            clientTag, row * 1000, archive.size());
        std::fwrite(blob.data(), 1, blob.size(), file);
        std::fputs("', 'bench', 0)", file);
        if ((row + 1) % rowsPerCommit == 0)
            std::fputs(";\nCOMMIT;\n", file);
    }
    std::fclose(file);
    return path;
}

void BM_ClientLoad(benchmark::State& state)
{
    wxDb* connection = BenchConnection(state);
    if (!connection)
        return;
    wxDb& db = *connection;
    const TempFolder folder("kestron-bench");
    // Written once before the loop, so packing and hex conversion stay out of the client's time.
    const std::string file = WriteClientFile(folder);
    for (auto _ : state)
    {
        state.PauseTiming();
        DeleteRows(db, clientTag);
        state.ResumeTiming();
        // The measured time includes starting the client process and its login, besides loading
        // the file.
        const wxDateTime start = wxDateTime::UNow();
        if (!RunClient(ClientArguments(), file.c_str(), "/dev/null"))
        {
            state.SkipWithError("the mariadb client failed");
            break;
        }
        state.PauseTiming();
        SetRate(state, SecondsSince(start), nullptr, &odbcInsertRate, &odbcPrepackedRate);
        state.ResumeTiming();
    }
}

// Reads the rows BM_ClientLoad left under clientTag and discards the output. The columns include
// Value, so the archive bytes do travel to the client.
void BM_ClientRead(benchmark::State& state)
{
    std::vector<std::string> arguments = ClientArguments();
    arguments.insert(arguments.end(),
                     {"--batch", "--skip-column-names", "--execute",
                      "SELECT ID, Size, Value FROM archivevector WHERE TAGID = 9002 ORDER BY ID"});
    for (auto _ : state)
    {
        const wxDateTime start = wxDateTime::UNow();
        if (!RunClient(arguments, nullptr, "/dev/null"))
        {
            state.SkipWithError("the mariadb client failed");
            break;
        }
        state.PauseTiming();
        SetRate(state, SecondsSince(start), nullptr, &odbcReadRate);
        state.ResumeTiming();
    }
    // The last benchmark to need the stored rows clears both remaining tags, also after a failed
    // client run.
    if (wxDb* db = BenchConnection(state))
    {
        DeleteRows(*db, odbcTag);
        DeleteRows(*db, clientTag);
    }
}
} // namespace

// They run in the order registered here, and that order matters: reads need the rows of the
// inserts, and the client's ratios need the table layer's rates. One iteration already covers all
// 10,000 rows. Real time is used because much of the work happens in the server and the client
// process, which this process's CPU time would miss.
BENCHMARK(BM_OdbcInsertZipped)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OdbcInsertPrepacked)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OdbcRead)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientRead)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
