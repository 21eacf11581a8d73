/*
 * Scans HTML text for img names with a regular expression, keeps those that stay inside the page's
 * own folder, and copies the files to the same relative places beside the target. The copying goes
 * picture by picture, so one failure does not stop the rest.
 */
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
    // A blank must precede src, so an attribute such as data-src does not match.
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
        // "img/logo.png" passes; "/logo.png" and "../logo.png" do not.
        const bool plain = !name.empty() && !name.Contains(":") && !name.Contains("$") && file.IsRelative() &&
                           file.GetDirs().Index("..") == wxNOT_FOUND;
        if (plain && std::find(pictures.begin(), pictures.end(), name) == pictures.end())
            pictures.push_back(name);
        // The search goes on behind the name just read, so the text shrinks with every match and
        // the loop ends.
        rest = rest.Mid(start + length);
    }
    return pictures;
}

void CopyLinkedPictures(const wxString& source, const wxString& target)
{
    CopyLinkedPictures(source, wxFileName(source).GetPath(), target);
}

void CopyLinkedPictures(const wxString& html, const wxString& from, const wxString& target)
{
    wxString text;
    wxFFile file(html, "rb");
    if (!file.IsOpened())
        return;
    // A report in another character set than UTF-8 still names its pictures in ASCII.
    if (!file.ReadAll(&text, wxConvUTF8) || text.empty())
    {
        // The first read moved the file position, hence the rewind; ISO 8859-1 has a character for
        // every byte, so this decoding cannot fail.
        if (!file.Seek(0) || !file.ReadAll(&text, wxConvISO8859_1))
            return;
    }
    const wxString to = wxFileName(target).GetPath();
    for (const wxString& picture : GetLinkedPictures(text))
    {
        const wxFileName original(from + "/" + picture);
        const wxFileName copy(to + "/" + picture);
        // An existing copy is kept even when the original differs.
        if (!original.FileExists() || copy.FileExists() || original.SameAs(copy))
            continue;
        if (!copy.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !copy.DirExists())
            wxLogWarning(_("Cannot create the folder of the report picture \"%s\"."), copy.GetFullPath());
        else if (!wxCopyFile(original.GetFullPath(), copy.GetFullPath(), false))
            wxLogWarning(_("Cannot copy the report picture \"%s\"."), original.GetFullPath());
    }
}
