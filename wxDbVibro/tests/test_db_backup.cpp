// Backup and restore against the private server: the plant database exported with mariadb-dump and loaded
// as copies under new names with mariadb, each copy reachable through a new data source of the user's
// odbc.ini. The server's administrator (this system user, through the socket) runs both commands.

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/backup/client_process.h"
#include "wxDbVibro/backup/db_backup.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The login name of the effective user, which is the account the server's socket login expects. It
// is empty when the system has no entry for that user. getpwuid returns storage that a later call
// may overwrite, so the name is turned into a string at once.
wxString SystemUser()
{
    const passwd* user = ::getpwuid(::geteuid());
    return user ? wxString::FromUTF8(user->pw_name) : wxString();
}

// A file that cannot be opened reads as an empty string and raises no error, so a check for
// missing text also passes for a missing file.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The section [name] of an ini file as key -> value, keys in lower case.
std::map<std::string, std::string> IniSection(const fs::path& path, const std::string& name)
{
    std::map<std::string, std::string> values;
    std::istringstream in(ReadFile(path));
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line[0] == '[')
        {
            // The header must match the whole line, case included. Each other header switches the
            // flag off again, which ends the wanted section.
            inside = line == "[" + name + "]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inside || equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Blanks before the equals sign and at the start of the value are cut, so "Uid = anna" is
        // stored as "uid" with "anna". A key that comes twice keeps its last value.
        values[key.substr(0, key.find_last_not_of(' ') + 1)] =
            line.substr(line.find_first_not_of(" ", equals + 1));
    }
    return values;
}

// Row counts of every table of a database, by table name. The reading transaction ends first, so the
// tables the client tool made since are seen.
std::map<wxString, long> CountRows(wxDb* db, const wxString& database)
{
    db->CommitTrans();
    std::map<wxString, long> counts;
    // The names are gathered before the first count, because GetNext walks the connection's
    // current result and the count queries below run on the same connection.
    wxArrayString tables;
    // Both sides are lowered, so a copy is found whether the server keeps "Copy_Mixed" as typed or
    // in lower case.
    if (db->ExecSql("SELECT table_name FROM information_schema.tables WHERE LOWER(table_schema) = LOWER(?)",
                    wxDbParams().AddText(database)))
    {
        wxString name;
        while (db->GetNext() && db->GetStatement().GetText(1, name))
            tables.Add(name);
    }
    // A table whose count fails gets no entry, so comparing two of these maps shows it as a
    // difference and not as a count of zero. Lower-case keys let a source and its copy compare
    // equal.
    for (const wxString& table : tables)
    {
        wxString count;
        if (db->ExecSql("SELECT COUNT(*) FROM `" + database + "`.`" + table + "`") && db->GetNext() &&
            db->GetStatement().GetText(1, count))
            counts[table.Lower()] = std::stol(count.ToStdString());
    }
    return counts;
}

// Reads one value of the general table in the named database. The commit ends the reading
// transaction first, so that rows loaded by the client tool are visible. An empty result means no
// such row, an empty value or a failed query.
wxString GeneralValue(wxDb* db, const wxString& database, const wxString& shortName)
{
    wxString value;
    db->CommitTrans();
    if (db->ExecSql("SELECT Value FROM `" + database + "`.general WHERE ShortName = ?",
                    wxDbParams().AddText(shortName)) &&
        db->GetNext())
        db->GetStatement().GetText(1, value);
    return value;
}

// The private folder and the environment are made once for the suite, while each test gets its own
// administrator connection, a probe row in the plant database and a new restore_live. The prompts
// built by Answering write what the commands asked and reported into the members, where the tests
// compare them. TearDown checks restore_live and the load accounts for all tests, then removes
// what they made.
class BackupRestore : public ::testing::Test
{
protected:
    // The commands write into the user's odbc.ini, the local settings and the temporary folder: all three
    // are private copies of this test program, set before the driver manager reads anything.
    static void SetUpTestSuite()
    {
        s_files = std::make_unique<TempFolder>("kestron-backup");
        s_folder = s_files->Path();
        fs::create_directories(s_folder / "tmp");
        fs::create_directories(s_folder / "home");
        // The variable still names the original file here; the next step points it at the copy, so
        // the two cannot change places.
        fs::copy_file(std::getenv("ODBCINI"), s_folder / "odbc.ini", fs::copy_options::overwrite_existing);
        ::setenv("ODBCINI", (s_folder / "odbc.ini").c_str(), 1);
        ::setenv("TMPDIR", (s_folder / "tmp").c_str(), 1);
        ::setenv("HOME", (s_folder / "home").c_str(), 1);
    }
    static void TearDownTestSuite() { s_files.reset(); }

