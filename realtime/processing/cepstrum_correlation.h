// The real-time program's own analyses of the data shown: the cepstrum of a spectrum and the normalised
// correlation function of two waveforms.
#pragma once

#include "signal/vdata.h"

// The cepstrum of a spectrum of N lines df apart: N values from quefrency 0 in steps of 0.5 / (N df)
// seconds. Empty for an empty spectrum or one without a line spacing.
vData CepstrumData(const vData& spectrum);

// The correlation of x with y over x's n samples dt apart (y must hold at least n): 2 (n / 2) + 1 values from
// lag
// -(n / 2) dt in steps of dt, divided by n and both signals' RMS about 0 (the standard deviation with the
// mean taken as 0, n - 1 in the denominator). Empty for fewer than two samples, a y shorter than x, or a
// signal of all zeros.
vData CorrelationData(const vData& x, const vData& y);
