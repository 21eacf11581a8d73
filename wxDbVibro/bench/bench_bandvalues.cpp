// Band values of stored spectra: 1,000 archived spectra of 4,096 lines read from the database and judged
// against a level set of 50 bands, and the 50 band computations alone.
// Needs the private server: source DIR/env of scripts/dbserver first.

#include "platform/odbc/connection.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int spectrumCount = 1000;
constexpr int lineCount = 4096;
constexpr int bandCount = 50;

// The stored spectra of the program's one server.
struct Server
{
    Server() : base(TheBenchServer()), vibro(base.vibro) { SetProgramFolder(KESTRON_PROGRAM_DIR); }
    BenchServer& base;
    wxDbVibro& vibro;
    std::vector<SQLUINTEGER> archiveIds;
};

Server& TheServer()
{
    static Server server;
    return server;
}

std::vector<double> Spectrum(int seed)
{
    std::vector<double> lines(lineCount);
    for (int j = 0; j < lineCount; ++j)
        lines[j] = 0.01 + 0.5 * std::fabs(std::sin(0.37 * j + seed)) / (1 + j % 64);
    return lines;
}

// A vector group with 51 edges over 2 to 1002 Hz, a tag in it and the spectra archived for the tag; once.
bool Prepare(wxDb& db, Server& server)
{
    if (!server.archiveIds.empty())
        return true;
    std::vector<double> edges, warning, alarm;
    for (int k = 0; k <= bandCount; ++k)
    {
        edges.push_back(2 + 20.0 * k);
        warning.push_back(0.5);
        alarm.push_back(1.0);
    }
    wxDbVibroVL levels(&db, true);
    levels.AVS[0] = 'V';
    levels.SetLevels(bandCount + 1, edges.data(), warning.data(), alarm.data());
    if (levels.Insert() != wxDB_SUCCESS)
        return false;
    wxDbVibroGrEx group(&db, true, TAG_GROUP_VECTOR, 'S');
    group.SetShortName("bench bands");
    group.LevelID = GetLastInsertedId(&levels);
    if (group.Insert() != wxDB_SUCCESS)
        return false;
    wxDbVibroTg tag(&db, true);
    tag.ClearMemberVars();
    tag.GroupID = group.ID;
    tag.SetShortName("bench");
    if (tag.Insert() != wxDB_SUCCESS)
        return false;
    const SQLUINTEGER tagId = GetLastInsertedId(&tag);
    wxDbVibroAv archive(&db, true);
    for (int i = 0; i < spectrumCount; ++i)
    {
        std::vector<double> lines = Spectrum(i);
        sCompBlock block{};
        block.data = lines.data();
        block.DX = 0.25;
        block.Len = lineCount;
        block.Navg = 1;
        block.unit = 'A';
        block.kind = 'S';
        block.flags = 1;
        wxVectorData record;
        wxMemoryOutputStream entry;
        if (!record.SetData(block) || !record.Write(entry))
            return false;
        wxMemoryInputStream in(entry);
        if (archive.InsertZipped(tagId, wxDateTime::Now(), 0, in, "bench") != wxDB_SUCCESS)
            return false;
        server.archiveIds.push_back(GetLastInsertedId(&archive));
    }
    return db.CommitTrans();
}

wxDb* Connection(benchmark::State& state)
{
    Server& server = TheServer();
    wxDb* db = BenchConnection(state);
    if (db && !Prepare(*db, server))
    {
        state.SkipWithError("the spectra could not be stored");
        return nullptr;
    }
    return db;
}

// Each spectrum read from its row, unpacked, converted to the levels' unit and its 50 band values
// computed (what a view of archived vectors does for every row it shows).
void BM_LoadWithBandValues(benchmark::State& state)
{
    wxDb* db = Connection(state);
    if (!db)
        return;
    wxDbVibroAv archive(db, false);
    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    wxDbVibroSt states(db, false);
    wxDbVectorData record(&tags, &groups, &states);
    for (auto _ : state)
    {
        for (SQLUINTEGER id : TheServer().archiveIds)
        {
            archive.ID = id;
            if (!record.Load(&archive) || record.GetEdgeCount() != bandCount + 1)
            {
                state.SkipWithError("a spectrum did not load with its bands");
                return;
            }
            benchmark::DoNotOptimize(record.GetBandValues('V', false));
        }
        db->CommitTrans();
    }
    state.counters["spectra"] = spectrumCount;
    state.counters["bands"] = static_cast<double>(spectrumCount) * bandCount;
}

// The 50 band computations of one loaded spectrum, 1,000 times: the computation library's share, against
// NumPy computing the same values of 1,000 spectra in the same run (Debian's python3 with python3-numpy).
void BM_BandValuesOnly(benchmark::State& state)
{
    wxDb* db = Connection(state);
    if (!db)
        return;
    wxDbVibroAv archive(db, false);
    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    wxDbVibroSt states(db, false);
    wxDbVectorData record(&tags, &groups, &states);
    archive.ID = TheServer().archiveIds.front();
    if (!record.Load(&archive))
    {
        state.SkipWithError("the spectrum did not load");
        return;
    }
    std::vector<double> out(bandCount + 1);
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < spectrumCount; ++i)
        {
            record.ComputeBandRms(record.GetEdges().data(), bandCount, out.data(), 'V');
            benchmark::DoNotOptimize(out.data());
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    ReportAgainstReference(
        state, seconds[seconds.size() / 2],
        RunReference("/usr/bin/python3",
                     {KESTRON_SOURCE_DIR "/wxDbVibro/bench/reference_bandvalues.py", "20"}));
}
} // namespace

BENCHMARK(BM_LoadWithBandValues)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_BandValuesOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
