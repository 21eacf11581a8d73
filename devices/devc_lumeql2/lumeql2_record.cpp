/*
 * Turns the raw bytes of one slot into an alignment record. The flag byte is read first, since the
 * mounting decides which payload is filled and which blocks are read. The helpers share no state:
 * each starts a decoder at a fixed offset, so the blocks can be read in any order, except that the
 * sizes must come before the bolts, whose count they hold. No length is checked here, so the
 * caller must hand over a whole record.
 */
#include "devices/devc_lumeql2/lumeql2_record.h"

#include "RotorNode/records/centering_entries.h"
#include "devices/disk/disk_text.h"

#include <algorithm>

namespace
{
constexpr std::uint8_t kEmptySlot = 0xFF;
constexpr std::uint8_t kRimFaceBit = 0x40;
constexpr std::uint8_t kFootCode = 1;
constexpr std::size_t kNameAt = 1;
constexpr std::size_t kNameWidth = 8;

// Offsets from the record's start.
enum
{
    // An entry is four 4-byte floats, so 19 + 16 = 35; nine bolt values take 36 bytes, so the
    // second row ends at 187 of 200.
    kSizesAt = 9,
    kResult1At = 19,
    kFeet1At = 35,
    kResult2At = 51,
    kFeet2At = 67,
    kBolts1At = 115,
    kBolts2At = 151
};

// The distances A to D; B, the flange's bolt count, comes back as the signed number it is written as.
std::int16_t DecodeSizes(const std::uint8_t* record, sCoupledPayload& payload)
{
    BlobDecoder in(record + kSizesAt);
    std::int16_t sizeB = 0;
    in(payload.sizeA);
    in(sizeB);
    in(payload.sizeC);
    in(payload.sizeD);
    // The bits are kept, -1 becoming 65535; the flange branch replaces this with its clamped
    // count.
    payload.sizeB = static_cast<std::uint16_t>(sizeB);
    payload.couplingSize = 100;
    return sizeB;
}

template <class Entry>
void DecodeEntry(const std::uint8_t* record, std::size_t at, Entry& entry)
{
    BlobDecoder in(record + at);
    ReadFloatEntry(in, entry);
}

void DecodeBolts(const std::uint8_t* record, std::size_t at, int count, double* bolts)
{
    BlobDecoder in(record + at);
    for (int i = 0; i < count; ++i)
        in.Float(bolts[i]);
}
} // namespace

wxString LumeqLVersionText(std::uint16_t versionWord)
{
    return versionWord >= 216 ? "2.0" : "1.8";
}

bool IsEmptyLumeqLSlot(const std::uint8_t* record)
{
    return record[0] == kEmptySlot;
}

sCenteringData DecodeLumeqLRecord(const std::uint8_t* record, std::uint16_t versionWord,
                                  const wxString& device)
{
    sCenteringData report;
    const std::uint8_t flags = record[0];
    report.method = (flags & kRimFaceBit) ? CENTERING_RIM_FACE : CENTERING_REVERSE;
    // The mask keeps bit 6 out of the comparison: 0x41 gives 1, foot.
    report.mounting = (flags & 0x0F) == kFootCode ? MOUNTING_FOOT : MOUNTING_FLANGE;
    report.reportId = FromDiskText(reinterpret_cast<const char*>(record + kNameAt), kNameWidth);
    report.device = device;
    report.deviceId = versionWord;
    report.version = LumeqLVersionText(versionWord);
    report.recordType = 2;

    if (report.mounting == MOUNTING_FOOT)
    {
        sFootPayload& foot = report.foot;
        DecodeSizes(record, foot);
        DecodeEntry(record, kResult1At, foot.result1);
        DecodeEntry(record, kFeet1At, foot.feet1);
        DecodeEntry(record, kResult2At, foot.result2);
        DecodeEntry(record, kFeet2At, foot.feet2);
        return report;
    }
    sFlangePayload& flange = report.flange;
    // Clamped while still signed: 12 gives 9 and -1 gives 0, where an unsigned 65535 would give 9.
    const int bolts = std::clamp<int>(DecodeSizes(record, flange), 0, kMaxFlangeBolts);
    flange.sizeB = static_cast<std::uint16_t>(bolts);
    DecodeEntry(record, kResult1At, flange.result1);
    DecodeEntry(record, kResult2At, flange.result2);
    DecodeBolts(record, kBolts1At, bolts, flange.bolts1);
    DecodeBolts(record, kBolts2At, bolts, flange.bolts2);
    return report;
}
