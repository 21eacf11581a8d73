/*
 * Keeps one measurement as a head, a parameter block and a single array of doubles that changes
 * hands instead of being duplicated. Both copying and moving end in Take, which keeps the rule
 * that an array has one owner. The kind, the channel mask and the points give the number of
 * values, and ToVectorData uses the same three to cut one channel out of the array.
 */
#include "RotorNode/records/offroute_data.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/intl.h>

#include <climits>

namespace
{
// The most values a record may hold: its blob (232 bytes and 8 per value) must stay countable in an int.
constexpr long long kMaxValues = (INT_MAX - 232) / 8;

bool IsSpectrum(int kind)
{
    return kind == OFFROUTE_SPECTRUM || kind == OFFROUTE_ENVELOPE_SPECTRUM;
}

bool IsWaveform(int kind)
{
    return kind == OFFROUTE_WAVEFORM || kind == OFFROUTE_ENVELOPE_WAVEFORM;
}
} // namespace

sOffrouteData::~sOffrouteData()
{
    delete[] data; // the record owns its values, allocated with new[] on either side of the plug-in boundary
}

sOffrouteData::sOffrouteData(sOffrouteData& other)
{
    Take(other);
}

sOffrouteData::sOffrouteData(sOffrouteData&& other) noexcept
{
    Take(other);
}

sOffrouteData& sOffrouteData::operator=(sOffrouteData& other)
{
    if (this != &other)
        Take(other);
    return *this;
}

sOffrouteData& sOffrouteData::operator=(sOffrouteData&& other) noexcept
{
    // Inside the function other is an lvalue, so this calls the other assignment, with its
    // self-check, and not itself.
    return *this = other;
}

void sOffrouteData::Take(sOffrouteData& other)
{
    sOffrouteRawHead::operator=(other);
    sOffrouteParams::operator=(other);
    // In a constructor data is still null here, so nothing is freed. A self-assignment must be
    // stopped before this line, or the record would lose its values.
    delete[] data; // the target's own values go before it takes the source's
    data = other.data;
    other.data = nullptr;
}

void sOffrouteData::Clear()
{
    const wxString keep = sourceFile;
    // A fresh record has a null array, so assigning it frees the old values and resets the rest in
    // one step.
    sOffrouteData empty;
    empty.sourceFile = keep;
    *this = empty;
}

int sOffrouteData::GetChannelCount() const
{
    int count = 0;
    // Each pass drops the lowest set bit: 0x0A becomes 0x08, then 0, which counts 2.
    for (unsigned bits = channelMask; bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

int sOffrouteData::GetValueCount() const
{
    if (kind == OFFROUTE_OVERALL)
        return 2;
    if (kind == OFFROUTE_PEAK_PHASE)
        return 5;
    if (points < 0)
        return -1;
    // Widened before multiplying, so that the limit is checked on the true product. Two channels
    // of 1024 points give 2048 samples, and as a spectrum 800 values, 400 for each channel.
    const long long samples = static_cast<long long>(GetChannelCount()) * points;
    const long long count = IsSpectrum(kind) ? static_cast<long long>(samples / 2.56) : samples;
    return count <= kMaxValues ? static_cast<int>(count) : -1;
}

wxString sOffrouteData::GetKindName() const
{
    switch (kind)
    {
        case OFFROUTE_OVERALL:
            return _("Overall");
        case OFFROUTE_WAVEFORM:
            return _("Waveform");
        case OFFROUTE_SPECTRUM:
            return _("Spectrum");
        case OFFROUTE_ENVELOPE_WAVEFORM:
            return _("Envelope waveform");
        case OFFROUTE_ENVELOPE_SPECTRUM:
            return _("Envelope spectrum");
        case OFFROUTE_PEAK_PHASE:
            return _("Peak and phase");
        default:
            return _("Invalid");
    }
}

bool sOffrouteData::ToVectorData(int channel, wxVectorData& vector, int& input) const
{
    if ((!IsWaveform(kind) && !IsSpectrum(kind)) || channel < 0 || channel >= GetChannelCount() ||
        sampleRate <= 0 || data == nullptr || GetValueCount() < 0)
        return false;
    // Truncated per channel, so the slices together never exceed GetValueCount. A spectrum of 2
    // points gives 0 lines and is refused below.
    const int length = IsSpectrum(kind) ? static_cast<int>(points / 2.56) : points;
    if (length < 1)
        return false;

    sCompBlock block{};
    block.data = data + static_cast<long long>(channel) * length;
    // Line spacing in Hz or sample spacing in seconds: 2560 Hz and 1024 points give 2.5 Hz. points
    // is not 0 here, as length is at least 1.
    block.DX = IsSpectrum(kind) ? static_cast<double>(sampleRate) / points : 1.0 / sampleRate;
    block.F0 = 0;
    block.Len = length;
    block.Navg = 1;
    block.unit = quantity;
    block.subtype = kind == OFFROUTE_ENVELOPE_WAVEFORM || kind == OFFROUTE_ENVELOPE_SPECTRUM ? 'E' : 'R';
    block.kind = IsWaveform(kind) ? 'T' : 'S';
    block.flags = IsSpectrum(kind) ? static_cast<std::uint8_t>(window & 0xff) : 0;
    if (windowFlag == 1)
        block.flags |= compSyncStart;

    // The input number is the bit number of the channel-th set bit, plus one.
    int bit = 0;
    // With mask 0x0A and channel 1, bit 1 raises seen to 0 and bit 3 raises it to 1, so the loop
    // stops at bit 3 and input becomes 4.
    for (int seen = -1; bit < 8; ++bit)
        if ((channelMask >> bit & 1) && ++seen == channel)
            break;
    // Done before input and the texts are set, so a refused block leaves input as it was.
    if (!vector.SetData(block))
        return false;
    input = bit + 1;
    vector.m_name = _("Input") + wxString::Format(" %d", input);
    vector.m_description = comment;
    if (time.IsValid())
        vector.m_description += time.Format(" (%x %X)");
    vector.m_time = time;
    return true;
}
