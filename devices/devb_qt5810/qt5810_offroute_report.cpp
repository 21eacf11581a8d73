// The body of an off-route report: overall values, peaks with phases, or the samples or spectrum lines of
// one or two channels, and the host's copy of such a record.

#include "devices/devb_qt5810/qt5810_report.h"
#include "devices/devb_qt5810/qt5810_report_head.h"

#include <algorithm>
#include <memory>

namespace
{
int Channels(std::uint8_t mask)
{
    return mask == 3 ? 2 : 1;
}

bool IsSpectrum(int kind)
{
    return kind == OFFROUTE_SPECTRUM || kind == OFFROUTE_ENVELOPE_SPECTRUM;
}

// Lines per channel the instrument stores for a spectrum of length samples.
int StoredLines(int length)
{
    return static_cast<int>(length / 2.56 + 1);
}

// count values of type T, each times factor(index), into a new array; null when the body ends first.
template <class T, class Factor>
std::unique_ptr<double[]> TakeValues(ReportCursor& body, int count, Factor factor)
{
    if (body.Left() / sizeof(T) < static_cast<std::size_t>(count))
        return nullptr;
    auto values = std::make_unique<double[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        T value{};
        if (!body.Take(value))
            return nullptr;
        values[i] = value * factor(i);
    }
    return values;
}

std::unique_ptr<double[]> TakeFloats(ReportCursor& body, int count)
{
    return TakeValues<float>(body, count, [](int) { return 1.0; });
}

// The samples of a waveform, channel after channel, each scaled by its channel's factor.
std::unique_ptr<double[]> TakeWaveform(ReportCursor& body, const ReportSettings& settings)
{
    const int length = settings.length;
    const double first = settings.channelMask == 2 ? settings.scale[1] : settings.scale[0];
    const double second = settings.scale[1];
    return TakeValues<std::int16_t>(body, Channels(settings.channelMask) * length,
                                    [&](int i) { return i < length ? first : second; });
}

// The lines of a spectrum without the last line of each channel.
std::unique_ptr<double[]> TakeSpectrum(ReportCursor& body, const ReportSettings& settings)
{
    const int lines = StoredLines(settings.length);
    const int channels = Channels(settings.channelMask);
    std::unique_ptr<double[]> stored = TakeFloats(body, channels * lines);
    if (!stored)
        return nullptr;
    auto kept = std::make_unique<double[]>(static_cast<std::size_t>(channels) * (lines - 1));
    for (int channel = 0; channel < channels; ++channel)
        std::copy_n(stored.get() + channel * lines, lines - 1, kept.get() + channel * (lines - 1));
    return kept;
}

// The amplitudes and phases of both channels, then the speed in rpm.
std::unique_ptr<double[]> TakePeakPhase(ReportCursor& body)
{
    std::unique_ptr<double[]> values = TakeFloats(body, 4);
    std::int32_t speed = 0;
    if (!values || !body.Take(speed))
        return nullptr;
    auto five = std::make_unique<double[]>(5);
    std::copy_n(values.get(), 4, five.get());
    five[4] = speed;
    return five;
}

void SetBand(std::uint8_t code, sOffrouteData& record)
{
    record.fMin = code == 1 || code == 2 ? 2 : 10;
    record.fMax = code == 0 ? 10000 : code == 1 ? 200 : code == 4 ? 2000 : 1000;
}

std::int16_t WindowOf(std::uint8_t code)
{
    return code == 1 ? 3 : code == 2 ? 1 : 0;
}
} // namespace

bool ReadOffrouteReport(const std::uint8_t* bytes, std::size_t size, const wxString& title,
                        sOffrouteData& record)
{
    ReportSettings settings;
    ReportCursor body(bytes, 0);
    if (!ReadReportHead(bytes, size, title, record, settings, body) || record.kind < OFFROUTE_OVERALL ||
        record.kind > OFFROUTE_PEAK_PHASE || settings.channelMask < 1 || settings.channelMask > 3)
        return false;
    record.recordType = 2;
    TakeMeasuringCodes(settings, record);
    record.points = settings.length;
    record.sampleRate = settings.sampleRate;
    record.channelMask = settings.channelMask;
    record.settings2 = settings.settings2;
    record.averages = static_cast<std::uint16_t>(settings.averages);
    record.windowFlag = settings.synchronous;

    std::unique_ptr<double[]> values;
    switch (record.kind)
    {
        case OFFROUTE_OVERALL:
            SetBand(settings.bandCode, record);
            values = TakeFloats(body, 2);
            break;
        case OFFROUTE_WAVEFORM:
        case OFFROUTE_ENVELOPE_WAVEFORM:
            values = TakeWaveform(body, settings);
            break;
        case OFFROUTE_SPECTRUM:
        case OFFROUTE_ENVELOPE_SPECTRUM:
            record.window = WindowOf(settings.windowCode);
            values = TakeSpectrum(body, settings);
            break;
        default:
            record.harmonic = settings.harmonic;
            values = TakePeakPhase(body);
            break;
    }
    if (!values)
        return false;
    delete[] record.data; // the record owns its values and may already hold some
    record.data = values.release();
    return true;
}

int StoredValueCount(const sOffrouteData& record)
{
    if (record.kind == OFFROUTE_OVERALL)
        return 2;
    if (record.kind == OFFROUTE_PEAK_PHASE)
        return 5;
    const int channels = Channels(record.channelMask);
    return IsSpectrum(record.kind) ? channels * (StoredLines(record.points) - 1) : channels * record.points;
}

void CopyOffrouteRecord(const sOffrouteData& from, sOffrouteData& to)
{
    static_cast<sOffrouteRawHead&>(to) = from;
    static_cast<sOffrouteParams&>(to) = from;
    delete[] to.data; // the host's record owned these; it gets a new array below
    to.data = nullptr;
    const int count = std::max(to.GetValueCount(), 0);
    if (count == 0)
        return;
    to.data = new double[count]();
    if (from.data)
        std::copy_n(from.data, std::min(count, StoredValueCount(from)), to.data);
}
