// Writing machines and re-rating their archive on the private server: InsertWithPoints of a machine with
// 40 points (each with a spectrum and a waveform tag), beside the reference of inserting its 40 point rows
// alone; and UpdateWithPoints after a spectrum group change that re-rates 2,000 stored spectra of 3,200
// lines, beside the reference of reading those spectra. Every write is rolled back, so the benchmark
// leaves the server as it found it. Needs the private server: source DIR/env of scripts/dbserver first.

#include "platform/odbc/connection.h"
#include "testsupport/acceleration_block.h"
#include "testsupport/bench_server.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Machine of the seeded plant; the insert benchmarks write benchMachine + 1 and so stay clear of
// its rows. The DELETE statements in Plant spell the number out, so a change here has to be made
// there too.
constexpr SQLUINTEGER benchMachine = 990001;
constexpr int pointCount = 40;
constexpr int storedSpectra = 2000;
constexpr int spectrumLines = 3200;

// A vector group with a level set of 8 bands up to 3,200 Hz, alarming above alarm.
SQLUINTEGER VectorGroup(wxDb& db, const char* name, double alarm)
{
    // Nine edges enclose the eight bands, so each array handed to SetLevels has nine entries. The
    // limits are the same at every edge, with the warning at half the alarm: 0.5 and 1 for an
    // alarm of 1.
    const double edges[] = {10, 400, 800, 1200, 1600, 2000, 2400, 2800, 3200};
    std::vector<double> warning(9, alarm / 2), alarms(9, alarm);
    wxDbVibroVL levels(&db, true);
    levels.AVS[0] = 'A';
    levels.SetLevels(9, edges, warning.data(), alarms.data());
    if (levels.Insert() != wxDB_SUCCESS)
        return 0;
    wxDbVibroGrEx group(&db, true, TAG_GROUP_VECTOR, 1);
    group.SetShortName(name);
    // The group refers to its level set by ID, so the levels have to be inserted first and their
    // new key read before the group's own insert.
    group.LevelID = GetLastInsertedId(&levels);
    const SQLUINTEGER id = group.Insert() == wxDB_SUCCESS ? group.ID : 0;
    // Committed, so that the rollback ending each benchmark iteration leaves the group in place.
    db.CommitTrans();
    return id;
}

// IDs of the two vector groups a point is moved between. seeded turns true only with the last
// seeding statement, so a half-built plant counts as not seeded.
struct sBenchPlant
{
    SQLUINTEGER loud = 0;
    SQLUINTEGER quiet = 0;
    bool seeded = false;
};

// The groups, and machine benchMachine with one point whose spectrum tag holds storedSpectra spectra.
sBenchPlant& Plant(wxDb& db)
{
    // Shared by the benchmarks of one process. After a failure seeded stays false, and the next
    // call deletes the rows and builds them again from the start.
    static sBenchPlant plant;
    if (plant.seeded)
        return plant;
    // GetCompFunction loads libraries from the program folder, by default that of the running
    // executable, so the folder is set before any machine is written.
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    // The archive rows go before the tags: their DELETE finds them through the EquipmentID of the
    // tags and would match nothing once those were gone.
    for (const char* sql :
         {"DELETE FROM machinery WHERE ID = 990001", "DELETE FROM mechpoints WHERE mech_id = 990001",
          "DELETE FROM equipments WHERE ID = 990001",
          "DELETE FROM archivevector WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID = 990001)",
          "DELETE FROM tags WHERE EquipmentID = 990001",
          "DELETE FROM taggroups WHERE ShortName IN ('990001_V', 'bench loud', 'bench quiet')"})
        BenchRun(db, sql);
    // The alarm limits lie a thousandfold apart, with the seeded spectrum's highest line, 5,
    // between 1 and 1000.
    plant.loud = VectorGroup(db, "bench loud", 1);
    plant.quiet = VectorGroup(db, "bench quiet", 1000);
    if (!BenchRun(db, "INSERT IGNORE INTO units (ID, ShortName) VALUES (1, 'm/s^2'), (2, 'mm/s'), (3, 'um')"))
        return plant;

    wxDbMechanism machine(&db, "machinery", true);
    machine.ClearMemberVars();
    machine.ID = benchMachine;
    StringToDbBuffer(machine, "bench", machine.TextID);
    machine.AVS = 2;
    machine.Hi = 2.8;
    machine.HiHi = 4.5;
    sMechPoint point;
    point.name = "Bearing";
    point.textId = "P1";
    // Going in, spTagId carries the ID of the vector group; after InsertWithPoints the same field
    // is read below as the TAGID of the archive rows.
    point.spTagId = plant.loud;
    machine.GetPoints() = {point};
    if (machine.InsertWithPoints() != wxDB_SUCCESS || !db.CommitTrans())
        return plant;

    std::vector<double> lines(spectrumLines, 0.1);
    lines[1000] = 5;
    const sCompBlock block = AccelerationBlock(lines, 'S', 'R');
    if (!machine.SaveVectorMeasure(wxDateTime(1, wxDateTime::Jan, 2026), block, 0, "bench") ||
        !db.CommitTrans())
        return plant;
    // One spectrum went in through SaveVectorMeasure; the cross join copies it 1,999 times, each
    // copy a minute after the one before, which makes 2,000 rows with the same bytes. The
    // seq_1_to_N tables belong to MariaDB's Sequence engine.
    plant.seeded = BenchRun(
        db,
        wxString::Format("INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, Type) "
                         "SELECT TAGID, Time + INTERVAL s.seq MINUTE, StateID, Size, Value, Reason, "
                         "Type FROM archivevector a CROSS JOIN seq_1_to_%d s WHERE a.TAGID = ?",
                         storedSpectra - 1),
        wxDbParams().AddULong(machine.GetPoint(0).spTagId));
    return plant;
}

