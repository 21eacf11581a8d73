// A folder of the test's own under the temporary folder, removed with everything in it when the object goes.
#pragma once

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdlib>
#include <string>

class TempFolder
{
public:
    explicit TempFolder(const char* prefix = "kestron")
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + ".XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = wxString::FromUTF8(pattern);
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when no folder could be made.
    const wxString& Path() const { return m_path; }
    // path/name, its folders made on the way when asked.
    wxString Sub(const wxString& name, bool make = false) const
    {
        const wxString path = m_path + "/" + name;
        if (make)
            wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
        return path;
    }

private:
    wxString m_path;
};
