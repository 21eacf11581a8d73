// The QT-5810's disk files on any bytes, as a damaged disk or a hostile instrument may hold them: a point
// file is read at two firmware levels, a route description once; the first byte says which.

#include "devices/devb_qt5810/descript.h"
#include "devices/devb_qt5810/pnt_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void CheckPoint(const std::uint8_t* data, std::size_t size, const char* firmware)
{
    sRoutePointData point;
    if (!DecodePointFile(data, size, firmware, point))
        return;
    if (point.Length < 1 || point.Length > kMaxPointSamples || point.Averages < 1 ||
        point.Averages > kMaxPointAverages || !(point.Dt > 0) || point.RangeUse > 100 ||
        !std::isfinite(point.RotFreq) || point.RotFreq < 0)
        __builtin_trap();
    if (point.Waveform && point.Status != routePointMeasured && point.Status != routePointReadFailed)
        __builtin_trap();
    // The waveform holds the samples the file holds, every average's at most, and each is a number.
    const std::int64_t held =
        std::min<std::int64_t>(static_cast<std::int64_t>(point.Length) * point.Averages,
                               static_cast<std::int64_t>((size - kPointHeaderSize) / 2));
    for (std::int64_t i = 0; point.Waveform && i < held; ++i)
    {
        if (!std::isfinite(point.Waveform[i]))
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kMaxPointFileSize)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1)
    {
        CheckPoint(bytes.data(), bytes.size(), "0003");
        CheckPoint(bytes.data(), bytes.size(), "0001");
    }
    else
    {
        const sRouteDescription description =
            DecodeDescription(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (description.HasDeviceId && description.DeviceId < 0)
            __builtin_trap();
    }
    return 0;
}
