/*
 * Checks how a run of the viewer starts, from the command line to the shown frame.
 * ParseViewerOptions turns the arguments and the password variable into options;
 * ViewerSession::Open logs in with them, or asks through the given callback if there is no user,
 * and chooses the strip or the archive mode. Open must succeed before ShowFrame is used, and the
 * tests destroy the frame before the session goes. The last part runs both modes on the demo
 * plant's data.
 */
#include "viewer/app/viewer_session.h"
#include "viewer/data/archive_updater.h"
#include "viewer/data/strip_updater.h"
#include "viewer/frame/mainframe.h"
#include "viewer/tests/viewer_case.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxDbVibro/config/db_config.h"
#include "wxUtils/treepath.h"

#include "testsupport/demo_plant.h"
#include "testsupport/log_capture.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/utils.h>

#include <vector>

namespace
{
// One start: the arguments after the program name, the password variable if it is set, and the
// password expected from them.
struct PasswordCase
{
    const char* name;
    std::vector<const char*> args;
    const char* environment; // null: not set
    const char* expected;
};

TEST(ViewerOptions, PasswordFromTheCommandLineTheEnvironmentOrNone)
{
    const PasswordCase cases[] = {
        {"option", {"-u", "eng", "-p", "given"}, nullptr, "given"},
        {"option over environment", {"-u", "eng", "-p", "given"}, "passed", "given"},
        {"environment", {"-u", "eng"}, "passed", "passed"},
        {"none", {"-u", "eng"}, nullptr, ""},
    };
    for (const PasswordCase& c : cases)
    {
        // Set only where the case names it. The parsing removes the variable, so the next case
        // starts without it.
        if (c.environment)
            wxSetEnv(kViewerPasswordVariable, c.environment);
        // All texts are built before any pointer is taken: a vector that grows moves its strings
        // and could leave earlier wc_str pointers dangling.
        std::vector<wxString> texts = {"wxCurvaView"};
        for (const char* arg : c.args)
            texts.emplace_back(arg);
        std::vector<const wxChar*> argv;
        for (const wxString& text : texts)
            argv.push_back(text.wc_str());
        ViewerOptions options;
        ASSERT_TRUE(ParseViewerOptions(static_cast<int>(argv.size()), argv.data(), options)) << c.name;
        EXPECT_EQ(options.password, c.expected) << c.name;
        EXPECT_EQ(options.user, "eng") << c.name;
        EXPECT_EQ(options.dsn, "TARVIK") << c.name;
        // Checked for each case, so the variable goes even when the option on the command line
        // wins.
        EXPECT_FALSE(wxGetEnv(kViewerPasswordVariable, nullptr)) << c.name << ": the variable is removed";
    }
}

TEST(ViewerOptions, ArchiveSwitchAndSetName)
{
    // Seven entries including the program name. The last one belongs to no option and is taken as
    // the name of the set.
    const wxChar* argv[] = {wxT("wxCurvaView"), wxT("-a"), wxT("-d"),       wxT("RESOURCE"),
                            wxT("-l"),          wxT("ru"), wxT("Pumps/P-1")};
    ViewerOptions options;
    ASSERT_TRUE(ParseViewerOptions(7, argv, options));
    EXPECT_TRUE(options.archive);
    EXPECT_EQ(options.dsn, "RESOURCE");
    EXPECT_EQ(options.language, "ru");
    EXPECT_EQ(options.setName, "Pumps/P-1");
}

class StartTest : public ViewerCase
{
protected:
    ViewerOptions Login() const
    {
        ViewerOptions options;
        options.dsn = Dsn();
        options.user = User();
        options.password = Password();
        return options;
    }

    // Passed to Open where a user is given. Being called at all is the failure; returning false
    // then ends the opening.
    static bool Refuse(wxString&, wxString&, wxString&)
    {
        ADD_FAILURE() << "no login dialog with a user on the command line";
        return false;
    }

