/*
 * Decides how the main window first appears: after a splash, which shows it on closing, or
 * straight away. A missing or unreadable animation falls through to the second way.
 */
#include "wxUtils/art/splash_start.h"

#include "wxUtils/art/splashanim.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/log.h>

const char kSplashAnimationFile[] = "./Report/Omnira.gif";

wxSplashScreenAnim* ShowSplash(wxTopLevelWindow* mainWindow, bool noLogo, const wxString& animationFile)
{
    if (!noLogo && wxFileExists(animationFile))
    {
        // The splash plays with the generic control, so the animation has to be of the kind that
        // control accepts.
        wxAnimation animation = wxGenericAnimationCtrl::CreateCompatibleAnimation();
        bool loaded = false;
        {
            // A broken splash is no reason to stop the start: the window comes up without it.
            wxLogNull quiet;
            loaded = animation.LoadFile(animationFile) && animation.GetFrameCount() > 0;
        }
        if (loaded)
            return new wxSplashScreenAnim(animation, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 0,
                                          mainWindow, wxID_ANY);
    }
    mainWindow->Show(true);
    wxTheApp->SetTopWindow(mainWindow);
    return nullptr;
}
