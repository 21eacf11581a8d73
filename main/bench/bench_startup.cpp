// The start of the main program, from the log-in to its main window on the screen, against a plain frame
// shown the same way, and the statements the start runs before the window shows. Needs a private server
// holding the demo plant (the server of scripts/run: source its env) and a display (xvfb-run).

#include "main/app_session.h"
#include "main/dbconfigframe.h"
#include "main/settings_resource.h"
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

#include <algorithm>
#include <chrono>
#include <vector>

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

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double plainFrameSeconds = 0;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_PlainFrame(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Plain", wxDefaultPosition, wxSize(1200, 800));
        ShowAndSettle(frame);
        times.push_back(Seconds(start));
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
        times.push_back(Seconds(start));
        state.SetIterationTime(times.back());
        state.counters["statements"] = static_cast<double>(counter.statements);
        Dispose(frame);
        session.Close();
    }
    if (plainFrameSeconds > 0 && !times.empty())
        state.counters["per_plain_frame"] = Median(times) / plainFrameSeconds;
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
} // namespace
