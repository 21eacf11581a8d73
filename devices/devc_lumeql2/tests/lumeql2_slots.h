// The LUMEQ-L-II's report records byte for byte as the instrument sends them: what the simulator's slots
// hold and what the decoder's tests feed it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct LumeqLSlot
{
    std::uint8_t flags = 0x01;
    // Up to 8 bytes, zero-filled.
    std::string name = "R1";
    std::uint16_t sizeA = 0;
    std::int16_t sizeB = 0;
    std::uint16_t sizeC = 0;
    std::uint16_t sizeD = 0;
    std::array<float, 4> result1{};
    std::array<float, 4> feet1{};
    std::array<float, 4> result2{};
    std::array<float, 4> feet2{};
    // Up to 9 each.
    std::vector<float> bolts1;
    std::vector<float> bolts2;
};

namespace lumeql2_bytes
{
inline void Put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void PutFloats(std::string& bytes, std::size_t at, const float* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int b = 0; b < 4; ++b)
            bytes[at + 4 * i + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
}
} // namespace lumeql2_bytes

// The 200 bytes of slot; the bytes the instrument does not use are 0x55, so a decoder that reads them
// shows.
inline std::string LumeqLRecordBytes(const LumeqLSlot& slot)
{
    using namespace lumeql2_bytes;
    std::string bytes(200, '\x55');
    bytes[0] = static_cast<char>(slot.flags);
    const std::string name = (slot.name + std::string(8, '\0')).substr(0, 8);
    bytes.replace(1, 8, name);
    Put16(bytes, 9, slot.sizeA);
    Put16(bytes, 11, static_cast<std::uint16_t>(slot.sizeB));
    Put16(bytes, 13, slot.sizeC);
    Put16(bytes, 15, slot.sizeD);
    PutFloats(bytes, 19, slot.result1.data(), 4);
    PutFloats(bytes, 35, slot.feet1.data(), 4);
    PutFloats(bytes, 51, slot.result2.data(), 4);
    PutFloats(bytes, 67, slot.feet2.data(), 4);
    PutFloats(bytes, 115, slot.bolts1.data(), slot.bolts1.size());
    PutFloats(bytes, 151, slot.bolts2.data(), slot.bolts2.size());
    return bytes;
}

// A slot without a report: 0xFF, then what the instrument leaves there.
inline std::string EmptyLumeqLSlot()
{
    return std::string(1, '\xFF') + std::string(199, '\x55');
}
