/*
 * Turns the bytes of one report file into an alignment record. The parser takes the kind from the
 * head, and that kind selects both the block reader and the payload it fills. Each block reader
 * checks the length before it decodes, since the decoder knows only a start pointer. The model,
 * texts and date of the head are read after the block has been accepted.
 */
#include "devices/devc_lumeql3/lumeql3_report.h"

#include "RotorNode/records/centering_entries.h"
#include "devices/disk/disk_date.h"
#include "devices/disk/disk_text.h"

#include <wx/intl.h>

namespace
{
// Offsets and widths of the head.
enum
{
    // Bytes 54, 55, 62 and 65 to 67 of the head are not read.
    kHeadNameWidth = 12,
    kHeadCommentAt = 12,
    kHeadCommentWidth = 32,
    kHeadDateAt = 44,
    kHeadDateWidth = 10,
    kHeadModelAt = 56,
    kHeadMethodAt = 63,
    kHeadKindAt = 64
};

// Block lengths by kind, and where a flange's second list of bolts begins.
constexpr std::size_t kFootBlock = 228;
// The shared 196 bytes and two lists of nine 4-byte bolts: 196 + 36 + 36 = 268.
constexpr std::size_t kFlangeBlock = 268;
constexpr std::size_t kBolts2At = 232;
// The fixed part: 4 bytes of frot, 20 of tolerances, the coupling count and 3 reference bytes.
constexpr std::size_t kTrainBlock = 28;
constexpr std::size_t kSoftFootBlock = 76;
// A train's list entries: a correction or result entry, a size entry.
constexpr std::size_t kEntrySize = 16;
// Five 16-bit sizes and two unused bytes.
constexpr std::size_t kSizeEntrySize = 12;

// The tolerances and the coupling diameter, five binary32 values.
template <class Payload>
void ReadTolerances(BlobDecoder& in, Payload& payload)
{
    in.Float(payload.offsetGood);
    in.Float(payload.offsetBad);
    in.Float(payload.angleGood);
    in.Float(payload.angleBad);
    in.Float(payload.couplingSize);
}

// What foot and flange blocks share, their first 196 bytes.
void ReadCoupled(BlobDecoder& in, sCoupledPayload& payload)
{
    in(payload.sizeA);
    in(payload.sizeB);
    in(payload.sizeC);
    in(payload.sizeD);
    // Without this skip frot and everything after it would be read four bytes early.
    in.Skip(4);
    in(payload.frot);
    ReadTolerances(in, payload);
    ReadFloatEntries(in, payload.positions1, 4);
    ReadFloatEntries(in, payload.positions2, 4);
    ReadFloatEntry(in, payload.result1);
    ReadFloatEntry(in, payload.result2);
}

bool ReadFoot(const std::uint8_t* block, std::size_t size, sFootPayload& foot)
{
    // A longer block is accepted and its tail ignored.
    if (size < kFootBlock)
        return false;
    BlobDecoder in(block);
    ReadCoupled(in, foot);
    ReadFloatEntry(in, foot.feet1);
    ReadFloatEntry(in, foot.feet2);
    return true;
}

bool ReadFlange(const std::uint8_t* block, std::size_t size, sFlangePayload& flange)
{
    if (size < kFlangeBlock)
        return false;
    BlobDecoder in(block);
    ReadCoupled(in, flange);
    // For a flange sizeB is the bolt count. It comes from the file and bounds the loop below, so
    // it must be checked before the fixed arrays are written.
    if (flange.sizeB > kMaxFlangeBolts)
        return false;
    // Both lists keep room for nine bolts, so the second does not follow the last bolt used: with
    // three bolts the first list ends at 208, yet the second still starts at 232.
    BlobDecoder second(block + kBolts2At);
    for (int i = 0; i < flange.sizeB; ++i)
    {
        in.Float(flange.bolts1[i]);
        second.Float(flange.bolts2[i]);
    }
    return true;
}

bool ReadTrain(const std::uint8_t* block, std::size_t size, sTrainPayload& train)
{
    if (size < kTrainBlock)
        return false;
    BlobDecoder in(block);
    in(train.frot);
    ReadTolerances(in, train);
    std::uint8_t couplings = 0;
    std::uint8_t reference[3] = {};
    in(couplings);
    in(reference);
    // A train has one machine more than couplings, and its lists are packed by count. Two
    // couplings need 28 + 3 * 28 + 2 * 16 = 144 bytes, which can be checked only once the count
    // has been read.
    const std::size_t machines = couplings + 1u;
    if (couplings > kMaxTrainCouplings ||
        size < kTrainBlock + machines * (kEntrySize + kSizeEntrySize) + couplings * kEntrySize)
        return false;
    train.couplingCount = couplings;
    train.referenceMode = reference[0];
    train.referenceFootA = reference[1];
    train.referenceFootB = reference[2];
    ReadFloatEntries(in, train.moves, machines);
    for (std::size_t i = 0; i < machines; ++i)
    {
        sTrainSize& sizes = train.sizes[i];
        in(sizes.a);
        in(sizes.b);
        in(sizes.c);
        in(sizes.d);
        in(sizes.e);
        in.Skip(2);
    }
    ReadFloatEntries(in, train.couplings, couplings);
    return true;
}

bool ReadSoftFoot(const std::uint8_t* block, std::size_t size, sSoftFootPayload& softFoot)
{
    if (size < kSoftFootBlock)
        return false;
    BlobDecoder in(block);
    in(softFoot.sizeA);
    in(softFoot.sizeB);
    in(softFoot.sizeC);
    in(softFoot.sizeD);
    in.Skip(4);
    ReadFloatEntries(in, softFoot.softFeet, 4);
    return true;
}

bool ReadBlock(const std::uint8_t* block, std::size_t size, sCenteringData& record)
{
    switch (record.mounting)
    {
        case MOUNTING_FOOT:
            return ReadFoot(block, size, record.foot);
        case MOUNTING_FLANGE:
            return ReadFlange(block, size, record.flange);
        case MOUNTING_TRAIN:
            return ReadTrain(block, size, record.train);
        case MOUNTING_SOFT_FOOT:
            return ReadSoftFoot(block, size, record.softFoot);
        default:
            return false;
    }
}
} // namespace

