// The camera modules' fuzz targets: their set-up without a display, and the run of one input, first through
// the stand-in camera library's own reader on a file of the bytes, then through the camera object as the
// machine node opens a stored thermogram and asks what its viewer and report ask, each pixel and a ring of
// pixels outside the image included. Traps on what would lose or invent data: an open that fails but leaves
// an image, a pixel outside the image with a temperature, stored bytes that do not come back as they went
// in, a temporary copy left after Close.
#pragma once

#include "devices/camera/deviceirbase.h"
#include "testsupport/private_tmpdir.h"
#include "wxUtils/art/artprovider.h"

#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// A failed wxWidgets assertion would show the user a dialog: the input that reached it is a finding.
inline void TrapOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    std::fprintf(stderr, "wxWidgets assertion in %s (%s:%d): %s %s\n",
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
    __builtin_trap();
}

// wxWidgets without a display, its assertions trapped, the program's palette strips, and a temporary folder
// of the target's own as the process's TMPDIR for the temporary copies and whatever the library writes; the
// folder is returned.
inline const PrivateTmpDir& SetUpCameraFuzzing()
{
    static wxInitializer wx;
    static const PrivateTmpDir tmp;
    static const bool once = []
    {
        wxSetAssertHandler(TrapOnAssert);
        wxInitAllImageHandlers();
        // The toolkit's own art provider needs a display.
        wxArtProvider::Push(new MyArtProvider(nullptr));
        return true;
    }();
    (void)once;
    return tmp;
}

// The bytes opened as a stored thermogram and every query of the viewer and the report.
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

// One input: the library's reader on the bytes as the file fileName, then a new Camera on the same bytes.
template <class Camera>
int FuzzCameraFile(const std::uint8_t* data, std::size_t size, const char* fileName,
                   void (*readWithTheLibrary)(const std::string& path))
{
    // Larger inputs only slow the search down: a camera file's pixels are bounded by its bytes.
    if (size > 1 << 20)
        return 0;
    const std::string path = SetUpCameraFuzzing().Path() / fileName;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    readWithTheLibrary(path);
    Camera camera;
    QueryStoredThermogram(camera, data, size);
    return 0;
}
