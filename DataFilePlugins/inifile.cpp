/*
 * Turns descriptor text into sections of key and value pairs and answers lookups on them. Load
 * reads the whole file and hands it to Parse, which returns a complete object, or null at the
 * first malformed line. The entries of all sections share one vector in text order, and links
 * between them make each section a list. The lookups build on one another, from GetSection through
 * Find and GetString to the number readers, and the pointers they return last only as long as the
 * object.
 */
#include "DataFilePlugins/inifile.h"

#include "DataFilePlugins/cnumbers.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs go; a line break left by a continued line stays.
void TrimBlanks(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    text.erase(end);
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    text.erase(0, begin);
}

// The next logical line from text at pos: physical lines end at LF, CR LF or a lone CR, and a line ending in
// a backslash continues with the next one, the backslash becoming a line break.
bool NextLine(const char* text, std::size_t size, std::size_t& pos, std::string& line)
{
    if (pos >= size)
        return false;
    line.clear();
    while (pos < size)
    {
        const std::size_t start = pos;
        while (pos < size && text[pos] != '\n' && text[pos] != '\r')
            ++pos;
        line.append(text + start, pos - start);
        // Taken as two line ends, CR LF would cut a continued line short, the empty line between
        // them being its continuation.
        if (pos < size)
            pos += (text[pos] == '\r' && pos + 1 < size && text[pos + 1] == '\n') ? 2 : 1;
        // back() needs a character, hence the empty test first.
        if (line.empty() || line.back() != '\\')
            break;
        line.back() = '\n';
    }
    return true;
}
} // namespace

std::unique_ptr<IniFile> IniFile::Load(const wxString& path, bool caseSensitive)
{
    wxFFile file;
    {
        // The caller reports an unreadable descriptor in its own words.
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return nullptr;
    }
    std::string text;
    char block[65536];
    for (;;)
    {
        const size_t got = file.Read(block, sizeof block);
        text.append(block, got);
        // A short read means the end of the file or an error; the Error test after the loop tells
        // them apart, so a partly read file is not parsed.
        if (got < sizeof block)
            break;
    }
    if (file.Error())
        return nullptr;
    return Parse(text.data(), text.size(), caseSensitive);
}

std::unique_ptr<IniFile> IniFile::Parse(const char* text, std::size_t size, bool caseSensitive)
{
    std::unique_ptr<IniFile> ini(new IniFile(caseSensitive));
    constexpr std::size_t kNone = std::string::npos;
    // No section yet: an entry before the first header makes the parse fail.
    std::size_t current = kNone;
    // The entry after each entry in its section, linked once the entries stop moving.
    std::vector<std::size_t> next;
    std::size_t pos = 0;
    std::string line;
    while (NextLine(text, size, pos, line))
    {
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        // The test sees the logical line, so a comment ending in a backslash takes the next
        // physical line with it.
        if (first == line.size() || line[first] == ';')
            continue;
        if (line[first] == '[')
        {
            const std::size_t close = line.find(']', first + 1);
            if (close == std::string::npos)
                return nullptr;
            std::string name(line, first + 1, close - first - 1);
            TrimBlanks(name);
            if (name.empty())
                return nullptr;
            // A section that occurs again continues the first one.
            const auto found = ini->m_index.emplace(ini->IndexName(std::move(name)), ini->m_sections.size());
            // The index stored is the size before the append, so a new name needs its Section
            // added at once.
            if (found.second)
                ini->m_sections.emplace_back();
            current = found.first->second;
            continue;
        }
        // Only the first equals sign splits: a=b=c gives key a and value b=c.
        const std::size_t equals = line.find('=', first);
        if (equals == std::string::npos || current == kNone)
            return nullptr;
        std::string key(line, first, equals - first);
        std::string value(line, equals + 1);
        TrimBlanks(key);
        TrimBlanks(value);
        // Quotes come off after trimming, so blanks inside them survive. The size test keeps a
        // lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const std::size_t entry = ini->m_entries.size();
        ini->m_entries.push_back(Entry{std::move(key), std::move(value), nullptr});
        next.push_back(kNone);
        // With x in A, y in B and then z in A again, next[0] becomes 2 and A runs x, z.
        Section& section = ini->m_sections[current];
        if (section.last == kNone)
            section.first = entry;
        else
            next[section.last] = entry;
        section.last = entry;
    }
    // From here on m_entries must not grow, or these links would dangle.
    for (std::size_t i = 0; i < next.size(); ++i)
        ini->m_entries[i].next = next[i] == kNone ? nullptr : &ini->m_entries[next[i]];
    return ini;
}

bool IniFile::Same(const std::string& a, const char* b) const
{
    return m_caseSensitive ? a == b : strcasecmp(a.c_str(), b) == 0;
}

std::string IniFile::IndexName(std::string indexed) const
{
    if (!m_caseSensitive)
    {
        for (char& c : indexed)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return indexed;
}

const IniFile::Section* IniFile::FindSection(const char* name) const
{
    // Folded the same way as in Parse, or the map would miss the name.
    const auto found = m_index.find(IndexName(name));
    return found == m_index.end() ? nullptr : &m_sections[found->second];
}

const IniFile::Entry* IniFile::GetSection(const char* section) const
{
    if (!section)
        return nullptr;
    const Section* found = FindSection(section);
    // A header with no entries under it gives null, just as an unknown section does.
    return found && found->first != std::string::npos ? &m_entries[found->first] : nullptr;
}

const IniFile::Entry* IniFile::Find(const char* section, const char* key) const
{
    if (!key)
        return nullptr;
    // The first entry wins when a key occurs twice.
    for (const Entry* entry = GetSection(section); entry; entry = entry->next)
    {
        if (Same(entry->key, key))
            return entry;
    }
    return nullptr;
}

const char* IniFile::GetString(const char* section, const char* key) const
{
    const Entry* entry = Find(section, key);
    // Null means no such entry; an entry with nothing after the equals sign gives an empty string.
    return entry ? entry->value.c_str() : nullptr;
}

int IniFile::GetLong(const char* section, const char* key, long* value) const
{
    const char* text = GetString(section, key);
    if (!text || !value)
        return -1;
    char* end = nullptr;
    // Base 0 reads 0x1F as 31 and 010 as 8. FF fails here and gives 255 on the second try, while
    // 12AB stops at 12 and gets no second try.
    long number = std::strtol(text, &end, 0);
    if (end == text)
    {
        number = std::strtol(text, &end, 16);
        if (end == text)
            return -1;
    }
    *value = number;
    return 0;
}

int IniFile::GetDouble(const char* section, const char* key, double* value) const
{
    const char* text = GetString(section, key);
    if (!text || !value)
        return -1;
    char* end = nullptr;
    const double number = CStrToDouble(text, &end);
    // Only text with no number at its start fails, and value then keeps its old content.
    if (end == text)
        return -1;
    *value = number;
    return 0;
}
