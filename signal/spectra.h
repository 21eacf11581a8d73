// Spectral analysis routines over plain arrays: power, amplitude and cross spectra, transfer functions,
// band power and centre frequency, the cepstrum magnitude, and cross-correlation.
//
// Results are status codes: 0 success, 4 bad argument (GSL_EINVAL), any other value the status of the GSL
// routine used. A spectrum of n samples has n/2 lines, line k at k*df with df = 1/(n*dt); the Nyquist line
// is not produced. Lines are one-sided: each line above 0 holds its positive and negative frequency.
//
// Windows (window codes of windows.h) are corrected for amplitude: the window is divided by its first
// coefficient, so a sine at a line centre reads its own value through every window, to within the window's
// end effect of order 1/n. Power spread over several lines (noise, a sine between lines) is not corrected
// here: SpectrumBand divides a band's sum by the window's noise bandwidth. Codes other than 1 to 8 apply no
// window.
//
// Threads: any thread may call them on arrays of its own (the window factors, the transform tables and the
// arrays the transforms are made in are kept per thread).
#pragma once

// Mean square per line, in the signal's unit squared: a sine of amplitude A at line k gives A*A/2 there;
// line 0 is the square of the mean.
int PowerSpectrum(const double* signal, int n, int window, double* out, double dt, double* df);
// RMS per line, in the signal's unit (the square root of each line of PowerSpectrum): a sine of amplitude A
// gives A/sqrt(2); line 0 is the absolute mean.
int AmplitudeSpectrum(const double* signal, int n, int window, double* out, double dt, double* df);
// The one-sided cross spectrum conj(X)*Y per line, scaled as PowerSpectrum (for y = x, re is the mean square
// per line and im 0).
int CrossSpectrum(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                  double* df);
// conj(X)*Y / |X|^2 per line, both signals under the one window: y's response to x, in y's unit per x's.
int TransferFunction(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                     double* df);
// TransferFunction as amplitude (re) and phase in radians (im).
int TransferFunctionPolar(const double* x, const double* y, int n, int window, double* re, double* im,
                          double dt, double* df);

// Centre frequency and power of the peak at line bin of a power spectrum of n lines, over the lines
// bin - |halfwidth| .. bin + |halfwidth|: the power is the lines' sum divided by the noise bandwidth of the
// window the spectrum was made with, so it is the mean square of the one component the band holds.
int SpectrumBand(const double* spectrum, int n, unsigned window, int bin, double df, int halfwidth,
                 double* freq, double* power);

// Magnitudes of the inverse real transform of length 2n of n spectrum lines (the cepstrum); in and out may
// be the same array.
int MagnitudeSpectrum(const double* in, int n, double* out);

// Correlation of x with y for the lags -n/2 .. n/2, lag L at out[n/2 + L] = sum of x[k + L] * y[k];
// out holds 2*(n/2) + 1 values. Circular through the cross spectrum when n is a power of two, by direct
// sums otherwise.
int CrossCorrelation(const double* x, const double* y, int n, double* out);
int CrossCorrelationDirect(const double* x, const double* y, int n, double* out);
