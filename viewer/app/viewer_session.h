// A run of the viewer from its command line to its end: the login, the choice of mode, the updater with
// its provider, the configuration kept in the database and the main frame.
#pragma once

#include "viewer/app/start_options.h"

#include <memory>

class wxCurvaBaseUpdater;
class wxMainFrame;

// Asks the user for data source, user and password; false when cancelled.
using ViewerLoginPrompt = bool (*)(wxString& dsn, wxString& user, wxString& password);

// The login dialog of the database layer with the program's strip icon.
bool PromptViewerLogin(wxString& dsn, wxString& user, wxString& password);

class ViewerSession
{
public:
    ViewerSession();
    ~ViewerSession();

    // Login (the prompt when no user is given), mode, updater started and the process configuration
    // installed; false, with the reason logged, when the program must end.
    bool Open(ViewerOptions options, ViewerLoginPrompt prompt);
    // The main frame of the mode, shown; the frame belongs to the window system.
    wxMainFrame* ShowFrame();
    // The configuration written to the database and dropped, then the updater with its provider.
    void Close();

    bool IsArchiveMode() const { return m_archive; }
    wxCurvaBaseUpdater* GetUpdater() const { return m_updater.get(); }
    const ViewerOptions& GetOptions() const { return m_options; }

private:
    ViewerOptions m_options;
    bool m_archive = false;
    bool m_config = false;
    std::unique_ptr<wxCurvaBaseUpdater> m_updater;
};

// Whether the data source has no table invalues (no current values: archive mode). A database that cannot
// be reached counts as one without it.
bool LacksCurrentValues(const wxString& dsn, const wxString& user, const wxString& password);
