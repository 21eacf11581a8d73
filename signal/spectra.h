// Spectral analysis routines over plain arrays: power, amplitude and cross spectra, transfer functions,
// band power and centre frequency, the cepstrum magnitude, and cross-correlation.
//
// Results are status codes: 0 success, 4 bad argument (GSL_EINVAL), any other value the status of the GSL
// routine used. A spectrum of n samples has n/2 lines, line k at k*df with df = 1/(n*dt); the Nyquist line
// is not produced.
#pragma once

int PowerSpectrum(const double* signal, int n, int window, double* out, double dt, double* df);
int AmplitudeSpectrum(const double* signal, int n, int window, double* out, double dt, double* df);
int CrossSpectrum(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                  double* df);
int TransferFunction(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                     double* df);
int TransferFunctionPolar(const double* x, const double* y, int n, int window, double* re, double* im,
                          double dt, double* df);

// Centre frequency and power of the peak at line bin of a power spectrum of n lines, over the lines
// bin - |halfwidth| .. bin + |halfwidth|.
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
