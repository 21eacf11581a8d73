// The documents folder of a home: the one user-dirs.dirs names, else Documents when the home has one, else
// the home itself.
#include "wxUtils/documents_folder.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
// A home folder of the test's own, with its configuration folder, for as long as the object lives.
class ScopedHome
{
public:
    ScopedHome()
    {
        wxGetEnv("HOME", &m_oldHome);
        m_hadConfig = wxGetEnv("XDG_CONFIG_HOME", &m_oldConfig);
        wxSetEnv("HOME", m_home);
        wxSetEnv("XDG_CONFIG_HOME", m_home + "/.config");
    }
    ~ScopedHome()
    {
        wxSetEnv("HOME", m_oldHome);
        if (m_hadConfig)
            wxSetEnv("XDG_CONFIG_HOME", m_oldConfig);
        else
            wxUnsetEnv("XDG_CONFIG_HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const wxString& Path() const { return m_home; }
    void MakeFolder(const wxString& name) const
    {
        wxFileName::Mkdir(m_home + "/" + name, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void WriteUserDirs(const char* text) const
    {
        MakeFolder(".config");
        wxFFile file(m_home + "/.config/user-dirs.dirs", "w");
        file.Write(text);
    }

private:
    const TempFolder m_folder{"kestron-home"};
    const wxString m_home{m_folder.Path()};
    wxString m_oldHome;
    wxString m_oldConfig;
    bool m_hadConfig = false;
};
} // namespace

TEST(DocumentsFolder, NamedFolderThenDocumentsThenHome)
{
    {
        const ScopedHome home;
        EXPECT_EQ(GetDocumentsFolder(), home.Path());
        home.MakeFolder("Documents");
        EXPECT_EQ(GetDocumentsFolder(), home.Path() + "/Documents");
    }
    {
        const ScopedHome home;
        home.MakeFolder("Documents");
        home.MakeFolder("Dokumente");
        home.WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        EXPECT_EQ(GetDocumentsFolder(), home.Path() + "/Dokumente");
    }
}
