/*
 * Turns one call of the device into a block that owns its data. AcquireBlock runs the acquisition,
 * has IsUsableBlock check the result, copies the reported values into params and only then builds
 * the block, which takes its array lengths from params.
 */
#include "realtime/acquisition/acquire_block.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>

sAcqSet MakeRunSet(const sMeasParams& params, int windowType)
{
    sAcqSet set = MakeAcqSet(params);
    for (sAcqChannel& channel : set.Chans)
    {
        if (channel.Active)
            channel.Window = windowType;
    }
    return set;
}

bool IsUsableBlock(const sAcqSet& set, double** waveforms, double** spectra, wxString& reason)
{
    // The negated comparison also catches NaN, and isfinite catches infinity.
    if (!(set.Freq1 > 0.0) || !std::isfinite(set.Freq1))
    {
        reason = wxString::Format(_("the sampling frequency %g is invalid"), set.Freq1);
        return false;
    }
    // A spectrum has Length / 2 lines, so 2 is the shortest block with a line at all.
    if (set.Length < 2)
    {
        reason = wxString::Format(_("the block length %d is invalid"), static_cast<int>(set.Length));
        return false;
    }
    for (size_t i = 0; i < set.Chans.size(); ++i)
    {
        // The arrays themselves are tested before they are indexed; the message counts channels
        // from 1.
        if (!waveforms || !spectra || !waveforms[i] || !spectra[i])
        {
            reason = wxString::Format(_("channel %d has no data"), static_cast<int>(i + 1));
            return false;
        }
    }
    return true;
}

std::unique_ptr<ADCData> AcquireBlock(cDeviceBase& device, sAcqSet& set, sMeasParams& params, int windowType)
{
    if (device.Acquire(&set) != 0)
    {
        wxLogError("%s", device.GetLastMessage());
        return nullptr;
    }
    double** waveforms = device.GetWaveforms();
    double** spectra = device.GetSpectra();
    wxString reason;
    if (!IsUsableBlock(set, waveforms, spectra, reason))
    {
        wxLogError(_("Device \"%s\" gave a block that cannot be shown: %s!"), device.GetName(), reason);
        return nullptr;
    }
    // Must precede the construction below: with the requested length in place of the reported one,
    // the copy could run past the device's buffers.
    params.Length = set.Length;
    params.Freq1 = set.Freq1;
    for (size_t i = 0; i < params.Chans.size() && i < set.Chans.size(); ++i)
        params.Chans[i].State = set.Chans[i].State;
    auto block = std::make_unique<ADCData>(params, windowType, set.F0, waveforms, spectra);
    block->SetName(device.GetInfo());
    return block;
}
