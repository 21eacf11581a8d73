// A block over 1 Hz lines of acceleration, for the tests and benchmarks that store spectra and waveforms.
#pragma once

#include "platform/comp_1/comp_block.h"

#include <cstdint>
#include <vector>

// One line a hertz in acceleration, over lines (which must outlive the block); kind 'S' a spectrum.
inline sCompBlock AccelerationBlock(std::vector<double>& lines, char kind = 'S', char subtype = 0)
{
    sCompBlock block{};
    block.data = lines.data();
    block.DX = 1;
    block.Len = static_cast<std::int32_t>(lines.size());
    block.Navg = 1;
    block.unit = 'A';
    block.subtype = subtype;
    block.kind = kind;
    return block;
}
