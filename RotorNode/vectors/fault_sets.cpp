/*
 * Works out fault frequencies as multiples of the shaft frequency f0. ComputeBearingFactors gives
 * the multiples of a bearing, FaultLinePositions turns one multiple into line positions, and
 * FindFaultOrder goes the other way, from a frequency to a set and its harmonic. Positive guards
 * the divisions and steps against zero, negative and non-finite values.
 */
#include "RotorNode/vectors/fault_sets.h"

#include <wx/intl.h>

#include <cmath>
#include <limits>

namespace
{
const unsigned char kSetColours[8][3] = {{0, 128, 0},  {0, 51, 102},  {192, 0, 0},     {64, 0, 128},
                                         {128, 0, 64}, {255, 102, 0}, {255, 153, 204}, {102, 51, 51}};
constexpr unsigned char kSetAlpha = 160;

bool Positive(double value)
{
    return std::isfinite(value) && value > 0;
}
} // namespace

wxString OptionalFaultLabel(const wxString& optionName)
{
    if (optionName == _("Gear mesh"))
        return "GMF";
    if (optionName == _("Vane pass"))
        return "BPF";
    return "CUST";
}

wxColour FaultSetColour(int index)
{
    // The remainder keeps the sign of index in C++, so 8 is added: -1 gives 7, and 9 gives 1.
    const unsigned char* rgb = kSetColours[((index % 8) + 8) % 8];
    return wxColour(rgb[0], rgb[1], rgb[2], kSetAlpha);
}

std::vector<double> FaultLinePositions(double factor, double f0, bool waveform, double start, double end)
{
    std::vector<double> positions;
    // Written as a negation so that a NaN f0 is refused too.
    if (!(f0 > 0.001))
        return positions;
    const double step = waveform ? 1 / (factor * f0) : factor * f0;
    if (!Positive(step) || !std::isfinite(start))
        return positions;
    // Counted from the start rather than summed step by step, so the thousandth line stands where the
    // thousandth harmonic is.
    for (int k = waveform ? 0 : 1; static_cast<int>(positions.size()) < maxFaultLines; ++k)
    {
        const double position = start + k * step;
        // A line at end itself is left out, and a NaN end stops at once. Start 0, step 50 and end
        // 160 give 50, 100 and 150.
        if (!(end > position))
            break;
        positions.push_back(position);
    }
    return positions;
}

bool ComputeBearingFactors(double din, double dout, double angle, double drol, int nrol, BearingFactors& out)
{
    const double pitch = (din + dout) * 0.5;
    if (!Positive(drol) || !Positive(pitch) || !std::isfinite(angle))
        return false;
    const double r = drol / pitch;
    const double c = std::cos(angle * M_PI / 180);
    // From 1 on the cage factor below would be zero or negative. Out is untouched whenever false
    // is returned.
    if (r * c >= 1)
        return false;
    const double n = nrol;
    // Diameters 40 and 60, angle 0 and 8 elements of 10 give r = 0.2, ftf 0.4, bsf 2.4, bpfo 3.2
    // and bpfi 4.8; the two race factors add up to the count.
    out.ftf = (1 - r * c) * 0.5;
    out.bsf = (pitch / drol - r * c * c) * 0.5;
    out.bpfo = (1 - r * c) * 0.5 * n;
    out.bpfi = (1 - (1 - r * c) * 0.5) * n;
    return true;
}

int FindFaultOrder(double x, const std::vector<FaultFreqSet>& sets, double f0, double width, int& order)
{
    order = -1;
    const double tolerance = width * x;
    for (size_t i = 0; i < sets.size(); ++i)
    {
        const double d = sets[i].factor * f0;
        if (!Positive(d))
            continue;
        // Truncation finds the harmonic at or below x, so the next one is tried as well. With d =
        // 25, x = 49 and width 0.03 the tolerance is 1.47: harmonic 1 is 24 away, harmonic 2 is 1
        // away, and order becomes 2.
        const double c = std::trunc(x / d);
        // A harmonic beyond the count of an int belongs to no set one would read a label of.
        if (!(std::fabs(c) < std::numeric_limits<int>::max()))
            continue;
        if (std::fabs(x - c * d) < tolerance)
        {
            order = static_cast<int>(c);
            return static_cast<int>(i);
        }
        if (std::fabs(x - (c + 1) * d) < tolerance)
        {
            order = static_cast<int>(c + 1);
            return static_cast<int>(i);
        }
    }
    return -1;
}
