#include "DataFilePlugins/textdata.h"

#include "DataFilePlugins/cnumbers.h"

#include <wx/filename.h>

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
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return nullptr;
    unlink(name.data());
    FilePtr file(fdopen(fd, "w+b"));
    if (!file)
        close(fd);
    return file;
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ';' || c == ',' || c == '\n' || c == '\r';
}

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

// One token, NUL-terminated: the number from its start, NaN when it has none; false for white space only.
bool Convert(const char* token, std::size_t length, double& value)
{
    std::size_t i = 0;
    while (i < length && IsSpace(token[i]))
        ++i;
    if (i == length)
        return false;
    char* end = nullptr;
    value = CStrToDouble(token, &end);
    if (end == token)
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
    char token[kMaxToken + 1];
    std::size_t length = 0;
    bool comment = false;
    bool ok = true;
    auto finishToken = [&]
    {
        double value = 0.0;
        token[length] = '\0';
        if (Convert(token, length, value))
            ok = ok && writer.Add(value);
        length = 0;
    };
    std::vector<char> block(1 << 16);
    for (;;)
    {
        const std::size_t got = std::fread(block.data(), 1, block.size(), text);
        for (std::size_t i = 0; i < got && ok; ++i)
        {
            const char c = block[i];
            if (comment)
            {
                comment = c != '\n' && c != '\r';
                continue;
            }
            if (IsSeparator(c))
            {
                if (length > 0)
                    finishToken();
            }
            else if (length == 0 && c == '!')
                comment = true;
            else if (length < kMaxToken)
                token[length++] = c;
        }
        if (got < block.size() || !ok)
            break;
    }
    if (length > 0)
        finishToken();
    if (std::ferror(text) || !ok || !writer.Flush() || writer.Count() == 0 || std::fflush(out.get()) != 0)
        return nullptr;
    std::rewind(out.get());
    return out;
}
