// Least-squares polynomial fit.
#pragma once

// Fits y = coef[0] + coef[1] x + ... + coef[degree] x^degree to n points; *rms (when rms is given) is
// sqrt(chi-square / n). Returns the status of the fit (0 success); coef and rms are written only on success.
int PolyFit(const double* x, const double* y, int n, int degree, double* coef, double* rms);
