// The computations of the two-channel and once-per-revolution analyses of waveforms: the frequency response
// (Bode), the two-sided full spectrum of two orthogonal signals, the orbit and the polar plot. A routine
// that the spectral or filter routines refuse gives an empty series.
#pragma once

#include "signal/vdata.h"

// Orbit filters.
enum
{
    kOrbitNoFilter = 0,
    kOrbitLowPass = 1,
    kOrbitBandPass = 2
};

// Amplitude and phase (degrees) of the transfer function from x to y over n / 2 lines from 0 Hz in steps
// of df; both empty for fewer than two samples.
void BodeData(const vData& x, const vData& y, vData& amplitude, vData& phase);

// The full spectrum of n + 1 values from -(n / 2) df to +(n / 2) df: forward components (whirl from x to y)
// above 0, backward ones below.
vData FullSpectrumData(const vData& x, const vData& y);

// The fit A sin(i w + phi) with w = cycles * 2 pi / period of n values, and the polar points of radius
// values[i] - fit + A at angle i w in outX and outY; amplitude (may be null) gets A. Returns 0.
int HarmonicAmplitudePhase(const double* values, int n, double period, double cycles, double* outX,
                           double* outY, double* amplitude);

// The orbit (x against y), or with a non-null amplitude the polar plot of x at f0; filtered at
// harmonic * f0 by filter, the settling samples left out.
vData BuildOrbitData(const vData& x, const vData& y, double f0, int harmonic, int filter, double* amplitude);
