// The steps of the block processing that work on a block's arrays: removing the mean of the waveforms, the
// exponential average of a continuous measurement, the conversion to the quantity shown, and decibels.
#pragma once

#include "realtime/acquisition/adcdata.h"

#include <vector>

// Subtracts from every waveform of the block the mean of its Length samples.
void CentreWaveforms(ADCData& block);

// The running averages of a continuous measurement: one array per channel, all of one length, zero at the
// start.
class AverageBuffers
{
public:
    AverageBuffers(size_t channels, size_t length);

    // Whether the block has the buffers' channel count and its Length is their length, so that averaging
    // it addresses no value that does not exist.
    bool Fits(const ADCData& block) const;
    // mode 2: for every channel and sample avg = weight * x + (1 - weight) * avg, and x = avg; mode 1: the
    // same over the Length / 2 spectrum values; any other mode leaves both alone. The block must fit.
    void Apply(ADCData& block, int mode, double weight);

private:
    size_t m_length;
    std::vector<std::vector<double>> m_values;
};

// The weight of block k (from 1) in an exponential average over meanNums blocks: 1 / min(k, meanNums), so
// the first blocks make a plain mean of all blocks so far.
double AverageWeight(int block, int meanNums);

// count values of a waveform (kind 'T', step in seconds) or an amplitude spectrum (kind 'S', step in Hz)
// from the quantity of the sensor letter to that of unit ('A', 'V', 'S'), in place.
void ConvertQuantity(double* values, int count, double step, char kind, char sensor, char unit);

// v becomes 20 log10(v / base) when it is at least base, else 0 (no negative decibels); base above 0.
void ToDecibels(double* values, size_t count, double base);
