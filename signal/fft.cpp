#include "signal/fft.h"

#include "signal/gsl_ptr.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_fft_halfcomplex.h>
#include <gsl/gsl_fft_real.h>

namespace
{
using RealWorkspace = GslPtr<gsl_fft_real_workspace, gsl_fft_real_workspace_free>;
using RealWavetable = GslPtr<gsl_fft_real_wavetable, gsl_fft_real_wavetable_free>;
using HalfComplexWavetable = GslPtr<gsl_fft_halfcomplex_wavetable, gsl_fft_halfcomplex_wavetable_free>;
} // namespace

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

int RealForwardTransform(double* data, int n)
{
    if (IsPowerOfTwo(n))
        return gsl_fft_real_radix2_transform(data, 1, n);
    RealWavetable table(gsl_fft_real_wavetable_alloc(n));
    RealWorkspace work(gsl_fft_real_workspace_alloc(n));
    if (!table || !work)
        return GSL_ENOMEM;
    return gsl_fft_real_transform(data, 1, n, table.get(), work.get());
}

void PackHalfComplex(const std::vector<double>& re, const std::vector<double>& im, int n, double* data)
{
    const int half = n / 2;
    data[0] = re[0];
    if (IsPowerOfTwo(n))
    {
        for (int k = 1; k < half; ++k)
        {
            data[k] = re[k];
            data[n - k] = im[k];
        }
        if (n > 1)
            data[half] = re[half];
        return;
    }
    for (int k = 1; 2 * k < n; ++k)
    {
        data[2 * k - 1] = re[k];
        data[2 * k] = im[k];
    }
    if (n % 2 == 0)
        data[n - 1] = re[half];
}

int HalfComplexBackwardTransform(double* data, int n, bool normalise)
{
    if (IsPowerOfTwo(n))
        return normalise ? gsl_fft_halfcomplex_radix2_inverse(data, 1, n)
                         : gsl_fft_halfcomplex_radix2_backward(data, 1, n);
    HalfComplexWavetable table(gsl_fft_halfcomplex_wavetable_alloc(n));
    RealWorkspace work(gsl_fft_real_workspace_alloc(n));
    if (!table || !work)
        return GSL_ENOMEM;
    const int status = gsl_fft_halfcomplex_transform(data, 1, n, table.get(), work.get());
    if (status == 0 && normalise)
    {
        for (int i = 0; i < n; ++i)
            data[i] /= n;
    }
    return status;
}
