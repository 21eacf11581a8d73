// The viewer's two reads against the mariadb client's same statements, each run alternating with the
// client's so that both see the same load: a strip tick of 100 plots with their states (drawn), and a chart
// window's attach to the archive of its TAGs (10 TAGs of 100,000 rows, 1 TAG of 1,000,000 rows), with the
// program's peak memory. Medians of both and their ratio. Needs the private server (source DIR/env of
// scripts/dbserver first) and a display.
#include "testsupport/bench_client.h"
#include "testsupport/bench_reference.h"
#include "testsupport/temp_folder.h"
#include "viewer/data/archive_updater.h"
#include "viewer/data/strip_updater.h"
#include "viewer/windows/dbchartwindow.h"
#include "viewer/windows/dbstripwindow.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvastripex.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// SeedStrip inserts its rows from the fixed sequence seq_0_to_99, so this count and that sequence
// must change together.
constexpr long kStripTags = 100;
// The two ID ranges are cleared before each seeding: 50000 to 50099 in invalues, 60000 to 60099 in
// archivescalar. Rows already stored under those IDs are lost.
constexpr long kFirstStripTag = 50000;
constexpr long kFirstArchiveTag = 60000;

wxString Dsn()
{
    return wxString::FromUTF8(BenchEnvironment("KESTRON_DSN"));
}
wxString User()
{
    return wxString::FromUTF8(BenchEnvironment("KESTRON_DB_USER"));
}
wxString Password()
{
    return wxString::FromUTF8(BenchEnvironment("KESTRON_DB_PASSWORD"));
}

// A connection of the benchmark's own for seeding: the end of another connection of the process (an
// updater's) may end a shared one.
struct Seed
{
    Seed() : vibro(Dsn(), User(), Password()) {}
    // SkipWithError only marks the run as failed and does not leave the function, so a caller must
    // test the pointer and return by itself.
    wxDb* Db(benchmark::State& state)
    {
        if (!vibro.GetDb())
            state.SkipWithError("no database connection: start scripts/dbserver and source DIR/env");
        return vibro.GetDb();
    }
    wxDbVibro vibro;
};

void PeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is the high-water mark of the whole process in KiB, so dividing by 1024
    // gives MiB. It never falls: a later benchmark of the same process reports at least the peak
    // of the earlier ones.
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

bool SeedStrip(wxDb& db)
{
    // The delete makes the seeding repeatable, and the insert runs only when it succeeded.
    // Sequence number 37 becomes TAG 50037 with value 3.7 and state 1.
    return BenchRun(db, "DELETE FROM invalues WHERE TAGID >= ? AND TAGID < ?",
                    wxDbParams().AddLong(kFirstStripTag).AddLong(kFirstStripTag + kStripTags)) &&
           BenchRun(
               db,
               "INSERT INTO invalues (TAGID, Time, Value, StateID, ms) SELECT ? + seq, NOW(3), seq / 10, "
               "seq % 3, 0 FROM seq_0_to_99",
               wxDbParams().AddLong(kFirstStripTag));
}

// tags TAGs of rows rows each, one a second from the year's start.
bool SeedArchive(wxDb& db, long tags, long rows)
{
    // All 100 IDs are cleared whatever the number of TAGs, so a run with 1 TAG does not keep the
    // rows of an earlier run with 10.
    if (!BenchRun(db, "DELETE FROM archivescalar WHERE TAGID >= ? AND TAGID < ?",
                  wxDbParams().AddLong(kFirstArchiveTag).AddLong(kFirstArchiveTag + 100)))
        return false;
    for (long tag = 0; tag < tags; ++tag)
    {
        // The sequence's name is part of the table name and cannot be a bound parameter, so it is
        // formatted in, and each modulo sign is doubled for Format. Its upper end is inclusive:
        // 100,000 rows need seq_0_to_99999.
        if (!BenchRun(db,
                      wxString::Format("INSERT INTO archivescalar (Time, TAGID, Value, StateID) SELECT "
                                       "'2026-01-01 00:00:00' + INTERVAL seq SECOND, ?, seq %% 100, seq %% 3 "
                                       "FROM seq_0_to_%ld",
                                       rows - 1),
                      wxDbParams().AddLong(kFirstArchiveTag + tag)))
            return false;
    }
    return true;
}

// The client's statements from a file of the folder.
std::string WriteStatements(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder.Path() + "/" + name;
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the client opens it.
    std::ofstream(path) << text;
    return path;
}

// One run of the client over the statements of file: its seconds, negative when it failed.
double TimeClient(const std::string& file)
{
    const auto start = std::chrono::steady_clock::now();
    return RunClient(ClientArguments(), file.c_str(), "/dev/null") ? SecondsSince(start) : -1;
}

