/*
 * Copies a folder depth first by calling itself for each subfolder, and carries on past failed
 * entries so that one failure does not keep the rest from being copied.
 */
#include "main/copy_dir.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

bool CopyDir(wxString from, wxString to)
{
    const wxString separator = wxFileName::GetPathSeparator();
    // Both paths need a closing separator because entry names are appended to them directly.
    if (!from.EndsWith(separator))
        from += separator;
    if (!to.EndsWith(separator))
        to += separator;
    if (!wxDirExists(from))
    {
        wxLogError("%s", from + _(" does not exist.  Can not copy directory."));
        return false;
    }
    if (!wxDirExists(to) && !wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxDir dir(from);
    wxString name;
    bool ok = true;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DEFAULT); more; more = dir.GetNext(&name))
    {
        // The copy stands before "&& ok": the other way round, the first failure would skip every
        // later entry.
        if (wxDirExists(from + name))
            ok = CopyDir(from + name, to + name) && ok;
        else
            ok = wxCopyFile(from + name, to + name, true) && ok;
    }
    return ok;
}
