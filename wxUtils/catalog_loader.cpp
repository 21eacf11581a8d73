#include "wxUtils/catalog_loader.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

namespace
{
// The language part of a language name in any form ("de" of "de_DE.UTF-8", "de-AT" or "de@euro"), in lower
// case.
wxString LanguagePart(const wxString& name)
{
    size_t end = 0;
    while (end < name.length() && wxIsalpha(name[end]))
        ++end;
    return name.Left(end).Lower();
}

void AddOnce(wxArrayString& list, const wxString& item)
{
    if (!item.empty() && list.Index(item) == wxNOT_FOUND)
        list.Add(item);
}

bool HasCatalog(const wxString& languageFolder, const wxString& domain)
{
    return wxFileName(languageFolder + "/LC_MESSAGES", domain, "mo").FileExists() ||
           wxFileName(languageFolder, domain, "mo").FileExists();
}
} // namespace

wxLanguageCatalogLoader::wxLanguageCatalogLoader(const wxString& startLanguage)
{
    AddOnce(m_languages, LanguagePart(startLanguage));
    for (const wxString& preferred : wxUILocale::GetPreferredUILanguages())
        AddOnce(m_languages, LanguagePart(preferred));
}

void wxLanguageCatalogLoader::AddCatalogFolder(const wxString& folder)
{
    // The framework's reader loads the catalog that was chosen from its own list of folders.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    AddOnce(m_folders, folder);
}

wxArrayString wxLanguageCatalogLoader::CatalogFolders() const
{
    wxArrayString folders = m_folders;
    const wxStandardPaths& paths = wxStandardPaths::Get();
    AddOnce(folders, paths.GetResourcesDir());
    AddOnce(folders, paths.GetInstallPrefix() + "/share/locale");
    wxString searchPath;
    if (wxGetEnv("LC_PATH", &searchPath))
        AddOnce(folders, searchPath);
    const wxString prefix = wxGetInstallPrefix();
    if (!prefix.empty())
        AddOnce(folders, prefix + "/share/locale");
    return folders;
}

bool wxLanguageCatalogLoader::CanBeChosen(const wxString& languageFolder) const
{
    const wxString name = languageFolder.Lower();
    for (const wxString& language : m_languages)
    {
        if (name.StartsWith(language))
            return true;
    }
    return false;
}

wxArrayString wxLanguageCatalogLoader::GetAvailableTranslations(const wxString& domain) const
{
    wxArrayString languages;
    for (const wxString& folder : CatalogFolders())
    {
        wxDir dir;
        if (!dir.Open(folder))
            continue;
        // Files and folders alike: a name is tested for the catalog only when its language can be chosen, so
        // that no other name costs a look at the disk.
        wxString name;
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS | wxDIR_FILES); more;
             more = dir.GetNext(&name))
        {
            if (CanBeChosen(name) && HasCatalog(folder + "/" + name, domain))
                languages.Add(name);
        }
    }
    return languages;
}
