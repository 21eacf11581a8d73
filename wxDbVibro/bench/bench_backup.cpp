// Export and import of a database of 100,000 archived scalar values and 5,000 archived vectors of 4 KiB
// through wxDbExport and wxDbImport, against mariadb-dump and mariadb run by hand on the same data (a dump
// loaded into a database made for it). Needs the private server: source DIR/env of scripts/dbserver
// first; the administrator is this system user through the socket. The benchmark works in databases of
// its own and a private copy of the odbc.ini, and drops them at the end; the ratio of the two is a counter.

#include "testsupport/temp_folder.h"
#include "wxDbVibro/backup/client_process.h"
#include "wxDbVibro/backup/data_source_ini.h"
#include "wxDbVibro/backup/db_backup.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// These names go into SQL without quotes, so they must stay plain identifiers. main drops all
// three at the end, so none may be the name of a database worth keeping.
const char kSource[] = "bench_backup_source";
const char kCopy[] = "bench_backup_copy";
const char kByHand[] = "bench_backup_by_hand";

// State shared by main, the helpers and the benchmark, which the library calls without arguments
// of ours. main fills socket, admin and folder before the first tool runs, since AdminTool and
// AdminSql read them.
struct sBench
{
    fs::path folder;
    std::string socket;
    std::string admin;
    std::unique_ptr<wxDbVibro> connection;
    double programSeconds = 0;
    double toolSeconds = 0;
};

sBench& Bench()
{
    static sBench bench;
    return bench;
}

std::vector<std::string> AdminTool(const char* program)
{
    // --no-defaults must come first to be accepted. It keeps option files from changing how the
    // tools behave, so runs stay comparable.
    return {program, "--no-defaults", "--socket=" + Bench().socket, "--user=" + Bench().admin};
}

bool AdminSql(const std::string& sql, const std::string& database = "")
{
    const fs::path file = Bench().folder / "admin.sql";
    // The stream is a temporary that closes at the end of this line, so the text is completely on
    // disk before the tool opens the file as its input.
    std::ofstream(file) << sql;
    std::vector<std::string> argv = AdminTool("mariadb");
    if (!database.empty())
        argv.push_back(database);
    sToolOptions options;
    options.inputPath = file.string();
    const sToolRun run = RunTool(argv, options);
    if (!run.Succeeded())
        std::fprintf(stderr, "%s\n", run.errors.c_str());
    return run.Succeeded();
}

// Builds the source database from the structure of plant alone (--no-data), so no rows of it are
// copied, then fills two tables with generated rows. The steps are joined by &&, so a failure
// stops those behind it.
bool Seed(const std::string& plant)
{
    const fs::path schema = Bench().folder / "schema.sql";
    std::vector<std::string> dump = AdminTool("mariadb-dump");
    dump.insert(dump.end(), {"--no-data", "--result-file=" + schema.string(), plant});
    if (!RunTool(dump).Succeeded())
        return false;
    sToolOptions options;
    options.inputPath = schema.string();
    std::vector<std::string> load = AdminTool("mariadb");
    load.push_back(kSource);
    // The seq_1_to_N tables come from MariaDB's sequence engine and supply the numbers 1 to N as
    // rows. This gives 200 scalar values for each of 500 tags and 50 vectors for each of 100.
    // RANDOM_BYTES returns at most 1,024 bytes a call, hence four calls for the 4,096 stated in
    // Size.
    return AdminSql(std::string("DROP DATABASE IF EXISTS ") + kSource + "; CREATE DATABASE " + kSource +
                    ";") &&
           RunTool(load, options).Succeeded() &&
           AdminSql(
               "INSERT INTO archivescalar (Time, TAGID, Value, StateID, Reason) SELECT NOW() - INTERVAL seq "
               "SECOND, seq % 500, seq * 0.5, seq % 4, 'route' FROM seq_1_to_100000;"
               "INSERT INTO archivevector (TAGID, Time, StateID, Size, Value, Reason, Type) SELECT seq % "
               "100, "
               "NOW() - INTERVAL seq MINUTE, 0, 4096, CONCAT(RANDOM_BYTES(1024), RANDOM_BYTES(1024), "
               "RANDOM_BYTES(1024), RANDOM_BYTES(1024)), '', 1 FROM seq_1_to_5000;",
               kSource);
}