// Builds the machine in memory and writes nothing. Each insert gets a fresh one, because its
// points must start out with group IDs in their tag fields.
std::unique_ptr<wxDbMechanism> NewMachine(wxDb& db, SQLUINTEGER group)
{
    auto machine = std::make_unique<wxDbMechanism>(&db, "machinery", true);
    machine->ClearMemberVars();
    machine->ID = benchMachine + 1;
    StringToDbBuffer(*machine, "bench new", machine->TextID);
    machine->AVS = 2;
    machine->Hi = 2.8;
    machine->HiHi = 4.5;
    std::vector<sMechPoint>& points = machine->GetPoints();
    for (int i = 0; i < pointCount; ++i)
    {
        sMechPoint point;
        point.name = wxString::Format("Point %d", i);
        point.textId = wxString::Format("P%d", i);
        point.spTagId = group;
        point.trTagId = group;
        points.push_back(point);
    }
    return machine;
}

void BM_InsertWithPoints(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    // Called ahead of the loop, so that seeding stays out of the measured time.
    const sBenchPlant& plant = Plant(*db);
    if (!plant.seeded)
    {
        state.SkipWithError("the plant could not be seeded");
        return;
    }
    for (auto _ : state)
    {
        auto machine = NewMachine(*db, plant.loud);
        if (machine->InsertWithPoints() != wxDB_SUCCESS)
            state.SkipWithError("the machine was not written");
        // Frees the ID benchMachine + 1 again; without the rollback the next iteration would
        // insert the same machine a second time.
        db->RollbackTrans();
    }
}
BENCHMARK(BM_InsertWithPoints)->Unit(benchmark::kMillisecond);

// Reference: the 40 point rows alone.
void BM_InsertPointRowsOnly(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    // One table object, opened outside the measured loop, serves all the rows; ClearMemberVars
    // wipes the values of the previous row before each insert.
    wxDbMechPoints points(db, true);
    for (auto _ : state)
    {
        for (int i = 0; i < pointCount; ++i)
        {
            points.ClearMemberVars();
            points.mech_id = benchMachine + 1;
            StringToDbBuffer(points, wxString::Format("P%d", i), points.TextID);
            if (points.Insert() != wxDB_SUCCESS)
                state.SkipWithError("a point row was not written");
        }
        db->RollbackTrans();
    }
}
BENCHMARK(BM_InsertPointRowsOnly)->Unit(benchmark::kMillisecond);

// The machine is read anew in each iteration, because the rollback has put its point back into the
// loud group. Each round therefore makes the same change from loud to quiet, and the time includes
// that read.
void BM_UpdateReRatesSpectra(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    const sBenchPlant& plant = Plant(*db);
    if (!plant.seeded)
    {
        state.SkipWithError("the plant could not be seeded");
        return;
    }
    for (auto _ : state)
    {
        wxDbMechanism machine(db, "machinery", true);
        machine.SetWhereClause("ID=?", wxDbParams().AddULong(benchMachine));
        if (!machine.Query() || !machine.GetNext())
        {
            state.SkipWithError("the machine was not read");
            break;
        }
        // As with an insert, the field is given the ID of the wanted group, here in place of the
        // value the query read.
        machine.GetPoints()[0].spTagId = plant.quiet;
        if (!machine.UpdateWithPoints())
            state.SkipWithError("the update failed");
        db->RollbackTrans();
    }
    state.counters["spectra"] = storedSpectra;
}
BENCHMARK(BM_UpdateReRatesSpectra)->Unit(benchmark::kMillisecond);

// Reference: reading the same stored spectra, without judging or writing them.
void BM_ReadStoredSpectra(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db || !Plant(*db).seeded)
        return;
    // IDs and sizes are collected before the loop, so only the reads of the spectra themselves are
    // timed.
    std::vector<SQLUINTEGER> ids;
    // Ends up holding the size from the last row and then serves for every read, which works
    // because the seeded rows are copies of one spectrum.
    SQLUINTEGER size = 0;
    if (db->ExecSql(
            "SELECT a.ID, a.Size FROM archivevector a JOIN tags t ON t.ID = a.TAGID WHERE t.EquipmentID = ?",
            wxDbParams().AddULong(benchMachine)))
    {
        while (db->GetNext())
        {
            SQLUINTEGER id = 0;
            SQLLEN length = 0;
            db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
            db->GetData(2, SQL_C_ULONG, &size, sizeof(size), &length);
            ids.push_back(id);
        }
    }
    std::vector<unsigned char> bytes;
    for (auto _ : state)
    {
        for (const SQLUINTEGER id : ids)
            ReadBlobById(*db, "SELECT Value FROM archivevector WHERE ID = ?", id, size, bytes);
        db->RollbackTrans();
    }
    state.counters["spectra"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_ReadStoredSpectra)->Unit(benchmark::kMillisecond);
} // namespace
