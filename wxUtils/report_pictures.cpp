#include "wxUtils/report_pictures.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <algorithm>

std::vector<wxString> GetLinkedPictures(const wxString& html)
{
    static const wxRegEx source(R"re(<img[^>]*[[:space:]]src[[:space:]]*=[[:space:]]*"([^"]*)")re",
                                wxRE_ADVANCED | wxRE_ICASE);
    std::vector<wxString> pictures;
    wxString rest = html;
    size_t start = 0;
    size_t length = 0;
    while (source.Matches(rest) && source.GetMatch(&start, &length, 1))
    {
        const wxString name = rest.Mid(start, length);
        const wxFileName file(name, wxPATH_UNIX);
        const bool plain = !name.empty() && !name.Contains(":") && !name.Contains("$") && file.IsRelative() &&
                           file.GetDirs().Index("..") == wxNOT_FOUND;
        if (plain && std::find(pictures.begin(), pictures.end(), name) == pictures.end())
            pictures.push_back(name);
        rest = rest.Mid(start + length);
    }
    return pictures;
}

void CopyLinkedPictures(const wxString& templateFile, const wxString& reportFile)
{
    wxString text;
    wxFFile templateText(templateFile, "rb");
    if (!templateText.IsOpened() || !templateText.ReadAll(&text, wxConvUTF8))
        return;
    const wxString from = wxFileName(templateFile).GetPath();
    const wxString to = wxFileName(reportFile).GetPath();
    for (const wxString& picture : GetLinkedPictures(text))
    {
        const wxFileName source(from + "/" + picture);
        const wxFileName target(to + "/" + picture);
        if (!source.FileExists() || target.FileExists() || source.SameAs(target))
            continue;
        if (!target.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !target.DirExists())
            wxLogWarning(_("Cannot create the folder of the report picture \"%s\"."), target.GetFullPath());
        else if (!wxCopyFile(source.GetFullPath(), target.GetFullPath(), false))
            wxLogWarning(_("Cannot copy the report picture \"%s\"."), source.GetFullPath());
    }
}
