// The probe of the server's administrator login: the database client asks the server for its version.
#pragma once

#include "wxDbVibro/backup/client_process.h"

#include <functional>
#include <string>

using PrecheckLog = std::function<void(const std::string& line)>;

// Where the client reaches the server; all empty: the client's default, the server's socket.
struct sLoginTarget
{
    std::string host;
    unsigned port = 0;
    std::string socket;
};

// The administrator account the installation expects.
constexpr const char* kAdministrator = "root";

// 0 the login works (or nothing was learnt), 1 the client did not run or the server is not configured,
// 2 the password was refused, 3 the answer was not the expected one. The password reaches the client
// through a temporary option file only and is never logged.
int CheckServerLogin(const std::string& password);
int CheckServerLogin(const std::string& password, const sLoginTarget& target, const PrecheckLog& log);

// The result of CheckServerLogin for what the client did and wrote (its output and error stream merged).
int ClassifyLoginAnswer(const sToolRun& run, const PrecheckLog& log);

// Writes to the installer's error stream, one line per call.
void LogToStandardError(const std::string& line);
