// A scratch source tree in a temporary folder for the tests of the checks in cmake/: files written by path,
// and a check script run over it.
#pragma once

#include "testsupport/temp_folder.h"
#include "wxDbVibro/backup/client_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchTree : public ::testing::Test
{
protected:
    // Empties the tree for the next case.
    void Clear() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(root))
            std::filesystem::remove_all(entry.path());
    }

    void Write(const std::string& path, const std::string& text) const
    {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void Append(const std::string& path, const std::string& text) const
    {
        std::ofstream(root / path, std::ios::binary | std::ios::app) << text;
    }

    // The script of cmake/ with the tree as its source root, then arguments.
    sToolRun Check(const std::string& script, const std::vector<std::string>& arguments = {}) const
    {
        std::vector<std::string> argv = {KESTRON_PYTHON, std::string(KESTRON_SOURCE_DIR) + "/cmake/" + script,
                                         root.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        sToolOptions options;
        options.timeoutMs = 60000;
        return RunTool(argv, options);
    }

    const TempFolder scratch{"kestron-checks"};
    const std::filesystem::path root{scratch.Path()};
};
