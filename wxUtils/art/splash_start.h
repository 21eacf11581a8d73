// The splash of the program's start: the animation file played over the hidden main window, or the main
// window at once.
#pragma once

#include <wx/string.h>
#include <wx/toplevel.h>

class wxSplashScreenAnim;

// The animation the start plays, relative to the program folder (the working directory at start-up).
extern const char kSplashAnimationFile[];

// Unless noLogo, plays the animation file in a splash centred on the screen that shows mainWindow when it
// closes, and returns the splash. With noLogo, or when the file does not load, shows mainWindow at once,
// makes it the application's top window and returns null.
wxSplashScreenAnim* ShowSplash(wxTopLevelWindow* mainWindow, bool noLogo,
                               const wxString& animationFile = kSplashAnimationFile);
