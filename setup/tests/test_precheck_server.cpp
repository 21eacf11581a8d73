// The setup check against the private server: its administrator login probed over the loopback port with
// a password of a test account named like the administrator, and over the socket as the system's root.

#include "setup/dbprecheck.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace
{
// An unset variable gives an empty text, since a string cannot be built from a null pointer.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string SystemUser()
{
    // The effective user is the one the server sees at the other end of the socket.
    const passwd* user = ::getpwuid(::geteuid());
    return user ? user->pw_name : "";
}

// Runs SQL as the server's administrator (the user of this process, through the socket); the statements
// go through a file of this user only, since they hold a password.
void RunAdminSql(const std::string& sql)
{
    const TempFolder folder("precheck");
    const std::string path = folder.File("admin.sql");
    {
        // The block closes the file before the client starts, so the client reads the whole text
        // as its input.
        std::ofstream file(path);
        // Narrowed while the file is still empty; the password is written only afterwards.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        file << sql;
    }
    sToolOptions options;
    options.inputPath = path;
    // --no-defaults has to come first and keeps the option files of the machine from changing this
    // login.
    const sToolRun run = RunTool(
        {"mariadb", "--no-defaults", "--socket=" + Environment("KESTRON_DB_SOCKET"), "-u", SystemUser()},
        options);
    // A failure leaves this function only; the caller goes on.
    ASSERT_TRUE(run.Succeeded()) << run.errors;
}

// Replaces systemd, so the service check passes whatever the machine runs: the first two names are
// unknown and the third, mariadb.service, is active.
const PrecheckRunner kServiceRunning = [](const std::vector<std::string>& argv, const sToolOptions&)
{
    sToolRun run;
    run.started = run.exited = true;
    run.exitStatus = 0;
    run.output = argv.back() == "mariadb.service" ? "LoadState=loaded\nActiveState=active\n"
                                                  : "LoadState=not-found\nActiveState=inactive\n";
    return run;
};

// An account "root" that logs in over the loopback port with a password, for the life of the fixture.
class PrecheckServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The password differs from run to run and contains a double quote, a single quote and a
        // final backslash, so a working login also shows that these characters survive the option
        // file. CREATE OR REPLACE takes over an account left behind by an earlier run.
        std::mt19937_64 random(std::random_device{}());
        s_password = "Pw_" + std::to_string(random()) + "\"q'\\";
        RunAdminSql("CREATE OR REPLACE USER 'root'@'127.0.0.1' IDENTIFIED BY '" + Escaped(s_password) +
                    "';\n");
    }
    static void TearDownTestSuite() { RunAdminSql("DROP USER IF EXISTS 'root'@'127.0.0.1';\n"); }

    static std::string Escaped(const std::string& text)
    {
        std::string escaped;
        for (const char c : text)
        {
            if (c == '\'' || c == '\\')
                escaped += '\\';
            escaped += c;
        }
        return escaped;
    }

    // The numeric host makes the client use TCP, where "localhost" would mean the socket, and
    // matches the host of the test account. KESTRON_DB_PORT must hold a number, because stoul
    // throws on an empty text.
    static sPrecheckSetup OverThePort(const std::string& password)
    {
        sPrecheckSetup setup;
        setup.password = password;
        setup.server.host = "127.0.0.1";
        setup.server.port = static_cast<unsigned>(std::stoul(Environment("KESTRON_DB_PORT")));
        setup.serviceManager = kServiceRunning;
        setup.log = [](const std::string&) {};
        return setup;
    }

    // The result starts at -1, which RunPrecheck does not return, so a child that sent nothing
    // back fails the expectations on the result.
    struct sOutcome
    {
        int result = -1;
        int prompts = 0;
        std::string title;
        std::string text;
    };

    // unixODBC keeps the folder of its driver list for the life of a process, so every check runs in a
    // child of its own (reading the drivers of driverFolder when given) and sends back what it asked.
    static sOutcome Run(sPrecheckSetup setup, int language, const std::string& driverFolder = "")
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return sOutcome();
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close(channel[0]);
            if (!driverFolder.empty())
                ::setenv("ODBCSYSINI", driverFolder.c_str(), 1);
            // The prompt runs in the child, whose memory the parent does not share, so what it saw
            // is collected here and sent through the pipe. It answers No: a result of 1 therefore
            // means that no check failed, not that the question was accepted.
            sOutcome outcome;
            setup.prompt = [&outcome](const std::string& title, const std::string& text)
            {
                outcome.title = title;
                outcome.text = text;
                ++outcome.prompts;
                return false;
            };
            outcome.result = RunPrecheck(setup, language);
            // Four fields separated by 0x1f, a character that does not occur in the texts, while
            // line breaks do. A refused password, for example, sends 0, 1, the title and the text.
            const std::string message = std::to_string(outcome.result) + '\x1f' +
                                        std::to_string(outcome.prompts) + '\x1f' + outcome.title + '\x1f' +
                                        outcome.text;
            (void)!::write(channel[1], message.data(), message.size());
            ::_exit(0);
        }
        ::close(channel[1]);
        std::string message;
        char buffer[512];
        // The end of the pipe is reached only when every write end is closed, which is why the
        // parent closes its own first. Waiting for the child comes after reading, so a child
        // writing into a full pipe cannot block both.
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<size_t>(got));
        ::close(channel[0]);
        ::waitpid(child, nullptr, 0);

        sOutcome outcome;
        std::vector<std::string> fields(1);
        for (const char c : message)
        {
            if (c == '\x1f')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        // An empty message still gives one field; it leaves the defaults in place and keeps stoi
        // away from an empty text.
        if (fields.size() == 4)
            outcome = {std::stoi(fields[0]), std::stoi(fields[1]), fields[2], fields[3]};
        return outcome;
    }

    static std::string s_password;
};

