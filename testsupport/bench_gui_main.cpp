// Main of the benchmarks that draw or build windows: starts wxWidgets on the display (Xvfb in an
// unattended run) before the benchmarks run, and refuses to run without one.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class wxBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(wxBenchApp);

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        std::fprintf(stderr, "No display: run the benchmark under Xvfb (xvfb-run -a %s).\n", argv[0]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxBenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "wxWidgets could not open the display \"%s\".\n", display);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