wxString LumeqL3Model(std::uint16_t code)
{
    switch (code)
    {
        case 0x43:
            return _("KESTRON MX-6300");
        case 0x45:
            return _("MX-6400-Ex");
        case 0x4C:
        case 0x4E:
            return _("MX-6400");
        case 0x4D:
            return _("KESTRON MX-6400");
        case 0x53:
            return _("MX-6300");
        default:
            return wxString();
    }
}

bool ParseLumeqL3Report(const std::uint8_t* bytes, std::size_t size, sCenteringData& record)
{
    if (size < kLumeqL3HeadSize)
        return false;
    // Must be set before ReadBlock, which switches on it; a kind without a reader fails there.
    record.mounting = bytes[kHeadKindAt];
    if (!ReadBlock(bytes + kLumeqL3HeadSize, size - kLumeqL3HeadSize, record))
        return false;
    // The minor version byte comes before the major one, so bytes 5 and 2 give "2.05".
    BlobDecoder head(bytes + kHeadModelAt);
    std::uint16_t model = 0;
    std::uint8_t minor = 0;
    std::uint8_t major = 0;
    std::uint16_t serial = 0;
    head(model);
    head(minor);
    head(major);
    head(serial);
    record.device = LumeqL3Model(model);
    if (record.device.empty())
        return false;
    const auto* text = reinterpret_cast<const char*>(bytes);
    record.reportId = FromDiskText(text, kHeadNameWidth);
    record.comment = FromDiskText(text + kHeadCommentAt, kHeadCommentWidth);
    // Digits that are not a date leave an invalid time and do not reject the report.
    record.time = DiskDigitsTime(bytes + kHeadDateAt, kHeadDateWidth);
    record.version = wxString::Format("%d.%02d", major, minor);
    record.deviceId = serial;
    // Any value but zero means rim-face, not just 1.
    record.method = bytes[kHeadMethodAt] == 0 ? CENTERING_REVERSE : CENTERING_RIM_FACE;
    record.recordType = 2;
    return true;
}
