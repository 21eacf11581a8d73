// Whether the database server is installed as a system service and running, as systemd knows it.
#pragma once

#include "wxDbVibro/backup/client_process.h"

#include <functional>
#include <string>
#include <vector>

// Starts a program and waits for it; RunTool, or a stand-in in the tests.
using PrecheckRunner =
    std::function<sToolRun(const std::vector<std::string>& argv, const sToolOptions& options)>;

enum class eServiceState
{
    NotInstalled,
    NotRunning,
    Running,
};

// The server's unit names, asked in this order: MySQL's, then MariaDB's.
const std::vector<std::string>& ServerServiceUnits();

// The state of the first unit that systemd knows. Without systemd (systemctl missing or refusing to
// answer) the server counts as not installed.
eServiceState CheckServerService(const PrecheckRunner& run);
