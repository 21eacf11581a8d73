// The computations of the derived vector views of the chart panel over a plot's values: the samples the
// chart shows, the normalised autocorrelation and cross-correlation, the amplitude spectrum and the
// cepstrum. Each gives false, and nothing, where the result would not be a number or a routine refuses.
#pragma once

#include "signal/vdata.h"

#include <vector>

// Column 0 of data at the rows from the last argument at or before min to the first at or after max.
std::vector<double> ShownSamples(const vData& data, double min, double max);

// Lags 0 .. G / 2 of the autocorrelation of the G values of x, divided by G times their mean square about
// zero with the G - 1 divisor: G / 2 + 1 values for an even G, G / 2 for an odd one.
bool NormalisedCorrelation(const std::vector<double>& x, std::vector<double>& out);

// Lags -(G / 2) .. G / 2 of the correlation of the G values of r with the first G of y, normalised as
// above: G + 1 values for an even G, G for an odd one; false as well when y holds fewer than G values.
bool NormalisedCrossCorrelation(const std::vector<double>& r, const std::vector<double>& y,
                                std::vector<double>& out);

// n / 2 RMS lines of the n samples x under the Hamming window, their step in df.
bool WaveformSpectrum(const std::vector<double>& x, double dt, std::vector<double>& out, double& df);

// The cepstrum of the spectrum lines, in place.
bool SpectrumCepstrum(std::vector<double>& lines);
