// The MX-6300/6400 binary report files byte for byte, for the tests and the fuzz corpus. Every float of a
// block counts up from 1.5 in steps of 1 in the order written (so a value shows where it was read from),
// the bytes the reader must not read are 0x55, and a train's size entry i (from 0) holds 10 i + 1 to
// 10 i + 5.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

struct BinaryReport
{
    std::string name = "Pump 7";
    std::string comment = "after repair";
    std::string date = "2403151230";
    std::uint16_t model = 0x43;
    std::uint8_t minor = 5;
    std::uint8_t major = 2;
    std::uint16_t serial = 1234;
    std::uint8_t method = 0;
    std::uint8_t kind = 0;
    std::uint16_t sizes[4] = {300, 3, 120, 90};
    std::int32_t frot = 1480;
    // Machine train: couplings and reference line.
    std::uint8_t couplings = 2;
    std::uint8_t reference[3] = {1, 0, 3};
    // Bytes cut off the end of the file.
    std::size_t cut = 0;
};

namespace lumeql3_bytes
{
template <class T>
void Put(std::string& bytes, T value)
{
    for (std::size_t i = 0; i < sizeof value; ++i)
        bytes.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

inline void PutFloats(std::string& bytes, float& next, int count)
{
    for (int i = 0; i < count; ++i, next += 1)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &next, sizeof bits);
        Put(bytes, bits);
    }
}

inline void PutText(std::string& bytes, const std::string& text, std::size_t width)
{
    bytes += (text + std::string(width, '\0')).substr(0, width);
}
} // namespace lumeql3_bytes

inline std::string BinaryReportBytes(const BinaryReport& report)
{
    using namespace lumeql3_bytes;
    std::string bytes;
    PutText(bytes, report.name, 12);
    PutText(bytes, report.comment, 32);
    PutText(bytes, report.date, 10);
    bytes += "\x55\x55";
    Put(bytes, report.model);
    Put(bytes, report.minor);
    Put(bytes, report.major);
    Put(bytes, report.serial);
    bytes += '\x55';
    Put(bytes, report.method);
    Put(bytes, report.kind);
    bytes += "\x55\x55\x55";

    float next = 1.5f;
    if (report.kind == 2)
    {
        Put(bytes, report.frot);
        PutFloats(bytes, next, 5);
        Put(bytes, report.couplings);
        for (std::uint8_t value : report.reference)
            Put(bytes, value);
        PutFloats(bytes, next, 4 * (report.couplings + 1));
        for (int i = 0; i <= report.couplings; ++i)
        {
            for (int k = 1; k <= 5; ++k)
                Put(bytes, static_cast<std::uint16_t>(10 * i + k));
            bytes += "\x55\x55";
        }
        PutFloats(bytes, next, 4 * report.couplings);
    }
    else
    {
        for (std::uint16_t size : report.sizes)
            Put(bytes, size);
        bytes += "\x55\x55\x55\x55";
        if (report.kind == 3)
        {
            PutFloats(bytes, next, 16);
        }
        else
        {
            Put(bytes, report.frot);
            // Foot 228 bytes, flange 268, any other kind as long as a flange.
            PutFloats(bytes, next, report.kind == 0 ? 53 : 63);
        }
    }
    bytes.resize(bytes.size() - std::min(report.cut, bytes.size()));
    return bytes;
}
