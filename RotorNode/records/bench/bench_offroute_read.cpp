// A machine's stored waveform reports read through the report table, against the mariadb client reading the
// same rows with their blobs in the same run (ratio: the table's time over the client's). Needs the private
// server: source DIR/env of scripts/dbserver first.

#include "RotorNode/records/offroute_table.h"
#include "platform/odbc/connection.h"
#include "testsupport/bench_client.h"
#include "testsupport/bench_reference.h"

#include <benchmark/benchmark.h>
#include <wx/datetime.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
// Each report holds 2 x 16384 doubles, which is 256 KiB of samples, so 200 reports make 50 MiB.
constexpr int reportCount = 200;
constexpr int points = 16384;
// Seeding and cleanup delete every report stored under this MechID.
constexpr SQLUINTEGER machine = 4711;

// Seconds per pass of the table read, kept for the ratio in BM_ClientRead. It stays 0 when
// BM_OffrouteGetNext fails, and then no ratio is shown.
double ownSeconds = 0;

// Stores the machine's reports once per run: two inputs of points values each.
bool Seed(wxDb& db)
{
    // Rows left by an aborted run would raise the count above reportCount and fail the benchmark.
    if (!BenchRun(db, "DELETE FROM offroutedata WHERE MechID = ?", wxDbParams().AddULong(machine)))
        return false;
    OffrouteDbOff table(&db, true);
    cOffrouteData& report = table.GetReport();
    const wxDateTime start(1, wxDateTime::Jun, 2026, 8);
    for (int k = 0; k < reportCount; ++k)
    {
        report.Clear();
        report.device = "QT-5810";
        report.reportId = wxString::Format("W%d", k);
        report.kind = OFFROUTE_WAVEFORM;
        report.channelMask = 3;
        report.points = points;
        report.sampleRate = 25600;
        report.data = new double[2 * points];
        // A repeatable pattern from 0.00 to 9.99: for k = 0, i = 1 gives 7919 % 1000 / 100 = 9.19.
        // Adding k makes neighbouring reports differ.
        for (int i = 0; i < 2 * points; ++i)
            report.data[i] = (i * 7919 + k) % 1000 / 100.0;
        // The table object is reused, so the ID is reset to keep a report from going in under the
        // previous one's number.
        table.ID = 0;
        table.MechID = machine;
        // One minute between reports gives ORDER BY Time a definite order.
        table.SetTime(start + wxTimeSpan::Minutes(k));
        table.SetMaster("Bench");
        // Each report is committed at once, so the rollback in the timed loop cannot remove it.
        if (table.Insert() != wxDB_SUCCESS || !db.CommitTrans())
            return false;
    }
    return true;
}

void BM_OffrouteGetNext(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    if (!Seed(*db))
    {
        state.SkipWithError("the reports could not be stored");
        return;
    }
    OffrouteDbOff table(db, true);
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        table.SetWhereClause("MechID=?", wxDbParams().AddULong(machine));
        table.SetOrderByClause("Time");
        int read = 0;
        if (table.Query())
        {
            // Only a report that is readable and has its samples counts, so a blob that was not
            // decoded shows up as a wrong total.
            while (table.GetNext())
                read += table.IsReadable() && table.GetReport().data ? 1 : 0;
        }
        db->RollbackTrans();
        total += SecondsSince(start);
        if (read != reportCount)
        {
            state.SkipWithError("not every report was read");
            return;
        }
    }
    ownSeconds = total / static_cast<double>(state.iterations());
    state.counters["reports"] = reportCount;
}

void BM_ClientRead(benchmark::State& state)
{
    std::vector<std::string> arguments = ClientArguments();
    arguments.insert(
        arguments.end(),
        {"--batch", "--skip-column-names", "--execute",
         "SELECT ID, MechID, Time, master, size, data, image_size, image, ShortName, LongName FROM "
         "offroutedata WHERE MechID = " +
             std::to_string(machine) + " ORDER BY Time"});
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!RunClient(arguments, nullptr, "/dev/null"))
        {
            state.SkipWithError("the mariadb client failed");
            return;
        }
        total += SecondsSince(start);
    }
    const double clientSeconds = total / static_cast<double>(state.iterations());
    // Below 1 the table is faster than the client: 0.5 s against 1 s gives 0.5.
    if (ownSeconds > 0 && clientSeconds > 0)
        state.counters["ratio"] = ownSeconds / clientSeconds;
    // Both benchmarks need the rows, so they are removed only here, outside the timing.
    if (wxDb* db = BenchConnection(state))
        BenchRun(*db, "DELETE FROM offroutedata WHERE MechID = ?", wxDbParams().AddULong(machine));
}
} // namespace

// Benchmarks run in the order of registration, which matters here: the first stores the rows and
// sets ownSeconds, the second uses both and deletes the rows.
BENCHMARK(BM_OffrouteGetNext)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientRead)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
