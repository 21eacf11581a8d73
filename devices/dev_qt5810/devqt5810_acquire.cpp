// One acquisition of the QT-5810: the set-up exchanges, the synchronised start, the block read and its
// conversion into waveforms, spectra, levels and the shaft speed.

#include "devices/dev_qt5810/devqt5810.h"

#include "devices/dev_qt5810/qt5810_reply.h"
#include "signal/spectra.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
// Time-outs of the start and block reads, ms: the instrument waits for its trigger.
constexpr int kBlockTimeout = 5000;

// Envelope band codes with the upper frequency of the band, chosen by the set's band frequency.
struct EnvelopeBand
{
    // Lowest frequency of the band in Hz.
    double from;
    int code;
    int upper;
};
// The rows must stay in descending order of their lower edge, because BandFor takes the first one
// that the frequency reaches: 7000 misses 8000, reaches 6300 and gets code 2 with the upper
// frequency 8000.
constexpr EnvelopeBand kBands[] = {{8000, 3, 10000}, {6300, 2, 8000}, {5000, 1, 6300}, {0, 0, 5000}};

const EnvelopeBand& BandFor(double frequency)
{
    for (const EnvelopeBand& band : kBands)
    {
        if (frequency >= band.from)
            return band;
    }
    // A negative or NaN frequency reaches no row and gets the lowest band.
    return kBands[3];
}
} // namespace

