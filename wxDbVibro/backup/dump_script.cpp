#include "wxDbVibro/backup/dump_script.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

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

bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// A name of the script's code, [begin, end) without its back-quotes; qualifier: a '.' follows it at once.
struct sToken
{
    size_t begin = 0;
    size_t end = 0;
    bool qualifier = false;
};

// Reads the script line by line as the server reads its code: quoted strings and comments are no code,
// the text of versioned comments ("/*!40000 ... */", "/*M!100616 ... */") is. Strings and comments may
// go on over lines. The names that name a database (after USE, or after CREATE, DROP or ALTER DATABASE or
// SCHEMA with IF [NOT] EXISTS) are told apart from the other back-quoted names.
class cScriptReader
{
public:
    struct sLine
    {
        // The back-quoted names and the bare database names of the line, in line order.
        std::vector<sToken> names;
        // Whether each of names names a database.
        std::vector<bool> databases;
    };

    sLine Read(const std::string& line)
    {
        sLine read;
        size_t i = 0;
        while (i < line.size())
        {
            if (m_quote)
            {
                i = SkipQuoted(line, i);
                continue;
            }
            if (m_comment)
            {
                const size_t close = line.find("*/", i);
                if (close == std::string::npos)
                    return read;
                m_comment = false;
                i = close + 2;
                continue;
            }
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (std::isspace(c))
                ++i;
            else if (c == '\'' || c == '"')
            {
                m_quote = static_cast<char>(c);
                ++i;
            }
            else if (c == '#' ||
                     (line.compare(i, 2, "--") == 0 &&
                      (i + 2 == line.size() || std::isspace(static_cast<unsigned char>(line[i + 2])))))
                return read;
            else if (line.compare(i, 2, "/*") == 0)
                i = OpenComment(line, i);
            else if (m_versioned && line.compare(i, 2, "*/") == 0)
            {
                m_versioned = false;
                i += 2;
            }
            else if (c == '`')
                i = ReadQuotedName(line, i, read);
            else if (IsWordByte(c))
                i = ReadWord(line, i, read);
            else
            {
                Remember(std::string(1, static_cast<char>(c)));
                ++i;
            }
        }
        return read;
    }

private:
    size_t SkipQuoted(const std::string& line, size_t i)
    {
        for (; i < line.size(); ++i)
        {
            if (line[i] == '\\')
                ++i;
            else if (line[i] == m_quote)
            {
                // A doubled quote stands for itself inside the text.
                if (i + 1 < line.size() && line[i + 1] == m_quote)
                    ++i;
                else
                {
                    m_quote = 0;
                    return i + 1;
                }
            }
        }
        return line.size();
    }

    // "/*!" or "/*M!" and the version digits open code; any other "/*" a comment.
    size_t OpenComment(const std::string& line, size_t i)
    {
        size_t at = i + 2;
        if (line.compare(at, 2, "M!") == 0)
            ++at;
        if (at < line.size() && line[at] == '!')
        {
            ++at;
            while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
                ++at;
            m_versioned = true;
            return at;
        }
        m_comment = true;
        return i + 2;
    }

    size_t ReadQuotedName(const std::string& line, size_t i, sLine& read)
    {
        for (size_t close = i + 1; close < line.size(); ++close)
        {
            if (line[close] != '`')
                continue;
            if (close + 1 < line.size() && line[close + 1] == '`')
            {
                ++close;
                continue;
            }
            read.names.push_back(sToken{i + 1, close, close + 1 < line.size() && line[close + 1] == '.'});
            read.databases.push_back(NamesDatabaseNext());
            Remember("`");
            return close + 1;
        }
        // A name that does not close on its line names nothing.
        return line.size();
    }

    size_t ReadWord(const std::string& line, size_t i, sLine& read)
    {
        size_t end = i;
        while (end < line.size() && IsWordByte(static_cast<unsigned char>(line[end])))
            ++end;
        std::string word = line.substr(i, end - i);
        for (char& c : word)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool afterUse = !m_recent.empty() && m_recent.back() == "USE";
        // IF [NOT] EXISTS stand before the name; USE INDEX and USE KEY are index hints.
        const bool keyword = afterUse ? word == "INDEX" || word == "KEY" : word == "IF";
        if (NamesDatabaseNext() && !keyword)
        {
            read.names.push_back(sToken{i, end, end < line.size() && line[end] == '.'});
            read.databases.push_back(true);
            Remember("`");
        }
        else
            Remember(word);
        return end;
    }

    // The last few words, names ("`") and signs of the code: enough to see a database name coming.
    void Remember(const std::string& piece)
    {
        if (m_recent.size() == 5)
            m_recent.erase(m_recent.begin());
        m_recent.push_back(piece);
    }

    // USE x; CREATE|DROP|ALTER DATABASE|SCHEMA [IF [NOT] EXISTS] x.
    bool NamesDatabaseNext() const
    {
        const std::vector<std::string>& w = m_recent;
        size_t n = w.size();
        if (n >= 1 && w[n - 1] == "USE")
            return true;
        if (n >= 2 && w[n - 1] == "EXISTS" && w[n - 2] == "IF")
            n -= 2;
        else if (n >= 3 && w[n - 1] == "EXISTS" && w[n - 2] == "NOT" && w[n - 3] == "IF")
            n -= 3;
        return n >= 2 && (w[n - 1] == "DATABASE" || w[n - 1] == "SCHEMA") &&
               (w[n - 2] == "CREATE" || w[n - 2] == "DROP" || w[n - 2] == "ALTER");
    }

    char m_quote = 0;
    bool m_comment = false;
    bool m_versioned = false;
    std::vector<std::string> m_recent;
};

bool IsNamed(const std::string& line, const sToken& token, const std::string& name)
{
    return token.end - token.begin == name.size() && line.compare(token.begin, name.size(), name) == 0;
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
    cScriptReader reader;
    std::string line;
    while (std::getline(in, line))
    {
        const cScriptReader::sLine read = reader.Read(line);
        // From the line's end, so that the places before stay where they are.
        for (size_t k = read.names.size(); k-- > 0;)
        {
            const sToken& token = read.names[k];
            if ((read.databases[k] || token.qualifier) && IsNamed(line, token, oldName))
            {
                line.replace(token.begin, oldName.size(), newName);
                ++count;
            }
        }
        out << line;
        if (!in.eof())
            out << '\n';
    }
    return count;
}

std::string FindOtherDumpDatabase(std::istream& in, const std::string& name)
{
    cScriptReader reader;
    std::string line;
    while (std::getline(in, line))
    {
        const cScriptReader::sLine read = reader.Read(line);
        for (size_t k = 0; k < read.names.size(); ++k)
        {
            const sToken& token = read.names[k];
            if (read.databases[k] && !IsNamed(line, token, name))
                return line.substr(token.begin, token.end - token.begin);
        }
    }
    return std::string();
}
