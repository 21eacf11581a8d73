// The private database server answers through the ODBC data source that scripts/dbserver writes, and the
// script writes any folder name that its files can hold as it stands.

#include "testsupport/db_environment.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
std::string Diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof(text), &length)))
        return "no diagnostic";
    return std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(text);
}
} // namespace

namespace
{
// A statement on a login through the test's data source; every handle is freed at its end.
class DataSourceStatement
{
public:
    DataSourceStatement()
    {
        const TestDatabase& db = GetTestDatabase();
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        if (!SQL_SUCCEEDED(SQLConnect(m_dbc, (SQLCHAR*)db.dataSource.c_str(), SQL_NTS,
                                      (SQLCHAR*)db.user.c_str(), SQL_NTS, (SQLCHAR*)db.password.c_str(),
                                      SQL_NTS)))
        {
            m_error = Diagnostic(SQL_HANDLE_DBC, m_dbc);
            return;
        }
        m_connected = true;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt);
    }
    ~DataSourceStatement()
    {
        if (m_stmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        if (m_connected)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    DataSourceStatement(const DataSourceStatement&) = delete;
    DataSourceStatement& operator=(const DataSourceStatement&) = delete;

    // Runs sql and fetches its first row; empty, or what went wrong.
    std::string Run(const char* sql)
    {
        if (!m_connected)
            return m_error;
        if (!SQL_SUCCEEDED(SQLExecDirect(m_stmt, (SQLCHAR*)sql, SQL_NTS)))
            return Diagnostic(SQL_HANDLE_STMT, m_stmt);
        return SQL_SUCCEEDED(SQLFetch(m_stmt)) ? std::string() : "no row";
    }
    SQLHSTMT Handle() const { return m_stmt; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    bool m_connected = false;
    std::string m_error;
};
} // namespace

TEST(DatabaseServer, AnswersSelectOneThroughTheDataSource)
{
    DataSourceStatement statement;
    ASSERT_EQ(statement.Run("SELECT 1, DATABASE()"), "");
    SQLINTEGER one = 0;
    SQLCHAR name[128] = {};
    SQLLEN indicator = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_SLONG, &one, 0, &indicator)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(statement.Handle(), 2, SQL_C_CHAR, name, sizeof(name), &indicator)));
    EXPECT_EQ(one, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name)), GetTestDatabase().database);
}

// The server reads and writes files only in an empty folder of its own, beside its socket.
TEST(DatabaseServer, KeepsFilesInAnEmptyFolderOfItsOwn)
{
    DataSourceStatement statement;
    ASSERT_EQ(statement.Run("SELECT @@GLOBAL.secure_file_priv"), "");
    SQLCHAR folder[1024] = {};
    SQLLEN indicator = 0;
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_CHAR, folder, sizeof(folder), &indicator)));
    ASSERT_NE(indicator, SQL_NULL_DATA) << "the server may read and write files anywhere";
    const std::filesystem::path files(reinterpret_cast<char*>(folder));
    const char* socket = std::getenv("KESTRON_DB_SOCKET");
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(std::filesystem::weakly_canonical(files),
              std::filesystem::weakly_canonical(std::filesystem::path(socket).parent_path() / "files"));
    EXPECT_TRUE(std::filesystem::is_empty(files));
}

