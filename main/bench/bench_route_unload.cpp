// Storing an unload on the private server: 1,600 measured records (40 machines of 40 points) of 4,096-sample
// waveforms with their 2,048-line spectra and no overall value, stored by wxRouteTransfer::Store with the
// overall values computed, beside the reference of loading the same rows (dumped after a first store) with
// the mariadb client. Time and peak memory of both, and the ratio of the times, are counters. Needs the
// private server: source DIR/env of scripts/dbserver first; the client logs in as this system user through
// the socket. The benchmark's rows are removed at the end.

#include "main/route_transfer.h"

#include "platform/odbc/connection.h"
#include "testsupport/bench_server.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/backup/client_process.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace
{
constexpr int kMachines = 40;
constexpr int kPoints = 40;
// The spectra have half as many lines, 2,048.
constexpr int kSamples = 4096;
// Machines from 900001 and tags from 9000000 on keep the benchmark's rows apart from any others.
constexpr int kFirstMachine = 900001;
// Each point takes three tags in a row, so the 1,600 points use 9000000 to 9004799.
constexpr int kFirstTag = 9000000;

const wxDateTime& MeasuredAt()
{
    // One fixed time for all records and stores, so that every run writes the same rows.
    static const wxDateTime time(14, wxDateTime::Jun, 2026, 9, 30, 0);
    return time;
}

// Removes machines and points left by an earlier run, then inserts them anew, stopping at the
// first failure. A point's number is split into machine and place: 85 gives 85 DIV 40 = 2 and 85
// MOD 40 = 5, so point P5 of machine 900003 (BM2) with the tags 9000255, 9000256 and 9000257.
bool Seed(wxDb& db)
{
    return BenchRun(db, wxString::Format("DELETE FROM mechpoints WHERE mech_id >= %d", kFirstMachine)) &&
           BenchRun(db, wxString::Format("DELETE FROM machinery WHERE ID >= %d", kFirstMachine)) &&
           BenchRun(db, wxString::Format(
                            "INSERT INTO machinery (ID, TextID, AVS, rot_speed, Hi, HiHi) SELECT %d + "
                            "seq, CONCAT('BM', seq), 2, 1500, 7, 11 FROM seq_0_to_%d",
                            kFirstMachine, kMachines - 1)) &&
           BenchRun(db, wxString::Format(
                            "INSERT INTO mechpoints (mech_id, TextID, tag_id, sp_tag_id, tr_tag_id) "
                            "SELECT %d + seq DIV %d, CONCAT('P', seq MOD %d), %d + 3 * seq, %d + 3 * seq "
                            "+ 1, %d + 3 * seq + 2 FROM seq_0_to_%d ORDER BY seq",
                            kFirstMachine, kPoints, kPoints, kFirstTag, kFirstTag, kFirstTag,
                            kMachines * kPoints - 1));
}

// Empties the three tables of the benchmark's measured rows but keeps its machines and points, so
// that another store or load can follow without seeding again.
bool ClearStored(wxDb& db)
{
    return BenchRun(db, wxString::Format("DELETE FROM archivevector WHERE TAGID >= %d", kFirstTag)) &&
           BenchRun(db, wxString::Format("DELETE FROM archivescalar WHERE TAGID >= %d", kFirstTag)) &&
           BenchRun(db, wxString::Format("DELETE FROM mechmeasures WHERE MechID >= %d", kFirstMachine));
}

// What the instrument brings: a running speed tone, two bearing tones and noise, one instance each.
std::vector<sRoutePointData> Records()
{
    // The fixed seed makes every call return the same records, so the timed stores write what the
    // first store wrote and the dump contains.
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 0.3);
    std::vector<sRoutePointData> records;
    records.reserve(kMachines * kPoints);
    const double dt = 1.0 / 10240;
    for (int m = 0; m < kMachines; ++m)
    {
        for (int p = 0; p < kPoints; ++p)
        {
            sRoutePointData record;
            // Machine and point texts must be spelled as Seed writes them, BM0 to BM39 and P0 to
            // P39, since a record carries no ids.
            record.MachineText = wxString::Format("BM%d", m);
            record.PointText = wxString::Format("P%d", p);
            record.Time = MeasuredAt();
            record.Unit = 'V';
            record.SubType = 'R';
            record.Flags = 1;
            record.Length = kSamples;
            record.Averages = 1;
            record.Dt = dt;
            // 4,096 samples at 10,240 per second last 0.4 s, which gives a line spacing of 2.5 Hz.
            record.Df = 1.0 / (kSamples * dt);
            record.Status = routePointMeasured;
            record.Waveform = std::make_unique<double[]>(kSamples);
            record.Spectrum = std::make_unique<double[]>(kSamples / 2);
            for (int i = 0; i < kSamples; ++i)
            {
                const double t = i * dt;
                record.Waveform[i] = 3 * std::sin(2 * M_PI * 25 * t) + std::sin(2 * M_PI * 163 * t) +
                                     0.5 * std::sin(2 * M_PI * 1210 * t) + noise(random);
            }
            for (int j = 0; j < kSamples / 2; ++j)
                record.Spectrum[j] =
                    std::fabs(noise(random)) * 0.1 + (j == 10 ? 2.1 : 0) + (j == 65 ? 0.7 : 0);
            // The record owns its two arrays through unique pointers, so it can be moved but not
            // copied.
            records.push_back(std::move(record));
        }
    }
    return records;
}