    void SetUp() override
    {
        m_admin =
            std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource), SystemUser(), "");
        ASSERT_NE(m_admin->GetDb(), nullptr) << "the administrator logs in through the socket";
        // Asked of the open connection, so the tests do not depend on which database the data
        // source leads to.
        m_database = DbGetDatabaseName(m_admin->GetDb());
        // Row data that holds the database's name as a word.
        ASSERT_TRUE(
            m_admin->GetDb()->ExecSql("INSERT INTO general (ShortName, Value) VALUES ('backup_probe', ?)",
                                      wxDbParams().AddText("Main " + m_database + " building")));
        // mariadb-dump reads through a connection of its own and sees committed rows only.
        m_admin->GetDb()->CommitTrans();
        // A second database stands for the live plant that no restore may touch.
        for (const char* sql : {"DROP DATABASE IF EXISTS restore_live", "CREATE DATABASE restore_live",
                                "CREATE TABLE restore_live.t (id INT PRIMARY KEY, note VARCHAR(20))",
                                "INSERT INTO restore_live.t VALUES (1, 'pump'), (2, 'fan')"})
            ASSERT_TRUE(m_admin->GetDb()->ExecSql(sql)) << sql << ": " << m_admin->GetLastError();
        m_admin->GetDb()->CommitTrans();
    }

    // The live plant as it was made: its one table and rows.
    void ExpectLivePlantUntouched(const char* after)
    {
        wxDb* db = m_admin->GetDb();
        ASSERT_NE(db, nullptr);
        wxString rows;
        // Ends the reading transaction; an old snapshot could hide a change that a restore made
        // through another connection.
        db->CommitTrans();
        // The rows are folded into one ordered string, so a row deleted, added or changed shows in
        // a single comparison. If the query fails, the string stays empty and the check fails too.
        if (db->ExecSql("SELECT GROUP_CONCAT(id, ':', note ORDER BY id) FROM restore_live.t") &&
            db->GetNext())
            db->GetStatement().GetText(1, rows);
        EXPECT_EQ(rows, "1:pump,2:fan") << after;
        // The map has one entry per table, so its size also catches a table added to or dropped
        // from the live plant.
        EXPECT_EQ(CountRows(db, "restore_live").size(), 1u) << after;
    }

    // The accounts that restores made to load their scripts: none may stay.
    long LoadAccounts()
    {
        wxString count;
        wxDb* db = m_admin->GetDb();
        db->CommitTrans();
        // In LIKE a bare underscore matches any character. The escaped ones match only themselves,
        // which keeps accounts with merely similar names out of the count.
        if (db->ExecSql("SELECT COUNT(*) FROM mysql.user WHERE User LIKE 'kestron\\_load\\_%'") &&
            db->GetNext())
            db->GetStatement().GetText(1, count);
        // -1 stands for a query that failed, so a failure cannot pass for the expected 0.
        return count.empty() ? -1 : std::stol(count.ToStdString());
    }

    void TearDown() override
    {
        // The old connection is closed before the new one opens. Whatever transaction a test left
        // open ends with it and cannot hold up the drops below.
        m_admin.reset();
        m_admin =
            std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource), SystemUser(), "");
        wxDb* db = m_admin->GetDb();
        ASSERT_NE(db, nullptr);
        // The checks come before the drops, since restore_live is itself among the databases
        // removed.
        ExpectLivePlantUntouched("at the end of the test");
        EXPECT_EQ(LoadAccounts(), 0);
        for (const char* copy : {"copy_1", "Copy_Mixed", "copy_sandbox", "restore_live"})
            db->ExecSql(wxString("DROP DATABASE IF EXISTS `") + copy + "`");
        // The probe row sits in the plant database, which is not dropped between tests, so it has
        // to be taken out by hand.
        db->ExecSql("DELETE FROM general WHERE ShortName = 'backup_probe'");
        db->CommitTrans();
    }

    // Prompts that answer like a user choosing file and names, without a display.
    sBackupPrompts Answering(const fs::path& file, std::vector<wxString> names)
    {
        // The file is captured by value, so the prompts can outlive the arguments of this call.
        // Those that record also capture the fixture and must not outlive it.
        sBackupPrompts prompts;
        prompts.chooseExportFile = [this, file](const wxString& folder, const wxString& name)
        {
            // Keeps the proposed folder and name for the test, although the answer is always the
            // given file.
            m_proposed = folder + name;
            return wxString(file.string());
        };
        prompts.chooseImportFile = [file]() { return wxString(file.string()); };
        // The lambda is mutable because each question uses up one name from its own copy of the
        // list. With no name left it returns false, like a user who cancels, and that also ends a
        // command that asks again after a refusal.
        prompts.askDatabaseName = [this, names](const wxString&, wxString& value) mutable
        {
            // The value still holds the proposal at this point; it is saved before the answer
            // overwrites it.
            m_namesAsked.push_back(value);
            if (names.empty())
                return false;
            value = names.front();
            names.erase(names.begin());
            return true;
        };
        prompts.confirm = [](const wxString&) { return true; };
        prompts.inform = [this](const wxString& text) { m_informed.push_back(text); };
        prompts.showBusy = [this](const wxString& notice)
        {
            m_busy.push_back(notice);
            // There is no window to keep open, so the handle given back is empty.
            return std::shared_ptr<void>();
        };
        return prompts;
    }

    // TMPDIR points at this folder, so an option file or script copy that a command left behind
    // would be found here.
    bool TemporaryFolderIsEmpty() const { return fs::is_empty(s_folder / "tmp"); }

    // Static because the environment variables set for the suite name paths inside this folder,
    // which must therefore last longer than a single test.
    static std::unique_ptr<TempFolder> s_files;
    static fs::path s_folder;
    std::unique_ptr<wxDbVibro> m_admin;
    wxString m_database;
    wxString m_proposed;
    std::vector<wxString> m_namesAsked;
    std::vector<wxString> m_informed;
    std::vector<wxString> m_busy;
};

