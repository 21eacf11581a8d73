// Peaks of the vector charts: the automatic search for local maxima of a spectrum, and the harmonic series
// and side-band families among a spectrum's identified peaks.
#pragma once

#include <utility>
#include <vector>

struct PeakPoint
{
    // Hz.
    double frequency;
    double amplitude;
};

struct HarmonicSeries
{
    // The base peak: the fundamental of a harmonic series, the centre line of a side-band family.
    double frequency = 0;
    double amplitude = 0;
    // 0 for a harmonic series; the side-band spacing (Hz, above 0) for a side-band family.
    double spacing = 0;
    // Marked on the chart.
    bool shown = false;
    // The harmonics found, or the side bands in pairs (left, right, left, right ...) from the centre out.
    std::vector<PeakPoint> members;
};

// (index, value) of the local maxima x[j] for j from 2 to count - 2 that stand strictly above both
// neighbours and above factor x the Euclidean norm of x[1] ... x[count - 1] (x[0], the constant part, left
// out), in ascending index; when there are more than maxCount, the maxCount largest. Empty for count below 4.
void FindPeaks(std::vector<std::pair<unsigned, double>>& out, const double* x, unsigned count,
               unsigned maxCount, double factor);

// The series among peaks (ascending frequency) of a spectrum with line step df: harmonic series first, one
// for each of the stronger half of the peaks that finds harmonics up to the highest peak + df (each
// harmonic takes the one peak nearest to it, within df), in the order of their fundamentals' amplitudes;
// then the side-band families around peaks not lower than their neighbours, whose spacings on the left
// and right stay within e x df of each other for the e-th pair, in ascending centre frequency. Empty for
// fewer than two peaks and for a df that is not finite and above 0.
std::vector<HarmonicSeries> FindHarmonicSeries(const std::vector<PeakPoint>& peaks, double df);
