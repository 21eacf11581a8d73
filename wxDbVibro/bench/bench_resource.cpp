// Machines with their last measurement, and the store of one route, on a seeded plant of 1,000 machines
// with 16 points each, every machine with its vibration group, and about 10^6 archived scalar values. Needs
// the private server: source DIR/env of scripts/dbserver first; the goal holds for a server started afresh.
// The plant keeps to its own ID ranges, and a reseed replaces only its rows.
// The read runs, alternated with it, the mariadb client's one hand-written query returning the same data,
// and reports its ratio to it (goal <= 1.3).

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
// Machines and their vibration groups from firstId on; machine m has the point tags m * 16 + p.
constexpr int firstId = 700001;
// The range is inclusive: 700001 to 701000.
constexpr int lastId = firstId + machineCount - 1;
constexpr int pointsPerMachine = 16;
// 16,000 point tags x 63 measurements: 1,008,000 scalar rows.
constexpr int measurementsPerMachine = 63;
constexpr int routeMachines = 200;

// Strings at namespace scope are initialised in the order they are defined, so this one has to
// stay above kOneQuery, which is built from it.
const wxString kMachines = wxString::Format("BETWEEN %d AND %d", firstId, lastId);
// Machine m owns the tags m * 16 to m * 16 + 15, so the ranges of two machines never overlap. The
// whole span runs from 11,200,016 to 11,216,015, which is 16,000 IDs.
const wxString kTags = wxString::Format("BETWEEN %d AND %d", firstId* pointsPerMachine,
                                        lastId* pointsPerMachine + pointsPerMachine - 1);

// The plant of the benchmark, built once per server.
bool Seed(wxDb& db)
{
    // A plant left by an earlier run is recognised by its row counts and kept. The full archive
    // has 1,008,000 values, so up to 8,000 may be missing before everything is deleted and built
    // again.
    if (BenchCount(db, "SELECT COUNT(*) FROM machinery WHERE ID " + kMachines) == machineCount &&
        BenchCount(db, "SELECT COUNT(*) FROM taggroups WHERE ID " + kMachines) == machineCount &&
        BenchCount(db, "SELECT COUNT(*) FROM archivescalar WHERE TAGID " + kTags) >= 1000000)
        return true;
    for (const wxString& sql :
         {"DELETE FROM machinery WHERE ID " + kMachines, "DELETE FROM mechpoints WHERE mech_id " + kMachines,
          "DELETE FROM mechmeasures WHERE MechID " + kMachines,
          "DELETE FROM archivescalar WHERE TAGID " + kTags, "DELETE FROM archivevector WHERE TAGID " + kTags,
          "DELETE FROM tags WHERE ID " + kTags, "DELETE FROM taganaloggroups WHERE GroupID " + kMachines,
          "DELETE FROM taggroups WHERE ID " + kMachines})
    {
        if (!BenchRun(db, sql))
            return false;
    }
    const wxString points = wxString::Format("%d", pointsPerMachine);
    // A table of MariaDB's Sequence engine, seq_700001_to_701000, whose seq column yields one row
    // per machine ID.
    const wxString machines = wxString::Format("seq_%d_to_%d", firstId, lastId);
    // The chain stops at the first statement that fails, and its order matters: tags and
    // archivescalar are filled by selecting from mechpoints. Point 3 of machine 700001 gets tag
    // 11,200,019 and the tag name 700001_V_P3, in the group that shares the machine's ID. The last
    // of the 63 hourly measurements falls on 2025-01-03 at 14:00.
    return BenchRun(db,
                    "INSERT INTO machinery (ID, TextID, Hi, HiHi, rot_speed) SELECT seq, CONCAT('R', seq), "
                    "3, 7, 1500 FROM " +
                        machines) &&
           BenchRun(db,
                    "INSERT INTO taggroups (ID, ShortName, LongName, Type) SELECT seq, CONCAT(seq, '_V'), "
                    "'Vibration', 0 FROM " +
                        machines) &&
           BenchRun(db,
                    "INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) SELECT seq, 2, 0, "
                    "14, 3, 7 FROM " +
                        machines) &&
           BenchRun(db, "INSERT INTO mechpoints (mech_id, tag_id, Name, TextID) SELECT m.seq, m.seq * " +
                            points + " + p.seq, CONCAT('Point ', p.seq), CONCAT('P', p.seq) FROM " +
                            machines + " m CROSS JOIN seq_0_to_" +
                            wxString::Format("%d", pointsPerMachine - 1) + " p") &&
           BenchRun(db,
                    "INSERT INTO tags (ID, EquipmentID, GroupID, ShortName) SELECT tag_id, mech_id, mech_id, "
                    "CONCAT(mech_id, '_V_', TextID) FROM mechpoints WHERE mech_id " +
                        kMachines) &&
           BenchRun(db,
                    wxString::Format("INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) SELECT m.seq, "
                                     "'2025-01-01' + INTERVAL k.seq HOUR, 5, 2 FROM %s m CROSS JOIN "
                                     "seq_0_to_%d k",
                                     machines, measurementsPerMachine - 1)) &&
           BenchRun(db,
                    wxString::Format("INSERT INTO archivescalar (Time, TAGID, Value, StateID) SELECT "
                                     "'2025-01-01' + INTERVAL k.seq HOUR, p.tag_id, (k.seq + p.ID) %% 9, 0 "
                                     "FROM mechpoints p CROSS JOIN seq_0_to_%d k WHERE p.mech_id %s",
                                     measurementsPerMachine - 1, kMachines));
}