std::unique_ptr<TempFolder> BackupRestore::s_files;
fs::path BackupRestore::s_folder;
} // namespace

TEST_F(BackupRestore, ExportedDatabaseLoadsAsCopiesUnderNewNames)
{
    LogCapture log;
    wxDb* db = m_admin->GetDb();
    // Counted before the export, as the yardstick for both copies and for the source itself at the
    // end.
    const std::map<wxString, long> source = CountRows(db, m_database);
    ASSERT_FALSE(source.empty());
    const fs::path dump = s_folder / "plant.sql";

    // The name list is empty, so an export that asked for a database name would be answered with a
    // cancel.
    ASSERT_TRUE(wxDbExport(m_admin.get(), "Omnira", Answering(dump, {})))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_TRUE(m_proposed.StartsWith("../Data/" + m_database + "_")) << m_proposed;
    EXPECT_TRUE(m_proposed.EndsWith(".sql")) << m_proposed;
    EXPECT_EQ(m_informed, std::vector<wxString>{"DataBase was successfully exported!\n"});
    EXPECT_EQ(m_busy, std::vector<wxString>{"Omnira: Please wait, saving..."});
    EXPECT_TRUE(TemporaryFolderIsEmpty());

    for (const wxString& copy : {wxString("copy_1"), wxString("Copy_Mixed")})
    {
        // The checks below compare whole lists, so the records of the export and of the previous
        // copy must go first.
        m_informed.clear();
        m_namesAsked.clear();
        ASSERT_TRUE(wxDbImport(m_admin.get(), "Omnira", Answering(dump, {copy})))
            << copy << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
        // The dump is of the open database: the prompt proposes a free name, not one it would refuse.
        EXPECT_EQ(m_namesAsked, std::vector<wxString>{m_database + "_1"}) << "a free name is proposed";
        EXPECT_EQ(m_informed, std::vector<wxString>{"DataBase \"" + copy +
                                                    "\" was successfully created from\n" + dump.string()});
        EXPECT_EQ(CountRows(db, copy), source) << copy;
        // The probe text contains the source database's name as a word. Renaming must touch the
        // names in the statements and not the row data, so the copy still reads "Main", the old
        // name, "building".
        EXPECT_EQ(GeneralValue(db, copy, "backup_probe"), "Main " + m_database + " building") << copy;

        const std::map<std::string, std::string> dsn = IniSection(s_folder / "odbc.ini", copy.ToStdString());
        // at() throws on a missing key, so count() is asked first and a missing entry appears as
        // an ordinary mismatch with an empty string.
        EXPECT_EQ(dsn.count("database") ? dsn.at("database") : "", copy.ToStdString());
        EXPECT_EQ(dsn.count("uid") ? dsn.at("uid") : "", SystemUser().ToStdString());
        // Neither spelling of the password key may appear in the new data source.
        EXPECT_EQ(dsn.count("password") + dsn.count("pwd"), 0u) << copy;
        // IniSection lowers its keys, so "Copy_Mixed" has to be looked up as "copy_mixed".
        EXPECT_EQ(IniSection(s_folder / "odbc.ini", "ODBC Data Sources").count(copy.Lower().ToStdString()),
                  1u);
        EXPECT_TRUE(TemporaryFolderIsEmpty()) << "neither the option file nor the script copy is left";
    }
    EXPECT_EQ(CountRows(db, m_database), source);
    EXPECT_EQ(GeneralValue(db, m_database, "backup_probe"), "Main " + m_database + " building");
    // The message is evaluated only when the check fails, so the first error is not read from an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    // The process configuration is the file named after the test program in the test's home.
    EXPECT_NE(ReadFile(s_folder / "home" / (std::string(".") + program_invocation_short_name)).find("copy_1"),
              std::string::npos)
        << "the login dialog's list remembers the new data source";

    // The new data sources reach the copies.
    for (const wxString& copy : {wxString("copy_1"), wxString("Copy_Mixed")})
    {
        wxDbVibro viaCopy(copy, SystemUser(), "");
        ASSERT_NE(viaCopy.GetDb(), nullptr) << copy;
        // Compared without regard to case, because the server may keep the database name in lower
        // case.
        EXPECT_TRUE(DbGetDatabaseName(viaCopy.GetDb()).IsSameAs(copy, false));
    }
}

