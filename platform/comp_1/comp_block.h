// The computation block: the header of a vector and the argument of every entry of the computation library
// comp_1 and of user computation functions. Host and library both include this one definition.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct sCompBlock
{
    // Len x Navg values, instance after instance; the library only reads them.
    double* data;
    // Seconds between samples of a waveform, Hz between lines of a spectrum.
    double DX;
    // Rotation frequency, Hz.
    double F0;
    std::int32_t Len;
    std::int16_t Navg;
    std::uint8_t reserved;
    // Percent of the instrument's input range that the largest sample used.
    std::uint8_t rangeUse;
    char unit;
    char subtype;
    char kind;
    // Bits 0-5 window code, 0x40 F0 measured, 0x80 synchronous start.
    std::uint8_t flags;
    // The parameter part, filled by the caller before a computation.
    char outUnit;
    char pad0;
    char sourceKind;
    char pad1;
    std::int32_t paramCount;
    double params[10];
};
#pragma pack(pop)

// The archived header is the block from DX to flags; the parameter part follows it.
constexpr size_t compHeaderOffset = offsetof(sCompBlock, DX);
constexpr size_t compHeaderSize = offsetof(sCompBlock, outUnit) - compHeaderOffset;
constexpr size_t compParamOffset = offsetof(sCompBlock, outUnit);
constexpr size_t compParamSize = sizeof(sCompBlock) - compParamOffset;
static_assert(compHeaderSize == 28, "the archived header is 28 bytes");
static_assert(compParamSize == 88, "the parameter part is 88 bytes");
static_assert(sizeof(sCompBlock) == sizeof(double*) + 116, "the block is packed");

constexpr std::uint8_t compWindowMask = 0x3f;
constexpr std::uint8_t compF0Measured = 0x40;
constexpr std::uint8_t compSyncStart = 0x80;

// The form of every entry: true when result holds the value.
extern "C" typedef bool (*CompFunction)(const void* block, double* result);
