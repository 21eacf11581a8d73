// The private server of the database benchmarks, reached through the environment that scripts/dbserver
// writes (source DIR/env first); one connection for the whole benchmark program.
#pragma once

#include "platform/odbc/connection.h"
#include "testsupport/plant_rows.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdio>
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

// Runs one statement of a benchmark's seed and commits it; on failure the driver's error goes to the
// standard error stream.
inline bool BenchRun(wxDb& db, const wxString& sql, const wxDbParams& params = wxDbParams())
{
    if (db.ExecSql(sql, params) && db.CommitTrans())
        return true;
    std::fprintf(stderr, "%s\n", db.GetErrorText(wxDB_MAX_ERROR_HISTORY - 1).utf8_str().data());
    return false;
}

// The number the first column of the statement's first row holds (a COUNT), -1 without one; the reading
// transaction ends, so the next reads see other clients' rows.
inline long BenchCount(wxDb& db, const wxString& sql)
{
    SQLINTEGER count = -1;
    SQLLEN length = 0;
    if (db.ExecSql(sql) && db.GetNext())
        db.GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
    db.RollbackTrans();
    return count;
}

// Writes a benchmark's plant rows; on failure the statement and the driver's error go to the standard
// error stream.
inline bool BenchStore(wxDb& db, PlantRows& rows)
{
    if (rows.Store(db))
        return true;
    std::fprintf(stderr, "%s\n", rows.Error().utf8_str().data());
    return false;
}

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
