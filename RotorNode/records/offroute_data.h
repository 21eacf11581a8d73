// The raw off-route record: a measurement a portable instrument took away from any route (overall levels,
// a waveform, a spectrum, their envelope forms, or amplitudes with phases) on up to eight inputs, with the
// values it owns.
#pragma once

#include "RotorNode/records/offroute_raw_base.h"

#include <wx/string.h>

#include <cstdint>

class wxVectorData;

// Kinds of off-route records.
enum
{
    OFFROUTE_OVERALL = 2,
    OFFROUTE_WAVEFORM = 3,
    OFFROUTE_SPECTRUM = 4,
    OFFROUTE_ENVELOPE_WAVEFORM = 5,
    OFFROUTE_ENVELOPE_SPECTRUM = 6,
    OFFROUTE_PEAK_PHASE = 7
};

// The parameter block of an off-route record, stored byte for byte (56 bytes).
struct sOffrouteParams
{
    // 'A' acceleration, 'V' velocity, 'S' displacement.
    char quantity = 0;
    // 'R' RMS, 'A' amplitude, 'P' peak-to-peak.
    char detector = 0;
    // 'M' the quantity's own unit, 'D' decibels, 'G' acceleration in g.
    char units = 0;
    // 'T' tachometer, 'S' stroboscope, 'H' speed entered by hand.
    char tacho = 0;
    // P: samples per channel of the measured waveform.
    std::int32_t points = 0;
    // Hz.
    std::int32_t sampleRate = 0;
    // Bit b set: input b + 1 was measured.
    std::uint8_t channelMask = 0;
    // The instrument's second settings byte: stored, not interpreted.
    std::uint8_t settings2 = 0;
    std::uint8_t reserved1[18] = {};
    // Band edges of an overall value, Hz.
    double fMin = 0;
    double fMax = 0;
    std::uint16_t averages = 0;
    // The window code of a spectrum (low byte).
    std::int16_t window = 0;
    std::uint8_t reserved2[2] = {};
    // The harmonic order of a peak-and-phase measurement.
    std::uint8_t harmonic = 0;
    // 1: vectors made from the record carry the synchronous-start bit in their window code.
    std::uint8_t windowFlag = 0;
};

// The head, the parameter block and the values.
struct sOffrouteData : sOffrouteRawHead, sOffrouteParams
{
    sOffrouteData() = default;
    ~sOffrouteData() override;
    // Copies take the source's values: the target frees its own array and takes the source's, whose
    // pointer becomes null, so a large waveform is never duplicated inside the machine node. The source
    // keeps its texts. Assigning a record to itself changes nothing.
    sOffrouteData(sOffrouteData& other);
    sOffrouteData(sOffrouteData&& other) noexcept;
    sOffrouteData& operator=(sOffrouteData& other);
    sOffrouteData& operator=(sOffrouteData&& other) noexcept;

    // C: the number of set bits of channelMask.
    int GetChannelCount() const;
    // N, the number of values data holds: 2 for an overall record and 5 for peak and phase, whatever
    // points holds; C x P / 2.56 (truncated) for spectra and C x P for any other kind, or -1 when points
    // is negative or no blob could hold N values.
    int GetValueCount() const;
    // The translated name of the kind, "Invalid" for a kind other than 2 to 7.
    wxString GetKindName() const;
    // Fills vector with channel c (counted from 0 among the set bits) of a waveform or spectrum record and
    // sets input to that channel's input number (from 1); false, with vector and input untouched, for any
    // other kind, a channel not below C, a sampleRate not above 0, a channel of no values or a record without
    // values.
    bool ToVectorData(int channel, wxVectorData& vector, int& input) const;

    // Frees the values and empties every field but sourceFile: texts empty, time invalid, numbers 0.
    void Clear();

    // N values, allocated with new[] and owned by the record; null when there are none. Overall and peak-
    // and-phase records: data[b] is input b + 1's value (b = 0, 1); peak and phase adds the phases (radians)
    // at data[b + 2] and the speed (rpm) at data[4]. Waveforms and spectra: channel after channel in the
    // order of the set bits.
    double* data = nullptr;

private:
    // The head and the parameter block from other, its values taken.
    void Take(sOffrouteData& other);
};
