// Real fast Fourier transforms over GSL's mixed-radix routines, with access to their half-complex result.
// Spectra come again and again with the same length, so the wavetables and the workspace of the last few
// lengths are kept, per thread so that acquisition threads never wait for each other.
#pragma once

bool IsPowerOfTwo(int n);

// Half-complex layout of a transformed array of length n: line 0 (real) at data[0]; line k, 0 < k < n/2,
// as data[HalfComplexRe(k)] + i*data[HalfComplexIm(k)]; for an even n the Nyquist line (real) at
// data[n - 1].
constexpr int HalfComplexRe(int k)
{
    return 2 * k - 1;
}
constexpr int HalfComplexIm(int k)
{
    return 2 * k;
}

// Transforms data[0..n-1] in place into the half-complex layout; returns the GSL status.
int RealForwardTransform(double* data, int n);

// Inverse transform of a half-complex array in place; normalised by 1/n when normalise is set.
int HalfComplexBackwardTransform(double* data, int n, bool normalise);
