/*
 * Decodes the fixed front of a report file, where the length of the settings block depends on the
 * firmware version in the header. ReadReportHead checks the size twice, first for the header and
 * then, once the version is known, for the block; until both checks pass, its outputs stay
 * untouched. Fields are then read by offset, dates through ReportTime and one-byte codes through
 * Code. The cursor ends up behind the block, so a body reader need not know which length applied.
 */
#include "devices/devb_qt5810/qt5810_report_head.h"

#include "devices/devb_qt5810/qt5810_report.h"
#include "devices/disk/disk_text.h"

#include <cstdio>

namespace
{
// Offsets of the header fields.
enum
{
    kReportIdAt = 0,
    kReportIdWidth = 12,
    kCommentAt = 12,
    kCommentWidth = 32,
    kDateAt = 44,
    kDateWidth = 12,
    kVariantAt = 56,
    kMinorAt = 58,
    kMajorAt = 59,
    kDeviceAt = 60,
    kKindAt = 62
};

// Variant marks of the instrument's Ex model: the letters X and E.
constexpr std::uint16_t kVariantX = 88;
constexpr std::uint16_t kVariantE = 69;

// Offsets of the settings block's fields.
enum
{
    kRateAt = 0,
    kMaskAt = 4,
    kSettings2At = 5,
    kScaleAt = 8,
    kQuantityAt = 16,
    kDetectorAt = 17,
    kUnitsAt = 18,
    kBandAt = 19,
    kAveragesAt = 20,
    kLengthAt = 22,
    kSynchronousAt = 25,
    kWindowAt = 29,
    kHarmonicAt = 34,
    kTachoAt = 35
};

template <class T>
T At(const std::uint8_t* bytes, std::size_t at)
{
    // The cursor holds exactly the bytes Take needs, so value is always set. Nothing here checks
    // the buffer: the caller must know that the bytes at this offset exist.
    T value;
    ReportCursor(bytes + at, sizeof value).Take(value);
    return value;
}

// "YYMMDDhhmm" as the instrument writes it, in local time; invalid when it names no moment.
wxDateTime ReportTime(const std::uint8_t* field)
{
    // One byte more than the field, so sscanf meets a terminating zero even when all twelve bytes
    // are filled.
    char text[kDateWidth + 1] = {};
    std::memcpy(text, field, kDateWidth);
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    // "2412251430" gives 24, 12, 25, 14 and 30; a blank or shorter text yields fewer than five
    // numbers.
    if (std::sscanf(text, "%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute) != 5)
        return wxDateTime();
    year += 2000;
    // %2d also accepts a sign, so hour and minute can come out negative. The month must be in
    // range before it is cast to the enum below.
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return wxDateTime();
    const auto calendarMonth = static_cast<wxDateTime::Month>(month - 1);
    if (day > wxDateTime::GetNumberOfDays(calendarMonth, year))
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), calendarMonth, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute));
}

// Any code besides 1 and 2, 0 included, gives other, so an unknown code never fails the read.
char Code(std::uint8_t code, char one, char two, char other)
{
    return code == 1 ? one : code == 2 ? two : other;
}
} // namespace

bool ReadReportHead(const std::uint8_t* bytes, std::size_t size, const wxString& title,
                    sOffrouteRawHead& head, ReportSettings& settings, ReportCursor& body)
{
    if (size < kReportFileHeaderSize)
        return false;
    const auto minor = At<std::int8_t>(bytes, kMinorAt);
    const auto major = At<std::int8_t>(bytes, kMajorAt);
    // Firmware before 1.16 writes four bytes less.
    const std::size_t settingsSize = major <= 1 && minor < 16 ? 36 : 40;
    // The last field read from the block is the byte at offset 35, so even the 36-byte block
    // covers all the reads below.
    if (size < kReportFileHeaderSize + settingsSize)
        return false;

    head.reportId = FromDiskText(reinterpret_cast<const char*>(bytes + kReportIdAt), kReportIdWidth);
    head.comment = FromDiskText(reinterpret_cast<const char*>(bytes + kCommentAt), kCommentWidth);
    head.time = ReportTime(bytes + kDateAt);
    const auto variant = At<std::uint16_t>(bytes, kVariantAt);
    head.device = title + (variant == kVariantX || variant == kVariantE ? "-Ex" : "");
    head.version = wxString::Format("%d.%02d", major, minor);
    head.deviceId = At<std::int16_t>(bytes, kDeviceAt);
    head.kind = bytes[kKindAt];

    const std::uint8_t* block = bytes + kReportFileHeaderSize;
    settings.sampleRate = At<std::int32_t>(block, kRateAt);
    settings.channelMask = block[kMaskAt];
    settings.settings2 = block[kSettings2At];
    settings.scale[0] = At<float>(block, kScaleAt);
    settings.scale[1] = At<float>(block, kScaleAt + 4);
    settings.quantity = Code(block[kQuantityAt], 'V', 'S', 'A');
    settings.detector = Code(block[kDetectorAt], 'A', 'P', 'R');
    settings.units = Code(block[kUnitsAt], 'D', 'G', 'M');
    settings.bandCode = block[kBandAt];
    settings.averages = At<std::int16_t>(block, kAveragesAt);
    settings.length = At<std::uint16_t>(block, kLengthAt);
    settings.synchronous = block[kSynchronousAt];
    settings.windowCode = block[kWindowAt];
    settings.harmonic = block[kHarmonicAt];
    settings.tacho = Code(block[kTachoAt], 'S', 'H', 'T');

    body = ReportCursor(block + settingsSize, size - kReportFileHeaderSize - settingsSize);
    return true;
}
