// A configuration held in memory and installed as the process configuration while it lives, so tests of
// code that saves and loads settings neither read nor write the user's files.
#pragma once

#include <wx/fileconf.h>
#include <wx/sstream.h>

class MemoryConfig
{
public:
    // The configuration starts from text in the file configuration's format and stands on path.
    explicit MemoryConfig(const wxString& text = wxString(), const wxString& path = "/")
    {
        wxStringInputStream input(text);
        m_previous = wxConfigBase::Set(new wxFileConfig(input));
        wxConfigBase::Get()->SetPath(path);
    }
    ~MemoryConfig() { delete wxConfigBase::Set(m_previous); } // Set hands back the old one
    MemoryConfig(const MemoryConfig&) = delete;
    MemoryConfig& operator=(const MemoryConfig&) = delete;

    // Everything stored so far, in the file configuration's format.
    wxString Text() const
    {
        wxStringOutputStream output;
        static_cast<wxFileConfig*>(wxConfigBase::Get())->Save(output);
        return output.GetString();
    }

private:
    wxConfigBase* m_previous;
};
