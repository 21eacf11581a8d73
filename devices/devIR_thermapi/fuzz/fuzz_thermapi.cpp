// ThermalImageApi's reader on any bytes as a ".bmt" file, then the TESTO camera on the same bytes as a
// stored thermogram: the library answers every query within what the file holds, writes no text past the
// buffer it is given, and the camera's queries stay inside the image it could use.

#include "devices/devIR_thermapi/deviceirtesto.h"
#include "platform/camera_file/camera_file_form.h"
#include "platform/thermalimageapi/thermalimageapi.h"
#include "testsupport/camera_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
// What the library gave, so that every value is read.
volatile double g_sink = 0;

// Every query of the library on the file at path.
void ReadWithTheLibrary(const std::string& path)
{
    int handle = -1;
    if (testo_irimage_open(&handle, camera_file::WideFromUtf8(path).c_str()) != 0)
        return;
    int width = 0;
    int height = 0;
    testo_irimage_get_width(handle, &width);
    testo_irimage_get_height(handle, &height);
    // A buffer shorter than the plug-in's, so that the sanitizer sees a name written past the size given.
    wchar_t text[16];
    testo_irimage_get_devicename(handle, sizeof text, text);
    float low = 0;
    float high = 0;
    testo_irimage_get_measurement_range(handle, &low, &high);
    testo_irimage_get_lower_iso_temperature(handle, &low);
    testo_irimage_get_upper_iso_temperature(handle, &high);
    testo_irimage_get_min_scale(handle, &low);
    testo_irimage_get_max_scale(handle, &high);
    int applied = 0;
    testo_irimage_iso_applied(handle, &applied);
    unsigned serial = 0;
    testo_irimage_get_serialnumber(handle, &serial);
    int date[6] = {};
    testo_irimage_get_datetime(handle, &date[0], &date[1], &date[2], &date[3], &date[4], &date[5]);
    double value = 0;
    testo_irimage_get_emissivity(handle, &value);
    testo_irimage_get_reflected_temperature(handle, &value);
    testo_irimage_get_humidity(handle, &value);
    testo_irimage_set_humidity(handle, 45);
    // Each pixel and the ring around them, when there are pixels: a file of no width may give any height.
    if (width < 1 || height < 1)
        width = height = 0;
    for (int row = -1; row <= height; ++row)
    {
        for (int column = -1; column <= width; ++column)
        {
            float temperature = 0;
            testo_irimage_get_temperature(handle, column, row, &temperature);
            g_sink = g_sink + temperature;
        }
    }
    wchar_t picture[260];
    if (testo_irimage_visual_image(handle, sizeof picture, picture) == 0)
        std::remove(camera_file::Utf8FromWide(picture).c_str());
    testo_irimage_close(handle);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpCameraFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzCameraFile<wxDeviceIRTESTO>(data, size, "input.bmt", ReadWithTheLibrary);
}
