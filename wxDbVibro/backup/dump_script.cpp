#include "wxDbVibro/backup/dump_script.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <ostream>

namespace
{
bool StartsWithNoCase(const std::string& line, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (line.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(line[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b.c_str());
}

// Where the name of a database stands in a line of the script: [begin, end) holds it, without back-quotes.
struct sNamePlace
{
    size_t begin = std::string::npos;
    size_t end = std::string::npos;
    bool Found() const { return begin != std::string::npos; }
};

// "use name;" or "USE `name`;": after "use " blanks, one back-quote, then up to ';' (or the line's end),
// less one back-quote before it.
sNamePlace FindUseName(const std::string& line)
{
    sNamePlace place;
    if (!StartsWithNoCase(line, "use "))
        return place;
    size_t begin = 4;
    while (begin < line.size() && std::isspace(static_cast<unsigned char>(line[begin])))
        ++begin;
    if (begin < line.size() && line[begin] == '`')
        ++begin;
    size_t end = line.find(';', begin);
    if (end == std::string::npos)
    {
        end = line.size();
        while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1])))
            --end;
    }
    if (end > begin && line[end - 1] == '`')
        --end;
    place.begin = begin;
    place.end = end;
    return place;
}

// The end of the back-quoted identifier that opens at quote (the closing quote's position), honouring
// doubled back-quotes; npos when it does not close on the line.
size_t ClosingQuote(const std::string& line, size_t quote)
{
    for (size_t i = quote + 1; i < line.size(); ++i)
    {
        if (line[i] != '`')
            continue;
        if (i + 1 < line.size() && line[i + 1] == '`')
        {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

// "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `name` ...": the first back-quoted identifier.
sNamePlace FindCreateName(const std::string& line)
{
    sNamePlace place;
    if (!StartsWithNoCase(line, "create database"))
        return place;
    const size_t quote = line.find('`');
    const size_t close = quote == std::string::npos ? quote : ClosingQuote(line, quote);
    if (close == std::string::npos)
        return place;
    place.begin = quote + 1;
    place.end = close;
    return place;
}

// No zero byte (it would end the name early), control character or back-quote inside the name.
bool IsNameText(const std::string& line, const sNamePlace& place)
{
    for (size_t i = place.begin; i < place.end; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == '`' || c == 0x7f)
            return false;
    }
    return true;
}

sNamePlace FindDatabaseLineName(const std::string& line)
{
    const sNamePlace use = FindUseName(line);
    return use.Found() ? use : FindCreateName(line);
}

// Replaces `old`. by `new`. where a back-quoted identifier opens outside quoted text; the count.
int RenameQualifiers(std::string& line, const std::string& oldName, const std::string& newName)
{
    int count = 0;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (quote)
        {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"')
        {
            quote = c;
            continue;
        }
        if (c != '`')
            continue;
        const size_t close = ClosingQuote(line, i);
        if (close == std::string::npos)
            break;
        if (close + 1 < line.size() && line[close + 1] == '.' &&
            line.compare(i + 1, close - i - 1, oldName) == 0)
        {
            line.replace(i + 1, oldName.size(), newName);
            ++count;
            i += newName.size() + 1;
        }
        else
        {
            i = close;
        }
    }
    return count;
}
} // namespace

int ReadDumpDatabaseName(std::istream& in, char* buffer, int capacity)
{
    if (capacity > 0)
        buffer[0] = '\0';
    std::string line;
    while (std::getline(in, line))
    {
        const sNamePlace place = FindUseName(line);
        if (!place.Found())
            continue;
        const size_t length = place.end - place.begin;
        if (capacity <= 0 || length >= static_cast<size_t>(capacity) || !IsNameText(line, place))
            return -1;
        line.copy(buffer, length, place.begin);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }
    return 0;
}

int RenameDumpDatabase(std::istream& in, std::ostream& out, const std::string& oldName,
                       const std::string& newName)
{
    if (EqualNoCase(oldName, newName))
        return 0;
    int count = 0;
    std::string line;
    while (std::getline(in, line))
    {
        const sNamePlace place = FindDatabaseLineName(line);
        if (place.Found())
        {
            if (line.compare(place.begin, place.end - place.begin, oldName) == 0)
            {
                line.replace(place.begin, place.end - place.begin, newName);
                ++count;
            }
        }
        else if (!StartsWithNoCase(line, "--"))
        {
            count += RenameQualifiers(line, oldName, newName);
        }
        out << line;
        if (!in.eof())
            out << '\n';
    }
    return count;
}

std::string FindOtherDumpDatabase(std::istream& in, const std::string& name)
{
    std::string line;
    while (std::getline(in, line))
    {
        const sNamePlace place = FindDatabaseLineName(line);
        if (place.Found() && line.compare(place.begin, place.end - place.begin, name) != 0)
            return line.substr(place.begin, place.end - place.begin);
    }
    return std::string();
}
