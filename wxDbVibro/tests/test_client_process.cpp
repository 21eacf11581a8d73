// Running the client tools: the argument vector reaches the program as it stands, the exit status and the
// streams come back, a program that is missing or hangs is told apart, and the option file leaves nothing.

#include "wxDbVibro/backup/client_process.h"
#include "wxDbVibro/backup/option_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

TEST(RunTool, ArgumentsReachTheProgramWithoutAShell)
{
    // printf applies its format again for each remaining argument, so four arguments give four
    // pieces, each closed by a bar. A shell in between would have split "a b", run id and taken
    // the semicolon as the end of the command.
    const sToolRun run = RunTool({"printf", "%s|", "a b", "$(id)", "'q\"", ";"});
    ASSERT_TRUE(run.Succeeded()) << run.errors;
    EXPECT_EQ(run.output, "a b|$(id)|'q\"|;|");
}

TEST(RunTool, ReportsStatusAndStreams)
{
    struct sCase
    {
        const char* name;
        std::vector<std::string> argv;
        sToolOptions options;
        bool exited;
        int status;
        std::string output;
        std::string errors;
    };
    sToolOptions merged;
    merged.mergeErrors = true;
    sToolOptions limited;
    limited.outputLimit = 4;
    // A program ended by a signal has no exit code, hence -1 beside exited false. The limit case
    // writes 100000 bytes, more than a Linux pipe holds by default, so the runner must go on
    // draining the pipe after the 4 bytes it keeps; otherwise tr would block or die and status 0
    // would not come back.
    const std::vector<sCase> cases = {
        {"failure with a quiet error stream", {"sh", "-c", "exit 3"}, {}, true, 3, "", ""},
        {"error stream apart", {"sh", "-c", "echo out; echo err >&2"}, {}, true, 0, "out\n", "err\n"},
        {"error stream merged", {"sh", "-c", "echo out; echo err >&2"}, merged, true, 0, "out\nerr\n", ""},
        {"output cut at the limit",
         {"sh", "-c", "head -c 100000 /dev/zero | tr '\\0' a"},
         limited,
         true,
         0,
         "aaaa",
         ""},
        {"killed by a signal", {"sh", "-c", "kill -9 $$"}, {}, false, -1, "", ""},
    };
    for (const sCase& c : cases)
    {
        const sToolRun run = RunTool(c.argv, c.options);
        EXPECT_TRUE(run.started) << c.name;
        EXPECT_EQ(run.exited, c.exited) << c.name;
        EXPECT_EQ(run.exitStatus, c.status) << c.name;
        EXPECT_EQ(run.output, c.output) << c.name;
        EXPECT_EQ(run.errors, c.errors) << c.name;
    }
}

TEST(RunTool, ReadsItsInputFromTheGivenFile)
{
    const std::string path = ::testing::TempDir() + "tool-input.txt";
    std::ofstream(path) << "line one\nline two\n";
    sToolOptions options;
    options.inputPath = path;
    // wc counts newline characters: two from the file, none when no input path is set, so a tool
    // without a file meets an empty input and does not wait on the test's own.
    EXPECT_EQ(RunTool({"wc", "-l"}, options).output, "2\n");
    EXPECT_EQ(RunTool({"wc", "-l"}).output, "0\n");
    std::remove(path.c_str());
}

TEST(RunTool, MissingProgramIsNotStarted)
{
    const sToolRun run = RunTool({"kestron-no-such-tool"});
    EXPECT_FALSE(run.started);
    // The error number tells a missing program apart from one that ran and failed.
    EXPECT_EQ(run.startError, ENOENT);
}

TEST(RunTool, HungProgramIsKilledAtTheTimeLimit)
{
    sToolOptions options;
    // 200 ms against a sleep of 30 seconds: only the kill can end this run early.
    options.timeoutMs = 200;
    const sToolRun run = RunTool({"sleep", "30"}, options);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.Succeeded());
}

TEST(SplitToolLines, DropsLineEnds)
{
    // Both "\r\n" and "\n" end a line, the blank line before c stays as an empty entry, and c
    // counts without a line end.
    EXPECT_EQ(SplitToolLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(SplitToolLines("").empty());
}

TEST(ClientOptionFile, OnlyThisUserReadsItAndItGoesWithItsOwner)
{
    // Declared outside the block, so the path can still be checked once the file object is gone.
    std::string path;
    {
        const cClientOptionFile file("pa\"ss\\word");
        ASSERT_TRUE(file.IsOk());
        path = file.GetPath();
        struct stat info
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask removes the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // Inside the quotes, the quote and the backslash each gain a backslash.
        EXPECT_EQ(text.str(), "[client]\npassword=\"pa\\\"ss\\\\word\"\n");
        EXPECT_EQ(file.GetArgument(), "--defaults-extra-file=" + path);
    }
    EXPECT_NE(::access(path.c_str(), F_OK), 0);

    const cClientOptionFile empty("");
    ASSERT_TRUE(empty.IsOk());
    std::ifstream in(empty.GetPath());
    std::stringstream text;
    text << in.rdbuf();
    // An empty password writes no password line at all, just the group header.
    EXPECT_EQ(text.str(), "[client]\n");
}