std::string PrecheckServer::s_password;
} // namespace

TEST_F(PrecheckServer, WorkingLoginAndInstalledDriverGoOnWithoutAQuestion)
{
    // Checks the login on its own first, so a failure here can be told from one of the driver
    // check below.
    EXPECT_EQ(CheckServerLogin(s_password, OverThePort(s_password).server, [](const std::string&) {}), 0);
    const sOutcome outcome = Run(OverThePort(s_password), 0);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.prompts, 0) << outcome.text;
}

TEST_F(PrecheckServer, WrongPasswordAsksWithLoginProbeTwo)
{
    // One letter more than the account's password is enough for a refusal, which is result 2 of
    // the login probe.
    const sOutcome outcome = Run(OverThePort(s_password + "x"), 9);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.prompts, 1);
    EXPECT_EQ(outcome.title, "Attention");
    EXPECT_EQ(outcome.text,
              "MySQL password isn't correct!\nPlease launch \"MySQLInstanceConfig.exe\" and change the "
              "password for root user before KESTRON-Omnira setup\n\nDo you want to continue anyway?");
}

TEST_F(PrecheckServer, RussianTextsForLanguageSixteen)
{
    const sOutcome outcome = Run(OverThePort("wrong"), 16);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.title, "Внимание");
    EXPECT_EQ(outcome.text,
              "Пароль MySQL установлен некорректно!\nЗапустите \"MySQLInstanceConfig.exe\" перед "
              "установкой KESTRON-Omnira\n\nВы все равно хотите продолжить установку?");
}

TEST_F(PrecheckServer, MissingDriverAsksWithDriverCheckOne)
{
    // The service and the password are good and the only driver listed is a different one, so the
    // question can come from the driver check alone.
    const TempFolder folder("precheck-drivers");
    folder.Write("odbcinst.ini", "[MySQL ODBC 8.0 ANSI Driver]\nDriver=/nonexistent/lib.so\n");
    const sOutcome outcome = Run(OverThePort(s_password), 0, folder.Path());
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.prompts, 1);
    EXPECT_EQ(outcome.text,
              "MyODBC 8.0 isn't installed!\nPlease follow the manual to install MyODBC 8.0 before "
              "KESTRON-Omnira setup\n\nDo you want to continue anyway?");
}

TEST_F(PrecheckServer, SystemRootGetsInThroughTheSocketWithoutPassword)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the system's root logs in as root through the socket";
    sPrecheckSetup setup = OverThePort("");
    // Drops the host and port that OverThePort filled in, so the client gets the socket as its
    // only way to the server.
    setup.server = sLoginTarget();
    setup.server.socket = Environment("KESTRON_DB_SOCKET");
    const sOutcome outcome = Run(setup, 0);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.prompts, 0) << outcome.text;
}
