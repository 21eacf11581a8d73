// The start language named on a command line: known names, and the system default for none or an unknown;
// the catalogs it starts with, chosen as the framework's own reader chooses them.
#include "wxUtils/language.h"

#include "wxUtils/catalog_loader.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

TEST(StartLanguage, UnknownLanguageIsTheSystemLanguage)
{
    EXPECT_EQ(FindLanguageByName(""), wxLANGUAGE_DEFAULT);
    EXPECT_EQ(FindLanguageByName("xx_nosuch"), wxLANGUAGE_DEFAULT);
    EXPECT_EQ(FindLanguageByName("ru"), wxLANGUAGE_RUSSIAN);
    EXPECT_EQ(FindLanguageByName("en_GB"), wxLANGUAGE_ENGLISH_UK);
}

namespace
{
constexpr const char* kDomain = "kestron_probe";

void AppendWord(std::string& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
}

// A message catalog that translates "Probe" into translation.
std::string CatalogBytes(const std::string& translation)
{
    const std::string ids[] = {"", "Probe"};
    const std::string texts[] = {"Content-Type: text/plain; charset=UTF-8\n", translation};
    const uint32_t count = 2;
    const uint32_t idTable = 28;
    const uint32_t textTable = idTable + 8 * count;
    uint32_t offset = textTable + 8 * count;
    std::string bytes;
    for (uint32_t word : {0x950412deu, 0u, count, idTable, textTable, 0u, offset})
        AppendWord(bytes, word);
    std::string strings;
    for (const auto* table : {ids, texts})
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            AppendWord(bytes, static_cast<uint32_t>(table[i].size()));
            AppendWord(bytes, offset + static_cast<uint32_t>(strings.size()));
            strings += table[i];
            strings += '\0';
        }
    }
    return bytes + strings;
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Catalog folders of three languages, one of them for a region, beside a language without the catalog and a
// file named like a language.
class CatalogFolder
{
public:
    CatalogFolder() : m_folder("catalogs")
    {
        Add("de/LC_MESSAGES", "de");
        Add("de_AT", "de_AT");
        Add("ru/LC_MESSAGES", "ru");
        std::filesystem::create_directories(m_folder.File("fr/LC_MESSAGES"));
        m_folder.Write("fr/LC_MESSAGES/other.mo", CatalogBytes("fr"));
        m_folder.Write("de.txt", "not a language folder");
    }
    wxString Path() const { return wxString::FromUTF8(m_folder.Path()); }

private:
    void Add(const std::string& folder, const std::string& translation)
    {
        std::filesystem::create_directories(m_folder.File(folder));
        m_folder.Write(folder + "/" + kDomain + ".mo", CatalogBytes(translation));
    }

    TempFolder m_folder;
};

struct sLanguageCase
{
    const char* name;
    const char* lang;     // LANG
    const char* language; // LANGUAGE, the user's preferred languages; null for none
    const char* asked;    // the language named on the command line
    const char* shown;    // the translation of "Probe"
};

// "Probe" as shown after a start in the case's language, with the framework's own reader or with the
// program's start.
wxString ShownProbe(const sLanguageCase& row, const wxString& folder, bool frameworkReader)
{
    const ScopedEnvironment all("LC_ALL", nullptr);
    const ScopedEnvironment messages("LC_MESSAGES", nullptr);
    const ScopedEnvironment lang("LANG", row.lang);
    const ScopedEnvironment language("LANGUAGE", row.language);
    const wxLogNull quiet;
    wxLocale locale;
    if (frameworkReader)
    {
        locale.Init(FindLanguageByName(row.asked), wxLOCALE_LOAD_DEFAULT);
        wxLocale::AddCatalogLookupPathPrefix(folder);
        locale.AddCatalog(kDomain);
    }
    else
    {
        StartLanguage(locale, row.asked, folder, {kDomain});
    }
    return wxGetTranslation("Probe", kDomain);
}
} // namespace

TEST(StartLanguage, CatalogsAreTheOnesTheFrameworkChooses)
{
    // The standard catalog folders are the application's.
    const wxInitializer wx;
    ASSERT_TRUE(wx.IsOk());
    const CatalogFolder folder;
    const sLanguageCase cases[] = {
        {"system German", "de_DE.UTF-8", nullptr, "", "de"},
        {"asked Russian", "de_DE.UTF-8", nullptr, "ru", "ru"},
        {"asked Russian on C", "C", nullptr, "ru", "ru"},
        {"Austrian preferred", "de_DE.UTF-8", "de_AT", "", "de"},
        {"asked Austrian German", "de_DE.UTF-8", nullptr, "de_AT", "de_AT"},
        {"preference list", "de_DE.UTF-8", "fr:ru", "", "de"},
        {"asked French, no catalog", "de_DE.UTF-8", nullptr, "fr", "Probe"},
        {"C", "C", nullptr, "", "Probe"},
    };
    for (const sLanguageCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const wxString framework = ShownProbe(row, folder.Path(), true);
        EXPECT_EQ(ShownProbe(row, folder.Path(), false), framework);
        EXPECT_EQ(framework, row.shown);
    }
}

// The reader looks only where a language that can be chosen has the catalog: the start language's and the
// preferred ones', in any region.
TEST(StartLanguage, ReaderListsOnlyTheLanguagesThatCanBeChosen)
{
    const wxInitializer wx;
    ASSERT_TRUE(wx.IsOk());
    const CatalogFolder folder;
    const struct
    {
        const char* name;
        const char* language; // LANGUAGE
        const char* start;
        const char* listed; // sorted, comma-separated
    } cases[] = {
        {"German start", nullptr, "de_DE", "de,de_AT"},
        {"Russian start", nullptr, "ru_RU", "ru"},
        {"German start, Russian preferred", "ru", "de_DE", "de,de_AT,ru"},
        {"French start", nullptr, "fr_FR", ""},
        {"no start", nullptr, "", ""},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        const ScopedEnvironment all("LC_ALL", nullptr);
        const ScopedEnvironment messages("LC_MESSAGES", nullptr);
        const ScopedEnvironment lang("LANG", "C");
        const ScopedEnvironment language("LANGUAGE", row.language);
        wxLanguageCatalogLoader loader(row.start);
        loader.AddCatalogFolder(folder.Path());
        wxArrayString listed = loader.GetAvailableTranslations(kDomain);
        listed.Sort();
        EXPECT_EQ(wxJoin(listed, ','), row.listed);
    }
}
