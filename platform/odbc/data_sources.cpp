/*
 * Collects data source names from the section headings of the ODBC ini files, the user's files
 * before the system's, and returns them in that order. A file that is missing or cannot be opened
 * adds no names.
 */
#include "platform/odbc/data_sources.h"

#include <wx/filefn.h>
#include <wx/textfile.h>
#include <wx/utils.h>

wxArrayString ReadOdbcIniDataSources(const wxString& path)
{
    wxArrayString names;
    wxTextFile file;
    if (path.empty() || !wxFileExists(path) || !file.Open(path, wxConvUTF8))
        return names;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
    {
        const wxString line = file.GetLine(i).Strip(wxString::both);
        if (!line.StartsWith("[") || !line.EndsWith("]"))
            continue;
        // "[ Plant ]" gives "Plant"; "[]" gives an empty name, which is skipped below.
        const wxString name = line.Mid(1, line.length() - 2).Strip(wxString::both);
        if (!name.empty() && !name.IsSameAs("ODBC", false) && !name.IsSameAs("ODBC Data Sources", false))
            names.Add(name);
    }
    return names;
}

wxArrayString wxDbGetDataSources()
{
    wxArrayString files;
    wxString path;
    if (wxGetEnv("ODBCINI", &path) && !path.empty())
        files.Add(path);
    files.Add(wxGetHomeDir() + "/.odbc.ini");
    if (wxGetEnv("ODBCSYSINI", &path) && !path.empty())
        files.Add(path + "/odbc.ini");
    else
        files.Add("/etc/odbc.ini");

    wxArrayString names;
    for (const wxString& file : files)
    {
        for (const wxString& name : ReadOdbcIniDataSources(file))
        {
            // Names are compared without regard to case, so one met again keeps the spelling and
            // place of its first appearance.
            if (names.Index(name, false) == wxNOT_FOUND)
                names.Add(name);
        }
    }
    return names;
}
