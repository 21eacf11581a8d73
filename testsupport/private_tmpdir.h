// A temporary folder of the test's own, made the process's TMPDIR while it lives, so a test can see every
// file the code under test leaves in the temporary folder. Removed with what is left in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class PrivateTmpDir
{
public:
    // The folder is made in base: the temporary folder of the moment unless given.
    explicit PrivateTmpDir(const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        const char* previous = std::getenv("TMPDIR");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        std::string folder = (base / "kestron-tmp.XXXXXX").string();
        if (!mkdtemp(folder.data()))
            ADD_FAILURE() << "cannot make a temporary folder";
        m_path = folder;
        setenv("TMPDIR", m_path.c_str(), 1);
    }
    ~PrivateTmpDir()
    {
        if (m_hadPrevious)
            setenv("TMPDIR", m_previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    PrivateTmpDir(const PrivateTmpDir&) = delete;
    PrivateTmpDir& operator=(const PrivateTmpDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // The names of the files in the folder that begin with prefix, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
        {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};
