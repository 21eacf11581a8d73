// The collector file decoder on any bytes: a file it takes holds every value its headers promise.

#include "DataFilePlugins/qt5810_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sQT5810File file;
    if (!DecodeQT5810(data, size, file))
    {
        if (!file.values.empty())
            __builtin_trap();
        return 0;
    }
    if (file.values.size() != static_cast<std::size_t>(file.Channels()) * file.Count() || file.Count() == 0 ||
        !(file.Step() > 0) || !std::isfinite(file.Step()))
        __builtin_trap();
    return 0;
}
