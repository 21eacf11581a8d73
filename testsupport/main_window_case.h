// A test of the main window over the private server: the window on a connection of its own beside the
// test's, its node types made by the tests' fixture modules, its settings kept in the configuration tables
// under an application name as the program keeps them, or in memory. The test opens the window when it is
// ready, and may close it, open it again or restart the program within one test.
#pragma once

#include "main/dbconfigframe.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/config/db_config.h"
#include "wxUtils/program_folder.h"

#include <wx/app.h>
#include <wx/config.h>

#include <memory>
#include <string>
#include <vector>

struct MainWindowSettings
{
    wxString title = "Main window";
    // The application name of the window's settings in the configuration tables; empty: the settings are
    // held in memory, starting from memory (the file configuration's format).
    wxString application = "KESTRON-Omnira-test";
    wxString memory;
    // The size the window gets when it opens; the default keeps its own.
    wxSize size = wxDefaultSize;
    // Whether the window is shown when it opens; one that is not shown has not laid out its panes.
    bool show = true;
};

class MainWindowTestCase : public VibroTestCase
{
protected:
    // tables: the tables the test fills besides the plant rows; the configuration tables are emptied too.
    explicit MainWindowTestCase(std::vector<std::string> tables, MainWindowSettings settings = {})
        : VibroTestCase(WithSettingsTables(std::move(tables))), m_settings(std::move(settings))
    {
    }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        StartProgram();
    }

    void TearDown() override
    {
        CloseFrame();
        EndSettings();
        VibroTestCase::TearDown();
        frameConnection.reset();
    }

    // The main window on connection (default: the window's own), shown as the settings say; null when it
    // was not built (it has then gone by itself).
    wxDbConfigFrame* OpenFrame(wxDbVibro* connection = nullptr)
    {
        frame = new wxDbConfigFrame(m_settings.title, connection ? connection : frameConnection.get());
        if (!frame->IsBuilt())
        {
            frame = nullptr;
            return nullptr;
        }
        if (m_settings.show)
        {
            frame->Show();
            if (m_settings.size != wxDefaultSize)
                frame->SetSize(m_settings.size);
            wxTheApp->ProcessIdle();
        }
        return frame;
    }

    void CloseFrame()
    {
        if (frame)
            frame->Close();
        frame = nullptr;
        // The closed window goes at the next idle time.
        wxTheApp->ProcessIdle();
    }

    // The program ends and starts again: the window closes, the settings go back where they are kept and
    // the connections close; then the connections open again and the settings are read anew.
    void Restart()
    {
        CloseFrame();
        EndSettings();
        frameConnection.reset();
        Connect();
        StartProgram();
    }

    // Settings held in memory from text in place of the present ones, before the window opens.
    void UseMemorySettings(const wxString& text)
    {
        EndSettings();
        m_settings.application.clear();
        m_settings.memory = text;
        StartSettings();
    }

    std::unique_ptr<wxDbVibro> frameConnection;
    wxDbConfigFrame* frame = nullptr;
    LogCapture log;

private:
    static std::vector<std::string> WithSettingsTables(std::vector<std::string> tables)
    {
        tables.insert(tables.end(), {"userconf", "rootconf"});
        return tables;
    }

    void StartProgram()
    {
        const TestDatabase& t = GetTestDatabase();
        frameConnection = std::make_unique<wxDbVibro>(
            wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
        ASSERT_NE(frameConnection->GetDb(), nullptr);
        StartSettings();
    }

    void StartSettings()
    {
        if (m_settings.application.empty())
            m_memory = std::make_unique<MemoryConfig>(m_settings.memory);
        else
            delete wxConfigBase::Set(
                new wxDbConfig(*frameConnection, m_settings.application)); // Set hands back the old one
    }

    // Settings of the tables are written back as the configuration goes.
    void EndSettings()
    {
        if (m_memory)
            m_memory.reset();
        else
            delete wxConfigBase::Set(nullptr); // Set hands back the old one
    }

    MainWindowSettings m_settings;
    std::unique_ptr<MemoryConfig> m_memory;
};