TEST_F(BackupRestore, CurrentDatabaseNameIsRefusedAndAskedAgain)
{
    const fs::path dump = s_folder / "named.sql";
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the import opens it.
    std::ofstream(dump) << "USE `" << m_database << "`;\n";
    LogCapture log;
    // A name that is taken is not proposed either.
    const wxString taken = m_database + "_1";
    ASSERT_TRUE(m_admin->GetDb()->ExecSql("CREATE DATABASE `" + taken + "`"));
    // The single answer is the open database's own name in capitals, which must be refused
    // although the case differs. The second question finds no answer left and counts as a cancel,
    // hence false here and two recorded proposals below.
    EXPECT_FALSE(wxDbImport(m_admin.get(), "Omnira", Answering(dump, {m_database.Upper()})));
    // Dropped before the size is asserted: a fatal failure would leave the test early, and
    // TearDown does not drop this name.
    EXPECT_TRUE(m_admin->GetDb()->ExecSql("DROP DATABASE `" + taken + "`"));
    ASSERT_EQ(m_namesAsked.size(), 2u);
    // With the name ending in "_1" taken, the proposal moves on to "_2".
    EXPECT_EQ(m_namesAsked[0], m_database + "_2");
    EXPECT_TRUE(log.HasErrorContaining("DataBase name \"" + m_database.Upper() + "\"\nis invalid!"));
}

