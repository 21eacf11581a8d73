// How chart objects reach the process configuration: the object itself and range ends kept as exact
// texts. Groups are entered with wxConfigPathChanger, which puts the former path back whatever the name
// holds.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

// The process-wide configuration object, created on first use; null only when the program forbids that.
wxConfigBase* wxCurvaConfig();

// "%.16g" of the value whatever the user's locale, so that a range written on one machine reads on another.
wxString DoubleToText(double value);

// The value of a text in that form; false leaves value alone.
bool TextToDouble(const wxString& text, double& value);
