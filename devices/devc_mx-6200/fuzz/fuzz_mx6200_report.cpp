// The MX-6200's text reports on any bytes, as a damaged disk or another program may leave them: a report
// that reads gives a record of one of its three mountings with no more bolts than the record holds.

#include "devices/devc_mx-6200/mx6200_report.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<char> bytes(data, data + size);
    sCenteringData record;
    if (!ParseMX6200Report(bytes.data(), bytes.size(), record))
        return 0;
    if (record.mounting != MOUNTING_FOOT && record.mounting != MOUNTING_FLANGE &&
        record.mounting != MOUNTING_SOFT_FOOT)
        __builtin_trap();
    if (record.mounting == MOUNTING_FLANGE && record.flange.sizeB > kMaxFlangeBolts)
        __builtin_trap();
    if (record.recordType != 2)
        __builtin_trap();
    // The copy the host gets carries the payload of the mounting.
    const sCenteringData copy(record);
    if (copy.reportId != record.reportId)
        __builtin_trap();
    return 0;
}
