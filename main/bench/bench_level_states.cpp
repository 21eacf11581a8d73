// Judging stored spectra anew after their alarm set changed, on the private server: 10,000 spectra of 3,200
// lines against a set of 50 bands, every state flipping in each run (goal: under 5 s, the computation
// library loaded once), beside the reference of reading the same rows with their archives. The benchmark
// keeps its rows under its own group and tag. Needs the private server: source DIR/env of scripts/dbserver.

#include "main/alarms/levels_store.h"
#include "platform/odbc/connection.h"
#include "testsupport/acceleration_block.h"
#include "testsupport/bench_server.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <chrono>

#include <vector>

namespace
{
constexpr int storedSpectra = 10000;
constexpr int spectrumLines = 3200;
constexpr int bands = 50;
// Divisor of the per_goal counter, so a value of 1 there means exactly 5 seconds for each run.
constexpr double goalSeconds = 5;

// Ids of the rows that both benchmarks work on. seeded turns true only when the last insert has
// worked; after an earlier failure it stays false, and the next caller starts again from the
// deletes.
struct sBenchGroup
{
    SQLUINTEGER group = 0;
    SQLUINTEGER set = 0;
    SQLUINTEGER tag = 0;
    bool seeded = false;
};

// Levels under every band value (all alarm) or above them (all normal).
bool SetLevels(wxDb& db, SQLUINTEGER id, bool alarm)
{
    // 50 bands need 51 edges, evenly spaced from 10 to 3200: the step is 3190 / 50 = 63.8, so the
    // edges run 10, 73.8, 137.6 and so on. Both level lists get one entry for each edge.
    std::vector<double> edges, warning, alarms;
    for (int i = 0; i <= bands; ++i)
        edges.push_back(10 + i * (spectrumLines - 10.0) / bands);
    warning.assign(edges.size(), alarm ? 0.01 : 100);
    alarms.assign(edges.size(), alarm ? 0.02 : 200);
    wxDbVibroVL set(&db, true);
    set.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
    if (!set.Query() || !set.GetNext())
        return false;
    set.SetLevels(static_cast<int>(edges.size()), edges.data(), warning.data(), alarms.data());
    return set.Update() && db.CommitTrans();
}

sBenchGroup& Group(wxDb& db)
{
    // One static record for the whole process, so the second benchmark finds the 10,000 rows of
    // the first and does not seed them again.
    static sBenchGroup bench;
    if (bench.seeded)
        return bench;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    // The order matters: spectra are found through their tag and the vector groups through their
    // level set, so each goes before the row that leads to it. With the tags deleted first, the
    // subquery would find nothing and old spectra would stay behind.
    for (const char* sql : {"DELETE FROM archivevector WHERE TAGID IN (SELECT ID FROM tags WHERE ShortName = "
                            "'bench level states')",
                            "DELETE FROM tags WHERE ShortName = 'bench level states'",
                            "DELETE FROM tagvectorgroups WHERE LevelID IN (SELECT ID FROM vectlevels WHERE "
                            "ShortName = 'bench level states')",
                            "DELETE FROM taggroups WHERE ShortName = 'bench level states'",
                            "DELETE FROM vectlevels WHERE ShortName = 'bench level states'"})
        BenchRun(db, sql);
    wxDbVibroVL set(&db, true);
    set.SetShortName("bench level states");
    set.AVS[0] = 'A';
    if (!AddLevelSet(set, "benchmark"))
        return bench;
    bench.set = set.ID;
    // Seeding ends with the high levels, which is the state that the first timed run expects to
    // flip.
    if (!SetLevels(db, bench.set, false))
        return bench;
    // The group is not inserted here but looked up by the id of the set just added; without a
    // group that uses the set the benchmark cannot go on.
    wxDbVibroGrEx group(&db, false, TAG_GROUP_VECTOR, 1);
    if (!group.FindByLevel(static_cast<int>(bench.set)))
        return bench;
    bench.group = group.ID;
    if (!BenchRun(db, "INSERT INTO tags (GroupID, ShortName) VALUES (?, 'bench level states')",
                  wxDbParams().AddULong(bench.group)))
        return bench;
    wxDbVibroAv archive(&db, true);
    // The insert gives no id back, so the tag is read again by its name, which the deletes above
    // have kept unique.
    if (!db.ExecSql("SELECT ID FROM tags WHERE ShortName = 'bench level states'") || !db.GetNext())
        return bench;
    SQLLEN length = 0;
    db.GetData(1, SQL_C_ULONG, &bench.tag, sizeof(bench.tag), &length);

    // A flat spectrum of 0.1 with one peak of 5 at index 1000. The low levels of 0.01 and 0.02 lie
    // below even the flat part, the high ones of 100 and 200 far above the peak.
    std::vector<double> lines(spectrumLines, 0.1);
    lines[1000] = 5;
    const sCompBlock block = AccelerationBlock(lines, 'S', 'R');
    wxVectorData spectrum;
    wxMemoryOutputStream entry;
    if (!spectrum.SetData(block) || !spectrum.Write(entry))
        return bench;
    wxMemoryInputStream in(entry);
    if (archive.InsertZipped(bench.tag, wxDateTime(1, wxDateTime::Jan, 2026), 0, in, "bench") !=
            wxDB_SUCCESS ||
        !db.CommitTrans())
        return bench;
    // Only one spectrum is packed and sent from here; the server copies it 9,999 times, each copy
    // one more minute later, which makes 10,000 rows with different times.
    bench.seeded =
        BenchRun(db,
                 wxString::Format("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, "
                                  "Type) SELECT TAGID, Time + INTERVAL s.seq MINUTE, StateID, Size, "
                                  "Value, Reason, Type FROM archivevector a CROSS JOIN seq_1_to_%d s "
                                  "WHERE a.TAGID = ?",
                                  storedSpectra - 1),
                 wxDbParams().AddULong(bench.tag));
    return bench;
}

void BM_ReevaluateStoredSpectra(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    sBenchGroup& bench = Group(*db);
    if (!bench.seeded)
    {
        state.SkipWithError("the spectra could not be seeded");
        return;
    }
    // Matches the high levels left by the seeding, so the first pass switches to alarm and the
    // second back to normal.
    bool alarm = false;
    double seconds = 0;
    for (auto _ : state)
    {
        // Storing the new levels is preparation and stays out of the measured time.
        state.PauseTiming();
        alarm = !alarm;
        if (!SetLevels(*db, bench.set, alarm))
            state.SkipWithError("the levels were not stored");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // Any result but Changed means that the levels did not flip the states, and the time would
        // then measure the wrong work.
        if (ReevaluateVectorStates(db, bench.group, nullptr) != eStatesJudged::Changed)
            state.SkipWithError("no state changed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean seconds of a run over the goal: two runs of 2 s each give 4 / 2 / 5 = 0.4, and values
    // up to 1 meet the goal.
    state.counters["per_goal"] = seconds / state.iterations() / goalSeconds;
}
// Two iterations flip the states once each way and leave the set with its normal levels, as it was
// seeded. Real time counts because the server's share of the work is not in this process's CPU
// time.
BENCHMARK(BM_ReevaluateStoredSpectra)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// Reference: the same rows read with their archives, nothing computed or written.
void BM_ReadStoredSpectra(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    sBenchGroup& bench = Group(*db);
    if (!bench.seeded)
    {
        state.SkipWithError("the spectra could not be seeded");
        return;
    }
    wxDbVibroAv archive(db, false);
    for (auto _ : state)
    {
        archive.SetWhereClause("TAGID = ?", wxDbParams().AddULong(bench.tag));
        int rows = 0;
        if (archive.Query())
            while (archive.GetNext())
                ++rows;
        // A short read would make the reference look faster than it is, so the count is checked in
        // every pass.
        if (rows != storedSpectra)
            state.SkipWithError("not every row was read");
    }
}
BENCHMARK(BM_ReadStoredSpectra)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
} // namespace
