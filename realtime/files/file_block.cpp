/*
 * Builds one acquisition block out of stored data, from a data-file reader or from a measurement
 * set. Both builders start with a result of invalid format and return it early when the argument,
 * the kind text or the rate does not fit; missing data turns it into a read error, and MakeBlock
 * sets it to shown. In between, Buffers brings every channel to one length and Spectra computes
 * spectra where the source has none. Each spectrum must hold half as many values as the waveform
 * has samples, since ADCData is given bare pointers without lengths.
 */
#include "realtime/files/file_block.h"

#include "DataFileMSPlugins/dlms_base.h"
#include "DataFilePlugins/dl_plugin.h"
#include "signal/spectra.h"

#include <wx/intl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Below this many samples a channel's spectrum takes less than starting a thread.
constexpr int kParallelSamples = 1 << 16;

// The first series' length for every channel: column 0 of the series, then zeros.
std::vector<std::vector<double>> Buffers(const std::vector<vData>& series, size_t channels, size_t length)
{
    std::vector<std::vector<double>> buffers(channels, std::vector<double>(length, 0.0));
    for (size_t i = 0; i < channels && i < series.size(); ++i)
    {
        const vData& s = series[i];
        // A longer series is cut and a shorter one keeps zeros behind it: 3 values in a length of
        // 5 end with two zeros.
        const size_t n = std::min<size_t>(s.GetSize(), length);
        const double* values = s.GetData();
        const unsigned columns = s.GetColumns();
        for (size_t k = 0; k < n && values; ++k)
            buffers[i][k] = values[k * columns];
    }
    return buffers;
}

// The channels' spectra, computed side by side on the cores there are: a long file's channels each take
// a transform of their own.
std::vector<std::vector<double>> Spectra(std::vector<std::vector<double>>& waveforms, int length,
                                         int windowType, double dt)
{
    std::vector<std::vector<double>> spectra(waveforms.size(),
                                             std::vector<double>(static_cast<size_t>(length / 2), 0.0));
    std::atomic<size_t> next{0};
    auto work = [&]
    {
        // Each next++ hands out an index once, so no two threads touch the same channel and the
        // buffers need no lock.
        for (size_t i = next++; i < waveforms.size(); i = next++)
        {
            double df = 0.0;
            AmplitudeSpectrum(waveforms[i].data(), length, windowType, spectra[i].data(), dt, &df);
        }
    };
    // The calling thread works too, hence the minus one: 3 channels on 8 cores start 2 helpers. At
    // least one waveform is required, or the subtraction would wrap; both callers have turned away
    // zero channels by then. An unknown core count, reported as 0, counts as 1.
    const size_t helpers =
        std::min<size_t>(waveforms.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers && length >= kParallelSamples; ++t)
        threads.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so they must end before it returns.
    for (std::thread& thread : threads)
        thread.join();
    return spectra;
}

std::vector<double*> Pointers(std::vector<std::vector<double>>& buffers)
{
    std::vector<double*> pointers;
    for (std::vector<double>& buffer : buffers)
        pointers.push_back(buffer.data());
    return pointers;
}

sMeasParams Params(const FileBlock& made, double freq1, int length, size_t channels)
{
    sMeasParams params;
    params.Mode = made.kind == 'E' ? 1 : 0;
    params.Sync = false;
    params.Freq1 = freq1;
    params.Freq2 = 0.0;
    params.Length = length;
    params.Navg = 1;
    for (size_t i = 0; i < channels; ++i)
        params.AddChannel(static_cast<std::int32_t>(i), 0.0, made.unit);
    return params;
}

void MakeBlock(FileBlock& made, const sMeasParams& params, int windowType,
               std::vector<std::vector<double>>& waveforms, std::vector<std::vector<double>>& spectra)
{
    std::vector<double*> w = Pointers(waveforms);
    std::vector<double*> s = Pointers(spectra);
    made.block = std::make_unique<ADCData>(params, windowType, 0.0, w.data(), s.data());
    made.result = FileBlock::kShown;
}

bool IsRate(double freq1)
{
    // The infinite rate that a zero step gives is refused here, as is NaN, so callers divide first
    // and test afterwards.
    return std::isfinite(freq1) && freq1 > 0.0;
}

// The stream's path or name in lower case is name.
bool Names(const DLMS_StreamBase& stream, const char* name)
{
    return stream.Path.Lower() == name || stream.Name.Lower() == name;
}
} // namespace

bool ParseKindText(const wxString& text, char& unit, char& kind)
{
    const wxString before = text.BeforeFirst(' ');
    const wxString after = text.AfterFirst(' ');
    // "V E" gives 'V' and 'E'; a text that starts with a blank has no unit letter, gets '\0' and
    // fails the test below. Both outputs are set even when the answer is false.
    unit = text.empty() ? 'A' : before.empty() ? '\0' : static_cast<char>(before[0].GetValue());
    kind = !after.empty() && after[0] == 'E' ? 'E' : 'R';
    return unit == 'A' || unit == 'V' || unit == 'S';
}

