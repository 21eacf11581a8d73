/*
 * Converts between the instrument's bytes and route records, without touching a port or keeping
 * state between calls. For a load, RskPointLine builds the line the collector sends. For an
 * unload, ParseRskListLine yields the listed points, RskBlockLength tells the collector when its
 * growing buffer holds a whole block, and ReadRskBlock turns that block into waveform and
 * spectrum. The overall value from the list must be in the point by then, because the samples are
 * scaled to it.
 */
#include "devices/devm_rsk/rsk_protocol.h"

#include "devices/disk/disk_text.h"
#include "signal/spectra.h"

#include <gsl/gsl_statistics_double.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// The text in code page 1251, cut or padded with blanks to width bytes.
std::string Field(const wxString& text, std::size_t width)
{
    // The cut comes after the conversion, so width counts bytes of the code page.
    std::string field = ToDiskText(text).substr(0, width);
    field.resize(width, ' ');
    return field;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The blank-separated fields of the bytes.
std::vector<std::string> Fields(const char* bytes, std::size_t size)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < size)
    {
        while (at < size && IsBlank(bytes[at]))
            ++at;
        const std::size_t start = at;
        while (at < size && !IsBlank(bytes[at]))
            ++at;
        if (at > start)
            fields.emplace_back(bytes + start, at - start);
    }
    return fields;
}

// The whole field as a number in the C notation; a leading "+" as the C library takes it.
template <class T>
bool Number(const std::string& field, T& value)
{
    const char* first = field.data();
    // from_chars ignores the locale but takes no leading "+", hence the skip. Requiring end ==
    // last rejects a field such as "12x", and an empty field fails as well.
    const char* last = first + field.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

constexpr int kSampleOffset = 2048;
constexpr std::uint8_t kSignalLevel = 50;

// Leaves the point in the one state a failed read may have: no buffers and the failure status.
void Fail(sRoutePointData& point)
{
    point.Waveform.reset();
    point.Spectrum.reset();
    point.Status = routePointReadFailed;
}

// The first line of a block: its length with the line feed, the interval and the sample count; false
// without a line feed or three numbers.
bool BlockHead(const char* bytes, std::size_t size, std::size_t& length, int& interval, int& samples)
{
    const void* feed = std::memchr(bytes, '\n', size);
    if (!feed)
        return false;
    length = static_cast<const char*>(feed) - bytes + 1;
    // The copy gives sscanf the terminating zero that the received bytes lack.
    const std::string line(bytes, length);
    int unused = 0;
    return std::sscanf(line.c_str(), "%d %d %d", &unused, &interval, &samples) == 3;
}
} // namespace

std::string RskPointLine(int routeId, const wxString& machine, const wxString& point, double rpm)
{
    char number[32];
    const auto [end, error] =
        std::to_chars(number, number + sizeof number, rpm / 60.0, std::chars_format::fixed, 1);
    // At 300 rpm the text is "5.0", padded to " 5.0"; a number too long for the buffer is sent as
    // 0.0.
    std::string speed = error == std::errc() ? std::string(number, end) : std::string("0.0");
    if (speed.size() < 4)
        speed.insert(0, 4 - speed.size(), ' ');
    char route[16];
    std::snprintf(route, sizeof route, "%6d", routeId);
    return route + Field(machine, 5) + Field(point, 3) + speed + "\r\n";
}

bool ParseRskListLine(const char* bytes, std::size_t size, RskListEntry& entry)
{
    const std::vector<std::string> fields = Fields(bytes, size);
    if (fields.size() < 9)
        return false;
    // The unused fields must be numbers too, or the line is rejected.
    double numbers[6];
    for (int i = 0; i < 6; ++i)
    {
        if (!Number(fields[i], numbers[i]))
            return false;
    }
    long route = 0;
    // from_chars accepts "inf" and "nan", so the two values kept are tested for being finite.
    if (!Number(fields[6], route) || route < INT_MIN || route > INT_MAX || !std::isfinite(numbers[0]) ||
        !std::isfinite(numbers[4]) || fields[7].size() > 7 || fields[8].size() > 3)
        return false;
    entry.overall = numbers[0];
    entry.rotation = numbers[4];
    entry.route = route;
    entry.machine = FromDiskText(fields[7].data(), fields[7].size());
    entry.point = FromDiskText(fields[8].data(), fields[8].size());
    return true;
}

std::size_t RskBlockLength(const char* bytes, std::size_t size)
{
    std::size_t length = 0;
    int interval = 0;
    int samples = 0;
    if (!BlockHead(bytes, size, length, interval, samples))
        return 0;
    // For the line "0 500 1024" and its line feed this is 11 + 2 * 1024 = 2059 bytes.
    return samples < 1 ? length : length + 2 * static_cast<std::size_t>(samples);
}

bool ReadRskBlock(const char* bytes, std::size_t size, sRoutePointData& point)
{
    point.Waveform.reset();
    point.Spectrum.reset();
    std::size_t length = 0;
    int interval = 0;
    int n = 0;
    // The order matters: length is set only once BlockHead succeeds, and n is known to be positive
    // before its cast to an unsigned type.
    if (!BlockHead(bytes, size, length, interval, n) || n < 2 || interval <= 0 ||
        static_cast<std::size_t>(n) > (size - length) / 2)
    {
        Fail(point);
        return false;
    }
    auto values = std::make_unique<double[]>(static_cast<std::size_t>(n));
    const auto* samples = reinterpret_cast<const unsigned char*>(bytes + length);
    for (int i = 0; i < n; ++i)
    {
        // The low byte comes first: 0x34 0x08 is 2100, which becomes 52 after the offset. Unsigned
        // bytes keep the low one from spreading its sign into the high one.
        const auto raw = static_cast<std::int16_t>(samples[2 * i] | samples[2 * i + 1] << 8);
        values[i] = raw - kSampleOffset;
    }
    const double deviation = gsl_stats_sd(values.get(), 1, static_cast<std::size_t>(n));
    // Constant samples have no deviation to divide by. Otherwise an overall value of 1.5 and a
    // deviation of 300 give the factor 0.005.
    if (deviation > 0)
    {
        const double factor = point.Overall / deviation;
        for (int i = 0; i < n; ++i)
            values[i] *= factor;
    }
    // Microseconds to seconds: an interval of 500 gives 0.0005 s.
    const double dt = interval * 1e-6;
    auto spectrum = std::make_unique<double[]>(static_cast<std::size_t>(n / 2));
    if (AmplitudeSpectrum(values.get(), n, point.Flags & routeWindowMask, spectrum.get(), dt, &point.Df) != 0)
    {
        Fail(point);
        return false;
    }
    // The point receives its buffers only now that the spectrum has succeeded, so it never holds a
    // waveform alone.
    point.Waveform = std::move(values);
    point.Spectrum = std::move(spectrum);
    point.Length = n;
    point.Dt = dt;
    point.RangeUse = kSignalLevel;
    point.Averages = 1;
    // The bit is cleared as well as set, so that a value from before the read does not linger.
    if (point.RotFreq > 0)
        point.Flags |= routeRotationMeasured;
    else
        point.Flags &= static_cast<std::uint8_t>(~routeRotationMeasured);
    point.Status = routePointMeasured;
    return true;
}
