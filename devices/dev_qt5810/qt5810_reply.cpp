/*
 * Turns the bytes of the instrument's replies into text, numbers, scale factors and samples, and
 * holds the range checks on lengths and frequencies. The functions keep no state. A reply opens
 * with a three-byte echo, so its content is read from byte 3, up to a NUL or the end of what came.
 * A parser that returns false leaves its output as it was.
 */
#include "devices/dev_qt5810/qt5810_reply.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The length of the text from start to the first NUL or the end of count bytes.
int TextLength(const char* start, int count)
{
    const void* nul = std::memchr(start, '\0', static_cast<size_t>(count));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - start) : count;
}

// Skips blanks and a plus sign, which from_chars does not accept, and ignores whatever follows the
// digits: " +1024 Hz" gives 1024. Values outside int are refused even where long is wider, since
// callers narrow the result.
bool ParseInteger(const char* first, const char* last, long& value)
{
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    long parsed = 0;
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    if (result.ec != std::errc() || parsed < std::numeric_limits<int>::min() ||
        parsed > std::numeric_limits<int>::max())
        return false;
    value = parsed;
    return true;
}

float LittleEndianFloat(const unsigned char* bytes)
{
    // Built by shifts, so the host's byte order does not matter: 00 00 80 3F gives 1.0.
    const std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

std::string ReplyText(const char* reply, int count)
{
    if (!reply || count < 4)
        return {};
    return std::string(reply + 3, static_cast<size_t>(TextLength(reply + 3, count - 3)));
}

bool ReplyNumber(const char* reply, int count, long& value)
{
    if (!reply || count < 4)
        return false;
    const int length = TextLength(reply + 3, count - 3);
    return ParseInteger(reply + 3, reply + 3 + length, value);
}

bool SensorReplyText(const char* reply, int count, const char* echo, std::string& text)
{
    // The echo must match, and the text starts after the first blank: "$b#1 9.81" yields "9.81".
    if (!reply || count < 6 || std::memcmp(reply, echo, 3) != 0)
        return false;
    const int length = TextLength(reply, count);
    const void* blank = std::memchr(reply, ' ', static_cast<size_t>(length));
    if (!blank)
        return false;
    const char* start = static_cast<const char*>(blank) + 1;
    text.assign(start, static_cast<size_t>(reply + length - start));
    return true;
}

bool ParseSensorNumber(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    // from_chars accepts "inf" and "nan", so finiteness is tested separately.
    if (result.ec != std::errc() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ScaleFactors(const unsigned char* reply, int count, int mask, float scale[2])
{
    if (!reply || count < 11)
        return false;
    const float factors[2] = {LittleEndianFloat(reply + 3), LittleEndianFloat(reply + 7)};
    for (int input = 0; input < 2; ++input)
    {
        // Only a selected input needs a finite factor; the other one is copied as it came.
        if ((mask & (1 << input)) && !std::isfinite(factors[input]))
            return false;
    }
    scale[0] = factors[0];
    scale[1] = factors[1];
    return true;
}

bool IsValidBlockLength(long length, int channels)
{
    // Dividing the limit avoids an overflow of length * channels, and the test of channels comes
    // first to rule out a zero divisor.
    return channels >= 1 && length >= 1 && length <= kMaxBlockSamples / channels;
}

bool IsModeFrequency(bool envelope, long frequency)
{
    if (!envelope)
        return frequency >= 1000 && frequency <= 64000;
    return frequency == 512 || frequency == 1280 || frequency == 2560;
}

// The caller must supply 2 * samples bytes. The low byte comes first: 00 08 gives 2048.
void DecodeSamples(const unsigned char* bytes, int samples, std::int16_t* out)
{
    for (int i = 0; i < samples; ++i)
        out[i] =
            static_cast<std::int16_t>(std::uint16_t(bytes[2 * i]) | std::uint16_t(bytes[2 * i + 1]) << 8);
}
