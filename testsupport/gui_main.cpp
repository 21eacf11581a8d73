// Main of the user-interface tests: starts a wxWidgets application on the display of the test run and runs
// the tests inside it, so tests create real windows. Without a display it fails with a message; listing the
// cases needs no display. A program whose cases need a window manager names one in
// KESTRON_TEST_WINDOW_MANAGER and runs on a display of its own with that manager.

#include "testsupport/window_manager_display.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
// A failed wxWidgets assertion would open a dialog and hang the unattended run: it fails the test instead.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wxWidgets assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

class wxTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxSetAssertHandler(FailOnAssert);
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(wxTestApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    std::unique_ptr<WindowManagerDisplay> managed;
    if (const char* manager = std::getenv("KESTRON_TEST_WINDOW_MANAGER"))
    {
        managed = std::make_unique<WindowManagerDisplay>(manager);
        if (!managed->Error().empty())
        {
            std::fprintf(stderr, "No display with a window manager: %s.\n", managed->Error().c_str());
            return 1;
        }
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        std::fprintf(
            stderr,
            "No display: run the user-interface tests under Xvfb (xvfb-run -a), as scripts/test does.\n");
        return 1;
    }
    wxApp::SetInstance(new wxTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "wxWidgets could not open the display \"%s\".\n", display);
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