void BM_StripTick(benchmark::State& state)
{
    Seed seed;
    wxDb* db = seed.Db(state);
    if (!db || !SeedStrip(*db))
        return;
    const TempFolder folder("kestron-bench");
    std::string text;
    // One statement per TAG, because wxStripDataProvider::ReadCurrent also looks up a single TAG
    // per call.
    for (long i = 0; i < kStripTags; ++i)
        text += "SELECT Time, Value, StateID, ms FROM invalues WHERE TAGID = " +
                std::to_string(kFirstStripTag + i) + ";\n";
    const std::string statements = WriteStatements(folder, "tick.sql", text);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Strips", wxPoint(0, 0), wxSize(1200, 800));
    auto* chart = new wxStripChartEx(frame, wxID_ANY);
    chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    for (long i = 0; i < kStripTags; ++i)
    {
        chart->AddPlot(wxString::Format("T%ld", i), *wxBLACK_PEN);
        // The ID ties the plot to its seeded row: plot 7 reads TAG 50007. The plot must have been
        // added before it can be addressed by index.
        chart->Plot(static_cast<unsigned>(i)).SetID(kFirstStripTag + i);
    }
    auto* window = new wxDbStripWindow(frame, chart, wxPoint(0, 0), wxSize(1200, 800));
    window->SynchronizeAll();
    frame->Show();
    {
        // The inner block ends the updater while the window attached to it still exists; the frame
        // is destroyed only afterwards.
        wxStripUpdater updater(Dsn(), User(), Password());
        updater.Attach(window);
        const auto tick = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            updater.Update();
            // Refresh only marks the chart for repainting; Update then paints at once, which puts
            // the drawing inside the measured time instead of a later event loop.
            window->Chart().Refresh();
            window->Chart().Update();
            return SecondsSince(start);
        };
        const auto client = [&] { return TimeClient(statements); };
        std::vector<double> own, reference;
        if (RunAlternated(state, tick, client, own, reference))
            ReportMedians(state, own, reference);
        // Ticks that recorded nothing would look fast, so a history without a step marks the
        // benchmark as failed.
        if (static_cast<wxStripChart&>(window->Chart()).History().GetCounter() == 0)
            state.SkipWithError("no step was added");
    }
    frame->Destroy();
}

// Arguments: TAGs, rows of each.
void BM_Attach(benchmark::State& state)
{
    const long tags = state.range(0);
    const long rows = state.range(1);
    Seed seed;
    wxDb* db = seed.Db(state);
    if (!db || !SeedArchive(*db, tags, rows))
        return;
    const TempFolder folder("kestron-bench");
    std::string text;
    for (long i = 0; i < tags; ++i)
    {
        // The same condition ReadArchive builds for a first load, where the last known ID is 0 and
        // no time range is set. Each TAG gets two statements because ReadArchive counts the rows
        // before it selects them.
        const std::string where = "TAGID=" + std::to_string(kFirstArchiveTag + i) + " AND ID>0";
        text += "SELECT COUNT(*) FROM archivescalar WHERE " + where +
                ";\nSELECT Time, TAGID, ID, Value, StateID "
                "FROM archivescalar WHERE " +
                where + " ORDER BY Time, ID;\n";
    }
    const std::string statements = WriteStatements(folder, "attach.sql", text);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Charts", wxPoint(0, 0), wxSize(1200, 800));
    frame->Show();
    wxCurvaUpdater updater(Dsn(), User(), Password());
    const auto attach = [&]
    {
        // Each run gets a new chart and window, built and destroyed outside the clock, so that
        // only the attach is timed.
        auto* chart = new wxCurvaChartEx(frame, wxID_ANY);
        chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        for (long i = 0; i < tags; ++i)
        {
            chart->AddPlot(wxString::Format("T%ld", i), vData(2), *wxBLACK_PEN);
            chart->Plot(static_cast<unsigned>(i)).SetID(kFirstArchiveTag + i);
        }
        auto* window = new wxDbChartWindow(frame, chart, wxPoint(0, 0), wxSize(1200, 800));
        const auto start = std::chrono::steady_clock::now();
        updater.Attach(window);
        const double seconds = SecondsSince(start);
        // A run counts only when the first plot holds every seeded row; otherwise it gives -1, the
        // value TimeClient also uses for a failed run.
        const bool complete = window->Chart().Plot(0).Data().GetSize() == static_cast<unsigned>(rows);
        // The updater outlives the window and keeps plain pointers to its windows, so the window
        // must be detached before it is destroyed.
        updater.Detach(window);
        window->Destroy();
        return complete ? seconds : -1;
    };
    const auto client = [&] { return TimeClient(statements); };
    std::vector<double> own, reference;
    if (RunAlternated(state, attach, client, own, reference))
        ReportMedians(state, own, reference);
    // Taken after the runs, so that the peak includes the loaded archives.
    PeakMemory(state);
    frame->Destroy();
}
} // namespace

// Manual time, because an iteration also contains the client's run, which must not count as the
// viewer's.
BENCHMARK(BM_StripTick)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
// Both cases load 1,000,000 rows in all, once spread over 10 TAGs and once in a single one, so
// their difference shows the cost per TAG.
BENCHMARK(BM_Attach)
    ->Args({10, 100000})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