// Null means there is no connection. After a failed seeding the connection is still returned, but
// the state is marked as skipped, so the caller's loop runs no iteration.
wxDb* SeededConnection(benchmark::State& state)
{
    wxDb* db = TheBenchServer().vibro.GetDb();
    if (!db)
        state.SkipWithError("no database connection: start scripts/dbserver and source DIR/env");
    else if (!Seed(*db))
        state.SkipWithError("the plant could not be seeded");
    return db;
}

// Every machine with its points, its newest measurement, the values of its points at that time and the unit
// of its vibration group.
const wxString kOneQuery =
    "SELECT m.*, p.*, mm.*, s.Value, s.StateID, u.ShortName FROM machinery m "
    "JOIN mechpoints p ON p.mech_id = m.ID "
    "LEFT JOIN (SELECT MechID, MAX(Time) AS t FROM mechmeasures WHERE MechID " +
    kMachines +
    " GROUP BY MechID) l ON l.MechID = m.ID "
    "LEFT JOIN mechmeasures mm ON mm.MechID = m.ID AND mm.Time = l.t "
    "LEFT JOIN archivescalar s ON s.TAGID = p.tag_id AND s.Time = l.t "
    "LEFT JOIN (SELECT CAST(SUBSTRING_INDEX(ShortName, '_', 1) AS UNSIGNED) AS mid, MIN(ID) AS gid "
    "FROM taggroups WHERE ShortName LIKE '%\\_V' GROUP BY mid) v ON v.mid = m.ID "
    "LEFT JOIN taganaloggroups a ON a.GroupID = v.gid LEFT JOIN units u ON u.ID = a.UnitID "
    "WHERE m.ID " +
    kMachines + " ORDER BY m.ID, p.ID";

// Each iteration times the client first and the table class second. Only the second time goes to
// SetIterationTime; the client's times serve as the reference in ReportMedians.
void BM_ReadAllMachinesWithLastMeasurement(benchmark::State& state)
{
    wxDb* db = SeededConnection(state);
    if (!db)
        return;
    std::vector<std::string> client = ClientArguments();
    client.insert(client.end(), {"--batch", "--skip-column-names", "--execute", kOneQuery.ToStdString()});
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
        reference.push_back(SecondsSince(start));

        // The clock starts before the table object is made and stops after the rollback, so
        // opening the table and ending the transaction count as part of the read.
        start = std::chrono::steady_clock::now();
        wxDbMechanism machines(db, "machinery", false);
        machines.SetWhereClause("ID BETWEEN ? AND ?", wxDbParams().AddLong(firstId).AddLong(lastId));
        // Counts only machines that came with a measurement ID other than 0, so a machine read
        // without its last measurement fails the check below just as a missing one does.
        int read = 0;
        if (machines.Query())
        {
            while (machines.GetNext())
                read += machines.GetLastMeasureId() != 0 ? 1 : 0;
        }
        db->RollbackTrans();
        own.push_back(SecondsSince(start));
        state.SetIterationTime(own.back());
        if (read != machineCount)
        {
            state.SkipWithError("not every machine came with its last measurement");
            return;
        }
    }
    state.counters["machines"] = machineCount;
    ReportMedians(state, own, reference);
}
// With manual time the library reports what SetIterationTime was given; its own clock would
// include the client's run.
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
    // Well after the seeded measurements of January 2025, so the cleanup at the end can tell the
    // rows of this benchmark by their time alone.
    const wxDateTime base(1, wxDateTime::Jun, 2026, 0, 0, 0);
    std::vector<double> values(pointsPerMachine);
    // Moves each iteration on by an hour, 00:00 to 04:00 over the five, so that no two store a
    // measurement of the same machine at the same time.
    int round = 0;
    for (auto _ : state)
    {
        // Reading the machines and preparing the values are kept out of the time; only AddMeasure
        // and the final commit are measured.
        state.PauseTiming();
        wxDbMechanism machines(db, "machinery", true);
        machines.SetWhereClause("ID BETWEEN ? AND ?",
                                wxDbParams().AddLong(firstId).AddLong(firstId + routeMachines - 1));
        machines.SetOrderByClause("ID");
        bool ok = machines.Query();
        const wxDateTime when = base + wxTimeSpan::Hours(round++);
        int stored = 0;
        while (ok && machines.GetNext())
        {
            // Gives values from 0 to 8 in steps of 0.5, on both sides of the seeded limits 3 and
            // 7. For p = 3 and stored = 20 it is 0.5 * (23 % 17) = 3.
            for (int p = 0; p < pointsPerMachine; ++p)
                values[static_cast<size_t>(p)] = 0.5 * ((p + stored) % 17);
            state.ResumeTiming();
            ok = machines.AddMeasure(when, values, "route", "bench", "Collector", 1);
            state.PauseTiming();
            ++stored;
        }
        // The clock is stopped here however often the inner loop ran, even if not once, so each
        // pause is matched by one resume.
        state.ResumeTiming();
        // A failed query or AddMeasure skips the commit, and the rollback below then drops the
        // values already written for this route.
        ok = ok && db->CommitTrans();
        if (!ok || stored != routeMachines)
        {
            state.SkipWithError(
                ("the route was not stored: " + TheBenchServer().vibro.GetLastError()).utf8_str());
            db->RollbackTrans();
            break;
        }
    }
    // The routes were committed, so a rollback cannot remove them. Deleting by time leaves the
    // seeded rows alone, and the next run finds its plant complete.
    BenchRun(*db, "DELETE FROM archivescalar WHERE Time >= '2026-06-01' AND TAGID " + kTags);
    BenchRun(*db, "DELETE FROM mechmeasures WHERE Time >= '2026-06-01' AND MechID " + kMachines);
    state.counters["machines"] = routeMachines;
}
BENCHMARK(BM_StoreRouteOf200Machines)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