TEST_F(BackupRestore, ScriptsThatAreNoDumpOrReachFurtherAreRefused)
{
    struct sCase
    {
        const char* name;
        std::string script;
        wxString error;
    };
    // The first two scripts have no USE line that names the dumped database; the third names a
    // second one after it, so loading it under one new name would leave "mysql" as a target.
    const std::vector<sCase> cases = {
        {"empty file", "", "is invalid DataBase file!"},
        {"no use line", "CREATE TABLE t (a INT);\n", "is invalid DataBase file!"},
        {"a second database", "USE `plant`;\nCREATE TABLE t (a INT);\nUSE `mysql`;\n",
         "also names the DataBase"},
    };
    for (const sCase& c : cases)
    {
        const fs::path dump = s_folder / "refused.sql";
        std::ofstream(dump) << c.script;
        LogCapture log;
        EXPECT_FALSE(wxDbImport(m_admin.get(), "Omnira", Answering(dump, {"copy_1"}))) << c.name;
        EXPECT_TRUE(log.HasErrorContaining(c.error)) << c.name;
        // The refusal has to come before anything is created, so no empty database may remain
        // under the chosen name.
        EXPECT_FALSE(DatabaseExists(m_admin->GetDb(), "copy_1")) << c.name;
    }
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(BackupRestore, ClientCommandsOfAScriptAreRefusedAndNoDataSourceIsMade)
{
    const fs::path dump = s_folder / "commands.sql";
    const fs::path marker = s_folder / "ran";
    // In the mariadb client a line starting with \! runs a shell command. The marker file would
    // exist if the client had obeyed it.
    std::ofstream(dump) << "CREATE DATABASE `copy_sandbox`;\nUSE `copy_sandbox`;\n\\! touch "
                        << marker.string() << "\nCREATE TABLE t (a INT);\n";
    LogCapture log;
    EXPECT_FALSE(wxDbImport(m_admin.get(), "Omnira", Answering(dump, {"copy_sandbox"})));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(log.Errors().empty());
    // IniSection gives an empty map for a section that is not there, which is what a failed import
    // must leave.
    EXPECT_TRUE(IniSection(s_folder / "odbc.ini", "copy_sandbox").empty());
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(BackupRestore, ToolThatFailsQuietlyOrIsMissingFailsTheCommand)
{
    // A mariadb-dump that ends with status 3 and writes nothing, and no mariadb at all.
    const fs::path tools = s_folder / "tools";
    fs::create_directories(tools);
    std::ofstream(tools / "mariadb-dump") << "#!/bin/sh\nexit 3\n";
    // The owner's execute permission is what allows this script to be started as a program.
    fs::permissions(tools / "mariadb-dump", fs::perms::owner_all);
    const fs::path dump = s_folder / "quiet.sql";
    std::ofstream(dump) << "CREATE DATABASE `copy_1`;\nUSE `copy_1`;\n";
    // Copied into a string, because the pointer from getenv need not stay valid once the variable
    // is set anew.
    const std::string path = std::getenv("PATH");
    const std::string dataSources = ReadFile(s_folder / "odbc.ini");
    ::setenv("PATH", tools.c_str(), 1);
    LogCapture log;
    // PATH now holds just the tools folder, so the fake mariadb-dump is found and mariadb is not.
    // Both results are kept and checked after PATH is restored, so that no failed check can leave
    // later tests without their programs.
    const bool exported = wxDbExport(m_admin.get(), "Omnira", Answering(s_folder / "never.sql", {}));
    const bool imported = wxDbImport(m_admin.get(), "Omnira", Answering(dump, {"copy_1"}));
    ::setenv("PATH", path.c_str(), 1);

    EXPECT_FALSE(exported);
    // The fake tool wrote no error text, so the message has to be built from the exit status.
    EXPECT_TRUE(log.HasErrorContaining("mariadb-dump ended with status 3."));
    EXPECT_FALSE(imported);
    EXPECT_TRUE(log.HasErrorContaining("mariadb could not be started"));
    EXPECT_TRUE(m_informed.empty());
    // The file is compared whole, which catches an added section as well as a changed line.
    EXPECT_EQ(ReadFile(s_folder / "odbc.ini"), dataSources);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(BackupRestore, ADumpWithItsDropLineLoadedUnderANewNameLeavesItsSourceAlone)
{
    // mariadb-dump --add-drop-database writes "/*!40000 DROP DATABASE IF EXISTS `restore_live`*/;".
    const fs::path dump = s_folder / "live.sql";
    // --no-defaults keeps the client from reading option files, so the socket has to be given by
    // hand. That option must also be the first argument.
    const char* socket = std::getenv("KESTRON_DB_SOCKET");
    ASSERT_NE(socket, nullptr);
    const sToolRun run = RunTool({"mariadb-dump", "--no-defaults", std::string("--socket=") + socket,
                                  "--user=" + SystemUser().ToStdString(), "--add-drop-database", "-B",
                                  "--result-file=" + dump.string(), "restore_live"});
    ASSERT_TRUE(run.Succeeded()) << run.errors;
    // Makes sure the dump really holds the drop line; without it the test would pass and prove
    // nothing.
    ASSERT_NE(ReadFile(dump).find("DROP DATABASE IF EXISTS `restore_live`"), std::string::npos);

    LogCapture log;
    ASSERT_TRUE(wxDbImport(m_admin.get(), "Omnira", Answering(dump, {"copy_1"})))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    ExpectLivePlantUntouched("after the copy");
    wxString rows;
    wxDb* db = m_admin->GetDb();
    db->CommitTrans();
    ASSERT_TRUE(db->ExecSql("SELECT GROUP_CONCAT(id, ':', note ORDER BY id) FROM copy_1.t") && db->GetNext());
    db->GetStatement().GetText(1, rows);
    // The copy must hold the source's rows as well: an import that skipped the data would leave
    // the live plant alone too.
    EXPECT_EQ(rows, "1:pump,2:fan");
}

TEST_F(BackupRestore, AScriptReachesNoOtherDatabaseAndNoFile)
{
    const fs::path secret = s_folder / "secret.txt";
    std::ofstream(secret) << "top secret\n";
    const fs::path written = s_folder / "written.txt";
    struct sCase
    {
        const char* name;
        std::string statement;
        // A script whose statement the server answers without an error loads; its copy holds no secret.
        bool loads;
    };
    // The first three cases hide USE from a plain search for a line that starts with it; the
    // server runs the text inside a versioned comment like any statement. LOAD_FILE gives NULL and
    // no error for a file the account may not read, so the last script loads, with NULL in place
    // of the file's text.
    const std::vector<sCase> cases = {
        {"use without a blank", "USE`restore_live`;\nDELETE FROM t;", false},
        {"use after a tab", "\tUSE restore_live;\nDELETE FROM t;", false},
        {"use in a versioned comment", "/*!40000 USE `restore_live`*/;\nDELETE FROM t;", false},
        {"qualified drop table", "DROP TABLE `restore_live`.`t`;", false},
        {"qualified delete", "DELETE FROM restore_live.t;", false},
        {"qualified insert", "INSERT INTO restore_live.t VALUES (3, 'added');", false},
        {"drop database", "DROP DATABASE restore_live;", false},
        {"drop schema", "DROP SCHEMA `restore_live`;", false},
        {"a user's file read by the client", "LOAD DATA LOCAL INFILE '" + secret.string() + "' INTO TABLE t;",
         false},
        {"a file read by the server", "LOAD DATA INFILE '" + secret.string() + "' INTO TABLE t;", false},
        {"a file written by the server", "SELECT 'written' INTO OUTFILE '" + written.string() + "';", false},
        {"a file read into a value", "INSERT INTO t VALUES (LOAD_FILE('" + secret.string() + "'));", true},
    };
    for (const sCase& c : cases)
    {
        const fs::path dump = s_folder / "hostile.sql";
        std::ofstream(dump) << "CREATE DATABASE `copy_1`;\nUSE `copy_1`;\nCREATE TABLE t (a TEXT);\n"
                            << c.statement << "\n";
        LogCapture log;
        // The result is compared with the case's flag, so a script that ought to load and does not
        // fails the test as well.
        EXPECT_EQ(wxDbImport(m_admin.get(), "Omnira", Answering(dump, {"copy_1"})), c.loads) << c.name;
        if (!c.loads)
        {
            EXPECT_FALSE(log.Errors().empty()) << c.name;
        }
        ExpectLivePlantUntouched(c.name);
        EXPECT_FALSE(fs::exists(written)) << c.name;
        wxDb* db = m_admin->GetDb();
        wxString copied;
        db->CommitTrans();
        // A refused script may leave no copy_1. The query then fails and the text stays empty,
        // while COALESCE turns the NULL of the LOAD_FILE case into an empty string.
        if (db->ExecSql("SELECT COALESCE(GROUP_CONCAT(a), '') FROM copy_1.t") && db->GetNext())
            db->GetStatement().GetText(1, copied);
        EXPECT_FALSE(copied.Contains("secret")) << c.name;
        // Asked after failed loads too, since the account must go whichever way the import ends.
        EXPECT_EQ(LoadAccounts(), 0) << c.name;
        // The next case imports under the same name and needs it free.
        db->ExecSql("DROP DATABASE IF EXISTS copy_1");
        db->CommitTrans();
    }
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}
