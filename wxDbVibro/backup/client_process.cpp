/*
 * Runs an external program without a shell and collects its output and exit status under a time
 * limit and a size limit. RunTool opens the input and the pipes, forks, and learns through a
 * separate report pipe whether the exec worked. It then drains the output until both streams end
 * or the deadline passes, kills the tool in the latter case, and reaps the child either way.
 * SplitToolLines cuts collected text into lines.
 */
#include "wxDbVibro/backup/client_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// A descriptor closed when its owner ends.
class cFd
{
public:
    cFd() = default;
    explicit cFd(int fd) : m_fd(fd) {}
    ~cFd() { Close(); }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // in between.
    cFd(const cFd&) = delete;
    cFd& operator=(const cFd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        Close();
        m_fd = fd;
    }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct sPipe
{
    cFd read;
    cFd write;
    bool Open()
    {
        int fds[2];
        // Close-on-exec keeps these ends out of the tool; the duplicates ExecChild makes with dup2
        // do not inherit the flag and stay open.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read.Reset(fds[0]);
        write.Reset(fds[1]);
        return true;
    }
};

// Only async-signal-safe calls between fork and exec: the host may run other threads.
[[noreturn]] void ExecChild(char* const* argv, int input, int output, int errors, int report)
{
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(errors, STDERR_FILENO) < 0)
    {
        const int error = errno;
        (void)!::write(report, &error, sizeof error);
        ::_exit(127);
    }
    ::execvp(argv[0], argv);
    // Reached only when the exec failed. _exit skips the exit handlers and stdio buffers copied
    // from the host.
    const int error = errno;
    (void)!::write(report, &error, sizeof error);
    ::_exit(127);
}

// Text beyond the limit is dropped while reading goes on, so the tool does not block on a full
// pipe. With limit 100 and 90 bytes held, a chunk of 20 adds 10.
void Append(std::string& text, const char* data, size_t size, size_t limit)
{
    if (text.size() < limit)
        text.append(data, std::min(size, limit - text.size()));
}

// Reads both streams until the tool closes them or the deadline passes; false on the deadline.
bool ReadStreams(int output, int errors, const sToolOptions& options, sToolRun& run)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
    pollfd fds[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
    std::string* targets[2] = {&run.output, &run.errors};
    char buffer[65536];
    while (fds[0].fd >= 0 || fds[1].fd >= 0)
    {
        int wait = -1;
        if (options.timeoutMs >= 0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Tested on each round, so steady output does not extend the deadline. A timeout of 0
            // ends here at once; a negative one waits without limit.
            if (left.count() <= 0)
                return false;
            wait = static_cast<int>(left.count());
        }
        const int ready = ::poll(fds, 2, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return true;
        for (int i = 0; i < 2; ++i)
        {
            // poll ignores negative descriptors, so -1 marks a finished stream; with merged errors
            // the second one is -1 from the start.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0)
                Append(*targets[i], buffer, static_cast<size_t>(got), options.outputLimit);
            else if (got == 0 || errno != EINTR)
                fds[i].fd = -1;
        }
    }
    return true;
}
} // namespace

sToolRun RunTool(const std::vector<std::string>& argv, const sToolOptions& options)
{
    sToolRun run;
    if (argv.empty())
    {
        run.startError = EINVAL;
        return run;
    }
    // Built before the fork, since allocating in the child would not be async-signal-safe. The
    // pointers borrow from argv.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const char* inputPath = options.inputPath.empty() ? "/dev/null" : options.inputPath.c_str();
    cFd input(::open(inputPath, O_RDONLY | O_CLOEXEC));
    sPipe output, errors, report;
    if (input.Get() < 0 || !output.Open() || (!options.mergeErrors && !errors.Open()) || !report.Open())
    {
        run.startError = errno;
        return run;
    }
    const int errorTarget = options.mergeErrors ? output.write.Get() : errors.write.Get();
    const pid_t pid = ::fork();
    if (pid < 0)
    {
        run.startError = errno;
        return run;
    }
    if (pid == 0)
        ExecChild(args.data(), input.Get(), output.write.Get(), errorTarget, report.write.Get());

    // A write end left open here would keep the reads below from seeing end of stream, and the
    // report read would hang after a successful exec.
    output.write.Close();
    errors.write.Close();
    report.write.Close();
    input.Close();
    // The report pipe closes at a successful exec; an errno arrives when the exec failed.
    int execError = 0;
    ssize_t got;
    do
        got = ::read(report.read.Get(), &execError, sizeof execError);
    while (got < 0 && errno == EINTR);

    if (got == static_cast<ssize_t>(sizeof execError))
    {
        run.startError = execError;
    }
    else
    {
        run.started = true;
        run.timedOut = !ReadStreams(output.read.Get(), errors.read.Get(), options, run);
        if (run.timedOut)
            ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    // A tool ended by a signal or by the deadline leaves exited unset, so exitStatus counts only
    // when exited is true.
    if (run.started && !run.timedOut && WIFEXITED(status))
    {
        run.exited = true;
        run.exitStatus = WEXITSTATUS(status);
    }
    return run;
}

// A final newline adds no empty line, but blank lines inside are kept: "a\r\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> SplitToolLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
