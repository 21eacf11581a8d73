// HXFileSDK's reader on any bytes as a camera file, then the HX camera on the same bytes as a stored
// thermogram: the library answers every entry within what the file holds, and the camera's queries stay
// inside the image it could use.

#include "devices/devIR_hxfile/deviceirulirhx.h"
#include "platform/hxfilesdk/hxfilesdk.h"
#include "testsupport/camera_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace
{
// What the library's buffers held, so that every byte of them is read.
volatile long g_sink = 0;

const char* const kParameters[] = {
    "SuperWidth", "SuperHeight",   "DevGrayWidth",    "DevGrayHeight", "DevType",  "DevSerial",
    "FileDate",   "FileTime",      "UserRemark",      "Emiss",         "Distance", "EnvTemp",
    "EnvHum",     "Transmission",  "DevTempRangDown", "DevTempRangUp", "VisWidth", "VisHeight",
    "VisBits",    "VisBufferType", "UserWave"};

// Every entry of the library on the file at path.
void ReadEntries(const std::string& path)
{
    const int handle = HXFILE_Open(path.c_str(), 0);
    if (handle == -1)
        return;
    for (const char* name : kParameters)
    {
        const char* value = nullptr;
        if (HXFILE_GetParam(handle, name, &value) && !value)
            __builtin_trap();
    }
    const short* gray = nullptr;
    int size = 0;
    HXFILE_GetGrayBuffer(handle, &gray, &size);
    for (int i = 0; gray && i < size / 2; ++i)
    {
        float temperature = 0;
        HXFILE_Gray2Temp(handle, gray[i], 0.95f, 2, 22, 0.5f, 1, &temperature);
    }
    if (HXFILE_IsSuperImage(path.c_str()) && HXFILE_GenSuperImage(handle))
    {
        HXFILE_GetSuperGrayBuffer(handle, &gray, &size);
        for (int i = 0; gray && i < size / 2; ++i)
            g_sink = g_sink + gray[i];
    }
    const unsigned char* visual = nullptr;
    HXFILE_GetVisBuffer(handle, &visual, &size);
    for (int i = 0; visual && i < size; ++i)
        g_sink = g_sink + visual[i];
    HXFILE_Close(handle);
}

// The entries with the library readied for the file's folder, as the camera readies it.
void ReadWithTheLibrary(const std::string& path)
{
    HXFILE_InitSDK(std::filesystem::path(path).parent_path().c_str());
    ReadEntries(path);
    HXFILE_UninitSDK();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpCameraFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzCameraFile<wxDeviceIRULIRHX>(data, size, "input.jpg", ReadWithTheLibrary);
}
