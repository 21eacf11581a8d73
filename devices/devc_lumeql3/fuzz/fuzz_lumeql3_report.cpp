// The MX-6300/6400 binary reports on any bytes, as a damaged disk or another program may leave them: a
// report that reads gives a record of one of the four mountings with no more bolts or couplings than the
// record holds, read from no byte beyond the file.

#include "devices/devc_lumeql3/lumeql3_report.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes no more of a file than the longest report.
    if (size > kMaxLumeqL3ReportSize)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<std::uint8_t> bytes(data, data + size);
    sCenteringData record;
    if (!ParseLumeqL3Report(bytes.data(), bytes.size(), record))
        return 0;
    if (record.mounting < MOUNTING_FOOT || record.mounting > MOUNTING_SOFT_FOOT || record.device.empty())
        __builtin_trap();
    if (record.mounting == MOUNTING_FLANGE && record.flange.sizeB > kMaxFlangeBolts)
        __builtin_trap();
    if (record.mounting == MOUNTING_TRAIN &&
        (record.train.couplingCount < 0 || record.train.couplingCount > kMaxTrainCouplings))
        __builtin_trap();
    // The copy the host gets carries the payload of the mounting.
    const sCenteringData copy(record);
    if (copy.reportId != record.reportId)
        __builtin_trap();
    return 0;
}
