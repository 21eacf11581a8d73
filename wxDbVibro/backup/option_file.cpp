/*
 * Writes a client tool's password into a short option file and removes that file when the owning
 * object is destroyed. The constructor chains the steps: it picks the folder, makes a uniquely
 * named file, quotes the password and writes the text in full. Its path is stored only when every
 * step succeeded, so an empty path means failure both to callers and to the destructor.
 */
#include "wxDbVibro/backup/option_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace
{
std::string TemporaryFolder()
{
    // An empty TMPDIR counts as unset; otherwise the file would land in the root folder.
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        // write may take only part of the text, so each turn continues behind the bytes already
        // written.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}
} // namespace

std::string QuoteOptionValue(const std::string& value)
{
    std::string quoted = "\"";
    for (const char c : value)
    {
        switch (c)
        {
            // For example, a"b\c becomes "a\"b\\c".
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

cClientOptionFile::cClientOptionFile(const std::string& password)
{
    std::string name = TemporaryFolder() + "/kestron-client-XXXXXX.cnf";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    // mkstemps makes the file with mode 0600 and refuses an existing name, so no link is followed.
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0)
        return;
    std::string text = "[client]\n";
    if (!password.empty())
        text += "password=" + QuoteOptionValue(password) + "\n";
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text);
    // close runs even after a failed write, and its own result counts because a write error may
    // surface only there.
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        m_path = path.data();
    else
        ::unlink(path.data());
}

cClientOptionFile::~cClientOptionFile()
{
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}
