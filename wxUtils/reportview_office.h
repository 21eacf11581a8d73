// The outside programs the report viewer hands reports to: finding them on the search path, converting a
// report with the office suite run headless, and starting a program on a file without waiting. Every
// program starts from an argument vector, so file names never change its arguments.
#pragma once

#include <wx/process.h>
#include <wx/string.h>

#include <functional>

// The full name of the executable program on PATH; empty when there is none.
wxString FindProgramOnPath(const wxString& program);

// Converts the HTML file input into output (ODT or PDF by output's extension) with the office suite office,
// waiting for it. Each conversion runs with a user profile and a work folder of its own, so conversions
// never share them; true when output was written.
bool ConvertWithOffice(const wxString& office, const wxString& input, const wxString& output);

// Starts program with the single argument file, without waiting; true when it started.
bool StartProgramOn(const wxString& program, const wxString& file);

// A program started for a viewer and watched until it ends: ended gets the process and its exit code, unless
// End let go of it first. The object deletes itself when the program has ended.
class wxWatchedProcess : public wxProcess
{
public:
    explicit wxWatchedProcess(std::function<void(wxWatchedProcess*, int)> ended);
    void OnTerminate(int pid, int status) override;
    // Forgets ended and ends the program with what it started.
    void End();

private:
    std::function<void(wxWatchedProcess*, int)> m_ended;
};

// Starts program with the single argument file, watched; null when it did not start.
wxWatchedProcess* StartWatched(const wxString& program, const wxString& file,
                               std::function<void(wxWatchedProcess*, int)> ended);

// Whether the office suite office can show a document on the desktop: an installation without its desktop
// part (Debian's LibreOffice "nogui" packages) has no window toolkit module and only converts.
bool OfficeHasDesktop(const wxString& office);

// What opens HTML files on this desktop for the launcher: the desktop file that xdg-mime names for
// text/html, else the programs of BROWSER; empty when there is none.
wxString FindHtmlOpener();
