// A folder of the test's own (temp_folder.h) made the process's TMPDIR while it lives, so a test sees
// every file the code under test leaves in the temporary folder; the previous TMPDIR comes back after it.
#pragma once

#include "testsupport/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class PrivateTmpDir
{
public:
    PrivateTmpDir() : m_folder("kestron-tmp")
    {
        const char* previous = std::getenv("TMPDIR");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    ~PrivateTmpDir()
    {
        if (m_hadPrevious)
            setenv("TMPDIR", m_previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    PrivateTmpDir(const PrivateTmpDir&) = delete;
    PrivateTmpDir& operator=(const PrivateTmpDir&) = delete;

    std::filesystem::path Path() const { return m_folder.Path(); }

    // The names of the files in the folder that begin with prefix, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path()))
        {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempFolder m_folder;
    std::string m_previous;
    bool m_hadPrevious = false;
};