namespace
{
namespace fs = std::filesystem;

// The script beside this source: the compiler names the source relative to the build folder (the
// parent of the tests' folder) or absolutely.
fs::path ServerScript()
{
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path source = fs::path(__FILE__).is_absolute() ? fs::path(__FILE__) : build / __FILE__;
    return fs::weakly_canonical(source.parent_path() / ".." / ".." / "scripts" / "dbserver");
}

struct Outcome
{
    int status;
    std::string output;
};

// Runs the argument vector in folder, its output and errors together into one text.
Outcome RunCommand(const std::vector<std::string>& arguments, const fs::path& folder)
{
    const fs::path outputFile = folder / "output.txt";
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string previous = fs::current_path();
    fs::current_path(folder);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return {-1, "did not run"};
    std::ifstream file(outputFile);
    std::string output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    fs::remove(outputFile);
    return {WEXITSTATUS(status), output};
}

// Stops the server that a test started, whatever the test's outcome.
class StartedServer
{
public:
    explicit StartedServer(const fs::path& dir, const fs::path& scratch) : m_dir(dir), m_scratch(scratch) {}
    ~StartedServer() { RunCommand({ServerScript().string(), "stop", m_dir.string()}, m_scratch); }
    StartedServer(const StartedServer&) = delete;
    StartedServer& operator=(const StartedServer&) = delete;

private:
    fs::path m_dir;
    fs::path m_scratch;
};

std::map<std::string, std::string> Lines(const std::string& text, char separator)
{
    std::map<std::string, std::string> values;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t at = line.find(separator);
        if (at != std::string::npos)
            values[line.substr(0, at)] = line.substr(at + 1);
        start = end + 1;
    }
    return values;
}
} // namespace

// A folder name with quotes and command substitutions: sourcing DIR/env runs nothing and sets
// the names as they stand, and the data source reads the socket as it stands.
TEST(DatabaseServerScript, FolderNameStandsAsWrittenInItsFiles)
{
    // The script's files and the server's data go into the test's own folder, removed after it.
    const TempFolder scratch("dbserver-test");
    // The server's installer splits the folder name at blanks and the server reads a backslash as an escape,
    // so the name does without them.
    const fs::path dir = scratch.File("o'k\"q\"$(touch${IFS}injected)`touch${IFS}injected`");
    const std::string script = ServerScript().string();
    const Outcome started = RunCommand({script, "start", dir.string()}, scratch.Path());
    const StartedServer server(dir, scratch.Path());
    ASSERT_EQ(started.status, 0) << started.output;

    const Outcome sourced =
        RunCommand({"bash", "-c",
                    "source \"$1\" && printf 'ODBCINI=%s\\nSOCKET=%s\\nDSN=%s\\nLEVEL3=%s\\n' "
                    "\"$ODBCINI\" \"$KESTRON_DB_SOCKET\" \"$KESTRON_DSN\" \"$KESTRON_DB_LEVEL3_USER\"",
                    "bash", (dir / "env").string()},
                   scratch.Path());
    ASSERT_EQ(sourced.status, 0) << sourced.output;
    const std::map<std::string, std::string> values = Lines(sourced.output, '=');
    EXPECT_EQ(values.at("ODBCINI"), (dir / "odbc.ini").string());
    EXPECT_EQ(values.at("SOCKET"), (dir / "mysqld.sock").string());
    EXPECT_EQ(values.at("DSN"), "RESOURCE");
    EXPECT_EQ(values.at("LEVEL3"), "kestron_o'level3");
    EXPECT_FALSE(fs::exists(scratch.File("injected")));

    const Outcome ini = RunCommand(
        {"env", "ODBCINI=" + (dir / "odbc.ini").string(), "odbcinst", "-q", "-s", "-n", "RESOURCE"},
        scratch.Path());
    ASSERT_EQ(ini.status, 0) << ini.output;
    EXPECT_EQ(Lines(ini.output, '=').at("Socket"), (dir / "mysqld.sock").string());
}

TEST(DatabaseServerScript, RefusesFolderNamesThatOdbcIniCannotHold)
{
    const TempFolder scratch("dbserver-test");
    struct Case
    {
        const char* what;
        std::string name;
    };
    const Case cases[] = {
        {"line break", "a\nSocket = /elsewhere"},
        {"carriage return", "a\rb"},
        {"tab", "a\tb"},
        {"blank at the end", "a "},
        {"too long", std::string(901, 'a')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path dir = scratch.File(c.name);
        const Outcome outcome = RunCommand({ServerScript().string(), "start", dir.string()}, scratch.Path());
        EXPECT_EQ(outcome.status, 2) << outcome.output;
        EXPECT_NE(outcome.output.find("cannot be written into odbc.ini"), std::string::npos)
            << outcome.output;
        std::error_code error;
        EXPECT_FALSE(fs::exists(dir, error));
    }
}
