// The computation library comp_1: scalar values of spectra and waveforms and the speed estimate, called
// with a computation block. Spectrum lines hold RMS amplitudes as the signal routines produce them (a sine
// at a line centre shows its RMS there), so the power of a band is the sum of the squared lines divided by
// the noise bandwidth of the block's window.

#include "platform/comp_1/comp_block.h"
#include "platform/comp_1/comp_units.h"
#include "signal/spectra.h"
#include "signal/windows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The block's values as one spectrum in the wanted unit: the mean of the instances of a spectrum, or the
// amplitude spectrum of the first instance of a waveform (its window code, 1 / (Len DX) Hz per line).
struct Spectrum
{
    // The lines: the block's own values when they need neither averaging nor conversion (a band set asks
    // the same spectrum once per band), else those of storage.
    const double* lines = nullptr;
    size_t count = 0;
    std::vector<double> storage;
    double df = 0;
    unsigned window = 0;
};

bool HasValues(const sCompBlock& b)
{
    return b.data && b.Len > 0 && b.Navg > 0 && std::isfinite(b.DX) && b.DX > 0;
}

char WantedUnit(const sCompBlock& b)
{
    return b.outUnit ? b.outUnit : b.unit;
}

bool GetSpectrum(const sCompBlock& b, Spectrum& s)
{
    if (!HasValues(b))
        return false;
    s.window = b.flags & compWindowMask;
    if (s.window >= kWindowCount)
        s.window = 0;
    if (b.kind == 'T')
    {
        if (b.Len < 2)
            return false;
        s.storage.resize(b.Len / 2);
        if (AmplitudeSpectrum(b.data, b.Len, static_cast<int>(s.window), s.storage.data(), b.DX, &s.df) != 0)
            return false;
    }
    else
    {
        s.df = b.DX;
        if (b.Navg == 1 && UnitOrder(b.unit) == UnitOrder(WantedUnit(b)))
        {
            s.lines = b.data;
            s.count = static_cast<size_t>(b.Len);
            return true;
        }
        s.storage.assign(b.Len, 0.0);
        for (int i = 0; i < b.Navg; ++i)
            for (int j = 0; j < b.Len; ++j)
                s.storage[j] += b.data[static_cast<long>(i) * b.Len + j] / b.Navg;
    }
    ConvertSpectrum(s.storage.data(), static_cast<int>(s.storage.size()), 1, s.df, b.unit, WantedUnit(b));
    s.lines = s.storage.data();
    s.count = s.storage.size();
    return true;
}

// The first instance of a waveform in the wanted unit.
bool GetWave(const sCompBlock& b, std::vector<double>& wave)
{
    if (!HasValues(b) || b.kind == 'S')
        return false;
    wave.assign(b.data, b.data + b.Len);
    ConvertWave(wave.data(), b.Len, 1, b.DX, b.unit, WantedUnit(b));
    return true;
}

double NoiseBandwidth(unsigned window)
{
    const double nbw = GetWindowNoiseBandwidth(window);
    return nbw > 0 ? nbw : 1.0;
}

// Lines from ceil(f1 / df) to floor(f2 / df), clipped to the spectrum; false when the band holds none.
bool BandLines(const Spectrum& s, double f1, double f2, int& first, int& last)
{
    if (!(f1 <= f2) || !std::isfinite(f1) || !std::isfinite(f2))
        return false;
    const double top = static_cast<double>(s.count) - 1;
    first = static_cast<int>(std::max(0.0, std::ceil(f1 / s.df - 1e-9)));
    last = static_cast<int>(std::min(top, std::floor(f2 / s.df + 1e-9)));
    return first <= last;
}

// RMS of the lines first..last: the square root of their power over the window's noise bandwidth.
double BandRms(const Spectrum& s, int first, int last)
{
    double power = 0;
    for (int j = first; j <= last; ++j)
        power += s.lines[j] * s.lines[j];
    return std::sqrt(power / NoiseBandwidth(s.window));
}

int LargestLine(const Spectrum& s, int first, int last)
{
    return static_cast<int>(std::max_element(s.lines + first, s.lines + last + 1) - s.lines);
}

// Frequency of line k refined by the parabola through it and its neighbours.
double PeakFrequency(const Spectrum& s, int k)
{
    double shift = 0;
    if (k > 0 && k + 1 < static_cast<int>(s.count))
    {
        const double l = s.lines[k - 1], c = s.lines[k], r = s.lines[k + 1];
        const double d = l - 2 * c + r;
        if (d < 0)
            shift = std::clamp(0.5 * (l - r) / d, -0.5, 0.5);
    }
    return (k + shift) * s.df;
}

// Lines a component spreads over: the main lobe of the window.
int ComponentHalfWidth(unsigned window)
{
    return window == 0 ? 1 : static_cast<int>(std::ceil(NoiseBandwidth(window))) + 1;
}

// RMS of the component around line k.
double ComponentRms(const Spectrum& s, int k)
{
    const int half = ComponentHalfWidth(s.window);
    const int top = static_cast<int>(s.count) - 1;
    return BandRms(s, std::max(0, k - half), std::min(top, k + half));
}

// The customary measure of a component by its quantity: peak of an acceleration, RMS of a velocity,
// peak-to-peak of a displacement.
double StandardMeasure(double rms, char unit)
{
    const int order = UnitOrder(unit);
    return order == 1 ? rms : order == 2 ? 2 * std::sqrt(2.0) * rms : std::sqrt(2.0) * rms;
}

