// A virtual display of the test program's own with a window manager on it, for the user-interface tests
// that depend on one (whether a new frame is activated, where the keys go then): the display that the test
// run shares has none. It is made before wxWidgets opens the display, and DISPLAY names it while it lives.
#pragma once

#include <string>

class WindowManagerDisplay
{
public:
    // Starts Xvfb on a free display and the window manager program on it, and waits until the manager has
    // taken the screen; Error() says what failed, empty when the display is ready.
    explicit WindowManagerDisplay(const std::string& manager);
    // Stops the manager and the server; DISPLAY is as before.
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    const std::string& Error() const { return m_error; }

private:
    // Reads Xvfb's display number from its pipe; empty when it gave none in time.
    static std::string ReadDisplay(int fd);
    // Whether a window manager announces itself on the display's root window within ten seconds.
    bool WaitForManager(const std::string& display) const;

    int m_server = -1;
    int m_manager = -1;
    bool m_hadDisplay = false;
    std::string m_previousDisplay;
    std::string m_error;
};
