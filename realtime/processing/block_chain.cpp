/*
 * In-place arithmetic on one block's arrays, as separate steps that a caller can combine. Only
 * AverageBuffers keeps state from block to block. Fits has to accept a block before Apply runs,
 * because Apply loops over the buffers' own sizes and not the block's. AverageWeight gives 1 for
 * block 1, and with that weight Apply overwrites the zeros the buffers start with.
 */
#include "realtime/processing/block_chain.h"

#include "wxDbVibro/archive/wxvector.h"

#include <algorithm>
#include <cmath>

void CentreWaveforms(ADCData& block)
{
    const int length = block.GetParams().Length;
    if (length < 1)
        return;
    for (size_t i = 0; i < block.GetChannelCount(); ++i)
    {
        double* samples = block.GetWaveform(i);
        double sum = 0.0;
        for (int j = 0; j < length; ++j)
            sum += samples[j];
        const double mean = sum / length;
        for (int j = 0; j < length; ++j)
            samples[j] -= mean;
    }
}

AverageBuffers::AverageBuffers(size_t channels, size_t length)
    : m_length(length), m_values(channels, std::vector<double>(length, 0.0))
{
}

bool AverageBuffers::Fits(const ADCData& block) const
{
    return block.GetChannelCount() == m_values.size() && block.GetParams().Length >= 0 &&
           static_cast<size_t>(block.GetParams().Length) == m_length;
}

void AverageBuffers::Apply(ADCData& block, int mode, double weight)
{
    if (mode != 1 && mode != 2)
        return;
    const size_t count = mode == 2 ? m_length : m_length / 2;
    for (size_t i = 0; i < m_values.size(); ++i)
    {
        double* x = mode == 2 ? block.GetWaveform(i) : block.GetSpectrum(i);
        std::vector<double>& avg = m_values[i];
        for (size_t j = 0; j < count; ++j)
        {
            // With the weights 1, 1/2 and 1/3, the values 3, 5 and 10 give 3, 4 and 6, the plain
            // mean so far each time.
            avg[j] = weight * x[j] + (1.0 - weight) * avg[j];
            x[j] = avg[j];
        }
    }
}

double AverageWeight(int block, int meanNums)
{
    // The outer max keeps the divisor at 1 or more, so a block number or meanNums of 0 gives the
    // weight 1.
    return 1.0 / std::max(1, std::min(block, meanNums));
}

void ConvertQuantity(double* values, int count, double step, char kind, char sensor, char unit)
{
    if (count < 1 || sensor == unit)
        return;
    sCompBlock header{};
    header.data = values;
    header.DX = step;
    header.Len = count;
    header.Navg = 1;
    header.unit = sensor;
    header.kind = kind;
    wxVectorData vector;
    if (!vector.SetData(header))
        return;
    std::vector<double> converted;
    // A conversion that gives another number of values is dropped, and the array stays in the
    // sensor's quantity.
    if (vector.GetInstance(unit, converted, 0) == count)
        std::copy(converted.begin(), converted.end(), values);
}

void ToDecibels(double* values, size_t count, double base)
{
    for (size_t j = 0; j < count; ++j)
        values[j] = values[j] >= base ? 20.0 * std::log10(values[j] / base) : 0.0;
}
