// InfraredSDK's reader on any bytes as a camera file, then the QTH camera on the same bytes as a stored
// thermogram: the library answers every query within what the file holds, writes no device text past its
// 256 bytes, and the camera's queries stay inside the image it could use.

#include "devices/devIR_irsdk/deviceirdali.h"
#include "platform/infraredsdk/infraredsdk.h"
#include "testsupport/camera_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// What the library gave, so that every value is read.
volatile double g_sink = 0;

// Every query of the library on the file at path.
void ReadWithTheLibrary(const std::string& path)
{
    std::int64_t time = 0;
    std::int64_t second = 0;
    const IFR_HANDLE handle = IFR_LoadFile(0, path.c_str(), 2, &time, &second);
    if (handle == 0)
        return;
    if (IFR_Next(handle) == 0)
    {
        int width = 0;
        int height = 0;
        IFR_GetImageWidthHeight(handle, &width, &height);
        // Exactly 256 bytes each, so that the sanitizer sees a text written past them.
        std::string texts[4];
        for (std::string& text : texts)
            text.resize(256);
        unsigned char flags = 0;
        unsigned char spare = 0;
        int range[2] = {};
        IFR_GetDeviceDate(handle, texts[0].data(), texts[1].data(), texts[2].data(), texts[3].data(), &flags,
                          &range[0], &range[1], &spare);
        float minimum = 0;
        float maximum = 0;
        int at[4] = {};
        IFR_GetRectMinMaxTemp(handle, 0, 0, width - 1, height - 1, &minimum, &at[0], &maximum, &at[2]);
        IFR_GetRectMinMaxTemp(handle, width - 1, height - 1, 0, 0, &minimum, &at[0], &maximum, &at[2]);
        float values[2] = {};
        IFR_GetEmissDis(handle, &values[0], &values[1]);
        IFR_GetAmbHum(handle, &values[0], &values[1]);
        IFR_SetEmissDis(handle, 0.9f, 1);
        IFR_SetAmbHum(handle, 21, 0.45f);
        // Each pixel and the ring around them, when there are pixels: a file of no width may give any height.
        if (width < 1 || height < 1)
            width = height = 0;
        for (int row = -1; row <= height; ++row)
            for (int column = -1; column <= width; ++column)
                g_sink = g_sink + IFR_GetPointTemp(handle, column, row);
    }
    IFR_CloseFile(handle);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpCameraFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzCameraFile<wxDeviceIRDALI>(data, size, "input.jpg", ReadWithTheLibrary);
}
