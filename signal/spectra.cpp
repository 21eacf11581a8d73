/*
 * Computes spectra, transfer functions, band power, a cepstrum and correlations from plain arrays.
 * The transform-based routines copy their input into scratch arrays kept per thread, window it
 * where asked, transform it in place and read the half-complex lines from there, so the caller's
 * signals stay unchanged. Amplitude and polar results are made by calling the plainer routine and
 * converting its output in place. The scratch contents last only until the next such call on the
 * same thread, so no pointer into them may be kept. Correlation goes through the transform for
 * powers of two and through direct sums otherwise.
 */
#include "signal/spectra.h"

#include "signal/fft.h"
#include "signal/windows.h"

#include <gsl/gsl_errno.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// A single sample has n/2 = 0 lines, and the negated comparison refuses a NaN time step as well.
bool BadSpectrumArguments(int n, double dt)
{
    return n <= 1 || !(dt > 0);
}

// The arrays transforms are made in, kept between calls so that a length seen before allocates nothing.
struct Scratch
{
    std::vector<double> x;
    std::vector<double> y;
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

// A windowed copy of the signal in data, transformed in place.
int TransformedCopy(const double* signal, int n, int window, std::vector<double>& data)
{
    // assign reuses the array's capacity, and the window has to be applied before the transform
    // overwrites the samples.
    data.assign(signal, signal + n);
    ApplyWindow(data.data(), n, window);
    return RealForwardTransform(data.data(), n);
}

// The transforms of x and y in the thread's scratch arrays; y's is x's own when y is x.
int TransformedPair(const double* x, const double* y, int n, int window, const double*& dx, const double*& dy)
{
    // Sameness is judged by address: equal values in another array are transformed again. The
    // pointers are set even when a transform fails, so callers must check the status before
    // reading through them.
    Scratch& scratch = ThreadScratch();
    int status = TransformedCopy(x, n, window, scratch.x);
    if (status == 0 && y != x)
        status = TransformedCopy(y, n, window, scratch.y);
    dx = scratch.x.data();
    dy = y == x ? dx : scratch.y.data();
    return status;
}

struct Line
{
    double re;
    double im;
};

// conj(X)*Y at line k, 0 < k < n/2, of two half-complex arrays.
Line ConjugateProduct(const double* dx, const double* dy, int k)
{
    // The phase is that of Y minus that of X: X = 1 and Y = i give (0, 1), a quarter turn by which
    // y leads.
    const double xr = dx[HalfComplexRe(k)];
    const double xi = dx[HalfComplexIm(k)];
    const double yr = dy[HalfComplexRe(k)];
    const double yi = dy[HalfComplexIm(k)];
    return {xr * yr + xi * yi, xr * yi - xi * yr};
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
    std::vector<double>& data = ThreadScratch().x;
    const int status = TransformedCopy(signal, n, window, data);
    if (status == 0)
    {
        const double scale = 1.0 / n;
        out[0] = (data[0] * scale) * (data[0] * scale);
        for (int k = 1; k < n / 2; ++k)
        {
            const double re = data[HalfComplexRe(k)] * scale;
            const double im = data[HalfComplexIm(k)] * scale;
            out[k] = 2.0 * (re * re + im * im);
        }
    }
    // df is set even when the transform fails; only refused arguments leave it alone.
    SetLineStep(df, n, dt);
    return status;
}

int AmplitudeSpectrum(const double* signal, int n, int window, double* out, double dt, double* df)
{
    const int status = PowerSpectrum(signal, n, window, out, dt, df);
    // On failure out may hold anything the caller left there, so roots are taken only of lines
    // just written.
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
    const double* dx = nullptr;
    const double* dy = nullptr;
    const int status = TransformedPair(x, y, n, window, dx, dy);
    if (status == 0)
    {
        // The conversion comes first because n * n overflows an int from n = 46341 on.
        const double scale = 1.0 / (static_cast<double>(n) * n);
        // The product of the two means, which keeps its sign.
        re[0] = dx[0] * dy[0] * scale;
        im[0] = 0.0;
        for (int k = 1; k < n / 2; ++k)
        {
            const Line line = ConjugateProduct(dx, dy, k);
            re[k] = 2.0 * line.re * scale;
            im[k] = 2.0 * line.im * scale;
        }
    }
    SetLineStep(df, n, dt);
    return status;
}

int TransferFunction(const double* x, const double* y, int n, int window, double* re, double* im, double dt,
                     double* df)
{
    if (BadSpectrumArguments(n, dt))
        return GSL_EINVAL;
    const double* dx = nullptr;
    const double* dy = nullptr;
    const int status = TransformedPair(x, y, n, window, dx, dy);
    SetLineStep(df, n, dt);
    if (status != 0)
        return status;
    // The scale of the cross spectrum and that of the power spectrum cancel.
    re[0] = dx[0] * dy[0] / (dx[0] * dx[0]);
    im[0] = 0.0;
    for (int k = 1; k < n / 2; ++k)
    {
        const Line line = ConjugateProduct(dx, dy, k);
        // x needs power in each line that is to be used, as an exactly zero line divides by zero.
        const double power = ConjugateProduct(dx, dx, k).re;
        re[k] = line.re / power;
        im[k] = line.im / power;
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
        // Both parts are copied first, since re[k] is overwritten before the phase is computed.
        // The phase lies between -pi and pi.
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
    // The lines as the real half-complex array of length 2n, its Nyquist line 0.
    const int length = 2 * n;
    std::vector<double>& y = ThreadScratch().x;
    // Zeroing supplies the imaginary parts and the Nyquist line. The input is copied whole before
    // out is written, so both may be one array.
    y.assign(static_cast<size_t>(length), 0.0);
    y[0] = in[0];
    for (int k = 1; k < n; ++k)
        y[HalfComplexRe(k)] = in[k];
    const int status = HalfComplexBackwardTransform(y.data(), length, true);
    if (status != 0)
        return status;
    out[0] = 0.0;
    out[1] = 0.0;
    // The lines are real, so the inverse is even and y[length - 1 - k] equals y[k + 1] up to
    // rounding: for n = 8 and k = 2 the pair is y[2] and y[13], which mirrors y[3].
    for (int k = 2; k < n; ++k)
        out[k] = std::hypot(y[k], y[length - 1 - k]);
    return 0;
}

int CrossCorrelation(const double* x, const double* y, int n, double* out)
{
    // n = 1 is a power of two but has no separate Nyquist line, so it takes the direct sums as
    // well.
    if (!IsPowerOfTwo(n) || n < 2)
        return CrossCorrelationDirect(x, y, n, out);
    const double* dx = nullptr;
    const double* dy = nullptr;
    const int status = TransformedPair(x, y, n, 0, dx, dy);
    if (status != 0)
        return status;

    // conj(X)*Y over every line, the Nyquist line included, written over X: its inverse divided by n is the
    // exact circular sum.
    double* c = ThreadScratch().x.data();
    // c is the array dx points to, and for an autocorrelation dy too. That works because each line
    // is read in full before it is written and is not read again.
    c[0] = dx[0] * dy[0];
    for (int k = 1; k < n / 2; ++k)
    {
        const Line line = ConjugateProduct(dx, dy, k);
        c[HalfComplexRe(k)] = line.re;
        c[HalfComplexIm(k)] = line.im;
    }
    c[n - 1] = dx[n - 1] * dy[n - 1];
    const int backward = HalfComplexBackwardTransform(c, n, false);
    if (backward != 0)
        return backward;
    // c[m] belongs to lag -m and c[n - m] to lag +m. At m = n/2 both are the same element, so the
    // first and last values of out are equal.
    const int half = n / 2;
    const double scale = 1.0 / n;
    out[half] = c[0] * scale;
    for (int m = 1; m <= half; ++m)
    {
        out[half - m] = c[m] * scale;
        out[half + m] = c[n - m] * scale;
    }
    return 0;
}

// Nothing wraps round: lag i sums just the n - i overlapping products, undivided. out must not
// overlap x or y, which are still read after the first values are written; x and y may be the same
// array.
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