// Sends the command once, then reads up to ten times, 100 ms apart, until n bytes come in a single
// read. Reads are not joined: each one starts again at the head of the buffer, whose eight bytes
// are the upper limit for n.
bool cDeviceQT5810::AskRetrying(const char* command, int n)
{
    m_port->WriteString(command);
    char reply[8];
    for (int read = 1;; ++read)
    {
        const int count = m_port->Read(reply, n);
        if (count >= n)
            return true;
        // The last read counts as an answer if it brought even one byte.
        if (read == 10)
            return count > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Checks the whole set before anything is sent, then runs the exchanges and sizes the buffers by
// what the instrument answered. Length, and in raw mode Freq1, are overwritten with the answered
// values. Returns 0 when ready, 2 for bad parameters or an unanswered gain or synchro command, and
// 5 for a reply that cannot be used.
int cDeviceQT5810::Setup(sAcqSet& set)
{
    if (!m_port)
        return 2;
    const int channels = static_cast<int>(set.Chans.size());
    // Two inputs, numbered 0 and 1, each at most once.
    int mask = 0;
    for (const sAcqChannel& channel : set.Chans)
    {
        if (channel.ChNum < 0 || channel.ChNum > 1 || (mask & (1 << channel.ChNum)))
            return 2;
        mask |= 1 << channel.ChNum;
    }
    // A rate the instrument does not take would also make the block's duration, and the wait for it, any
    // length.
    const bool envelope = set.Mode == kModeEnvelope;
    // The negated range test also refuses NaN, and it comes before the cast to long, which is
    // undefined for NaN or a value out of range.
    if (channels < 1 || set.Navg < 0 || !IsValidBlockLength(set.Length, channels) ||
        !(set.Freq1 >= 1.0 && set.Freq1 <= 64000.0) ||
        !IsModeFrequency(envelope, static_cast<long>(set.Freq1)))
        return 2;
    m_port->Purge();
    m_channels = channels;
    m_mask = mask;
    char command[32];
    char reply[32];

    // The mask is 1, 2 or 3 here, so the command is exactly four characters: both inputs give
    // "$2#3".
    std::snprintf(command, sizeof command, "$2#%d", m_mask);
    m_port->Write(command, 4);
    m_port->Read(reply, 4);

    std::snprintf(command, sizeof command, "$4#%d", static_cast<int>(set.Length));
    long answered = 0;
    const int lengthReply = AskText(command, reply);
    // A reply without a number keeps the requested length. An answered length passes the same
    // check as the requested one, since the buffers and the block read are sized by it.
    if (lengthReply >= 4)
    {
        if (!ReplyNumber(reply, lengthReply, answered) || !IsValidBlockLength(answered, channels))
        {
            SetReplyMessage("$4#");
            return 5;
        }
        set.Length = static_cast<std::int32_t>(answered);
    }
    m_length = set.Length;

    long rate = 0;
    long samples = 0;
    if (envelope)
    {
        // The instrument samples at 2.56 times the band's upper frequency, and the envelope comes
        // out at the lower rate Freq1. For a band of 8000, Freq1 of 2560 and length 4096, the rate
        // is 25600, samples is 25600 / 2560 * 4096 = 40960 and the duration 1600 ms.
        const EnvelopeBand& band = BandFor(set.Freq2);
        std::snprintf(command, sizeof command, "$6#%d", band.code);
        m_port->WriteString(command);
        m_port->Read(reply, 4);
        rate = static_cast<long>(band.upper * 2.56);
        std::snprintf(command, sizeof command, "$1#%ld", rate);
        AskText(command, reply);
        const int rateCode = set.Freq1 >= 2560 ? 2 : set.Freq1 >= 1280 ? 1 : 0;
        std::snprintf(command, sizeof command, "$7#%d", rateCode);
        m_port->WriteString(command);
        m_port->Read(reply, 4);
        samples = static_cast<long>(rate / set.Freq1 * m_length);
    }
    else
    {
        std::snprintf(command, sizeof command, "$1#%ld", static_cast<long>(set.Freq1));
        const int rateReply = AskText(command, reply);
        if (rateReply >= 4)
        {
            // The range check also keeps the rate from being zero, which the duration is divided
            // by below.
            if (!ReplyNumber(reply, rateReply, answered) || !IsModeFrequency(false, answered))
            {
                SetReplyMessage("$1#");
                return 5;
            }
            set.Freq1 = static_cast<double>(answered);
        }
        rate = static_cast<long>(set.Freq1);
        samples = m_length;
    }

    std::snprintf(command, sizeof command, "$3#%d", m_gain);
    if (!AskRetrying(command, 6))
        return 2;
    std::snprintf(command, sizeof command, "$D#%d", set.Sync ? 1 : 0);
    if (!AskRetrying(command, 4))
        return 2;

    // The old buffers go first, then each channel gets room for Navg blocks end to end, with half
    // as many spectrum values. The buffers are indexed by the position in Chans, not by the input
    // number.
    FreeData();
    m_rawCount = m_length * m_channels;
    m_raw.assign(static_cast<size_t>(m_rawCount), 0);
    const size_t values = static_cast<size_t>(m_length) * static_cast<size_t>(set.Navg);
    for (int j = 0; j < m_channels; ++j)
    {
        m_waveBuffers[j].assign(values, 0.0);
        m_spectrumBuffers[j].assign(values / 2, 0.0);
        m_waveforms[j] = m_waveBuffers[j].data();
        m_spectra[j] = m_spectrumBuffers[j].data();
        set.Chans[j].State = 0;
    }
    // The product is taken in 64 bits, so that a long block cannot overflow it where long has 32
    // bits.
    m_duration = static_cast<int>(static_cast<long long>(samples) * 1000 / rate);
    return 0;
}

// Triggers one block and leaves it decoded in m_raw; Setup must have set m_duration and
// m_rawCount. Returns 0 on success, 1 without a port or when the device is closing, 3 when the
// start reply carries a refusal and 4 when the block has the wrong size.
int cDeviceQT5810::OneShot(bool envelope)
{
    if (!m_port)
        return 1;
    m_port->Purge();
    m_port->WriteString(envelope ? "$8#" : "$5#");
    m_port->SetTimeouts(kBlockTimeout, kBlockTimeout, m_settings.Mto);
    wxLogStatus(_("Wait sync ..."));
    char start[4];
    if (m_port->Read(start, 4) == 4 && start[3] != '1')
    {
        SetMessage(_("Device \"%s\": Timeout synchro start!"));
        m_port->SetTimeouts(m_settings);
        return 3;
    }
    wxLogStatus(_("Wait %d ms ..."), m_duration);
    if (!WaitForBlock())
        return 1;
    // Each sample is two bytes, so 8192 samples make 16384 bytes.
    const int expected = 2 * m_rawCount;
    m_wire.resize(static_cast<size_t>(expected));
    const int count = m_port->Read(m_wire.data(), expected);
    // A block long by a byte or more leaves the rest waiting behind it.
    const bool longer = count == expected && m_port->InQueue() > 0;
    m_port->SetTimeouts(m_settings);
    if (count != expected || longer)
    {
        SetMessage(_("Device \"%s\": Data read error!"));
        return 4;
    }
    DecodeSamples(m_wire.data(), m_rawCount, m_raw.data());
    return 0;
}

// Sleeps for the block's duration but ends early when the device closes. The predicate ignores
// spurious wake-ups and also catches a close that came before the wait; the result is false if
// m_closing is set.
bool cDeviceQT5810::WaitForBlock()
{
    std::unique_lock<std::mutex> lock(m_waitMutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(m_duration), [this] { return m_closing; });
}

// Holds m_acquiring throughout, so that two acquisitions never share the port or the buffers. It
// runs Setup, reads the scale factors, then takes Navg shots, each followed by a speed query; any
// failure ends the run with its code.
int cDeviceQT5810::Acquire(sAcqSet* set)
{
    const std::lock_guard<std::mutex> busy(m_acquiring);
    if (!m_opened || !m_port || !set)
        return 1;
    m_port->Purge();
    const int setup = Setup(*set);
    if (setup != 0)
    {
        // Code 5 already has its message from Setup.
        if (setup == 2)
            SetMessage(_("Device \"%s\": Bad params!"));
        return setup;
    }
    char reply[32];
    m_port->WriteString("$A#");
    const int scaleReply = m_port->Read(reply, 11);
    if (scaleReply < 11)
    {
        SetMessage(_("Device \"%s\" is absent!"));
        return 1;
    }
    float scale[2] = {0.0f, 0.0f};
    if (!ScaleFactors(reinterpret_cast<const unsigned char*>(reply), scaleReply, m_mask, scale))
    {
        SetReplyMessage("$A#");
        return 5;
    }
    // Raw samples are centred on 2048 and envelope samples on 0.
    const int offset = set->Mode == kModeEnvelope ? 0 : 2048;
    set->RealF0 = false;
    // With no averages asked for, the set-up and the scale query are all that is done.
    if (set->Navg < 1)
        return 0;

    double speedSum = 0.0;
    for (int k = 0; k < set->Navg; ++k)
    {
        const int shot = OneShot(set->Mode == kModeEnvelope);
        if (shot != 0)
            return shot;
        const int speedReply = AskText("$E#", reply);
        if (speedReply < 4)
        {
            SetMessage(_("Device \"%s\" is absent!"));
            return 1;
        }
        long speed = 0;
        if (!ReplyNumber(reply, speedReply, speed))
        {
            SetReplyMessage("$E#");
            return 5;
        }
        if (speed > 0)
            speedSum += static_cast<double>(speed);

        // Shot k fills its own stretch of the waveform: with a length of 1024, the third shot
        // starts at 2048 and its spectrum at 1024.
        const size_t start = static_cast<size_t>(k) * static_cast<size_t>(m_length);
        for (int j = 0; j < m_channels; ++j)
        {
            sAcqChannel& channel = set->Chans[j];
            // The block holds one channel's samples after the other's, by position in Chans, while
            // scale goes by input number: with input 1 alone, j is 0 and scale[1] applies.
            const std::int16_t* raw = m_raw.data() + static_cast<size_t>(j) * static_cast<size_t>(m_length);
            double* wave = m_waveforms[j] + start;
            const float factor = scale[channel.ChNum];
            int peak = 0;
            for (int i = 0; i < m_length; ++i)
            {
                const int value = raw[i] - offset;
                wave[i] = static_cast<double>(static_cast<float>(value) * factor);
                peak = std::max(peak, std::abs(value));
            }
            AmplitudeSpectrum(wave, m_length, channel.Active ? channel.Window : 0, m_spectra[j] + start / 2,
                              1.0, nullptr);
            // The peak as a percentage of 2048, so 1024 gives 50; each shot overwrites the last
            // one's level.
            channel.State = peak * 100 / 2048;
        }
    }
    // The mean speed is divided by 60: 1500 in every shot gives 25.
    set->F0 = speedSum / set->Navg / 60.0;
    set->RealF0 = speedSum > 0;
    return 0;
}

// Drops the buffers and clears the pointers into them, so anything still holding a waveform or
// spectrum pointer is left dangling.
void cDeviceQT5810::FreeData()
{
    m_raw.clear();
    m_raw.shrink_to_fit();
    m_wire.clear();
    m_wire.shrink_to_fit();
    for (int j = 0; j < 2; ++j)
    {
        m_waveBuffers[j] = std::vector<double>();
        m_spectrumBuffers[j] = std::vector<double>();
        m_waveforms[j] = nullptr;
        m_spectra[j] = nullptr;
    }
}
