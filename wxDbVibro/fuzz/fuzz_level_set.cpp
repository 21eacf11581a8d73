// The level-set unpacker on any doubles and any stated Size (the first 4 bytes), as a stored row gives them.

#include "wxDbVibro/archive/db_vectlevels.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::int32_t stated = 0;
    std::memcpy(&stated, data, 4);
    std::vector<double> values((size - 4) / sizeof(double));
    if (!values.empty())
        std::memcpy(values.data(), data + 4, values.size() * sizeof(double));
    // The reader never unpacks more doubles than the row holds.
    const long count = std::min<long>(stated, static_cast<long>(values.size()));
    sLevelSet set;
    if (UnpackLevelSet(values.data(), count, set))
    {
        if (set.edges.size() < 2 || set.edges.size() > 51 || set.warning.size() != set.edges.size() ||
            set.alarm.size() != set.edges.size() || static_cast<long>(3 * set.edges.size() - 2) != count)
            __builtin_trap();
        for (size_t k = 1; k < set.edges.size(); ++k)
            if (!(set.edges[k] > set.edges[k - 1]) || std::isnan(set.alarm[k]) || std::isnan(set.warning[k]))
                __builtin_trap();
    }
    else if (!set.edges.empty())
        __builtin_trap();
    return 0;
}
