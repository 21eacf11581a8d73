/*
 * Finds the server's state by asking systemctl for one unit name after another until systemd knows
 * one. The answers come through the caller's runner and are read by key, so the order of their
 * lines does not matter. A failed run or an answer without LoadState ends the search at once.
 */
#include "setup/service_check.h"

namespace
{
constexpr int kServiceQueryTimeoutMs = 10000;

// The value of key in systemctl's "Key=value" lines, empty when absent.
std::string Property(const std::string& output, const std::string& key)
{
    for (const std::string& line : SplitToolLines(output))
    {
        // The '=' is part of the comparison, so a longer key that begins alike does not match.
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return std::string();
}
} // namespace

const std::vector<std::string>& ServerServiceUnits()
{
    static const std::vector<std::string> units = {"mysql.service", "mysqld.service", "mariadb.service"};
    return units;
}

eServiceState CheckServerService(const PrecheckRunner& run)
{
    sToolOptions options;
    options.timeoutMs = kServiceQueryTimeoutMs;
    for (const std::string& unit : ServerServiceUnits())
    {
        const sToolRun answer =
            run({"systemctl", "show", "--property=LoadState", "--property=ActiveState", "--", unit}, options);
        const std::string loadState = Property(answer.output, "LoadState");
        if (!answer.Succeeded() || loadState.empty())
            return eServiceState::NotInstalled;
        // systemctl show also succeeds for an unknown unit; only LoadState tells it apart.
        if (loadState == "not-found")
            continue;
        // Any state other than "active", such as "failed", is NotRunning.
        return Property(answer.output, "ActiveState") == "active" ? eServiceState::Running
                                                                  : eServiceState::NotRunning;
    }
    return eServiceState::NotInstalled;
}
