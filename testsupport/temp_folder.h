// A folder of a test's or benchmark's own under the temporary folder (TMPDIR when set), removed with all it
// holds when the object goes, so files a test writes neither meet another test's nor stay behind.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

class TempFolder
{
public:
    // The folder is named prefix and six random characters; a folder that cannot be made throws, which
    // fails the test that wanted it.
    explicit TempFolder(const std::string& prefix = "kestron")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder " + pattern + ": " + std::strerror(errno));
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a separator at its end.
    const std::string& Path() const { return m_path; }

    // The path of name in the folder; name may hold folders below it.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    // Writes bytes into the file name in the folder (made anew) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

private:
    std::string m_path;
};
