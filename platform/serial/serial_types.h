// The settings of a serial line in the terms of the Windows communication interface that the instrument
// code was written for: the device-control block's line fields and the communication time-outs.
#pragma once

#include <cstdint>

// DTR control modes of the device-control block.
enum : int
{
    kDtrDisable = 0,
    kDtrEnable = 1,
    kDtrHandshake = 2
};

// RTS control modes of the device-control block.
enum : int
{
    kRtsDisable = 0,
    kRtsEnable = 1,
    kRtsHandshake = 2,
    kRtsToggle = 3
};

struct sLineControl
{
    int Rate = 19200;
    bool ParityCheck = false;
    int Parity = 0; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int Stop = 0;   // 0 one, 1 one and a half, 2 two stop bits
    int Bits = 8;
    bool OutxCtsFlow = false;
    bool OutxDsrFlow = false;
    int DtrControl = kDtrDisable;
    int RtsControl = kRtsDisable;
    bool OutX = false;
    bool InX = false;
};

// Milliseconds. A read of n bytes gives up after ReadTotalConstant + n x ReadTotalMultiplier, or when
// ReadInterval passes between two bytes; a write after WriteTotalConstant + n x WriteTotalMultiplier. A
// total of 0 sets no total limit, an interval of 0 no interval limit.
struct sLineTimeouts
{
    std::uint32_t ReadInterval = 0;
    std::uint32_t ReadTotalMultiplier = 0;
    std::uint32_t ReadTotalConstant = 0;
    std::uint32_t WriteTotalMultiplier = 0;
    std::uint32_t WriteTotalConstant = 0;
};