// Answers in place of the user's dialogs, so export and import run unattended. The lambdas hold
// copies of file and name and stay valid after this call returns.
sBackupPrompts Answering(const fs::path& file, const wxString& name)
{
    sBackupPrompts prompts;
    prompts.chooseExportFile = [file](const wxString&, const wxString&) { return wxString(file.string()); };
    prompts.chooseImportFile = [file]() { return wxString(file.string()); };
    prompts.askDatabaseName = [name](const wxString&, wxString& value)
    {
        value = name;
        return true;
    };
    prompts.confirm = [](const wxString&) { return true; };
    prompts.inform = [](const wxString&) {};
    prompts.showBusy = [](const wxString&) { return std::shared_ptr<void>(); };
    return prompts;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    // The steady clock does not jump when the system time is set.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool ProgramExportImport(const fs::path& file)
{
    return wxDbExport(Bench().connection.get(), "bench", Answering(file, kCopy)) &&
           wxDbImport(Bench().connection.get(), "bench", Answering(file, kCopy));
}

// The dump names one database without --databases and so holds no CREATE DATABASE or USE line,
// which lets it load into kByHand. That database stays between rounds; the DROP TABLE lines that
// mariadb-dump writes by default clear the tables before each load.
bool ToolsByHand(const fs::path& file)
{
    std::vector<std::string> dump = AdminTool("mariadb-dump");
    dump.insert(dump.end(), {"-e", "--result-file=" + file.string(), kSource});
    std::vector<std::string> load = AdminTool("mariadb");
    load.push_back(kByHand);
    sToolOptions options;
    options.inputPath = file.string();
    return RunTool(dump).Succeeded() &&
           AdminSql(std::string("CREATE DATABASE IF NOT EXISTS ") + kByHand + ";") &&
           RunTool(load, options).Succeeded();
}

// Each round runs both, in turns of order, so a change of the machine's load falls on both alike; the
// benchmark's time is the program's, the counters give both and their ratio over all rounds.
void BM_ExportImportAgainstTools(benchmark::State& state)
{
    const fs::path programFile = Bench().folder / "program.sql";
    const fs::path toolsFile = Bench().folder / "by_hand.sql";
    bool programFirst = true;
    for (auto _ : state)
    {
        double program = 0, tools = 0;
        for (int turn = 0; turn < 2; ++turn)
        {
            // In the first round programFirst is true, so turn 0 runs the program and turn 1 the
            // tools. The flag then flips: in the second round turn 0 compares true with false and
            // runs the tools first.
            const bool runProgram = (turn == 0) == programFirst;
            const auto start = std::chrono::steady_clock::now();
            if (!(runProgram ? ProgramExportImport(programFile) : ToolsByHand(toolsFile)))
            {
                state.SkipWithError(runProgram ? "export or import failed"
                                               : "mariadb-dump or mariadb failed");
                return;
            }
            (runProgram ? program : tools) = Seconds(start);
        }
        programFirst = !programFirst;
        // UseManualTime takes the iteration's time from this call, so the tools' turn does not
        // count in it.
        state.SetIterationTime(program);
        Bench().programSeconds += program;
        Bench().toolSeconds += tools;
    }
    state.counters["program_ms"] = 1000 * Bench().programSeconds / state.iterations();
    state.counters["tools_ms"] = 1000 * Bench().toolSeconds / state.iterations();
    // A ratio of the sums, not a mean of each round's ratio, so longer rounds weigh more. Below 1
    // the program was faster than the tools.
    state.counters["ratio"] = Bench().programSeconds / Bench().toolSeconds;
}

// An even count gives both orders equally often, here three rounds each.
BENCHMARK(BM_ExportImportAgainstTools)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();

std::string Environment(const char* name)
{
    // An unset variable becomes an empty text; building a std::string from the null pointer would
    // be undefined.
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const wxInitializer wx;
    sBench& bench = Bench();
    bench.socket = Environment("KESTRON_DB_SOCKET");
    // The effective user is looked up, since that is the identity the server sees at the other end
    // of a socket.
    const passwd* user = ::getpwuid(::geteuid());
    bench.admin = user ? user->pw_name : "";
    if (bench.socket.empty() || Environment("ODBCINI").empty())
    {
        std::fprintf(stderr, "Start scripts/dbserver start DIR and source DIR/env first.\n");
        return 1;
    }
    const TempFolder folder("kestron-bench-backup");
    bench.folder = folder.Path();
    // The copy and both variables come before the new data source is written and the first
    // connection is opened, so the user's own odbc.ini stays as it is.
    fs::copy_file(Environment("ODBCINI"), bench.folder / "odbc.ini");
    ::setenv("ODBCINI", (bench.folder / "odbc.ini").c_str(), 1);
    ::setenv("HOME", bench.folder.c_str(), 1);

    const wxString dsn = wxString::FromUTF8(Environment("KESTRON_DSN"));
    const std::string plant = Environment("KESTRON_DB_NAME");
    // Stays 1 when seeding, writing the data source or connecting fails, so a calling script
    // notices that nothing was measured.
    int status = 1;
    if (Seed(plant) && WriteUserDataSourceLike(dsn, kSource, ReadDataSourceDriverDescription(dsn), kSource,
                                               wxString::FromUTF8(bench.admin)))
    {
        bench.connection = std::make_unique<wxDbVibro>(kSource, wxString::FromUTF8(bench.admin), "");
        if (bench.connection->GetDb())
        {
            benchmark::RunSpecifiedBenchmarks();
            status = 0;
        }
        // Closed before the databases are dropped, because a transaction still open on it could
        // make DROP DATABASE wait. It would otherwise live on in the static object after main's
        // wxInitializer has ended.
        bench.connection.reset();
    }
    // Reached after a failed start too, hence IF EXISTS. The temporary folder must still exist
    // here, as AdminSql writes its text there.
    AdminSql(std::string("DROP DATABASE IF EXISTS ") + kSource + "; DROP DATABASE IF EXISTS " + kCopy +
             "; DROP DATABASE IF EXISTS " + kByHand + ";");
    benchmark::Shutdown();
    return status;
}
