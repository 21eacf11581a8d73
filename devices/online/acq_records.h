// The records that the real-time program and its online device drivers share across the plug-in boundary:
// the measurement parameters of a driver, the acquisition set of one block and a generator output. Their
// field order and types are part of the contract between the separately built program and drivers.
#pragma once

#include <cstdint>
#include <vector>

// Acquisition modes of the measurement parameters and the acquisition set.
enum : std::int32_t
{
    kModeEnvelope = 1,
    kModeRaw = 3
};

struct sMeasChannel
{
    std::int32_t ChNum = 0; // input number on the device, from 0
    double Ampl = 0.0; // the range setting as the device defines it (the online device: gain in dB, -1 auto)
    std::int32_t State = 0; // reported by the device with each block (the online device: signal level, %)
    char AVS = 'A';         // 'A' acceleration, 'V' velocity, 'S' displacement
};

struct sMeasParams
{
    std::int32_t Mode = kModeRaw;
    bool Sync = false;
    double Freq1 = 10000.0; // sampling frequency, Hz
    double Freq2 = 0.0;     // second frequency of the mode (envelope band), Hz
    std::int32_t Length = 1024;
    std::int32_t Navg = 1;
    std::vector<sMeasChannel> Chans;

    // Appends a channel with state 0; the new number of channels.
    int AddChannel(std::int32_t chNum, double ampl, char avs)
    {
        Chans.push_back({chNum, ampl, 0, avs});
        return static_cast<int>(Chans.size());
    }
};

struct sAcqChannel
{
    std::int32_t ChNum = 0;
    double Ampl = 0.0;
    char AVS = 'A';
    std::int32_t State = 0;  // written by the device: signal level
    std::int32_t Window = 0; // window code of the channel's spectrum
    bool Active = false;     // the window applies only to active channels
};

struct sAcqSet
{
    std::int32_t Mode = kModeRaw;
    bool Sync = false;
    bool RealF0 = false; // written by the device: F0 holds a measured rotation frequency
    double F0 = 0.0;     // written by the device: rotation frequency, Hz
    double Freq1 = 0.0;  // sampling frequency, Hz; the device may write back the one it used
    double Freq2 = 0.0;
    std::int32_t Length = 0; // samples per channel; the device may write back the one it used
    std::int32_t Navg = 1;
    std::vector<sAcqChannel> Chans;
};

// The acquisition set of one run over params: Mode, Sync, Freq1, Freq2, Length and Navg copied, no rotation
// frequency yet, and per channel its input, range and sensor letter, active, with state and window 0 (the
// host's acquisition sets the window of active channels).
inline sAcqSet MakeAcqSet(const sMeasParams& params)
{
    sAcqSet set;
    set.Mode = params.Mode;
    set.Sync = params.Sync;
    set.Freq1 = params.Freq1;
    set.Freq2 = params.Freq2;
    set.Length = params.Length;
    set.Navg = params.Navg;
    set.Chans.reserve(params.Chans.size());
    for (const sMeasChannel& channel : params.Chans)
    {
        sAcqChannel entry;
        entry.ChNum = channel.ChNum;
        entry.Ampl = channel.Ampl;
        entry.AVS = channel.AVS;
        entry.Active = true;
        set.Chans.push_back(entry);
    }
    return set;
}

struct sOutputParams
{
    bool On = false;
    std::int32_t Kind = 0;
    double Ampl = 0.0; // volts
    double Freq = 0.0; // Hz
};
