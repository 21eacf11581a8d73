// Stored measurements on any bytes, as the main frame opens them: the first byte picks the form: 0 a .dsk
// descriptor (its length in the next two bytes, little endian) with its data file (the rest), 1 a .dskz set,
// 2 a collector file; each goes through its plug-in into the block the frame would show and into the series
// a trend window's pages take (for a set, its pages with their labels). A descriptor
// naming any data file but its own is not opened, so the fuzzer reads nothing of the system.

#include "DataFilePlugins/inifile.h"
#include "realtime/files/file_block.h"
#include "realtime/files/set_pages.h"
#include "realtime/frame/data_owners.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/program_folder.h"

#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The files of the inputs, in a folder removed when the program ends; empty when it cannot be made.
std::string Folder()
{
    static const TempFolder folder("fuzz_realtime_open");
    return folder.Path();
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// The plug-ins stay loaded: libFuzzer keeps reading the coverage counters of every module it saw.
struct Plugins
{
    DL_PluginImpl dsk{MakePluginFileName("DL_Dsk")};
    DL_PluginImpl collector{MakePluginFileName("DL_QT5810")};
    DLMS_BaseImpl set{MakePluginFileName("DLMS_Pack")};
};

Plugins* g_plugins = nullptr;

// Every value of the block, as the processing reads it.
void ReadBlock(const FileBlock& made)
{
    if (!made.block)
        return;
    volatile double sum = 0;
    const int length = made.block->GetParams().Length;
    for (size_t c = 0; c < made.block->GetChannelCount(); ++c)
    {
        for (int k = 0; k < length; ++k)
            sum = sum + made.block->GetWaveform(c)[k];
        for (int k = 0; k < length / 2; ++k)
            sum = sum + made.block->GetSpectrum(c)[k];
    }
}

void ReadSeries(const std::vector<vData>& series)
{
    volatile double sum = 0;
    for (const vData& read : series)
    {
        const vData copy = HostCopy(read);
        for (unsigned k = 0; k < copy.GetSize(); ++k)
            sum = sum + copy.GetValue(k) + copy.GetX()->GetValue(k);
    }
}

void OpenWith(DL_Plugin* reader, const std::string& path)
{
    if (reader && reader->Open(path))
    {
        ReadBlock(BlockFromDataFile(*reader, 3));
        // A trend window's page: every channel over the reader's own argument.
        ReadSeries(reader->ReadData({}, 0, -1, 0, -1));
        reader->Close();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    static wxLogNull quiet;
    SetProgramFolder(wxString(KESTRON_PROGRAM_DIR));
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    static Plugins plugins;
    g_plugins = &plugins;
    // The set plug-in loads a back-end per set and frees it with the set: one of each stays loaded here.
    static std::vector<std::unique_ptr<wxConfBaseImpl>> kept;
    for (const char* base : {"wxConfIni", "wxConfJson", "wxConfXml"})
        kept.push_back(CreateConfBase(base));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = Folder();
    if (size < 1 || folder.empty())
        return 0;
    const std::uint8_t form = data[0];
    ++data;
    --size;
    if (form == 0 && size >= 2)
    {
        const std::size_t descriptor = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
        const std::string dsk = folder + "/m.dsk";
        if (!WriteFile(dsk, data + 2, descriptor) ||
            !WriteFile(folder + "/m.dat", data + 2 + descriptor, size - 2 - descriptor))
            return 0;
        const std::unique_ptr<IniFile> ini = IniFile::Load(dsk, false);
        const char* name = ini ? ini->GetString("File", "Name") : nullptr;
        if (name && std::strcmp(name, "m.dat") == 0)
            OpenWith(g_plugins->dsk.Get(), dsk);
    }
    else if (form == 1 && g_plugins->set.Get())
    {
        DLMS_Base& set = *g_plugins->set.Get();
        wxMemoryInputStream input(data, size);
        if (set.Open(input))
        {
            ReadBlock(BlockFromSet(set, 3));
            for (const SetPage& page : ReadSetPages(*set.root))
            {
                ReadSeries(page.series);
                volatile double sum = 0;
                for (const SetPage::Label& label : page.labels)
                    sum = sum + label.x;
            }
        }
        set.Create("json");
    }
    else if (form == 2)
    {
        const std::string path = folder + "/collector.dat";
        if (WriteFile(path, data, size))
            OpenWith(g_plugins->collector.Get(), path);
    }
    return 0;
}
