/*
 * Makes a block independent of the device by copying its buffers in the constructor. Afterwards
 * the accessors hand out pointers into these copies, which stay valid as long as the block lives.
 */
#include "realtime/acquisition/adcdata.h"

#include <wx/time.h>

#include <algorithm>

namespace
{
// Both a missing table and a missing channel buffer give count zeros, so every channel has arrays
// of full length.
std::vector<double> Copy(double* const* buffers, size_t channel, size_t count)
{
    const double* values = buffers ? buffers[channel] : nullptr;
    return values ? std::vector<double>(values, values + count) : std::vector<double>(count, 0.0);
}
} // namespace

ADCData::ADCData(const sMeasParams& params, int windowType, double rotation, double* const* waveforms,
                 double* const* spectra)
    : m_time(wxGetUTCTimeMillis()), m_params(params), m_windowType(windowType), m_rotation(rotation)
{
    // A negative length becomes 0 first; cast directly it would ask for a huge array.
    const size_t length = static_cast<size_t>(std::max(params.Length, 0));
    m_waveforms.reserve(params.Chans.size());
    m_spectra.reserve(params.Chans.size());
    for (size_t i = 0; i < params.Chans.size(); ++i)
    {
        m_waveforms.push_back(Copy(waveforms, i, length));
        // A Length of 8192 gives 8192 samples and 4096 spectrum values.
        m_spectra.push_back(Copy(spectra, i, length / 2));
    }
}

ADCData::~ADCData() = default;

double* ADCData::GetWaveform(size_t i)
{
    return i < m_waveforms.size() ? m_waveforms[i].data() : nullptr;
}

double* ADCData::GetSpectrum(size_t i)
{
    return i < m_spectra.size() ? m_spectra[i].data() : nullptr;
}

const double* ADCData::GetWaveform(size_t i) const
{
    return i < m_waveforms.size() ? m_waveforms[i].data() : nullptr;
}

const double* ADCData::GetSpectrum(size_t i) const
{
    return i < m_spectra.size() ? m_spectra[i].data() : nullptr;
}
