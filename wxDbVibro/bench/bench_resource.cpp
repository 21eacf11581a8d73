// Machines with their last measurement, and the store of one route, on a seeded plant of 1,000 machines
// with 16 points each and about 10^6 archived scalar values. Needs the private server: source DIR/env of
// scripts/dbserver first. The seed replaces the machine, point, measurement, scalar, tag and tag group rows
// of the plant.
// The read runs, alternated with it, the mariadb client's one hand-written query returning the same data,
// and reports its ratio to it.

#include "platform/odbc/connection.h"
#include "testsupport/bench_client.h"
#include "testsupport/bench_reference.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <benchmark/benchmark.h>
#include <wx/datetime.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int machineCount = 1000;
constexpr int pointsPerMachine = 16;
// 16,000 point tags x 63 measurements: 1,008,000 scalar rows.
constexpr int measurementsPerMachine = 63;
constexpr int routeMachines = 200;

long Count(wxDb& db, const wxString& sql)
{
    SQLINTEGER count = -1;
    SQLLEN length = 0;
    if (db.ExecSql(sql) && db.GetNext())
        db.GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
    db.RollbackTrans();
    return count;
}

// The plant of the benchmark, built once per server: machine m has the point tags m * 16 + p.
bool Seed(wxDb& db)
{
    if (Count(db, "SELECT COUNT(*) FROM machinery") == machineCount &&
        Count(db, "SELECT COUNT(*) FROM archivescalar") >= 1000000 &&
        Count(db, "SELECT COUNT(*) FROM taggroups") == 0)
        return true;
    for (const char* table :
         {"machinery", "mechpoints", "mechmeasures", "archivescalar", "tags", "taggroups", "taganaloggroups"})
    {
        if (!BenchRun(db, wxString("DELETE FROM ") + table))
            return false;
    }
    const wxString points = wxString::Format("%d", pointsPerMachine);
    return BenchRun(db,
                    wxString::Format("INSERT INTO machinery (ID, TextID, Hi, HiHi, rot_speed) SELECT seq, "
                                     "CONCAT('M', seq), 3, 7, 1500 FROM seq_1_to_%d",
                                     machineCount)) &&
           BenchRun(db, "INSERT INTO mechpoints (mech_id, tag_id, Name, TextID) SELECT m.seq, m.seq * " +
                            points + " + p.seq, CONCAT('Point ', p.seq), CONCAT('P', p.seq) FROM seq_1_to_" +
                            wxString::Format("%d", machineCount) + " m CROSS JOIN seq_0_to_" +
                            wxString::Format("%d", pointsPerMachine - 1) + " p") &&
           BenchRun(db, "INSERT INTO tags (ID, EquipmentID, ShortName) SELECT tag_id, mech_id, "
                        "CONCAT(mech_id, '_V_', TextID) FROM mechpoints") &&
           BenchRun(db,
                    wxString::Format("INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) SELECT m.seq, "
                                     "'2025-01-01' + INTERVAL k.seq HOUR, 5, 2 FROM seq_1_to_%d m CROSS JOIN "
                                     "seq_0_to_%d k",
                                     machineCount, measurementsPerMachine - 1)) &&
           BenchRun(db,
                    wxString::Format("INSERT INTO archivescalar (Time, TAGID, Value, StateID) SELECT "
                                     "'2025-01-01' + INTERVAL k.seq HOUR, p.tag_id, (k.seq + p.ID) %% 9, 0 "
                                     "FROM mechpoints p CROSS JOIN seq_0_to_%d k",
                                     measurementsPerMachine - 1));
}

wxDb* SeededConnection(benchmark::State& state)
{
    wxDb* db = TheBenchServer().vibro.GetDb();
    if (!db)
        state.SkipWithError("no database connection: start scripts/dbserver and source DIR/env");
    else if (!Seed(*db))
        state.SkipWithError("the plant could not be seeded");
    return db;
}

