// The descriptor reader: an INI-style text read whole into sections of key/value entries in file order.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class IniFile
{
public:
    struct Entry
    {
        std::string key;
        std::string value;
        const Entry* next; // the next entry of the same section, null after the last
    };

    // The parsed file, or null when it cannot be read or is invalid: an empty or unclosed section name, a
    // line outside a comment without "=", an entry before the first section.
    static std::unique_ptr<IniFile> Load(const wxString& path, bool caseSensitive);
    static std::unique_ptr<IniFile> Parse(const char* text, std::size_t size, bool caseSensitive);

    // The value of the first entry of the first matching section; null when either is missing.
    const char* GetString(const char* section, const char* key) const;
    // The value as a C integer literal (decimal, 0x hexadecimal, 0 octal) from its start, else as bare
    // hexadecimal digits: 0 with the number stored, -1 with value untouched when missing or no number.
    int GetLong(const char* section, const char* key, long* value) const;
    // The value as a C floating-point number with "." as the decimal point: 0 or -1 as GetLong.
    int GetDouble(const char* section, const char* key, double* value) const;
    // The first entry of a section, null when it has none.
    const Entry* GetSection(const char* section) const;
    static const Entry* NextEntry(const Entry* entry) { return entry ? entry->next : nullptr; }

private:
    // A section's first and last entry in m_entries; npos while it has none.
    struct Section
    {
        std::size_t first = std::string::npos;
        std::size_t last = std::string::npos;
    };

    explicit IniFile(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
    bool Same(const std::string& a, const char* b) const;
    // The name as the index holds it: as it stands, or in lower case when case does not count.
    std::string IndexName(std::string name) const;
    const Section* FindSection(const char* name) const;
    const Entry* Find(const char* section, const char* key) const;

    bool m_caseSensitive;
    // Every entry in file order, each linked to the next one of its section.
    std::vector<Entry> m_entries;
    std::vector<Section> m_sections;
    // Section positions by name, so that a descriptor of many sections is read in linear time.
    std::unordered_map<std::string, std::size_t> m_index;
};
