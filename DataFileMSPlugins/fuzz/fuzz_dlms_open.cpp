// The archive opener on any bytes, as a host hands it a stream: whatever opens is read to its end.

#include "DataFileMSPlugins/dlms_pack.h"
#include "wxUtils/program_folder.h"

#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
void ReadAll(std::vector<std::unique_ptr<DLMS_StreamBase>>& streams)
{
    for (auto& stream : streams)
    {
        stream->Seek(0);
        while (stream->ReadNext())
        {
            stream->GetArgValue();
            for (size_t t = 0; t < stream->tags.size(); ++t)
                stream->GetValue(static_cast<int>(t));
        }
        ReadAll(stream->streams);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    // The back-end modules of the fuzz build, beside the fuzz targets' folder.
    SetProgramFolder(wxString(KESTRON_PROGRAM_DIR));
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    // libFuzzer keeps reading the coverage counters of every module it saw: the back-ends stay loaded.
    static std::vector<std::unique_ptr<wxConfBaseImpl>> kept;
    for (const char* base : {"wxConfIni", "wxConfJson", "wxConfXml"})
        kept.push_back(CreateConfBase(base));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxMemoryInputStream input(data, size);
    DLMS_Pack pack;
    if (pack.Open(input) && pack.root)
        ReadAll(pack.root->streams);
    return 0;
}