FileBlock BlockFromDataFile(DL_Plugin& reader, int windowType)
{
    FileBlock made;
    const wxString argument = reader.GetArgName(-1);
    const wxString frequency = _("Frequency");
    const bool spectra =
        argument == "Frequency" || argument == frequency || argument == wxString::FromUTF8("Частота");
    if (!spectra && argument != "Time" && argument != wxString::FromUTF8("Время"))
        return made;
    const wxString kindText = reader.GetSubName().AfterFirst(' ');
    if (!ParseKindText(kindText, made.unit, made.kind))
    {
        // The .dsk reader's files must say what they hold; other readers' files count as acceleration.
        if (reader.GetName() == _("Binary File"))
            return made;
        // Only the unit falls back; the kind letter found by ParseKindText is kept, so "g E" still
        // gives an envelope block.
        made.unit = 'A';
    }
    // An empty kind text passes ParseKindText as 'A' and 'R', so the .dsk reader needs this test
    // of its own.
    if (reader.GetName() == _("Binary File") && kindText.empty())
        return made;

    const std::vector<vData> series = reader.ReadData({}, 0, -1, 0, -1);
    if (series.empty() || series.front().GetSize() == 0)
    {
        made.result = FileBlock::kReadError;
        return made;
    }
    const size_t channels = static_cast<size_t>(std::max(reader.GetChanCount(), 0));
    const size_t n = series.front().GetSize();
    const double step = reader.GetArgStep();
    const int length = static_cast<int>(spectra ? 2 * n : n);
    const double freq1 = spectra ? 2.0 * static_cast<double>(n) * step : 1.0 / step;
    if (!IsRate(freq1) || channels == 0)
        return made;

    std::vector<std::vector<double>> waveforms;
    std::vector<std::vector<double>> spectrumBuffers;
    if (spectra)
    {
        waveforms.assign(channels, std::vector<double>(static_cast<size_t>(length), 0.0));
        spectrumBuffers = Buffers(series, channels, n);
    }
    else
    {
        waveforms = Buffers(series, channels, n);
        spectrumBuffers = Spectra(waveforms, length, windowType, 1.0 / freq1);
    }
    for (size_t i = 0; i < channels; ++i)
        made.names.Add(reader.GetChanName(static_cast<int>(i)));
    MakeBlock(made, Params(made, freq1, length, channels), windowType, waveforms, spectrumBuffers);
    const wxString description = reader.GetDescription();
    made.block->SetName(description.empty() ? reader.GetExpName() : reader.GetExpName() + "\n" + description);
    made.block->SetTime(reader.GetDate().IsValid() ? reader.GetDate().GetValue() : made.block->GetTime());
    return made;
}

FileBlock BlockFromSet(DLMS_Base& set, int windowType)
{
    FileBlock made;
    if (!set.root)
        return made;
    DLMS_RootBase& root = *set.root;
    DLMS_StreamBase* waveform =
        !root.streams.empty() && Names(*root.streams[0], "waveform") ? root.streams[0].get() : nullptr;
    DLMS_StreamBase* spectrum =
        root.streams.size() >= 2 && Names(*root.streams[1], "spectrum") ? root.streams[1].get() : nullptr;
    // A set without a configuration, or without the key Option, reads as an empty text, which
    // ParseKindText takes as 'A' and 'R'.
    const wxString option = root.Conf() ? root.Conf()->m_config->Read("Option", wxString()) : wxString();
    if (!waveform || (!spectrum && root.streams.size() != 1) ||
        !ParseKindText(option.AfterFirst(' '), made.unit, made.kind))
        return made;
    // Only a regular argument, whose Tag is negative, gives a usable step; otherwise the 0 makes
    // the rate infinite and the set is refused.
    const double step = waveform->Argument && waveform->Argument->Tag < 0 ? waveform->Argument->Step : 0.0;
    const double freq1 = 1.0 / step;
    if (!IsRate(freq1) || waveform->Length < 1)
        return made;

    const std::vector<vData> waves = waveform->ReadData({}, 0, -1, 0, -1);
    const std::vector<vData> spectraRead =
        spectrum ? spectrum->ReadData({}, 0, -1, 0, -1) : std::vector<vData>();
    if (waves.empty() || waves.front().GetSize() == 0 || (spectrum && spectraRead.empty()))
    {
        made.result = FileBlock::kReadError;
        return made;
    }
    // A stream whose Length promises more records than it holds gives the records read.
    const int length =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(waveform->Length), waves.front().GetSize()));
    const size_t channels = waves.size();
    for (size_t i = 0; i < waveform->tags.size(); ++i)
    {
        // Argument is not null here: without one the step would have been 0 and the set refused
        // above.
        if (static_cast<int>(i) != waveform->Argument->Tag)
            made.names.Add(waveform->tags[i]->Name);
    }
    // Names belong to channels by position, so channels beyond the tags get an empty name.
    while (made.names.size() < channels)
        made.names.Add(wxString());
    std::vector<std::vector<double>> waveforms = Buffers(waves, channels, static_cast<size_t>(length));
    std::vector<std::vector<double>> spectrumBuffers;
    int window = windowType;
    if (spectrum)
    {
        // A stored spectrum is brought to half the sample count, whatever length it was read with:
        // 801 samples go with 400 lines.
        spectrumBuffers = Buffers(spectraRead, channels, static_cast<size_t>(length / 2));
        long stored = 0;
        const wxString text =
            spectrum->Conf() ? spectrum->Conf()->m_config->Read("Window", wxString()) : wxString();
        // The caller's windowType is not used for stored spectra: the text "1" gives window 1, and
        // a text that is no number gives 2.
        window = text.ToLong(&stored) ? static_cast<int>(stored) : 2;
    }
    else
    {
        spectrumBuffers = Spectra(waveforms, length, windowType, step);
    }
    MakeBlock(made, Params(made, freq1, length, channels), window, waveforms, spectrumBuffers);
    made.block->SetName(root.Name + "\n" + root.Desc);
    made.block->SetTime(root.Date.IsValid() ? root.Date.GetValue() : made.block->GetTime());
    return made;
}
