// Real fast Fourier transforms over GSL: the radix-2 routines for lengths that are powers of two, the
// mixed-radix routines otherwise, with access to the half-complex result of either layout.
#pragma once

#include <vector>

bool IsPowerOfTwo(int n);

// Transforms data[0..n-1] in place; returns the GSL status.
int RealForwardTransform(double* data, int n);

// Lines of a transformed array of length n in the layout of the routine that produced it.
class HalfComplexView
{
public:
    HalfComplexView(const double* data, int n) : m_data(data), m_n(n), m_radix2(IsPowerOfTwo(n)) {}

    // Real and imaginary part of line k, 0 < k < n/2 (line 0 is real: data[0]).
    double Re(int k) const { return m_radix2 ? m_data[k] : m_data[2 * k - 1]; }
    double Im(int k) const { return m_radix2 ? m_data[m_n - k] : m_data[2 * k]; }

private:
    const double* m_data;
    int m_n;
    bool m_radix2;
};

// Writes the half-complex array of length n holding the lines re[k] + i*im[k], k = 0 .. n/2 (im[0] and,
// for even n, im[n/2] are taken as 0) in the layout the inverse routine of that length expects.
void PackHalfComplex(const std::vector<double>& re, const std::vector<double>& im, int n, double* data);

// Inverse transform of a half-complex array in place; normalised by 1/n when normalise is set.
int HalfComplexBackwardTransform(double* data, int n, bool normalise);