// Every machine with its points, its newest measurement and the values of its points at that time.
const char* const kOneQuery =
    "SELECT m.*, p.*, mm.*, s.Value, s.StateID FROM machinery m "
    "JOIN mechpoints p ON p.mech_id = m.ID "
    "LEFT JOIN (SELECT MechID, MAX(Time) AS t FROM mechmeasures GROUP BY MechID) l ON l.MechID = m.ID "
    "LEFT JOIN mechmeasures mm ON mm.MechID = m.ID AND mm.Time = l.t "
    "LEFT JOIN archivescalar s ON s.TAGID = p.tag_id AND s.Time = l.t "
    "LEFT JOIN (SELECT CAST(SUBSTRING_INDEX(ShortName, '_', 1) AS UNSIGNED) AS mid, MIN(ID) AS gid "
    "FROM taggroups WHERE ShortName LIKE '%\\_V' GROUP BY mid) v ON v.mid = m.ID ORDER BY m.ID, p.ID";

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ReadAllMachinesWithLastMeasurement(benchmark::State& state)
{
    wxDb* db = SeededConnection(state);
    if (!db)
        return;
    std::vector<std::string> client = ClientArguments();
    client.insert(client.end(), {"--batch", "--skip-column-names", "--execute", kOneQuery});
    std::vector<double> own;
    std::vector<double> reference;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        if (!RunClient(client, nullptr, "/dev/null"))
        {
            state.SkipWithError("the mariadb client failed");
            return;
        }
        reference.push_back(Seconds(start));

        start = std::chrono::steady_clock::now();
        wxDbMechanism machines(db, "machinery", false);
        int read = 0;
        if (machines.Query())
        {
            while (machines.GetNext())
                read += machines.GetLastMeasureId() != 0 ? 1 : 0;
        }
        db->RollbackTrans();
        own.push_back(Seconds(start));
        state.SetIterationTime(own.back());
        if (read != machineCount)
        {
            state.SkipWithError("not every machine came with its last measurement");
            return;
        }
    }
    state.counters["machines"] = machineCount;
    ReportAgainstReference(state, Median(own), Median(reference));
}
BENCHMARK(BM_ReadAllMachinesWithLastMeasurement)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

// The store of a route brought back: 16 values for each of 200 machines, committed once.
void BM_StoreRouteOf200Machines(benchmark::State& state)
{
    wxDb* db = SeededConnection(state);
    if (!db)
        return;
    const wxDateTime base(1, wxDateTime::Jun, 2026, 0, 0, 0);
    std::vector<double> values(pointsPerMachine);
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        wxDbMechanism machines(db, "machinery", true);
        machines.SetWhereClause("ID <= ?", wxDbParams().AddLong(routeMachines));
        machines.SetOrderByClause("ID");
        bool ok = machines.Query();
        const wxDateTime when = base + wxTimeSpan::Hours(round++);
        int stored = 0;
        while (ok && machines.GetNext())
        {
            for (int p = 0; p < pointsPerMachine; ++p)
                values[static_cast<size_t>(p)] = 0.5 * ((p + stored) % 17);
            state.ResumeTiming();
            ok = machines.AddMeasure(when, values, "route", "bench", "Collector", 1);
            state.PauseTiming();
            ++stored;
        }
        state.ResumeTiming();
        ok = ok && db->CommitTrans();
        if (!ok || stored != routeMachines)
        {
            state.SkipWithError(
                ("the route was not stored: " + TheBenchServer().vibro.GetLastError()).utf8_str());
            db->RollbackTrans();
            break;
        }
    }
    BenchRun(*db, "DELETE FROM archivescalar WHERE Time >= '2026-06-01'");
    BenchRun(*db, "DELETE FROM mechmeasures WHERE Time >= '2026-06-01'");
    state.counters["machines"] = routeMachines;
}
BENCHMARK(BM_StoreRouteOf200Machines)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
