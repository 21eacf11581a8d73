// Every picture name the program's code asks for ("IDC_..." in a string literal of any source file of the
// repository) is a picture of the art provider.
#include "wxUtils/art/artprovider.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <set>

namespace
{
// Sources of the repository, without build folders and version control.
class SourceWalker : public wxDirTraverser
{
public:
    std::vector<wxString> files;

    wxDirTraverseResult OnFile(const wxString& path) override
    {
        const wxString ext = wxFileName(path).GetExt();
        if (ext == "cpp" || ext == "h")
            files.push_back(path);
        return wxDIR_CONTINUE;
    }

    wxDirTraverseResult OnDir(const wxString& path) override
    {
        const wxString name = wxFileName(path).GetFullName();
        return name.StartsWith("build") || name.StartsWith(".") ? wxDIR_IGNORE : wxDIR_CONTINUE;
    }
};

// Names a literal ends before the number a caller appends ("IDC_..._" + i) are not names of themselves.
std::set<wxString> FindUsedNames()
{
    SourceWalker walker;
    wxDir(KESTRON_SOURCE_DIR).Traverse(walker);
    const wxRegEx literal("\"(IDC_[A-Z0-9]+_[A-Z0-9_]*[A-Z0-9])\"");
    std::set<wxString> names;
    for (const wxString& path : walker.files)
    {
        wxString text;
        wxFFile file(path);
        if (!file.IsOpened() || !file.ReadAll(&text))
        {
            ADD_FAILURE() << "cannot read " << path;
            continue;
        }
        size_t start = 0;
        size_t length = 0;
        wxString rest = text;
        while (literal.Matches(rest))
        {
            names.insert(literal.GetMatch(rest, 1));
            literal.GetMatch(&start, &length, 0);
            rest = rest.Mid(start + length);
        }
    }
    return names;
}

TEST(ArtNames, EveryNameTheCodeUsesHasAPicture)
{
    wxArtProvider::Push(new MyArtProvider);
    const std::set<wxString> names = FindUsedNames();
    // The menus of the trees and the charts' cursors are among them: the walk reached the sources.
    EXPECT_TRUE(names.count("IDC_BITMAP_ADDTREE"));
    EXPECT_TRUE(names.count("IDC_CURSOR_ARROW_MAGN"));
    for (const wxString& name : names)
    {
        for (const int size : {16, 32})
            EXPECT_TRUE(wxArtProvider::GetBitmap(name, wxART_OTHER, wxSize(size, size)).IsOk())
                << name << " at " << size;
    }
    wxArtProvider::Pop();
}
} // namespace
