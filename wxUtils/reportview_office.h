// The outside programs the report viewer hands reports to: finding them on the search path, converting a
// report with the office suite run headless, and starting a program on a file without waiting. Every
// program starts from an argument vector, so file names never change its arguments.
#pragma once

#include <wx/string.h>

// The full name of the executable program on PATH; empty when there is none.
wxString FindProgramOnPath(const wxString& program);

// Converts the HTML file input into output (ODT or PDF by output's extension) with the office suite office,
// waiting for it. Each conversion runs with a user profile and a work folder of its own, so conversions
// never share them; true when output was written.
bool ConvertWithOffice(const wxString& office, const wxString& input, const wxString& output);

// Starts program with the single argument file, without waiting; true when it started.
bool StartProgramOn(const wxString& program, const wxString& file);
