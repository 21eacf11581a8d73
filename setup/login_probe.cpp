/*
 * Tries the administrator login by letting the command-line client run one query and judges it by
 * the text the client wrote. CheckServerLogin passes the password in an option file, adds only the
 * connection arguments that are set and runs the client under a time and an output limit.
 * ClassifyLoginAnswer then turns the run into a result from 0 to 3.
 */
#include "setup/login_probe.h"

#include "wxDbVibro/backup/option_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kClientTimeoutMs = 10000;
constexpr size_t kAnswerLimit = 4095;
} // namespace

void LogToStandardError(const std::string& line)
{
    std::fprintf(stderr, "DbPrecheck: %s\n", line.c_str());
}

int ClassifyLoginAnswer(const sToolRun& run, const PrecheckLog& log)
{
    if (!run.started)
    {
        // A client that is not there is an installation without its server tools; any other refusal of
        // the system to start it tells nothing about the login.
        if (run.startError == ENOENT)
        {
            log(std::string("the database client \"mariadb\" was not found: ") +
                std::strerror(run.startError));
            return 1;
        }
        log(std::string("the database client could not be started (") + std::strerror(run.startError) +
            "); the login counts as working");
        return 0;
    }
    const std::string& text = run.output;
    if (text.empty())
    {
        log("the database client wrote nothing; the login counts as working");
        return 0;
    }
    if (text[0] == '"' || text[0] == '\'')
        return 1;
    // The order of these tests matters: a text holding both words is a refusal, not a working
    // login.
    if (text.find("Access") != std::string::npos)
        return 2;
    if (text.find("version") != std::string::npos)
        return 0;
    return 3;
}

int CheckServerLogin(const std::string& password, const sLoginTarget& target, const PrecheckLog& log)
{
    // Has to stay in scope until RunTool returns, as the client is pointed at this file.
    const cClientOptionFile options(password);
    if (!options.IsOk())
    {
        log(std::string("the temporary option file of the database client could not be written: ") +
            std::strerror(errno));
        return 3;
    }
    // The client takes an option naming a defaults file only as its first argument, so it precedes
    // the others.
    std::vector<std::string> argv = {"mariadb", options.GetArgument(), "-u", kAdministrator};
    if (!target.socket.empty())
        argv.push_back("--socket=" + target.socket);
    if (!target.host.empty())
        argv.push_back("--host=" + target.host);
    if (target.port != 0)
        argv.push_back("--port=" + std::to_string(target.port));
    argv.insert(argv.end(), {"-e", "show variables like 'version';"});

    sToolOptions run;
    // The refusal arrives on the error stream and the version on the output; the classification
    // searches one text for both.
    run.mergeErrors = true;
    run.timeoutMs = kClientTimeoutMs;
    run.outputLimit = kAnswerLimit;
    return ClassifyLoginAnswer(RunTool(argv, run), log);
}

int CheckServerLogin(const std::string& password)
{
    return CheckServerLogin(password, sLoginTarget(), LogToStandardError);
}
