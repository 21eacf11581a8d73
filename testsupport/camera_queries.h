// What the machine node asks of a camera about a stored thermogram, for the fuzz targets of the camera
// modules: the bytes opened as the viewer and the report open them, then every query they make, each pixel
// and a ring of pixels outside the image included. Traps on what would lose or invent data: an open that
// fails but leaves an image, a pixel outside the image with a temperature, stored bytes that do not come
// back as they went in, a temporary copy left after Close.
#pragma once

#include "devices/camera/deviceirbase.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline void QueryStoredThermogram(wxDeviceIRBase& camera, const std::uint8_t* data, std::size_t size)
{
    sIRInfo info;
    if (!camera.OpenBuffer(data, static_cast<int>(size)))
    {
        if (camera.GetInfo(info) || camera.GetTemperature(0, 0, 0) != 0)
            __builtin_trap();
        return;
    }
    if (!camera.GetInfo(info) || info.width < 1 || info.height < 1)
        __builtin_trap();
    camera.GetModel();
    camera.GetTitle();
    camera.GetSDKVersion();
    sIRIsotherm isotherm;
    sIRPalette palette;
    sIRDewPoint dewPoint;
    if (camera.GetDisplaySettings(&isotherm, &palette, &dewPoint) != 12)
        __builtin_trap();
    for (int row = -1; row <= info.height; ++row)
    {
        for (int column = -1; column <= info.width; ++column)
        {
            const float temperature = camera.GetTemperature(column, row, 0);
            const bool inside = column >= 0 && row >= 0 && column < info.width && row < info.height;
            if (!inside && temperature != 0)
                __builtin_trap();
            camera.GetColour(temperature);
        }
    }
    camera.GetDewPoint();
    camera.GetTemperature(0, 0, 0.5);
    camera.GetThermalBitmap(100, 0, 0);
    camera.GetVisualBitmap(100, 4);

    // The stored values of the thermogram, as the viewer sets them, and every colour rule in use.
    sIRInfo stored = info;
    stored.emissivity = info.emissivity > 0.5 ? info.emissivity - 0.1 : 0.9;
    stored.ambient = info.ambient + 1;
    stored.humidity = 0.6;
    stored.comment = "stored";
    camera.SetInfo(stored);
    isotherm.use = true;
    dewPoint.use = true;
    camera.SetDisplaySettings(&isotherm, &palette, &dewPoint);
    if (!camera.GetInfo(info))
        __builtin_trap();
    for (double temperature :
         {info.minimum, info.mean, info.maximum, static_cast<double>(camera.GetDewPoint())})
        camera.GetColour(temperature);
    camera.GetThermalBitmap(50, 4, 0);

    if (camera.LoadVoice())
        camera.StopVoice();

    int length = 0;
    if (!camera.GetRawData(nullptr, &length) || static_cast<std::size_t>(length) != size)
        __builtin_trap();
    std::vector<std::uint8_t> back(size);
    if (!camera.GetRawData(back.data(), &length) || (size > 0 && std::memcmp(back.data(), data, size) != 0))
        __builtin_trap();
    camera.Close();
    if (camera.GetInfo(info) ||
        !wxFindFirstFile(wxFileName(wxFileName::GetTempDir(), "IR_temp*").GetFullPath()).empty())
        __builtin_trap();
}
