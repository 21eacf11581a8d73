#include "DataFilePlugins/tests/dsk_fixture.h"

#include "wxUtils/program_folder.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>
#include <vector>

DskFolder::DskFolder()
{
    std::string pattern = (wxFileName::GetTempDir() + "/dsktestXXXXXX").ToStdString();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
        m_path = name.data();
}

DskFolder::~DskFolder()
{
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString DskFolder::Path(const std::string& name) const
{
    return m_path + "/" + wxString::FromUTF8(name);
}

wxString DskFolder::Write(const std::string& name, const std::string& bytes) const
{
    const wxString path = Path(name);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    return path;
}

std::unique_ptr<DL_PluginLoader> LoadDataFilePlugin(const std::string& base)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    return std::make_unique<DL_PluginLoader>(MakePluginFileName(base).c_str(), "DL_PluginFactory");
}

std::unique_ptr<DL_PluginLoader> LoadDskPlugin()
{
    return LoadDataFilePlugin("DL_Dsk");
}
