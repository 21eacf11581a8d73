// HXFileSDK's reader on any bytes as a camera file, then the HX camera on the same bytes as a stored
// thermogram: the library answers every entry within what the file holds, and the camera's queries stay
// inside the image it could use.

#include "devices/devIR_hxfile/deviceirulirhx.h"
#include "platform/hxfilesdk/hxfilesdk.h"
#include "testsupport/camera_queries.h"
#include "testsupport/private_tmpdir.h"
#include "wxUtils/art/artprovider.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace
{
const PrivateTmpDir* g_tmp = nullptr;
// What the library's buffers held, so that every byte of them is read.
volatile long g_sink = 0;

const char* const kParameters[] = {
    "SuperWidth", "SuperHeight",   "DevGrayWidth",    "DevGrayHeight", "DevType",  "DevSerial",
    "FileDate",   "FileTime",      "UserRemark",      "Emiss",         "Distance", "EnvTemp",
    "EnvHum",     "Transmission",  "DevTempRangDown", "DevTempRangUp", "VisWidth", "VisHeight",
    "VisBits",    "VisBufferType", "UserWave"};

// Every entry of the library on the file at path.
void ReadWithTheLibrary(const std::string& path)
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
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    wxInitAllImageHandlers();
    // The program's palette strips, without a display: the toolkit's own provider needs one.
    wxArtProvider::Push(new MyArtProvider(nullptr));
    // The temporary copies and the extracted voice notes go to a folder of the target's own.
    static const PrivateTmpDir tmp;
    g_tmp = &tmp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string path = g_tmp->Path() / "input.jpg";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    HXFILE_InitSDK(g_tmp->Path().c_str());
    ReadWithTheLibrary(path);
    HXFILE_UninitSDK();

    wxDeviceIRULIRHX camera;
    QueryStoredThermogram(camera, data, size);
    return 0;
}
