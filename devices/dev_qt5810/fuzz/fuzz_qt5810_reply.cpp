// The QT-5810's reply parser on any bytes, as a broken or hostile instrument may send them; every parser
// reads only what came and refuses what it cannot use.

#include "devices/dev_qt5810/qt5810_reply.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Replies are read into buffers of at most 32 bytes, blocks of up to 64 KB.
    if (size > 65536)
        return 0;
    // An exact-size copy, so that the sanitizer sees any read past what came.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const char* reply = reinterpret_cast<const char*>(bytes.data());
    const int count = static_cast<int>(size);

    long number = 0;
    if (ReplyNumber(reply, count, number) && (number < -2147483648L || number > 2147483647L))
        __builtin_trap();
    if (ReplyText(reply, count).size() + 3 > size && size >= 4)
        __builtin_trap();
    std::string text;
    if (SensorReplyText(reply, count, "$b#", text))
    {
        double value = 0.0;
        if (ParseSensorNumber(text, value) && !std::isfinite(value))
            __builtin_trap();
    }
    float scale[2] = {0.0f, 0.0f};
    if (ScaleFactors(bytes.data(), count, 3, scale) && (!std::isfinite(scale[0]) || !std::isfinite(scale[1])))
        __builtin_trap();
    if (IsValidBlockLength(number, 1) && (number < 1 || number > kMaxBlockSamples))
        __builtin_trap();
    std::vector<std::int16_t> samples(size / 2);
    DecodeSamples(bytes.data(), static_cast<int>(samples.size()), samples.data());
    return 0;
}