    // Static because the prompts are plain functions with no test object to count in. It keeps its
    // value between tests, so a test sets it to 0 before counting.
    static inline int prompted = 0;
    // Fills in all three values, so it also replaces a data source given before the dialog.
    static bool Answer(wxString& dsn, wxString& user, wxString& password)
    {
        ++prompted;
        dsn = wxString::FromUTF8(GetTestDatabase().dataSource);
        user = wxString::FromUTF8(GetTestDatabase().user);
        password = wxString::FromUTF8(GetTestDatabase().password);
        return true;
    }
    static bool Cancel(wxString&, wxString&, wxString&)
    {
        ++prompted;
        return false;
    }
};

TEST_F(StartTest, ModeByTheSwitchAndTheCurrentValues)
{
    struct Case
    {
        const char* name;
        bool archiveSwitch;
        bool invalues;
        bool archiveMode;
    };
    const Case cases[] = {{"current values", false, true, false},
                          {"-a with current values", true, true, true},
                          {"no current values", false, false, true}};
    for (const Case& c : cases)
    {
        Connect();
        // Renaming hides the table without losing it. A start that finds no current values must
        // choose the archive mode even without the switch.
        if (!c.invalues)
            Sql("RENAME TABLE invalues TO invalues_kept");
        {
            // The block ends the session before the check that its configuration is gone and
            // before the table gets its name back.
            ViewerOptions options = Login();
            options.archive = c.archiveSwitch;
            ViewerSession session;
            ASSERT_TRUE(session.Open(options, Refuse)) << c.name;
            EXPECT_EQ(session.IsArchiveMode(), c.archiveMode) << c.name;
            EXPECT_EQ(dynamic_cast<wxCurvaUpdater*>(session.GetUpdater()) != nullptr, c.archiveMode)
                << c.name;
            EXPECT_TRUE(session.GetUpdater()->IsRunning()) << c.name;
            // The argument false stops wxConfigBase from creating a default object, so null really
            // means that none is set.
            EXPECT_NE(dynamic_cast<wxDbConfig*>(wxConfigBase::Get(false)), nullptr) << c.name;
        }
        EXPECT_EQ(wxConfigBase::Get(false), nullptr) << c.name << ": the run's end drops the configuration";
        Connect();
        if (!c.invalues)
            Sql("RENAME TABLE invalues_kept TO invalues");
    }
}

TEST_F(StartTest, WithoutUserTheDialogLogsIn)
{
    ViewerOptions options;
    // A data source without a user still brings up the dialog, and its answer replaces this one.
    options.dsn = "given-but-replaced";
    prompted = 0;
    ViewerSession session;
    ASSERT_TRUE(session.Open(options, Answer));
    EXPECT_EQ(prompted, 1);
    EXPECT_EQ(session.GetOptions().dsn, Dsn()) << "the dialog's data source";

    ViewerSession cancelled;
    // Options without a user and a cancelled dialog make Open return false; the count of 2 shows
    // that the dialog was asked once more.
    EXPECT_FALSE(cancelled.Open(ViewerOptions(), Cancel));
    EXPECT_EQ(prompted, 2);
}

TEST_F(StartTest, ProviderThatCannotStartEndsTheRun)
{
    const LogCapture log;
    ViewerOptions options = Login();
    options.dsn = "no-such-source";
    ViewerSession session;
    EXPECT_FALSE(session.Open(options, Refuse));
    EXPECT_TRUE(log.HasErrorContaining("Can not start data provider!"));
    // A failed start must not leave a configuration object behind as the global one.
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
}

TEST_F(StartTest, UnknownSetNameSelectsNothing)
{
    ViewerOptions options = Login();
    options.archive = true;
    options.setName = "No such/set";
    ViewerSession session;
    ASSERT_TRUE(session.Open(options, Refuse));
    // Only the selection is affected by an unknown name: the frame still opens, in archive mode,
    // with no chart shown.
    wxMainFrame* frame = session.ShowFrame();
    EXPECT_EQ(frame->GetTitle(), "Archive data charts");
    EXPECT_EQ(frame->GetShownWindow(), nullptr);
    frame->Destroy();
    // Deletes the queued frame while the session, whose updater it uses, still exists.
    wxTheApp->ProcessIdle();
}
} // namespace

namespace
{
// Based on VibroTestCase with the demo plant's own list of tables, not on the viewer's fixture.
class DemoTest : public VibroTestCase
{
protected:
    DemoTest() : VibroTestCase(Demo().tables) {}
};

TEST_F(DemoTest, ChartSetsOpenInEachMode)
{
    // Loaded once; both modes then read the same plant.
    for (const wxString& statement : Demo().statements)
        Sql(statement);
    for (bool archive : {false, true})
    {
        ViewerOptions options;
        options.dsn = wxString::FromUTF8(GetTestDatabase().dataSource);
        options.user = wxString::FromUTF8(GetTestDatabase().user);
        options.password = wxString::FromUTF8(GetTestDatabase().password);
        options.archive = archive;
        options.setName = "North plant/Pumps";
        ViewerSession session;
        // The options name a user, so the prompt should not be needed. If it were called, its
        // false would fail the start.
        ASSERT_TRUE(session.Open(options, [](wxString&, wxString&, wxString&) { return false; })) << archive;
        wxMainFrame* frame = session.ShowFrame();
        // Each set comes with its number of plots, 8 and 3, so a set that opens with plots missing
        // is noticed.
        for (const auto& [path, plots] :
             {std::pair{"North plant/Pumps", 8u}, std::pair{"Compressor K-1", 3u}})
        {
            frame->ShowChart(FindTreeItemByPath(frame->GetTree(), path));
            wxCurvaBaseWindow* window = frame->GetShownWindow();
            ASSERT_NE(window, nullptr) << path << archive;
            wxCurvaBase& chart = window->Chart();
            ASSERT_EQ(chart.PlotNums(), plots) << path;
            EXPECT_EQ(chart.AxisY(0).GetUnit(), "mm/s") << path;
            EXPECT_EQ(chart.LineNums(), 2u) << path << ": the warning and alarm lines";
            // An archive chart has its 12 points as soon as it is shown. A strip has to be fed by
            // the updater first.
            if (archive)
                EXPECT_EQ(chart.Plot(0).Data().GetSize(), 12u) << path << ": the year's monthly values";
            else
            {
                // Called directly, so the test does not wait for the period. Each chart is updated
                // once after it is shown, so the counter is 1 for the second set too.
                session.GetUpdater()->Update();
                EXPECT_EQ(static_cast<wxStripChart&>(chart).History().GetCounter(), 1u) << path;
            }
        }
        frame->Destroy();
        wxTheApp->ProcessIdle();
        Connect();
    }
}
} // namespace
