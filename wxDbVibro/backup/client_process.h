// Running one of the database server's client tools as a child process: started from an argument vector
// (no shell), its streams captured, its end awaited. Plain C++ over POSIX, so the setup check can use it too.
#pragma once

#include <string>
#include <vector>

struct sToolRun
{
    // false: the program could not be started (fork or exec failed, startError holds the errno).
    bool started = false;
    int startError = 0;
    // The tool ended by itself with exitStatus; false when a signal or the time limit ended it.
    bool exited = false;
    int exitStatus = -1;
    bool timedOut = false;
    // The standard output (holding the error stream as well when the options merge them), at most the
    // options' output limit; the rest is read and dropped so the tool never blocks on a full pipe.
    std::string output;
    std::string errors;

    // Started, ended by itself, exit status 0.
    bool Succeeded() const { return started && exited && exitStatus == 0; }
};

struct sToolOptions
{
    // The file the tool reads as its standard input; empty: /dev/null.
    std::string inputPath;
    // The error stream into the same pipe as the output, in the order the tool writes them.
    bool mergeErrors = false;
    // Milliseconds until the tool is killed; negative: no limit.
    int timeoutMs = -1;
    size_t outputLimit = static_cast<size_t>(-1);
};

// argv[0] is looked up on PATH. Never throws; the pipes it makes reach the child only as its standard
// streams.
sToolRun RunTool(const std::vector<std::string>& argv, const sToolOptions& options = sToolOptions());

// The lines of a tool's stream, without their line ends; no empty last line.
std::vector<std::string> SplitToolLines(const std::string& text);
