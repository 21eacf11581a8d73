// The reader of a program's message catalogs: it looks for a catalog only in the folders of the languages the
// program can be shown in, where the framework's own reader tests every language folder of the system's
// catalog folder (about 200) for each catalog a program adds.
#pragma once

#include <wx/arrstr.h>
#include <wx/translation.h>

class wxLanguageCatalogLoader : public wxFileTranslationsLoader
{
public:
    // startLanguage: the canonical name of the language the program's locale started in ("de_DE"; empty
    // for none). The languages that can be chosen are its language and the user's preferred ones, each in
    // any region: the framework chooses among the folders found, as it chooses among all.
    explicit wxLanguageCatalogLoader(const wxString& startLanguage);

    // Adds folder to the folders searched for catalogs, after those added before and ahead of the standard
    // ones (the framework's own search keeps the same order).
    void AddCatalogFolder(const wxString& folder);

    // The language folders of the catalog folders that hold domain's catalog, in the framework's order,
    // among the languages that can be chosen.
    wxArrayString GetAvailableTranslations(const wxString& domain) const override;

private:
    // The program's folders, then the standard ones, each once.
    wxArrayString CatalogFolders() const;
    bool CanBeChosen(const wxString& languageFolder) const;

    wxArrayString m_folders;
    // The language parts ("de", "ru") of the languages that can be chosen, in lower case.
    wxArrayString m_languages;
};
