// One block of the simulator: the sines of the asked inputs, their windowed spectra, at the pace of a real
// acquisition.

#include "devices/dev_sim/devsim.h"

#include "signal/spectra.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{
constexpr double kRotationFrequency = 25.0;
const double kPi = std::acos(-1.0);

bool ValidInputs(const sAcqSet& set)
{
    if (set.Chans.empty())
        return false;
    for (const sAcqChannel& channel : set.Chans)
    {
        if (channel.ChNum < 0 || channel.ChNum >= cDeviceSim::kInputs)
            return false;
    }
    return true;
}
} // namespace

void cDeviceSim::Generate(int input, int length, double frequency, const sOutputParams& drive,
                          double* out) const
{
    const bool driven = input == 0 && drive.On;
    const double peak = m_shakerGain > 0 ? std::sqrt(2.0) * drive.Ampl * m_shakerGain : drive.Ampl;
    const double amplitude = driven ? peak : std::sqrt(2.0) * InputLevel(input);
    const double sine = driven ? drive.Freq : InputFrequency(input);
    for (int i = 0; i < length; ++i)
        out[i] = amplitude * std::sin(2 * kPi * sine * (m_time + i / frequency));
}

int cDeviceSim::Acquire(sAcqSet* set)
{
    if (!m_opened || !set)
    {
        m_lastMessage = wxString::Format(_("Device \"%s\" isn't opened!"), GetName());
        return 1;
    }
    if (!ValidInputs(*set) || set->Length < 2 || !(set->Freq1 > 0.0) || !std::isfinite(set->Freq1))
    {
        m_lastMessage = wxString::Format(_("Device \"%s\": Bad params!"), GetName());
        return 2;
    }
    FreeData();
    // A reported frequency that no signal can have is only reported; the samples keep the asked one.
    const double frequency = m_reportFreq1 > 0.0 ? m_reportFreq1 : set->Freq1;
    const int length = m_reportLength != 0 ? m_reportLength : set->Length;

    // A real device takes the block time to fill a block, counted from the end of the previous one unless
    // the host asks later than that.
    const auto blockTime = std::chrono::duration<double>(set->Length / set->Freq1);
    m_blockEnd = std::max(m_blockEnd, std::chrono::steady_clock::now()) +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(blockTime);
    std::this_thread::sleep_until(m_blockEnd);

    if (++m_blocks == m_failBlock)
    {
        m_lastMessage = wxString::Format(_("Device \"%s\": block %d failed!"), GetName(), m_blocks);
        return 3;
    }

    sOutputParams drive;
    {
        const std::lock_guard<std::mutex> guard(m_outputLock);
        drive = m_outputs[0];
    }
    const size_t channels = set->Chans.size();
    const int samples = std::max(length, 0);
    m_waveBuffers.assign(channels, std::vector<double>(static_cast<size_t>(samples)));
    m_spectrumBuffers.assign(channels, std::vector<double>(static_cast<size_t>(samples / 2)));
    for (size_t j = 0; j < channels; ++j)
    {
        sAcqChannel& channel = set->Chans[j];
        double* wave = m_waveBuffers[j].data();
        Generate(channel.ChNum, samples, frequency, drive, wave);
        if (samples >= 2)
            AmplitudeSpectrum(wave, samples, channel.Active ? channel.Window : 0, m_spectrumBuffers[j].data(),
                              1.0 / frequency, nullptr);
        double peak = 0.0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::fabs(wave[i]));
        // The share of a ten-unit range that the block used, in percent.
        channel.State = static_cast<std::int32_t>(std::min(100.0, 10.0 * peak));
        m_waveforms.push_back(wave);
        m_spectra.push_back(m_spectrumBuffers[j].data());
    }
    m_time += samples / frequency;
    set->Length = length;
    if (m_reportFreq1 != 0.0)
        set->Freq1 = m_reportFreq1;
    set->F0 = kRotationFrequency;
    set->RealF0 = true;
    return 0;
}
