// The thermography page of a machine with 200 thermograms of 2 MB each on the private server: the page made
// (camera label, zones, the grid of thermograms) and destroyed, against the mariadb client listing the same
// rows without their camera files in the same run (medians, and the ratio; goal: the page under 1 s). Needs
// the private server (source DIR/env of scripts/dbserver) and a display (xvfb-run -a).

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/mairtablepanel.h"
#include "testsupport/bench_client.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "testsupport/memory_config.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <string>
#include <vector>

namespace
{
// With 2 MiB a file, Store sends 400 MiB to the server, one thermogram at a time.
constexpr int kThermograms = 200;
constexpr int kFileBytes = 2 * 1024 * 1024;
// The bench rows stay apart from anything else on the server by their IDs.
constexpr unsigned kType = 990701;
constexpr unsigned kMachine = 990701;

// The literals repeat kType and kMachine and have to change with them. Thermograms are found by
// their machine, as their own IDs are not chosen here.
bool Clear(wxDb& db)
{
    bool ok = true;
    for (const char* sql :
         {"DELETE FROM termodata WHERE mech_id = 990701", "DELETE FROM machinery WHERE ID = 990701",
          "DELETE FROM treetable WHERE ID = 990701", "DELETE FROM nodetypes WHERE ID = 990701"})
        ok = BenchRun(db, sql) && ok;
    return ok;
}

bool Store(wxDb& db)
{
    // Clearing comes first because the benchmark accepts a page with exactly 200 rows; leftovers
    // of a run that ended early would make the count wrong.
    if (!Clear(db) ||
        !BenchRun(db, wxString::Format(
                          "INSERT INTO nodetypes (ID, TypeID, ParentID, ShortName, TableName, DllName) "
                          "VALUES (%u, 2, 0, 'Bench machine', 'machinery', 'RotorNode')",
                          kType)) ||
        !BenchRun(
            db, wxString::Format("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) VALUES "
                                 "(%u, 0, %u, 'Bench IR', 1)",
                                 kMachine, kType)) ||
        !BenchRun(db, wxString::Format("INSERT INTO machinery (ID, TextID) VALUES (%u, 'BIR')", kMachine)))
        return false;
    // Bytes of no picture: the grid's cells are what is measured, not a preview.
    std::vector<unsigned char> file(kFileBytes);
    // The pattern is the same on each run: byte 0 is 0, and byte 1 is 7919 >> 3 = 989, cut to 221.
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<unsigned char>((i * 7919) >> 3);
    wxDbMechTermoData data(&db, true);
    const wxDateTime first(1, wxDateTime::Jan, 2025, 8, 0, 0);
    for (int k = 0; k < kThermograms; ++k)
    {
        // One row object serves all the inserts, so it is cleared before the new values are set.
        data.ClearMemberVars();
        data.mech_id = kMachine;
        data.device_id = 3;
        // The dates lie a day apart, which gives the client's ORDER BY date a definite order.
        data.SetDate(first + wxTimeSpan::Hours(24 * k));
        // The temperatures vary from row to row, Tmin within 20 to 26 and Tmax within 60 to 72; k
        // 20 gives 26 and 67.
        data.Tmin = 20 + k % 7;
        data.Tmax = 60 + k % 13;
        data.SetComment(wxString::Format("visit %d", k));
        // The buffer is declared outside the loop, so the pointer handed over here is still valid
        // when InsertNew runs.
        data.BindImage(file.data(), kFileBytes);
        // Each row is committed by itself, so no transaction holds more than one file. A failure
        // leaves the earlier rows for the next Clear.
        if (!data.InsertNew() || !db.CommitTrans())
            return false;
    }
    return true;
}

void BM_ThermographyPageAgainstClientList(benchmark::State& state)
{
    const MemoryConfig config;
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    if (!Store(*db))
    {
        state.SkipWithError("the bench thermograms could not be stored");
        return;
    }
    wxDbVibroNT types(db, false);
    wxDbVibroTr host(db, "treetable", false);
    types.SetWhereClause("ID = ?", wxDbParams().AddULong(kType));
    wxRotorNode node;
    // node is declared after types and host, so it is destroyed before the tables whose addresses
    // it gets here.
    if (!types.Query() || !types.GetNext() || !node.Init(&types, &host, static_cast<int>(kMachine), nullptr))
    {
        state.SkipWithError("the bench machine could not be read");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(1200, 800));
    frame->Show();
    wxTheApp->Yield();
    std::vector<std::string> arguments = ClientArguments();
    // The column list leaves out the camera file, and the two output options drop table borders
    // and headings, so the client does little beyond fetching the rows.
    arguments.insert(
        arguments.end(),
        {"--batch", "--skip-column-names", "--execute",
         "SELECT ID, conf_id, device_id, date, master, device, device_sn, comment, Tmin, Tmax, size, "
         "emission, distance, humidity, temperature, Tmean, mech_id, palette, PTmin, PTmax, "
         "UseIsotermic, IsotermColor, IsoTmin, IsoTmax, UseDewpoint, DewpointColor, DX, DY, fname "
         "FROM termodata WHERE mech_id = " +
             std::to_string(kMachine) + " ORDER BY date"});
    std::vector<double> own, client;
    RunAlternated(
        state,
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            auto* page = new MaIRTablePanel(frame, &node);
            // The rows are counted straight after construction, with no event loop in between, so
            // the page has to fill its grid in its constructor to pass.
            const int rows = page->GetGrid()->GetNumberRows();
            page->Destroy();
            // The count is checked after Destroy, so a page with the wrong number of rows is
            // removed too. The time is taken last and includes the destruction.
            return rows == kThermograms ? SecondsSince(start) : -1.0;
        },
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            // The time covers starting the client process as well as the query; its output is
            // thrown away.
            return RunClient(arguments, nullptr, "/dev/null") ? SecondsSince(start) : -1.0;
        },
        own, client);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    ReportMedians(state, own, client);
    state.counters["thermograms"] = kThermograms;
    state.counters["goal_ms"] = 1000;
    // The 400 MiB are removed at the end of a full run. The early returns above skip this and
    // leave the rows to the Clear in the next Store.
    Clear(*db);
}
// Manual time makes the library report the times handed to it instead of timing the loop itself,
// and the iteration count is fixed at 5.
BENCHMARK(BM_ThermographyPageAgainstClientList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
} // namespace