bool BandOf(const sCompBlock& b, const Spectrum& s, int& first, int& last)
{
    if (b.paramCount < 2)
        return BandLines(s, 0, (static_cast<double>(s.count) - 1) * s.df, first, last);
    return BandLines(s, b.params[0], b.params[1], first, last);
}

// The line of the component at F0 times the first parameter (1 without one).
bool ComponentLine(const sCompBlock& b, const Spectrum& s, int& k)
{
    const double f = b.F0 * (b.paramCount >= 1 ? b.params[0] : 1.0);
    if (!std::isfinite(f) || f <= 0)
        return false;
    const int centre = static_cast<int>(std::lround(f / s.df));
    const int half = ComponentHalfWidth(s.window);
    int first = 0, last = 0;
    if (!BandLines(s, (centre - half) * s.df, (centre + half) * s.df, first, last))
        return false;
    k = LargestLine(s, first, last);
    return true;
}

const sCompBlock& Block(const void* block)
{
    return *static_cast<const sCompBlock*>(block);
}

bool Finish(double value, double* result)
{
    if (!std::isfinite(value))
        return false;
    *result = value;
    return true;
}

// Moments of a waveform about its mean.
struct Moments
{
    double mean = 0, m2 = 0, m4 = 0;
};

Moments WaveMoments(const std::vector<double>& w)
{
    Moments m;
    for (double v : w)
        m.mean += v / w.size();
    for (double v : w)
    {
        const double d = (v - m.mean) * (v - m.mean);
        m.m2 += d / w.size();
        m.m4 += d * d / w.size();
    }
    return m;
}
} // namespace

extern "C"
{

    // RMS between F1 and F2 Hz (parameters 0 and 1; the whole spectrum without them) in the wanted unit.
    bool CompRMS_F1_F2(const void* block, double* result)
    {
        Spectrum s;
        int first = 0, last = 0;
        if (!block || !result || !GetSpectrum(Block(block), s))
            return false;
        if (!BandOf(Block(block), s, first, last))
            return Finish(0.0, result);
        return Finish(BandRms(s, first, last), result);
    }

    // Frequency of the largest component between F1 and F2, refined between its neighbouring lines.
    bool CompFmax_F1_F2(const void* block, double* result)
    {
        Spectrum s;
        int first = 0, last = 0;
        if (!block || !result || !GetSpectrum(Block(block), s) || !BandOf(Block(block), s, first, last))
            return false;
        return Finish(PeakFrequency(s, LargestLine(s, first, last)), result);
    }

    // Level of the largest component between F1 and F2 in the quantity's customary measure.
    bool CompStdmax_F1_F2(const void* block, double* result)
    {
        Spectrum s;
        int first = 0, last = 0;
        if (!block || !result || !GetSpectrum(Block(block), s) || !BandOf(Block(block), s, first, last))
            return false;
        const int k = LargestLine(s, first, last);
        return Finish(StandardMeasure(ComponentRms(s, k), WantedUnit(Block(block))), result);
    }

    // RMS of a waveform about its mean, in the wanted unit.
    bool CompRMS(const void* block, double* result)
    {
        std::vector<double> w;
        if (!block || !result || !GetWave(Block(block), w))
            return false;
        return Finish(std::sqrt(WaveMoments(w).m2), result);
    }

    bool CompMax(const void* block, double* result)
    {
        std::vector<double> w;
        if (!block || !result || !GetWave(Block(block), w))
            return false;
        return Finish(*std::max_element(w.begin(), w.end()), result);
    }

    bool CompMin(const void* block, double* result)
    {
        std::vector<double> w;
        if (!block || !result || !GetWave(Block(block), w))
            return false;
        return Finish(*std::min_element(w.begin(), w.end()), result);
    }

    // Excess (kurtosis less 3) of a waveform: 0 for Gaussian noise, -1.5 for a sine, large for impacts.
    bool CompExc(const void* block, double* result)
    {
        std::vector<double> w;
        if (!block || !result || !GetWave(Block(block), w))
            return false;
        const Moments m = WaveMoments(w);
        if (m.m2 <= 0)
            return false;
        return Finish(m.m4 / (m.m2 * m.m2) - 3, result);
    }

    // Rotation frequency: the frequency of the largest velocity component from 1 Hz up, where unbalance
    // shows.
    bool EstimateRPM(const void* block, double* result)
    {
        if (!block || !result)
            return false;
        sCompBlock b = Block(block);
        b.outUnit = 'V';
        Spectrum s;
        int first = 0, last = 0;
        if (!GetSpectrum(b, s) || !BandLines(s, 1.0, (static_cast<double>(s.count) - 1) * s.df, first, last))
            return false;
        return Finish(PeakFrequency(s, LargestLine(s, first, last)), result);
    }

    // RMS of the component at F (F0 times the first parameter) in the wanted unit.
    bool CompRMS_FR(const void* block, double* result)
    {
        Spectrum s;
        int k = 0;
        if (!block || !result || !GetSpectrum(Block(block), s) || !ComponentLine(Block(block), s, k))
            return false;
        return Finish(ComponentRms(s, k), result);
    }

    // The component at F as the channel check holds it against its nominal values: the RMS of an
    // acceleration (the nominal values are RMS accelerations), the RMS of a velocity, the peak-to-peak of a
    // displacement.
    bool CompStd_FR(const void* block, double* result)
    {
        Spectrum s;
        int k = 0;
        if (!block || !result || !GetSpectrum(Block(block), s) || !ComponentLine(Block(block), s, k))
            return false;
        const double rms = ComponentRms(s, k);
        const char unit = WantedUnit(Block(block));
        return Finish(UnitOrder(unit) == 0 ? rms : StandardMeasure(rms, unit), result);
    }
}
