#include "wxUtils/language.h"

#include "wxUtils/catalog_loader.h"

#include <wx/intl.h>

int FindLanguageByName(const wxString& name)
{
    const wxLanguageInfo* info = name.empty() ? nullptr : wxLocale::FindLanguageInfo(name);
    return info ? info->Language : wxLANGUAGE_DEFAULT;
}

void StartLanguage(wxLocale& locale, const wxString& name, const wxString& catalogFolder,
                   std::initializer_list<const char*> catalogs)
{
    // The framework's catalog is added only once the reader is in place: Init would look for it through the
    // framework's own reader.
    locale.Init(FindLanguageByName(name), wxLOCALE_DONT_LOAD_DEFAULT);
    wxTranslations* translations = wxTranslations::Get();
    if (!translations)
        return;
    auto* loader = new wxLanguageCatalogLoader(locale.GetCanonicalName());
    translations->SetLoader(loader); // the translations own it
    translations->AddStdCatalog();
    loader->AddCatalogFolder(catalogFolder);
    for (const char* catalog : catalogs)
        locale.AddCatalog(catalog);
}
