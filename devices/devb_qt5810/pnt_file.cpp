/*
 * Turns a route point into the header sent to the instrument, and turns the file that comes back
 * into a point with its waveform, signal level and rotation frequency. Both directions use the
 * same offsets and flag bits, so a layout change affects both. Decoding checks the header before
 * it touches the point, then reads samples and speeds only for a measured status. The firmware
 * text decides whether the window and synchronous bits are written and read.
 */
#include "devices/devb_qt5810/pnt_file.h"

#include "devices/disk/disk_date.h"
#include "devices/disk/disk_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Offsets of the header fields.
enum
{
    // The fields follow one another without gaps, and the 4-byte scale at 52 ends at 56, which is
    // kPointHeaderSize.
    kMachineAt = 0,
    kMachineWidth = 16,
    kPointAt = 16,
    kPointWidth = 8,
    kDateAt = 24,
    kDateWidth = 12,
    kFlagsAt = 36,
    kFilterAt = 38,
    kLengthAt = 40,
    kRateAt = 44,
    kStatusAt = 48,
    kAveragesAt = 50,
    kScaleAt = 52
};

// Header flag bits.
constexpr std::uint16_t kFlagEnvelope = 0x01;
constexpr std::uint16_t kFlagSynchronous = 0x02;
// Moves the window clear of the two flag bits: window 3 is stored as 0x30.
constexpr int kWindowShift = 4;
// The window the instrument uses before revision 0003, which records none.
constexpr std::uint8_t kDefaultWindow = 3;

