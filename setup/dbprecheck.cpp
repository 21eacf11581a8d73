/*
 * Runs the three setup checks one after the other and turns the first failure into a Yes/No
 * question. RunPrecheck joins the text of that failure with the closing question in the chosen
 * language, hands both to the prompt held in the setup and maps the answer to 1 or 0. The desktop
 * prompt falls back to the terminal when no box was shown. The password reader stands apart: its
 * result has to be in the setup before the checks run.
 */
#include "setup/dbprecheck.h"

#include "setup/driver_check.h"
#include "setup/precheck_texts.h"

#include <fstream>
#include <iostream>
#include <optional>

namespace
{
// Stops at the first failure, so with the service stopped neither the login nor the driver is
// checked.
std::optional<ePrecheckMessage> FindMissingPrerequisite(const sPrecheckSetup& setup)
{
    switch (CheckServerService(setup.serviceManager))
    {
        case eServiceState::NotInstalled:
            return ePrecheckMessage::NoServerService;
        case eServiceState::NotRunning:
            return ePrecheckMessage::ServiceNotRunning;
        case eServiceState::Running:
            break;
    }
    switch (CheckServerLogin(setup.password, setup.server, setup.log))
    {
        case 1:
            return ePrecheckMessage::LoginProbe1;
        case 2:
            return ePrecheckMessage::LoginProbe2;
        case 3:
            return ePrecheckMessage::LoginProbe3;
        // Result 0 goes on to the driver check.
        default:
            break;
    }
    switch (CheckOdbcDriver())
    {
        case 1:
            return ePrecheckMessage::DriverCheck1;
        case 2:
            return ePrecheckMessage::DriverCheck2;
        default:
            return std::nullopt;
    }
}

bool AskOnTerminal(const std::string& title, const std::string& text)
{
    std::fstream terminal("/dev/tty");
    // Without a controlling terminal the open fails, which counts as No.
    if (!terminal)
        return false;
    terminal << title << "\n" << text << " [y/N] " << std::flush;
    std::string answer;
    std::getline(terminal, answer);
    // Only the first character counts; an empty line or the end of input is No.
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}
} // namespace

int RunPrecheck(const sPrecheckSetup& setup, int language)
{
    const std::optional<ePrecheckMessage> missing = FindMissingPrerequisite(setup);
    if (!missing)
        return 1;
    const std::string text =
        std::string(PrecheckText(*missing, language)) + "\n\n" + PrecheckQuestion(language);
    return setup.prompt(PrecheckTitle(language), text) ? 1 : 0;
}

bool AskOnDesktop(unsigned long parent, const std::string& title, const std::string& text)
{
    std::vector<std::string> argv = {"zenity", "--question", "--no-markup", "--title=" + title,
                                     "--text=" + text};
    if (parent != 0)
        argv.push_back("--attach=" + std::to_string(parent));
    const sToolRun run = RunTool(argv);
    // zenity answers 0 for Yes, 1 for No or a closed box; anything else means no box was shown.
    if (run.exited && (run.exitStatus == 0 || run.exitStatus == 1))
        return run.exitStatus == 0;
    return AskOnTerminal(title, text);
}

std::string ReadPrecheckPassword(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        // A file with Windows line ends would otherwise add a carriage return to the password.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first match wins and the rest of the line is kept as it is: "password=a=b" gives
        // "a=b".
        if (line.compare(0, 9, "password=") == 0)
            return line.substr(9);
    }
    return std::string();
}
