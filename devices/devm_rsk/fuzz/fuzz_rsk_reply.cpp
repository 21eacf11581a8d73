// The QT-5800's replies on any bytes, as a broken or hostile instrument may send them: the first byte
// says whether the rest is a list line or a sample block; every reader reads only what came and keeps
// no buffer of a point it failed.

#include "devices/devm_rsk/rsk_protocol.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kRskBlockSize + 1)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<char> bytes(data + 1, data + size);
    const std::size_t count = bytes.size();
    if (data[0] % 2 == 0)
    {
        if (count > kRskListLineSize)
            return 0;
        RskListEntry entry;
        if (ParseRskListLine(bytes.data(), count, entry) &&
            (!std::isfinite(entry.overall) || !std::isfinite(entry.rotation) || entry.machine.length() > 7 ||
             entry.point.length() > 3))
            __builtin_trap();
        return 0;
    }
    const std::size_t whole = RskBlockLength(bytes.data(), count);
    sRoutePointData point;
    point.Overall = 1.5;
    point.RotFreq = data[0] > 128 ? 25 : 0;
    point.Flags = data[0] & 0x0F;
    if (!ReadRskBlock(bytes.data(), count, point))
    {
        if (point.Waveform || point.Spectrum || point.Status != routePointReadFailed)
            __builtin_trap();
        return 0;
    }
    if (point.Status != routePointMeasured || point.Length < 2 || !(point.Dt > 0) || !point.Waveform ||
        !point.Spectrum || whole == 0 || whole > count)
        __builtin_trap();
    for (int i = 0; i < point.Length / 2; ++i)
    {
        if (std::isnan(point.Spectrum[i]))
            __builtin_trap();
    }
    return 0;
}
