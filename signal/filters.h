// Second-order (biquad) filters and the integration and differentiation of sampled waveforms.
//
// Frequencies are normalised to the sample rate (frequency * dt). Results are status codes as for the
// spectra: 0 success, 4 bad argument, otherwise a GSL status.
#pragma once

// Filter kinds of DesignBiquad and FilterSignal.
enum
{
    kFilterLowPass = 0,
    kFilterHighPass = 1,
    kFilterBandPass = 4,
    kFilterBandStop = 5,
};

// Coefficients of one section, divided by a0: a = (1, a1, a2) feedback, b = (b0, b1, b2) feed-forward.
int DesignBiquad(int type, double f, double a[3], double b[3], double q);

// Runs one section over in[0..n-1], the input taken to have held its first value before the first sample;
// out may be in.
void ApplyBiquad(const double* in, int n, const double a[3], const double b[3], double* out);

// ceil(order / 2) passes of one section; out may be in.
int FilterSignal(int type, const double* in, int n, double f, double* out, int order, double q);
int LowPassFilter(const double* in, int n, double f, double* out, int order);
int BandPassFilter(const double* in, int n, double f, double* out, int order, double q);

// Central differences; before and after are the samples just outside the signal (NaN: not known, the end
// samples are used). out may be in. Returns 0.
int Differentiate(const double* in, int n, double dt, double* out, double before, double after);

// Integration (acceleration to velocity, velocity to displacement) with the mean removed before and after
// and an 8 Hz high-pass (dt in seconds) against drift. out may be in. Returns 0.
int Integrate(const double* in, int n, double dt, double* out, double before, double after);
