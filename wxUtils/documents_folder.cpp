#include "wxUtils/documents_folder.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString GetDocumentsFolder()
{
    // The toolkit reads user-dirs.dirs and answers the home folder when it names no documents folder.
    const wxString home = wxFileName::GetHomeDir();
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    if (!documents.empty() && !wxFileName::DirName(documents).SameAs(wxFileName::DirName(home)))
        return documents;
    const wxString usual = home + "/Documents";
    return wxDirExists(usual) ? usual : home;
}
