#include "viewer/app/app.h"

#include "wxUtils/art/artprovider.h"
#include "wxUtils/language.h"
#include "wxUtils/program_folder.h"

#include <wx/image.h>
#include <wx/log.h>

MyApp::MyApp()
{
    // Assertion reports stay out of users' way; debug and trace messages are dropped.
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
}

bool MyApp::OnInit()
{
    wxInitAllImageHandlers();
    SetAppName(_("Current data strips"));
    InstallArtProvider();
    // The catalogs and the configuration mirror rest on the program folder.
    wxSetWorkingDirectory(GetProgramFolder());
    ViewerOptions options;
    if (!ParseViewerOptions(argc, argv, options))
        return false;
    SelectLanguage(options.language);
    if (!m_session.Open(options, PromptViewerLogin))
        return false;
    m_session.ShowFrame();
    return true;
}

int MyApp::OnExit()
{
    m_session.Close();
    return 0;
}

void MyApp::SelectLanguage(const wxString& name)
{
    StartLanguage(m_locale, name, "locale", {"wxtarvik", "wxcurva", "wxstd"});
}