// The resident-set peak from now on, in KiB: the kernel's high-water mark is reset first.
void ResetPeak()
{
    // Without the reset the mark would still hold the peak of the first store or of an earlier
    // iteration.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Value of the status line that starts with key, which includes the colon. The conversion skips
// the blanks before the number and stops at the unit, so "VmRSS:   51200 kB" gives 51200. The
// result is -1 when no line matches.
long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    }
    return -1;
}

struct sClient
{
    std::string socket;
    std::string user;
    std::string database;
    fs::path folder;
    fs::path dump;
};

// Common start of the command line for both tools; callers append their own arguments. The tools
// accept --no-defaults only as the first option, and it keeps the user's option files from
// changing the run.
std::vector<std::string> ClientTool(const sClient& client, const char* program)
{
    return {program, "--no-defaults", "--socket=" + client.socket, "--user=" + client.user};
}

// The benchmark's stored rows, as the dump tool writes them for the client to load.
bool DumpStored(const sClient& client)
{
    std::ofstream out(client.dump, std::ios::binary | std::ios::trunc);
    // Two runs of the dump tool are needed because one --where applies to all tables of a run, and
    // these tables have different key columns. The numbers repeat kFirstTag and kFirstMachine and
    // must change with them.
    const struct
    {
        const char* where;
        std::vector<std::string> tables;
    } parts[] = {{"TAGID >= 9000000", {"archivevector", "archivescalar"}},
                 {"MechID >= 900001", {"mechmeasures"}}};
    for (const auto& part : parts)
    {
        const fs::path file = client.folder / "part.sql";
        std::vector<std::string> argv = ClientTool(client, "mariadb-dump");
        // Only rows are dumped, without table definitions, so loading them leaves the existing
        // tables in place. The database name has to come before the table names that are appended
        // next.
        argv.insert(argv.end(), {"--no-create-info", "--hex-blob", "--skip-triggers",
                                 std::string("--where=") + part.where, "--result-file=" + file.string(),
                                 client.database});
        argv.insert(argv.end(), part.tables.begin(), part.tables.end());
        const sToolRun run = RunTool(argv);
        if (!run.Succeeded())
        {
            std::fprintf(stderr, "%s\n", run.errors.c_str());
            return false;
        }
        // The next part overwrites this file, so its text is added to the common dump right away.
        std::ifstream in(file, std::ios::binary);
        out << in.rdbuf();
    }
    return static_cast<bool>(out);
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Shared by main, which fills it before the benchmarks run, and the benchmark function, which gets
// nothing but the state.
sClient& Client()
{
    static sClient client;
    return client;
}

void BM_StoreUnloadAgainstClient(benchmark::State& state)
{
    wxDb* db = BenchConnection(state);
    if (!db)
        return;
    sClient& client = Client();
    wxDbVibro& connection = TheBenchServer().vibro;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    // This store is not timed; it produces the rows that the dump then takes for the client to
    // load.
    std::vector<sRoutePointData> first = Records();
    if (!Seed(*db) || !ClearStored(*db) ||
        !wxRouteTransfer(&connection).Store(first, MeasuredAt(), "bench", "Bench collector", 7) ||
        !DumpStored(client))
    {
        state.SkipWithError("seeding, the first store or the dump failed");
        return;
    }

    double own = 0, reference = 0;
    long ownPeak = 0, ownGrowth = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each timed store begins with none of the benchmark's measured rows in the tables, as the
        // client's load does further down.
        ClearStored(*db);
        std::vector<sRoutePointData> records = Records();
        // Read after the records are made, so their memory counts as present before and the growth
        // shows only what the store adds.
        const long before = StatusKiB("VmRSS:");
        ResetPeak();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool stored =
            wxRouteTransfer(&connection).Store(records, MeasuredAt(), "bench", "Bench collector", 7);
        const double seconds = Seconds(start);
        state.PauseTiming();
        // Read right after the store, before preparing the client's run can raise the mark.
        const long peak = StatusKiB("VmHWM:");
        if (!stored)
        {
            state.SkipWithError("the store failed");
            return;
        }
        own += seconds;
        ownPeak = std::max(ownPeak, peak);
        ownGrowth = std::max(ownGrowth, peak - before);

        // The dump holds the same rows as the store just made, so those must go before the client
        // inserts them again.
        ClearStored(*db);
        std::vector<std::string> load = ClientTool(client, "mariadb");
        load.push_back(client.database);
        sToolOptions options;
        options.inputPath = client.dump.string();
        const auto clientStart = std::chrono::steady_clock::now();
        // The client's time includes starting its process and logging in, while the store uses a
        // connection that is already open.
        const sToolRun run = RunTool(load, options);
        reference += Seconds(clientStart);
        if (!run.Succeeded())
        {
            state.SkipWithError("the mariadb client failed");
            return;
        }
        // Pairs with the pause after the store, so the clock runs again when the loop takes its
        // next step.
        state.ResumeTiming();
    }
    // Removes only the measured rows; the machines and points go at the end of main.
    ClearStored(*db);
    rusage children{};
    // For children the system reports the peak of the largest one that has ended, not a sum, and
    // on Linux in KiB, hence the division by 1024 below.
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["own_ms"] = 1000 * own / state.iterations();
    state.counters["client_ms"] = 1000 * reference / state.iterations();
    // Below 1 the store is faster than the client: 2 s against 4 s give 0.5.
    state.counters["ratio"] = own / reference;
    state.counters["own_peak_MiB"] = ownPeak / 1024.0;
    state.counters["own_growth_MiB"] = ownGrowth / 1024.0;
    state.counters["client_peak_MiB"] = children.ru_maxrss / 1024.0;
    state.counters["dump_MiB"] = static_cast<double>(fs::file_size(client.dump)) / (1 << 20);
}