// Stores the low byte first whatever the host's byte order: 0x1234 becomes 34 12. GetU16 reads it
// back the same way.
void PutU16(PointHeaderBytes& header, int at, std::uint16_t value)
{
    header[at] = static_cast<std::uint8_t>(value);
    header[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(PointHeaderBytes& header, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        header[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t GetU16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t GetU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void PutText(PointHeaderBytes& header, int at, int width, const wxString& text)
{
    const std::string bytes = ToDiskText(text);
    // Longer text is cut at the field width. Shorter text keeps the zeros that EncodePointHeader
    // filled in, and text of full width has no terminator.
    std::memcpy(header.data() + at, bytes.data(), std::min<std::size_t>(bytes.size(), width));
}

// A whole number truncated toward zero and held to the range of T.
template <class T>
T Truncated(double value)
{
    // A NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    const double low = std::numeric_limits<T>::min();
    const double high = std::numeric_limits<T>::max();
    // The clamp must come before the cast, which is undefined out of range. For a 16-bit T,
    // 40000.7 becomes 40000 and then 32767.
    return static_cast<T>(std::clamp(std::trunc(value), low, high));
}
} // namespace

bool FirmwareAtLeast(const wxString& revision, const char* level)
{
    // Text order matches numeric order only between revisions of equal width with leading zeros:
    // "0010" is above "0003", but "9" would be above "0010".
    return revision.compare(level) >= 0;
}

bool EncodePointHeader(const sRoutePointData& point, const wxString& firmware, PointHeaderBytes& header)
{
    // Written as a negation so that a NaN time step is refused too.
    if (!(point.Dt > 0))
        return false;
    // Fields not set below, such as the date and the scale, go out as zeros.
    header.fill(0);
    PutText(header, kMachineAt, kMachineWidth, point.MachineText);
    PutText(header, kPointAt, kPointWidth, point.PointText);
    std::uint16_t flags = 0;
    if (point.SubType == 'E')
    {
        flags |= kFlagEnvelope;
        // The record's rotation field carries the envelope's filter frequency on the way out.
        PutU16(header, kFilterAt, static_cast<std::uint16_t>(Truncated<std::int16_t>(point.RotFreq)));
    }
    if (FirmwareAtLeast(firmware, "0003"))
    {
        flags |= static_cast<std::uint16_t>((point.Flags & routeWindowMask) << kWindowShift);
        if (point.Flags & routeSynchronousStart)
            flags |= kFlagSynchronous;
    }
    PutU16(header, kFlagsAt, flags);
    PutU32(header, kLengthAt, static_cast<std::uint32_t>(point.Length));
    // The rate is whole: a time step of 0.0003 gives 3333.33 and is stored as 3333.
    PutU32(header, kRateAt, static_cast<std::uint32_t>(Truncated<std::int32_t>(1.0 / point.Dt)));
    PutU16(header, kStatusAt, routePointNotMeasured);
    PutU16(header, kAveragesAt, static_cast<std::uint16_t>(point.Averages));
    return true;
}

bool DecodePointFile(const std::uint8_t* bytes, std::size_t size, const wxString& firmware,
                     sRoutePointData& point)
{
    if (size < kPointHeaderSize)
        return false;
    const std::int32_t length = static_cast<std::int32_t>(GetU32(bytes + kLengthAt));
    const std::int32_t rate = static_cast<std::int32_t>(GetU32(bytes + kRateAt));
    std::int16_t averages = static_cast<std::int16_t>(GetU16(bytes + kAveragesAt));
    // A header with 0 averages is read as a single average, so the total below is never multiplied
    // by 0.
    if (averages == 0)
        averages = 1;
    // The total limit is tighter than the two separate ones: 65536 samples allow at most 16
    // averages, as 65536 * 16 is 1048576.
    if (length < 1 || length > kMaxPointSamples || averages < 1 || averages > kMaxPointAverages ||
        rate <= 0 || static_cast<std::int64_t>(length) * averages > kMaxPointTotalSamples)
        return false;
    const std::int16_t status = static_cast<std::int16_t>(GetU16(bytes + kStatusAt));
    float scale = 0;
    // Copied bytewise because the buffer need not be aligned for a float. A bad scale is refused
    // only for a measured point, as no other status uses it.
    std::memcpy(&scale, bytes + kScaleAt, sizeof scale);
    if (status == routePointMeasured && !std::isfinite(scale))
        return false;

    // The point is first changed below this line, so a refused file leaves it as it was.
    const std::uint16_t flags = GetU16(bytes + kFlagsAt);
    point.MachineText = FromDiskText(reinterpret_cast<const char*>(bytes + kMachineAt), kMachineWidth);
    point.PointText = FromDiskText(reinterpret_cast<const char*>(bytes + kPointAt), kPointWidth);
    point.Unit = 'A';
    point.SubType = (flags & kFlagEnvelope) ? 'E' : 'R';
    if (FirmwareAtLeast(firmware, "0003"))
    {
        point.Flags = static_cast<std::uint8_t>((flags >> kWindowShift) & routeWindowMask);
        if (flags & kFlagSynchronous)
            point.Flags |= routeSynchronousStart;
    }
    else
        point.Flags = kDefaultWindow;
    point.Length = length;
    point.Dt = 1.0 / rate;
    point.Status = status;
    point.Averages = averages;
    point.Overall = 0;
    point.RotFreq = 0;
    point.Time = wxDateTime();
    // Dropped before the early return, so a point that is not measured keeps no waveform or
    // spectrum from an earlier read.
    point.Waveform.reset();
    point.Spectrum.reset();
    if (point.Status != routePointMeasured)
        return true;

    // An unreadable date marks the point as failed, but decoding goes on and the samples are still
    // read.
    point.Time = DiskDigitsTime(bytes + kDateAt, kDateWidth);
    if (!point.Time.IsValid())
        point.Status = routePointReadFailed;
    // The instrument measures powers of two from 2 on; any other count is a damaged header, whose spectrum
    // would cost a transform of that length, or could not be computed at all.
    if (length < 2 || (length & (length - 1)) != 0)
    {
        // The bit test leaves 0 for 1024 & 1023 but 992 for 1000 & 999, so 1000 samples end here.
        point.Status = routePointReadFailed;
        return true;
    }
    const std::size_t total = static_cast<std::size_t>(length) * averages;
    const std::uint8_t* data = bytes + kPointHeaderSize;
    // Counts whole 16-bit values after the header; an odd last byte is ignored. With 1024 samples
    // and 2 averages, 4100 bytes hold 2050 values: 2048 samples and 2 speeds.
    const std::size_t available = (size - kPointHeaderSize) / 2;
    const std::size_t samples = std::min(total, available);
    // As many values as the file holds: a header alone claims nothing.
    if (samples > 0)
        point.Waveform = std::make_unique<double[]>(samples);
    int largest = 0;
    for (std::size_t i = 0; i < samples; ++i)
    {
        const std::int16_t sample = static_cast<std::int16_t>(GetU16(data + 2 * i));
        point.Waveform[i] = sample * static_cast<double>(scale);
        // Widened to int first, so that -32768 has a magnitude. A largest value of 1024 gives a
        // range use of 50.
        largest = std::max(largest, std::abs(static_cast<int>(sample)));
    }
    if (samples < total)
        point.Status = routePointReadFailed;
    // Percent of the instrument's half range; the loudest samples pass it, the field holds no more than 100.
    point.RangeUse = static_cast<std::uint8_t>(std::min(largest * 100 / 2048, 100));

    // The subtraction cannot wrap, since samples is at most available.
    const std::size_t speeds = std::min<std::size_t>(averages, available - samples);
    if (samples == total && speeds > 0)
    {
        // Speeds are unsigned, unlike the samples, and the mean covers just those present. Speeds
        // of 1480 and 1520 average 1500, which gives a rotation frequency of 25.
        double sum = 0;
        for (std::size_t i = 0; i < speeds; ++i)
            sum += GetU16(data + 2 * (total + i));
        point.RotFreq = sum / static_cast<double>(speeds) / 60.0;
    }
    return true;
}
