// A termopoints row of any bytes read back as a marker and measured on a stored thermogram of the HX
// camera: the polygon's count and vertices stay within the record, and the statistics within what the
// pixels hold, for lines of any extent too. Ellipses need the display for their region and are only read
// back here.

#include "RotorNode/thermo/db_termopoints.h"
#include "RotorNode/thermo/marker_stats.h"
#include "devices/devIR_hxfile/deviceirulirhx.h"
#include "platform/odbc/connection.h"
#include "testsupport/camera_files.h"
#include "testsupport/camera_fuzz.h"

#include <wx/log.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
struct Thermogram
{
    std::unique_ptr<wxDeviceIRULIRHX> camera;
    sIRInfo info;
};

// 16 x 12 from 10 to 60 degrees.
Thermogram& Open()
{
    static Thermogram thermogram = []
    {
        Thermogram t;
        t.camera = std::make_unique<wxDeviceIRULIRHX>();
        HxCameraFile file;
        file.width = 16;
        file.height = 12;
        file.temperatures = TemperatureRamp(16, 12, 10, 60);
        const std::string bytes = file.Bytes();
        if (!t.camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())) || !t.camera->GetInfo(t.info))
            __builtin_trap();
        return t;
    }();
    return thermogram;
}

template <class T>
void Take(const std::uint8_t*& data, std::size_t& size, T& field)
{
    const std::size_t n = std::min(size, sizeof(field));
    std::memcpy(&field, data, n);
    data += n;
    size -= n;
}

bool Inside(const wxPoint& p, const sIRInfo& info)
{
    return p.x >= 0 && p.y >= 0 && p.x < info.width && p.y < info.height;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpCameraFuzzing();
    Open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxDb unopened(SQL_NULL_HENV);
    static std::unique_ptr<wxDbMechTermoPoints> row = []
    {
        const wxLogNull quiet;
        return std::make_unique<wxDbMechTermoPoints>(&unopened, false);
    }();
    Take(data, size, row->type);
    Take(data, size, row->name);
    Take(data, size, row->x);
    Take(data, size, row->y);
    Take(data, size, row->w);
    Take(data, size, row->h);
    Take(data, size, row->emission);
    Take(data, size, row->color);
    Take(data, size, row->polygon);
    Take(data, size, row->comment);

    sIRMarker marker;
    row->ToMarker(marker);
    if (marker.type == TERMO_MARKER_POLYGON && (marker.count < 0 || marker.count > maxMarkerVertices))
        __builtin_trap();
    // The stored emissivity as the viewer would pass it; any double is a row's.
    if (!(marker.emissivity >= 0 && marker.emissivity <= 1))
        marker.emissivity = 0;
    if (marker.type == TERMO_MARKER_ELLIPSE)
        return 0;

    Thermogram& thermogram = Open();
    marker.minPos = marker.maxPos = wxPoint(-1, -1);
    const bool known = marker.type >= TERMO_MARKER_POINT && marker.type <= TERMO_MARKER_POLYGON;
    if (TermoMarkerStats(thermogram.camera.get(), marker) != known)
        __builtin_trap();
    if (!known)
        return 0;
    const bool empty = marker.min == 100000 && marker.max == -100000;
    if (!empty && !(marker.min <= marker.mean + 1e-9 && marker.mean <= marker.max + 1e-9))
        __builtin_trap();
    // Extremes found on a line or inside a region are pixels of the image.
    if (!empty && marker.type >= TERMO_MARKER_LINE &&
        (!Inside(marker.minPos, thermogram.info) || !Inside(marker.maxPos, thermogram.info)))
        __builtin_trap();
    return 0;
}