BENCHMARK(BM_StoreUnloadAgainstClient)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

// Settles the client's login data and the dump's place first, since the benchmark reads them from
// the shared record, then runs the benchmarks and removes the seeded machines and points.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    sClient& client = Client();
    client.socket = BenchEnvironment("KESTRON_DB_SOCKET");
    client.database = BenchEnvironment("KESTRON_DB_NAME");
    // The effective user's name is taken because login through the socket goes by the system user
    // that runs the process.
    const passwd* user = ::getpwuid(::geteuid());
    client.user = user ? user->pw_name : "";
    if (client.socket.empty() || client.database.empty())
    {
        std::fprintf(stderr, "Start scripts/dbserver start DIR and source DIR/env first.\n");
        return 1;
    }
    // Must stay in scope until the benchmarks have run, because the dump and its parts are written
    // there.
    const TempFolder folder("kestron-bench-unload");
    client.folder = folder.Path();
    client.dump = client.folder / "rows.sql";
    benchmark::RunSpecifiedBenchmarks();
    // Without a connection there is nothing to remove. The points go before their machines, in the
    // same order as in Seed.
    if (wxDb* db = TheBenchServer().vibro.GetDb())
    {
        BenchRun(*db, wxString::Format("DELETE FROM mechpoints WHERE mech_id >= %d", kFirstMachine));
        BenchRun(*db, wxString::Format("DELETE FROM machinery WHERE ID >= %d", kFirstMachine));
    }
    benchmark::Shutdown();
    return 0;
}
