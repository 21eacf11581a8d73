// How chart objects reach the process configuration: the object itself, entering and leaving a group,
// and range ends kept as exact texts.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

// The process-wide configuration object, created on first use; null only when the program forbids that.
wxConfigBase* wxCurvaConfig();

// Enters a subgroup by a relative path and leaves it with ".." when it goes out of scope.
class wxCurvaConfigGroup
{
public:
    wxCurvaConfigGroup(wxConfigBase* config, const wxString& name);
    ~wxCurvaConfigGroup();
    wxCurvaConfigGroup(const wxCurvaConfigGroup&) = delete;
    wxCurvaConfigGroup& operator=(const wxCurvaConfigGroup&) = delete;

private:
    wxConfigBase* m_config;
};

// "%.16g" of the value whatever the user's locale, so that a range written on one machine reads on another.
wxString DoubleToText(double value);

// The value of a text in that form; false leaves value alone.
bool TextToDouble(const wxString& text, double& value);
