#include "signal/spectra.h"

#include "signal/fft.h"
#include "signal/windows.h"

#include <gsl/gsl_errno.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
bool BadSpectrumArguments(int n, double dt)
{
    return n <= 1 || !(dt > 0);
}

// A windowed copy of the signal, transformed in place.
int TransformedCopy(const double* signal, int n, int window, std::vector<double>& data)
{
    data.assign(signal, signal + n);
    ApplyWindow(data.data(), n, window);
    return RealForwardTransform(data.data(), n);
}

void SetLineStep(double* df, int n, double dt)
{
    if (df)
        *df = 1.0 / (n * dt);
}
} // namespace

int PowerSpectrum(const double* signal, int n, int window, double* out, double dt, double* df)
{
    if (BadSpectrumArguments(n, dt))
        return GSL_EINVAL;
    std::vector<double> data;
    const int status = TransformedCopy(signal, n, window, data);
    if (status == 0)
    {
        const HalfComplexView X(data.data(), n);
        const double scale = 1.0 / n;
        out[0] = (data[0] * scale) * (data[0] * scale);
        for (int k = 1; k < n / 2; ++k)
        {
            const double re = X.Re(k) * scale;
            const double im = X.Im(k) * scale;
            out[k] = 2.0 * (re * re + im * im);
        }
    }
    SetLineStep(df, n, dt);
    return status;
}

int AmplitudeSpectrum(const double* signal, int n, int window, double* out, double dt, double* df)
{
    const int status = PowerSpectrum(signal, n, window, out, dt, df);
    if (status == 0)
    {
        for (int k = 0; k < n / 2; ++k)
            out[k] = std::sqrt(out[k]);
    }
    return status;
}

int CrossSpectrum(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                  double* df)
{
    if (BadSpectrumArguments(n, dt))
        return GSL_EINVAL;
    std::vector<double> dx;
    std::vector<double> dy;
    int status = TransformedCopy(x, n, window, dx);
    if (status == 0)
        status = TransformedCopy(y, n, window, dy);
    if (status == 0)
    {
        const HalfComplexView X(dx.data(), n);
        const HalfComplexView Y(dy.data(), n);
        const double scale = 1.0 / (static_cast<double>(n) * n);
        re[0] = dx[0] * dy[0] * scale;
        im[0] = 0.0;
        for (int k = 1; k < n / 2; ++k)
        {
            re[k] = 2.0 * (X.Re(k) * Y.Re(k) + X.Im(k) * Y.Im(k)) * scale;
            im[k] = 2.0 * (X.Re(k) * Y.Im(k) - X.Im(k) * Y.Re(k)) * scale;
        }
    }
    SetLineStep(df, n, dt);
    return status;
}

int TransferFunction(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                     double* df)
{
    const int status = CrossSpectrum(x, y, n, window, re, im, dt, df);
    if (status != 0)
        return status;
    std::vector<double> power(n / 2);
    PowerSpectrum(x, n, window, power.data(), dt, nullptr);
    for (int k = 0; k < n / 2; ++k)
    {
        re[k] /= power[k];
        im[k] /= power[k];
    }
    return 0;
}

int TransferFunctionPolar(const double* x, const double* y, int n, int window, double* re, double* im,
                          double dt, double* df)
{
    const int status = TransferFunction(x, y, n, window, re, im, dt, df);
    if (status != 0)
        return status;
    for (int k = 0; k < n / 2; ++k)
    {
        const double r = re[k];
        const double i = im[k];
        re[k] = std::hypot(r, i);
        im[k] = std::atan2(i, r);
    }
    return 0;
}

int SpectrumBand(const double* spectrum, int n, unsigned window, int bin, double df, int halfwidth,
                 double* freq, double* power)
{
    halfwidth = std::abs(halfwidth);
    // A window code above 8 has no noise bandwidth: refused like any other bad argument.
    if (bin <= 0 || bin >= n || halfwidth == 0 || halfwidth > bin || halfwidth > n - bin - 1 ||
        window >= kWindowCount)
        return GSL_EINVAL;
    double sum = 0.0;
    double moment = 0.0;
    for (int i = bin - halfwidth; i <= bin + halfwidth; ++i)
    {
        sum += spectrum[i];
        moment += i * spectrum[i];
    }
    *freq = moment / sum * df;
    *power = sum / GetWindowNoiseBandwidth(window);
    return 0;
}

int MagnitudeSpectrum(const double* in, int n, double* out)
{
    if (n < 2)
        return GSL_EINVAL;
    const int length = 2 * n;
    std::vector<double> re(in, in + n);
    re.push_back(0.0); // the Nyquist line
    const std::vector<double> im(n + 1, 0.0);
    std::vector<double> y(length);
    PackHalfComplex(re, im, length, y.data());
    const int status = HalfComplexBackwardTransform(y.data(), length, true);
    if (status != 0)
        return status;
    out[0] = 0.0;
    out[1] = 0.0;
    for (int k = 2; k < n; ++k)
        out[k] = std::hypot(y[k], y[length - 1 - k]);
    return 0;
}

int CrossCorrelation(const double* x, const double* y, int n, double* out)
{
    if (!IsPowerOfTwo(n) || n < 2)
        return CrossCorrelationDirect(x, y, n, out);
    const int half = n / 2;
    std::vector<double> spectrum(n);
    int status = CrossSpectrum(x, y, n, 0, spectrum.data(), spectrum.data() + half, 1.0, nullptr);
    if (status != 0)
        return status;

    // The one-sided cross spectrum doubles every line but the first; for the circular correlation line 0
    // is doubled alike, and the Nyquist line, which the spectrum does not produce, is added from the
    // alternating sums of both signals. Scaled by n/2 below, the result is the exact circular sum.
    std::vector<double> re(spectrum.begin(), spectrum.begin() + half);
    std::vector<double> im(spectrum.begin() + half, spectrum.end());
    double xNyquist = 0.0;
    double yNyquist = 0.0;
    for (int k = 0; k < n; ++k)
    {
        xNyquist += (k % 2 ? -x[k] : x[k]);
        yNyquist += (k % 2 ? -y[k] : y[k]);
    }
    re[0] *= 2.0;
    re.push_back(2.0 * xNyquist * yNyquist / (static_cast<double>(n) * n));
    im.push_back(0.0);
    std::vector<double> c(n);
    PackHalfComplex(re, im, n, c.data());
    status = HalfComplexBackwardTransform(c.data(), n, false);
    if (status != 0)
        return status;
    const double scale = half;
    out[half] = c[0] * scale;
    for (int m = 1; m <= half; ++m)
    {
        out[half - m] = c[m] * scale;
        out[half + m] = c[n - m] * scale;
    }
    return 0;
}

int CrossCorrelationDirect(const double* x, const double* y, int n, double* out)
{
    const int half = n / 2;
    for (int i = 0; i <= half; ++i)
    {
        double below = 0.0;
        double above = 0.0;
        for (int k = 0; k < n - i; ++k)
        {
            below += x[k] * y[k + i];
            above += x[k + i] * y[k];
        }
        out[half - i] = below;
        out[half + i] = above;
    }
    return 0;
}
