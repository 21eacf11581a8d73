/*
 * Streams text in 64 KiB blocks and turns each token into a double in an unlinked temporary file.
 * The comment flag and the partial token in cut outlive a block, so comments and tokens may cross
 * block ends. Finished tokens go through Convert to ValueWriter, which needs a last Flush before
 * the file is rewound and returned. A failed write clears ok, which stops both loops.
 */
#include "DataFilePlugins/textdata.h"

#include "DataFilePlugins/cnumbers.h"

#include <wx/filename.h>

#include <algorithm>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A file in the temporary folder that is unlinked at once, so it goes with its last handle.
FilePtr CreateTemporary()
{
    std::string pattern = wxFileName(wxFileName::GetTempDir(), "DLDskXXXXXX").GetFullPath().fn_str().data();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp writes the chosen name over the X's, so it needs a writable, terminated copy.
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return nullptr;
    unlink(name.data());
    FilePtr file(fdopen(fd, "w+b"));
    // Only a successful fdopen passes the descriptor on to the FILE; otherwise it must be closed
    // here.
    if (!file)
        close(fd);
    return file;
}

// Bytes that end a token: blanks, tabs, ";", "," and the line ends.
class Separators
{
public:
    Separators()
    {
        for (const unsigned char c : {' ', '\t', ';', ',', '\n', '\r'})
            m_table[c] = true;
    }
    // Without the cast, byte 0xE4 would be index -28 where char is signed.
    bool operator()(char c) const { return m_table[static_cast<unsigned char>(c)]; }

private:
    bool m_table[256] = {};
};

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Collects the values and writes them out in blocks.
class ValueWriter
{
public:
    explicit ValueWriter(std::FILE* out) : m_out(out) { m_values.reserve(kBlock); }

    bool Add(double v)
    {
        m_values.push_back(v);
        ++m_count;
        return m_values.size() < kBlock || Flush();
    }
    bool Flush()
    {
        const bool ok =
            std::fwrite(m_values.data(), sizeof(double), m_values.size(), m_out) == m_values.size();
        m_values.clear();
        return ok;
    }
    std::size_t Count() const { return m_count; }

private:
    static constexpr std::size_t kBlock = 8192;
    std::FILE* m_out;
    std::vector<double> m_values;
    std::size_t m_count = 0;
};

// One token: the number from its start, NaN when it has none; false for white space only.
bool Convert(const char* token, std::size_t length, double& value)
{
    const char* const end = token + length;
    while (token < end && IsSpace(*token))
        ++token;
    // Form feeds and vertical tabs are white space but no separators, so a token can consist of
    // them alone.
    if (token == end)
        return false;
    if (!CCharsToDouble(token, end, value))
        value = std::numeric_limits<double>::quiet_NaN();
    return true;
}
} // namespace

FilePtr ReadTextData(std::FILE* text)
{
    if (!text)
        return nullptr;
    FilePtr out = CreateTemporary();
    if (!out)
        return nullptr;
    ValueWriter writer(out.get());
    const Separators isSeparator;
    // Tokens are converted where they lie in the block; only one that the block's end cuts is gathered here.
    std::string cut;
    bool comment = false;
    bool ok = true;
    const auto finishToken = [&](const char* token, std::size_t length)
    {
        double value = 0.0;
        if (Convert(token, std::min(length, kMaxToken), value))
            ok = ok && writer.Add(value);
    };
    std::vector<char> block(1 << 16);
    for (;;)
    {
        const std::size_t got = std::fread(block.data(), 1, block.size(), text);
        const char* p = block.data();
        const char* const end = p + got;
        while (p < end && ok)
        {
            if (comment)
            {
                while (p < end && *p != '\n' && *p != '\r')
                    ++p;
                comment = p == end;
                continue;
            }
            if (isSeparator(*p))
            {
                if (!cut.empty())
                {
                    finishToken(cut.data(), cut.size());
                    cut.clear();
                }
                ++p;
                continue;
            }
            // Inside a token the mark is plain text: "12!a" is one token, not 12 and a comment.
            if (cut.empty() && *p == '!')
            {
                comment = true;
                continue;
            }
            const char* tokenEnd = p;
            while (tokenEnd < end && !isSeparator(*tokenEnd))
                ++tokenEnd;
            const auto length = static_cast<std::size_t>(tokenEnd - p);
            // With 1000 bytes gathered and 100 more to come, min(100, 1024 - 1000) keeps 24. A
            // full cut takes no more but stays non-empty, so the rest of a long token starts no
            // new value.
            if (tokenEnd < end && cut.empty())
                finishToken(p, length);
            else
                cut.append(p, std::min(length, kMaxToken - std::min(kMaxToken, cut.size())));
            p = tokenEnd;
        }
        if (got < block.size() || !ok)
            break;
    }
    // The last token may have no separator after it.
    if (!cut.empty())
        finishToken(cut.data(), cut.size());
    // A short read ends the loop at the end of the text and on an error alike; ferror tells them
    // apart. Flush must precede fflush, which pushes the last block out of the stream's buffer.
    if (std::ferror(text) || !ok || !writer.Flush() || writer.Count() == 0 || std::fflush(out.get()) != 0)
        return nullptr;
    std::rewind(out.get());
    return out;
}
