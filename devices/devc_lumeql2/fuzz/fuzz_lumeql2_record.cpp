// The LUMEQ-L-II's answer to "#9902" on any bytes, as a broken or hostile instrument may send it: the
// version word, a byte not used, and every whole record of the slots decoded into a record that holds
// what an alignment record can.

#include "devices/devc_lumeql2/lumeql2_record.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The instrument sends at most a few dozen slots.
    if (size < kLumeqLVersionSize + 1 || size > 64 * kLumeqLRecordSize)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto version = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    for (std::size_t at = kLumeqLVersionSize + 1; at + kLumeqLRecordSize <= size; at += kLumeqLRecordSize)
    {
        if (IsEmptyLumeqLSlot(bytes.data() + at))
            continue;
        const sCenteringData record = DecodeLumeqLRecord(bytes.data() + at, version, "KESTRON MX-L");
        if (record.mounting != MOUNTING_FOOT && record.mounting != MOUNTING_FLANGE)
            __builtin_trap();
        if (record.method != CENTERING_RIM_FACE && record.method != CENTERING_REVERSE)
            __builtin_trap();
        if (record.mounting == MOUNTING_FLANGE && record.flange.sizeB > kMaxFlangeBolts)
            __builtin_trap();
        if (record.reportId.length() > 8)
            __builtin_trap();
        // The copy the host gets carries the payload of the mounting.
        const sCenteringData copy(record);
        if (copy.reportId != record.reportId)
            __builtin_trap();
    }
    return 0;
}
