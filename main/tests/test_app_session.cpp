// The start-up against the private server: log-in as the operating-system user through socket
// authentication, the settings page stored at exit, and failed log-ins.

#include "main/app_session.h"
#include "main/login.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/parameters.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"
#include "testsupport/other_instance.h"
#include "wxDbVibro/config/db_config.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxUtils/program_folder.h"

#include "main/start_options.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace
{
wxString Dsn()
{
    return wxString::FromUTF8(GetTestDatabase().dataSource);
}

bool NoPrompt(wxString&, wxString&, wxString&)
{
    ADD_FAILURE() << "the login dialog was not expected";
    return false;
}

StartOptions OsUserOptions()
{
    StartOptions options;
    options.dsn = Dsn();
    options.user = wxGetUserId();
    return options;
}

class AppSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture plug-in stands for the collector's driver.
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        m_admin = std::make_unique<wxDbVibro>(Dsn(), wxGetUserId(), wxString());
        ASSERT_NE(m_admin->GetDb(), nullptr);
        Sql("DELETE FROM devices");
        Sql("DELETE FROM rootconf");
        Sql("DELETE FROM userconf");
        Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES "
            "(17, 'C', 'Collector', 'test_plugin', 0), (18, 'M', 'Missing', 'no_such_plugin', 0)");
    }

    void Sql(const char* sql)
    {
        ASSERT_TRUE(m_admin->GetDb()->ExecSql(sql)) << sql;
        m_admin->GetDb()->CommitTrans();
    }

    // Keeps what the start-up logs (a first start also reports the missing machine-wide data folder of
    // the tests' program folder) away from the display.
    LogCapture m_log;
    std::unique_ptr<wxDbVibro> m_admin;
};

} // namespace

// Run only as the child of OtherInstance.
TEST(InstanceHolder, DISABLED_HoldsTheLock)
{
    HoldInstanceLock();
}

TEST_F(AppSessionTest, StartWithOsUserStoresEverySettingAtExit)
{
    {
        AppSession session;
        ASSERT_TRUE(session.Open(OsUserOptions(), NoPrompt));
        EXPECT_TRUE(session.MakeMainTitle().Contains("DSN: " + Dsn()));
        // Live values of the page in their own types; a key the page lacks gives the caller's default.
        EXPECT_EQ(session.GetSettingLong("Tree icon size", 0), 16);
        EXPECT_EQ(session.GetSetting("Vibration").GetType(), "bool");
        EXPECT_TRUE(session.GetSetting("No such setting").IsNull());
        EXPECT_EQ(session.GetSettingLong("No such setting", 7), 7);
        session.Close();
    }
    wxDbVibro connection(Dsn(), wxGetUserId(), wxString());
    ASSERT_NE(connection.GetDb(), nullptr);
    wxDbConfig config(connection, "KESTRON-Omnira");
    const wxConfigPathChanger inSettings(&config, "/SettingsUI/");
    EXPECT_EQ(config.GetNumberOfEntries(), 44u);
    EXPECT_EQ(config.Read("Default collector", wxString()), "17");
    EXPECT_EQ(config.Read("Peaks format", wxString()), "3");
    EXPECT_EQ(config.Read("Remove all Cursors", wxString()), "Alt+Delete");
    // No off-route device is installed: its page is switched off; the collector's stays on.
    EXPECT_EQ(config.Read("Offroute", wxString()), "False");
    EXPECT_EQ(config.Read("Vibration", wxString()), "True");
}

TEST_F(AppSessionTest, ThreeFailedLoginsEndTheStart)
{
    LogCapture log;
    int prompts = 0;
    auto wrong = [&](wxString&, wxString& user, wxString& password)
    {
        ++prompts;
        user = "nobody_here";
        password = "wrong";
        return true;
    };
    LoginResult result;
    EXPECT_FALSE(LogIn(Dsn(), "nobody_here", wrong, result));
    EXPECT_EQ(prompts, 2);
    int failures = 0;
    for (const wxString& error : log.Errors())
        failures += error == "Can not get DB connection!";
    EXPECT_EQ(failures, 3);
    EXPECT_FALSE(result.connection);
    EXPECT_FALSE(result.checker);
}

TEST_F(AppSessionTest, WrongPasswordOnceThenTheRightOneLogsIn)
{
    LogCapture log;
    auto right = [](wxString&, wxString& user, wxString& password)
    {
        user = wxGetUserId();
        password.clear();
        return true;
    };
    LoginResult result;
    EXPECT_TRUE(LogIn(Dsn(), "nobody_here", right, result));
    EXPECT_TRUE(result.connection && result.connection->GetDb());
    EXPECT_TRUE(log.HasErrorContaining("Can not get DB connection!"));
}

TEST_F(AppSessionTest, ASecondInstanceForTheSameDataSourceIsRefused)
{
    {
        OtherInstance other(MakeInstanceName(Dsn()));
        ASSERT_TRUE(other.IsRunning());
        LogCapture log;
        LoginResult result;
        EXPECT_FALSE(LogIn(Dsn(), wxGetUserId(), NoPrompt, result));
        EXPECT_TRUE(log.HasErrorContaining("Another instance of the program is running!"));
        EXPECT_FALSE(result.connection);
    }
    // An instance on another data source does not stand in the way.
    OtherInstance other(MakeInstanceName("ANOTHER_SOURCE"));
    ASSERT_TRUE(other.IsRunning());
    LoginResult result;
    EXPECT_TRUE(LogIn(Dsn(), wxGetUserId(), NoPrompt, result));
    EXPECT_TRUE(result.connection && result.connection->GetDb());
}
