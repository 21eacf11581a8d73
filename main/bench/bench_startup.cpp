// The start of the main program: the whole process, from its start to its main window mapped on the screen,
// against a plain wxWidgets frame program started and watched the same way, alternated (goal <= 1.8x); and
// in this process, from the log-in to the main window on the screen against a plain frame shown the same
// way, with the statements the start runs before the window shows (goal < 100). Needs a private server
// holding the demo plant (the server of scripts/run: source its env) and a display (xvfb-run).

#include "main/app_session.h"
#include "main/dbconfigframe.h"
#include "main/settings_resource.h"
#include "testsupport/bench_reference.h"
#include "testsupport/bench_server.h"
#include "testsupport/statement_counter.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace
{
bool NoPrompt(wxString&, wxString&, wxString&)
{
    return false;
}

// Shows frame and lets the toolkit map and paint it.
void ShowAndSettle(wxFrame* frame)
{
    frame->Show();
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

void Dispose(wxFrame* frame)
{
    frame->Destroy();
    wxTheApp->Yield(true);
}

double plainFrameSeconds = 0;

void BM_PlainFrame(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Plain", wxDefaultPosition, wxSize(1200, 800));
        ShowAndSettle(frame);
        times.push_back(SecondsSince(start));
        state.SetIterationTime(times.back());
        Dispose(frame);
    }
    plainFrameSeconds = Median(times);
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_StartToMainWindow(benchmark::State& state)
{
    wxInitAllImageHandlers();
    InstallArtProvider();
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    StartOptions options;
    options.dsn = wxString::FromUTF8(BenchEnvironment("KESTRON_DSN"));
    options.user = wxGetUserId();
    StatementCounter counter;
    std::vector<double> times;
    for (auto _ : state)
    {
        counter.statements = 0;
        const auto start = std::chrono::steady_clock::now();
        AppSession session;
        if (!session.Open(options, NoPrompt))
        {
            state.SkipWithError("no log-in: start scripts/dbserver and source its env");
            break;
        }
        auto* frame = new wxDbConfigFrame(session.MakeMainTitle(), session.GetConnection());
        if (!frame->IsBuilt())
        {
            state.SkipWithError("the main window was not built");
            break;
        }
        frame->SetSettingsPage(session.GetSettings());
        ShowAndSettle(frame);
        times.push_back(SecondsSince(start));
        state.SetIterationTime(times.back());
        state.counters["statements"] = static_cast<double>(counter.statements);
        Dispose(frame);
        session.Close();
    }
    if (plainFrameSeconds > 0 && !times.empty())
        state.counters["per_plain_frame"] = Median(times) / plainFrameSeconds;
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Watches the display for the top-level windows that programs map, on a connection of its own.
class MapWatcher
{
public:
    MapWatcher() : m_display(XOpenDisplay(nullptr), XCloseDisplay)
    {
        if (!m_display)
            return;
        XSelectInput(m_display.get(), DefaultRootWindow(m_display.get()), SubstructureNotifyMask);
        XSync(m_display.get(), False);
    }

    bool IsOk() const { return m_display != nullptr; }

    // Waits until a window whose title starts with title is mapped; false after timeoutSeconds.
    bool WaitForMap(const std::string& title, double timeoutSeconds)
    {
        Display* display = m_display.get();
        const auto start = std::chrono::steady_clock::now();
        while (SecondsSince(start) < timeoutSeconds)
        {
            while (XPending(display) > 0)
            {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && TitleOf(event.xmap.window).rfind(title, 0) == 0)
                    return true;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
        }
        return false;
    }

    // Forgets the events of windows mapped so far.
    void Drain() { XSync(m_display.get(), True); }

private:
    std::string TitleOf(Window window) const
    {
        char* name = nullptr;
        if (!XFetchName(m_display.get(), window, &name) || !name)
            return std::string();
        const std::string title(name);
        XFree(name);
        return title;
    }

    std::unique_ptr<Display, decltype(&XCloseDisplay)> m_display;
};

// Starts program with arguments, waits for its window titled title and ends it; the seconds from the start
// to the window on the screen, or a negative value when it did not show within a minute.
double TimeToWindow(MapWatcher& watcher, const std::vector<std::string>& arguments, const std::string& title)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    watcher.Drain();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    const bool shown = watcher.WaitForMap(title, 60);
    const double seconds = SecondsSince(start);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return shown ? seconds : -1;
}

void BM_ProcessStartToMainWindow(benchmark::State& state)
{
    MapWatcher watcher;
    if (!watcher.IsOk())
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::vector<std::string> program = {
        KESTRON_PROGRAM_DIR "/wxKestron-Omnira", "-n", "-d",
        BenchEnvironment("KESTRON_DSN"),         "-u", wxGetUserId().ToStdString()};
    const std::vector<std::string> plain = {KESTRON_PLAIN_FRAME_PROGRAM};
    std::vector<double> own, reference;
    // A program that shows no window within a minute fails the run (start scripts/dbserver, load the demo
    // plant and source its env).
    RunAlternated(
        state, [&] { return TimeToWindow(watcher, program, "Software KESTRON-Omnira"); },
        [&] { return TimeToWindow(watcher, plain, "Plain frame"); }, own, reference);
    ReportMedians(state, own, reference);
}
BENCHMARK(BM_ProcessStartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
} // namespace
