// The log-in dialog on the test display: data sources from the ODBC ini files and the configuration, the
// remembered data source and login, a log-in accepted through queued events, and deleting a data source.

#include "testsupport/temp_folder.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/dialogs/db_login_dlg.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// The tests run wxDbLoginDlg and the functions for remembered data sources in surroundings of
// their own: ini files and HOME in a temporary folder, and a wxFileConfig on login.ini as the
// process configuration. Dialog and functions share that global configuration object, so after an
// accepted log-in, which drops it, a test must call InstallConfig before it reads the remembered
// values. SetUp keeps the former environment and log target for TearDown.
class LoginDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RESOURCE stands in the list and as a section but must be offered once; Plant2 is a
        // section only, with blanks inside its brackets that must not reach the name.
        wxFFile ini(folder + "/odbc.ini", "w");
        ini.Write(
            "[ODBC Data Sources]\nRESOURCE = MariaDB Unicode\n\n[RESOURCE]\nDriver = MariaDB Unicode\n\n"
            "[ Plant2 ]\nDriver = MariaDB Unicode\n");
        ini.Close();
        for (const char* name : {"ODBCINI", "ODBCSYSINI", "HOME"})
        {
            wxString value;
            saved.emplace_back(name, wxGetEnv(name, &value) ? value : wxString());
        }
        wxSetEnv("ODBCINI", folder + "/odbc.ini");
        // The fixture does not create this folder, so data sources of the computer that runs the
        // test do not join the list.
        wxSetEnv("ODBCSYSINI", folder + "/system");
        wxSetEnv("HOME", folder);
        configPath = folder + "/login.ini";
        // Messages go to the test's output, never into a message box that waits for a click.
        previousLog = wxLog::SetActiveTarget(&stderrLog);
        InstallConfig();
    }
    void TearDown() override
    {
        delete wxConfigBase::Set(nullptr); // Set hands back the old one
        // stderrLog is a member and dies with the fixture, so it must stop being the active target
        // before that.
        wxLog::SetActiveTarget(previousLog);
        for (const auto& [name, value] : saved)
            wxSetEnv(name, value);
    }

    void InstallConfig()
    {
        delete wxConfigBase::Set( // Set hands back the old one
            new wxFileConfig(wxString(), wxString(), configPath, wxString(), wxCONFIG_USE_LOCAL_FILE));
    }

    const TempFolder files{"kestron-login"};
    const wxString folder{files.Path()};
    wxString configPath;
    std::vector<std::pair<wxString, wxString>> saved;
    wxLogStderr stderrLog;
    wxLog* previousLog = nullptr;
};

TEST_F(LoginDialog, AFirstStartOffersTheIniDataSourcesAndTheCallersOne)
{
    wxDbLoginDlg dialog(nullptr, "Data Base Login", "RESOURCE");
    EXPECT_EQ(dialog.GetDSN(), "RESOURCE");
    EXPECT_EQ(dialog.GetUser(), "");
    wxComboBox* combo = dialog.GetDsnControl();
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), "RESOURCE");
    EXPECT_EQ(combo->GetString(1), "Plant2");
    EXPECT_TRUE(dialog.GetPasswordControl()->HasFlag(wxTE_PASSWORD));
}

TEST_F(LoginDialog, ALogInByQueuedEventsRemembersTheDataSourceAndLoginButNotThePassword)
{
    AddConfigDSN("Remembered");
    {
        wxDbLoginDlg dialog(nullptr, "Data Base Login", "RESOURCE");
        EXPECT_EQ(dialog.GetDsnControl()->GetString(0), "Remembered");
        wxTimer guard;
        // If the log-in is not accepted within ten seconds, the modal loop ends with wxID_ABORT
        // and the test fails instead of hanging.
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
        guard.StartOnce(10000);
        // Queued before ShowModal and run by its event loop, so the fields are filled while the
        // dialog is modal. The button event is queued last and finds them filled.
        dialog.CallAfter(
            [&dialog]
            {
                dialog.GetDsnControl()->SetValue("plant");
                dialog.GetUserControl()->SetValue("admin");
                dialog.GetPasswordControl()->SetValue("s3cret-word");
                dialog.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, ID_LOGIN_OK));
            });
        ASSERT_EQ(dialog.ShowModal(), ID_LOGIN_OK);
        EXPECT_EQ(dialog.GetDSN(), "plant");
        EXPECT_EQ(dialog.GetUser(), "admin");
        EXPECT_EQ(dialog.GetPassword(), "s3cret-word");
        // The dialog dropped the process configuration after writing it.
        EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    }
    wxString text;
    ASSERT_TRUE(wxFFile(configPath).ReadAll(&text));
    EXPECT_FALSE(text.Contains("s3cret-word"));

    // A new object reads login.ini from disk, which shows that the values were really written.
    InstallConfig();
    EXPECT_EQ(GetConfigDSN(), "plant");
    EXPECT_EQ(GetConfigUser(), "admin");
    wxArrayString remembered = GetConfigDSNList();
    // Sorting makes the comparison independent of the stored order; it is case-sensitive, so
    // "Remembered" comes before "plant".
    remembered.Sort();
    EXPECT_EQ(remembered, (wxArrayString{2, std::array<wxString, 2>{"Remembered", "plant"}.data()}));

    // The remembered data source overrides the caller's.
    wxDbLoginDlg again(nullptr, "Data Base Login", "RESOURCE");
    EXPECT_EQ(again.GetDSN(), "plant");
    EXPECT_EQ(again.GetUser(), "admin");
}

TEST_F(LoginDialog, AnEmptyDataSourceIsRefusedAndDeletingFindsTheChoiceInAnyCase)
{
    AddConfigDSN("Plant");
    wxDbLoginDlg dialog(nullptr, "Data Base Login", wxString());
    wxComboBox* combo = dialog.GetDsnControl();
    // The remembered "Plant" and the two sources from the ini file.
    ASSERT_EQ(combo->GetCount(), 3u);
    wxCommandEvent event(wxEVT_BUTTON);
    {
        wxLogNull quiet;
        dialog.OnOK(event);
    }
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("DSN"));
    // An empty combo deletes nothing.
    dialog.OnDeleteDSN(event);
    EXPECT_EQ(combo->GetCount(), 3u);

    combo->SetValue("PLANT");
    dialog.OnDeleteDSN(event);
    EXPECT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->FindString("Plant"), wxNOT_FOUND);
    EXPECT_EQ(combo->GetValue(), "");
    EXPECT_TRUE(GetConfigDSNList().empty());
    // With its last entry deleted the group itself is gone too.
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("DSNs"));
}
} // namespace
