// The mariadb command-line client on the private server, as the reference of database benchmarks: started
// with an argument vector, the password passed by its environment and never on the command line.
#pragma once

#include "testsupport/bench_server.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// The client's arguments up to the database name; a benchmark appends its own options.
inline std::vector<std::string> ClientArguments()
{
    return {"mariadb", "--no-defaults", "--socket=" + BenchEnvironment("KESTRON_DB_SOCKET"),
            "--user=" + BenchEnvironment("KESTRON_DB_USER"), BenchEnvironment("KESTRON_DB_NAME")};
}

// Runs the client with its standard input read from input (none when null) and its output written to
// output; true when it exited with 0.
inline bool RunClient(const std::vector<std::string>& arguments, const char* input, const char* output)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = {"MYSQL_PWD=" + BenchEnvironment("KESTRON_DB_PASSWORD"),
                                    "PATH=" + BenchEnvironment("PATH")};
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input)
        posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
