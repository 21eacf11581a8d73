// The .dsk descriptor on any file content: loaded from a file as the .dsk reader loads it, then every lookup
// the reader makes, and the reader's own Open over the data files of its folder: a sparse binary file of
// 64 MiB (beyond any record length a descriptor may name), a small binary file, a text file and a FIFO. A
// descriptor naming any other file is not opened, so the fuzzer reads nothing of the system; the sparse
// file is opened as binary data only, as its text conversion would read 64 MiB at every run.

#include "DataFilePlugins/bin.h"
#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/inifile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
const char* const kDataFiles[] = {"small.bin", "text.dat", "fifo"};

char g_folder[] = "/tmp/fuzz_inifileXXXXXX";

// The folder of the descriptor and the data files, made once and removed when the program ends; empty when
// it cannot be made.
std::string Folder()
{
    static const bool made = []
    {
        if (!mkdtemp(g_folder))
            return false;
        std::atexit(
            []
            {
                std::error_code error;
                std::filesystem::remove_all(g_folder, error);
            });
        return true;
    }();
    return made ? std::string(g_folder) : std::string();
}

void WriteFile(const std::string& path, const void* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

bool NamesADataFile(const IniFile& ini)
{
    const char* name = ini.GetString("File", "Name");
    if (!name)
        return false;
    if (std::strcmp(name, "data.bin") == 0)
        return DataTypeFromName(ini.GetString("File", "Format")) >= 0;
    for (const char* data : kDataFiles)
    {
        if (std::strcmp(name, data) == 0)
            return true;
    }
    return false;
}

// A few records of every channel, as a host reads them first.
void ReadSome(Bin& reader)
{
    reader.Seek(0, 0);
    for (int record = 0; record < 16 && reader.ReadNext() >= 0; ++record)
    {
        for (int ch = -1; ch <= reader.GetChanCount(); ++ch)
        {
            reader.GetValue(ch);
            reader.GetArgValue(ch);
        }
    }
    reader.Seek(-1, 1);
    reader.ReadNext();
    reader.UpdateCount();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    wxLog::EnableLogging(false);
    const std::string folder = Folder();
    if (folder.empty())
        std::abort();
    const std::string sparse = folder + "/data.bin";
    WriteFile(sparse, "", 0);
    if (truncate(sparse.c_str(), 64LL << 20) != 0)
        std::abort();
    unsigned char small[64];
    for (std::size_t i = 0; i < sizeof small; ++i)
        small[i] = static_cast<unsigned char>(i * 37);
    WriteFile(folder + "/small.bin", small, sizeof small);
    const char text[] = "! t a b\n0 1.5 2\n0.1 2.5 abc\n0.2;3,4\n";
    WriteFile(folder + "/text.dat", text, sizeof text - 1);
    mkfifo((folder + "/fifo").c_str(), 0600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "/set.dsk";
    WriteFile(path, data, size);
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
    if (!NamesADataFile(*ini))
        return 0;
    Bin reader;
    if (reader.Open(path))
        ReadSome(reader);
    return 0;
}
