// The descriptor reader on any file content: loaded from a file as the .dsk reader loads it, then every
// lookup the reader makes.

#include "DataFilePlugins/inifile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
char g_path[] = "/tmp/fuzz_inifileXXXXXX";

// The file every input is written to, made once and removed when the program ends.
std::string FuzzFile()
{
    static const bool made = []
    {
        const int fd = mkstemp(g_path);
        if (fd < 0)
            return false;
        close(fd);
        std::atexit([] { unlink(g_path); });
        return true;
    }();
    return made ? std::string(g_path) : std::string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzFile();
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const auto ini = IniFile::Load(path, true);
    if (!ini)
        return 0;
    long number = 0;
    double real = 0.0;
    for (const char* section : {"File", "Exp", "Chans", "Compute"})
    {
        for (const IniFile::Entry* entry = ini->GetSection(section); entry; entry = IniFile::NextEntry(entry))
        {
            // A found entry is found again by its key and section (a key with a NUL byte cannot be asked
            // for).
            const bool plainKey = entry->key.find('\0') == std::string::npos;
            if (plainKey && !ini->GetString(section, entry->key.c_str()))
                __builtin_trap();
            ini->GetLong(entry->value.c_str(), "Color", &number);
            ini->GetDouble(section, entry->key.c_str(), &real);
            ini->GetString(entry->value.c_str(), "Formula");
        }
    }
    return 0;
}
