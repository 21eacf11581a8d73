#include "main/app.h"

#include "main/dbconfigframe.h"
#include "main/help_book.h"
#include "main/settings_resource.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/art/splash_start.h"
#include "wxUtils/language.h"
#include "wxUtils/program_folder.h"

#include <wx/cshelp.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/log.h>

wxIMPLEMENT_APP(MyApp);

MyApp::MyApp()
{
    // Assertion reports stay out of users' way; debug and trace messages are dropped.
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
}

MyApp::~MyApp() = default;

bool MyApp::OnInit()
{
    wxInitAllImageHandlers();
    TypeHelpFilesByExtension();
    SetAppName("KESTRON-Omnira");
    InstallArtProvider();
    // Relative paths of later steps (catalogs, report folder, plug-ins) rest on the program folder.
    wxSetWorkingDirectory(GetProgramFolder());

    StartOptions options;
    if (!ParseStartOptions(argc, argv, options))
        return false;
    SelectLanguage(options.language);
    if (!m_session.Open(options, PromptLoginDialog))
        return false;
    ShowMainWindow(options.noLogo);
    return true;
}

int MyApp::OnExit()
{
    delete wxHelpProvider::Set(nullptr); // Set hands back the old one
    m_session.Close();
    return 0;
}

void MyApp::SelectLanguage(const wxString& name)
{
    StartLanguage(m_locale, name, "locale", {"wxtarvik", "wxcurva", "wxstd", "wxComPort"});
}

void MyApp::ShowMainWindow(bool noLogo)
{
    auto* frame = new wxDbConfigFrame(m_session.MakeMainTitle(), m_session.GetConnection());
    if (!frame->IsBuilt())
        return;
    frame->SetSettingsPage(m_session.GetSettings());

    wxHtmlHelpController* help = frame->GetHelpController();
    InstallHelpBook(*help, GetProgramFolder(), m_locale.GetCanonicalName());
    delete wxHelpProvider::Set(new wxHelpControllerHelpProvider(help)); // Set hands back the old one

    // The splash shows the window when it closes; with -n the window shows at once.
    ShowSplash(frame, noLogo);
}
