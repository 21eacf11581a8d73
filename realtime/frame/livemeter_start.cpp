/*
 * Brings the program up in a fixed order: working folder, instance lock, command line, image and
 * file system handlers, configuration, language and then the main frame. The configuration must be
 * in place before the frame, as chart pages load from it when made and save to it when destroyed.
 * For the same reason Finish belongs after the frame is gone. This object owns the locale, so it
 * must outlive the windows that translate texts.
 */
#include "realtime/frame/livemeter_start.h"

#include "realtime/frame/vectorframe.h"
#include "realtime/startup/ini_location.h"
#include "realtime/startup/start_options.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/language.h"
#include "wxUtils/program_folder.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/image.h>

namespace
{
// Once a process: the handlers and the art stay installed until it ends.
void InstallHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    wxInitAllImageHandlers();
    wxFileSystem::AddHandler(new wxMemoryFSHandler); // the file system owns its handlers
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    InstallArtProvider();
}
} // namespace

LiveMeterStart::LiveMeterStart() = default;

LiveMeterStart::~LiveMeterStart() = default;

wxVectorFrame* LiveMeterStart::Start(int argc, const wxChar* const* argv)
{
    // Comes first because relative paths, such as "locale" below and the report templates' folder,
    // start from the working folder.
    wxSetWorkingDirectory(GetProgramFolder());
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    // When the lock cannot be created the program starts anyway; it ends only if another instance
    // is found.
    if (m_checker->Create("wxLiveMeter") && m_checker->IsAnotherRunning())
    {
        m_checker.reset();
        return nullptr;
    }
    LiveMeterOptions options;
    // The lock is kept on this return until Finish or the destructor releases it.
    if (!ParseLiveMeterOptions(argc, argv, options))
        return nullptr;
    InstallHandlers();

    const wxString path = ChooseIniPath(GetProgramFolder(), options.iniFile, options.iniGiven);
    delete wxConfigBase::Set(new wxFileConfig(wxString(), wxString(), path, wxString(),
                                              wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH,
                                              wxCSConv(wxFONTENCODING_CP1251))); // Set hands back the old one
    if (wxTheApp)
        wxTheApp->SetAppName("wxLiveMeter");

    m_locale = std::make_unique<wxLocale>();
    // The language is started before the frame is made, since its title and labels are translated
    // as they are created.
    StartLanguage(*m_locale, options.language, "locale", {"wxtarvik", "wxcurva", "wxstd", "wxComPort"});

    auto* frame = new wxVectorFrame(_("Real time analyzer"), options.device);
    frame->Show();
    return frame;
}

void LiveMeterStart::Finish()
{
    m_checker.reset();
    // With null set, later calls of wxConfigBase::Get may create a new default configuration, so
    // nothing should ask for one after this.
    delete wxConfigBase::Set(nullptr); // Set hands back the one it replaces
}
