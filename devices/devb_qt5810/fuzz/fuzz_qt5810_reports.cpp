// The QT-5810's report files on any bytes, as a damaged disk may hold them: each file is read by both
// readers, and a readable off-route report is copied as the host gets it, reading no value beyond those
// stored.

#include "devices/devb_qt5810/qt5810_report.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxReportFileSize)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<std::uint8_t> bytes(data, data + size);

    sBalancingData balancing;
    if (ReadBalancingReport(bytes.data(), size, "QT", balancing) &&
        (balancing.planeCount < 0 || balancing.planeCount > kMaxBalancingPlanes || balancing.pointCount < 0 ||
         balancing.pointCount > kMaxBalancingPoints || balancing.frot < 0 || balancing.recordType != 1))
        __builtin_trap();

    sOffrouteData listed;
    if (!ReadOffrouteReport(bytes.data(), size, "QT", listed))
        return 0;
    if (listed.recordType != 2 || listed.channelMask < 1 || listed.channelMask > 3)
        __builtin_trap();
    sOffrouteData host;
    CopyOffrouteRecord(listed, host);
    const int count = host.GetValueCount();
    if (count < 0 || (count > 0) != (host.data != nullptr))
        __builtin_trap();
    // Past the stored values the host's count reads 0.
    for (int i = StoredValueCount(listed); i < count; ++i)
    {
        if (host.data[i] != 0)
            __builtin_trap();
    }
    return 0;
}
