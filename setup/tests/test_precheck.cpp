// The setup check without a server: its texts, how it reads systemd's and the client's answers, the
// question it asks, the driver list of the driver manager and the library's export.

#include "setup/dbprecheck.h"
#include "setup/driver_check.h"
#include "setup/precheck_texts.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace
{
// systemctl's answer for each unit; units it does not list are unknown to systemd.
PrecheckRunner FakeSystemd(std::map<std::string, std::string> answers,
                           std::vector<std::string>* asked = nullptr)
{
    // The answers are copied into the runner, which may therefore outlive this call. The list
    // behind asked is only pointed to and has to live as long as the runner is used.
    return [answers, asked](const std::vector<std::string>& argv, const sToolOptions&)
    {
        sToolRun run;
        run.started = run.exited = true;
        run.exitStatus = 0;
        // CheckServerService puts the unit name last, after "--".
        const std::string& unit = argv.back();
        if (asked)
            asked->push_back(unit);
        const auto answer = answers.find(unit);
        // An unlisted unit still gets a successful run, so the search moves on to the next name; a
        // failed run would end it.
        run.output = answer != answers.end() ? answer->second : "LoadState=not-found\nActiveState=inactive\n";
        return run;
    };
}

// The run of a client that started and ended by itself. The status follows the text, 1 when it
// contains "ERROR" and 0 otherwise; a test that needs another combination sets it afterwards.
sToolRun Answer(const std::string& output)
{
    sToolRun run;
    run.started = run.exited = true;
    run.exitStatus = output.find("ERROR") == std::string::npos ? 0 : 1;
    run.output = output;
    return run;
}

// CheckOdbcDriver in a child process whose driver manager reads only these drivers: unixODBC keeps the
// folder of its driver list for the life of a process.
int CheckOdbcDriverAmong(const std::vector<std::string>& drivers)
{
    const TempFolder folder("precheck");
    // The unnamed stream is closed at the end of this statement, so the list is complete on disk
    // before the child starts.
    std::ofstream(folder.Path() + "/odbcinst.ini") << [&drivers]
    {
        std::string ini;
        // The library need not exist: listing the drivers reads the section names and loads
        // nothing.
        for (const std::string& driver : drivers)
            ini += "[" + driver + "]\nDriver=/nonexistent/lib.so\n\n";
        return ini;
    }();
    // The variable is set in the child alone, before its first ODBC call, so each list gets a
    // fresh driver manager. The child leaves through _exit, which skips destructors: the folder is
    // removed by the parent only. Its exit status carries the result of the check back.
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::setenv("ODBCSYSINI", folder.Path().c_str(), 1);
        ::_exit(CheckOdbcDriver());
    }
    // A child that did not exit by itself gives -1, which no case expects.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(PrecheckTexts, LanguageSixteenIsRussianEveryOtherEnglish)
{
    EXPECT_STREQ(PrecheckTitle(16), "Внимание");
    EXPECT_STREQ(PrecheckQuestion(16), "Вы все равно хотите продолжить установку?");
    EXPECT_STREQ(PrecheckText(ePrecheckMessage::ServiceNotRunning, 16),
                 "Служба MySQL не работает!\nЗапустите службу перед установкой KESTRON-Omnira");
    // 15 and 17 lie on either side of the Russian code, so a comparison by range instead of
    // equality would fail here.
    for (int language : {0, 9, 15, 17})
    {
        EXPECT_STREQ(PrecheckTitle(language), "Attention") << language;
        EXPECT_STREQ(PrecheckQuestion(language), "Do you want to continue anyway?") << language;
    }
    // This is the last enumerator and the last row of the table, so a row lost or added before it
    // would show here.
    EXPECT_STREQ(
        PrecheckText(ePrecheckMessage::DriverCheck2, 0),
        "Error on checking correct MyODBC instance!\nPlease follow the manual to install MyODBC before "
        "KESTRON-Omnira setup");
}

TEST(ServiceCheck, FirstUnitThatSystemdKnowsDecides)
{
    struct sCase
    {
        const char* name;
        std::map<std::string, std::string> answers;
        eServiceState expected;
    };
    // The stopped case lists ActiveState before LoadState, because the reading must not depend on
    // the order of the lines. In the failed case mysql.service decides although MariaDB is active:
    // a known unit ends the search even when it is not running.
    const std::vector<sCase> cases = {
        {"only MariaDB, running",
         {{"mariadb.service", "LoadState=loaded\nActiveState=active\n"}},
         eServiceState::Running},
        {"only MariaDB, stopped",
         {{"mariadb.service", "ActiveState=inactive\nLoadState=loaded\n"}},
         eServiceState::NotRunning},
        {"MySQL first, failed",
         {{"mysql.service", "LoadState=loaded\nActiveState=failed\n"},
          {"mariadb.service", "LoadState=loaded\nActiveState=active\n"}},
         eServiceState::NotRunning},
        {"none", {}, eServiceState::NotInstalled},
    };
    for (const sCase& c : cases)
    {
        std::vector<std::string> asked;
        EXPECT_EQ(CheckServerService(FakeSystemd(c.answers, &asked)), c.expected) << c.name;
        // MySQL's name has to be asked first even where only MariaDB is known.
        EXPECT_EQ(asked.front(), "mysql.service") << c.name;
    }
}

TEST(ServiceCheck, WithoutSystemdTheServerIsNotInstalled)
{
    // Only the start error is set; the other members keep their defaults, as for a program that
    // was never started.
    const PrecheckRunner missingSystemctl = [](const std::vector<std::string>&, const sToolOptions&)
    {
        sToolRun run;
        run.startError = ENOENT;
        return run;
    };
    EXPECT_EQ(CheckServerService(missingSystemctl), eServiceState::NotInstalled);

    // What systemctl answers in a container whose first process is not systemd.
    const PrecheckRunner notBooted = [](const std::vector<std::string>&, const sToolOptions&)
    {
        // The text has no "ERROR", so Answer gives it status 0 and the failure is set by hand
        // below. The text has no LoadState line either.
        sToolRun run =
            Answer("System has not been booted with systemd as init system (PID 1). Can't operate.\n");
        run.exitStatus = 1;
        return run;
    };
    EXPECT_EQ(CheckServerService(notBooted), eServiceState::NotInstalled);
}

TEST(LoginProbe, ClientAnswersGiveTheirResults)
{
    sToolRun missing;
    missing.startError = ENOENT;
    // Any start error other than ENOENT counts as nothing learnt: EAGAIN gives 0 where the missing
    // client gives 1.
    sToolRun refusedBySystem;
    refusedBySystem.startError = EAGAIN;
    struct sCase
    {
        const char* name;
        sToolRun run;
        int expected;
        bool logged;
    };
    // A quote gives 1 only as the very first character. The answer of the server that is down has
    // its quotes further on and neither "Access" nor "version" in it, so it ends as 3. A log line
    // is expected just where there was no text to judge.
    const std::vector<sCase> cases = {
        {"version", Answer("Variable_name\tValue\nversion\t10.11.19-MariaDB-0+deb12u1\n"), 0, false},
        {"refused password",
         Answer("ERROR 1045 (28000): Access denied for user 'root'@'localhost' (using password: YES)\n"), 2,
         false},
        {"complaint in quotes", Answer("'mariadb' is not recognized as a command\n"), 1, false},
        {"server down",
         Answer(
             "ERROR 2002 (HY000): Can't connect to local server through socket '/run/mysqld/mysqld.sock'\n"),
         3, false},
        {"nothing written", Answer(""), 0, true},
        {"client missing", missing, 1, true},
        {"client not startable", refusedBySystem, 0, true},
    };
    for (const sCase& c : cases)
    {
        std::vector<std::string> log;
        EXPECT_EQ(ClassifyLoginAnswer(c.run, [&log](const std::string& line) { log.push_back(line); }),
                  c.expected)
            << c.name;
        EXPECT_EQ(!log.empty(), c.logged) << c.name;
    }
}

TEST(Precheck, AsksWithTheMessageAndTheQuestionAndFollowsTheAnswer)
{
    for (const bool yes : {true, false})
    {
        sPrecheckSetup setup;
        // The stopped service ends the checks at the first one, so this test needs neither a
        // server nor a driver.
        setup.serviceManager = FakeSystemd({{"mariadb.service", "LoadState=loaded\nActiveState=inactive\n"}});
        std::string title, text;
        setup.prompt = [&](const std::string& t, const std::string& x)
        {
            title = t;
            text = x;
            return yes;
        };
        // The language is neither 16 nor 0, and the texts must be the English ones for both
        // answers; only the result follows the answer.
        EXPECT_EQ(RunPrecheck(setup, 9), yes ? 1 : 0);
        EXPECT_EQ(title, "Attention");
        EXPECT_EQ(text,
                  "MySQL service isn't running!\nPlease run MySQL service before KESTRON-Omnira setup\n\n"
                  "Do you want to continue anyway?");
    }
}

TEST(Precheck, NoServiceStopsBeforeTheLoginProbe)
{
    sPrecheckSetup setup;
    // No unit is listed, so all three names are asked and come back as not found.
    setup.serviceManager = FakeSystemd({});
    // A client on a socket that does not exist would answer with an error text if it were run.
    setup.server.socket = "/nonexistent/mysqld.sock";
    std::string text;
    setup.prompt = [&](const std::string&, const std::string& x)
    {
        text = x;
        return false;
    };
    EXPECT_EQ(RunPrecheck(setup, 16), 0);
    // Language 16 has to reach both halves of the text, the message and the question, which an
    // empty line separates.
    EXPECT_EQ(text,
              "СУБД MySQL (или MariaDB) не установлена!\nУстановите MySQL (или MariaDB) перед установкой "
              "KESTRON-Omnira\n\nВы все равно хотите продолжить установку?");
}

TEST(DriverCheck, MatchesOnlyTheDriverOfThisBuild)
{
    struct sCase
    {
        const char* name;
        std::vector<std::string> drivers;
        int expected;
    };
    // Names have to match whole and in the same letter case. "MariaDB" is only the beginning of
    // the name looked for and must not end the search, and the right name stands last in its file,
    // behind two others.
    const std::vector<sCase> cases = {
        {"installed after others", {"MySQL ODBC 8.0 ANSI Driver", "MariaDB", "MariaDB Unicode"}, 0},
        {"only other MySQL drivers", {"MySQL ODBC 8.0 ANSI Driver", "MySQL ODBC 5.3 Unicode Driver"}, 1},
        {"other letter case", {"mariadb unicode"}, 1},
        {"none", {}, 1},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(CheckOdbcDriverAmong(c.drivers), c.expected) << c.name;
    }
}

TEST(PrecheckSettings, ReadsThePasswordLine)
{
    const TempFolder folder("precheck");
    const std::string path = folder.Path() + "/DbPrecheck.ini";
    // The value contains an '=' and quotes, and the line ends in a carriage return: only the
    // carriage return may be dropped. The comment line before it shows that other lines are passed
    // over.
    std::ofstream(path) << "# administrator of the plant server\r\npassword=se=cret \"x\"\r\n";
    EXPECT_EQ(ReadPrecheckPassword(path), "se=cret \"x\"");
    // A missing file reads like a file without the line, as an empty password.
    EXPECT_EQ(ReadPrecheckPassword(folder.Path() + "/missing.ini"), "");
}

TEST(PrecheckLibrary, ExportsTheInstallerEntryPoint)
{
    // RTLD_NOW resolves the functions while loading, so a library with an unresolved reference
    // fails at this point and not at its first call.
    const std::string path = std::string(KESTRON_PROGRAM_DIR) + "/DbPrecheck.so";
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Ends the test on failure, as there would be no handle for the lookup and the close below.
    ASSERT_NE(library, nullptr) << ::dlerror();
    // The name is found as written because the export is declared extern "C" and so is not
    // mangled.
    EXPECT_NE(::dlsym(library, "EntryPoint1_5"), nullptr);
    ::dlclose(library);
}
