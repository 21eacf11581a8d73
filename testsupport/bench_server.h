// The private server of the database benchmarks, reached through the environment that scripts/dbserver
// writes (source DIR/env first); one connection for the whole benchmark program.
#pragma once

#include "wxDbVibro/connection/db_vibro.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>

inline std::string BenchEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct BenchServer
{
    BenchServer()
        : vibro(wxString::FromUTF8(BenchEnvironment("KESTRON_DSN")),
                wxString::FromUTF8(BenchEnvironment("KESTRON_DB_USER")),
                wxString::FromUTF8(BenchEnvironment("KESTRON_DB_PASSWORD")))
    {
    }
    wxInitializer wx;
    wxDbVibro vibro;
};

inline BenchServer& TheBenchServer()
{
    static BenchServer server;
    return server;
}

// The connection, or null (and the benchmark skipped) when the server's environment is missing.
inline wxDb* BenchConnection(benchmark::State& state)
{
    wxDb* db = TheBenchServer().vibro.GetDb();
    if (!db)
        state.SkipWithError("no database connection: start scripts/dbserver and source DIR/env");
    return db;
}
