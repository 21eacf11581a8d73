// The device notifier of the real-time program: device arrivals and removals of the kinds it watches,
// passed to its owner window as a command, one id for an arrival and another for a removal, the command's
// text the name of the device. It keeps the description of the last notice. One descriptor of device
// broadcasts, watched on the user-interface loop, serves every notifier: opened with the first, closed with
// the last.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

class DevChangeNotifier
{
public:
    // kinds: bits 1 serial ports, 2 disk volumes, 4 device interfaces of the classes given (the class id of
    // USB devices is the one this platform reports). An id of 0 posts nothing for that event.
    DevChangeNotifier(wxWindow* owner, int kinds, int arrivalId, int removalId, const wxArrayString& classes);
    ~DevChangeNotifier();
    DevChangeNotifier(const DevChangeNotifier&) = delete;
    DevChangeNotifier& operator=(const DevChangeNotifier&) = delete;

    // User-interface thread, after the command arrived: the last notice.
    bool WasArrival() const { return m_arrived; }
    int GetLastKind() const { return m_lastKind; }
    // 0: volumes have no drive letters here.
    char GetDriveLetter() const { return m_driveLetter; }
    wxString GetLastName() const { return m_lastName; }
    // Device-interface classes watched.
    size_t GetRegistrationCount() const { return m_registrations; }

    // The shared descriptor: one notice in the form the broadcasts give it. For the watcher of the loop.
    void Deliver(bool arrival, int kind, const wxString& name);

private:
    wxWeakRef<wxWindow> m_owner;
    int m_kinds;
    int m_arrivalId;
    int m_removalId;
    size_t m_registrations = 0;
    bool m_arrived = false;
    int m_lastKind = 0;
    char m_driveLetter = 0;
    wxString m_lastName;
};

// Whether the descriptor of device broadcasts is open now: while some notifier lives and it could be made.
bool IsDeviceWatchOpen();
