/*
 * Designs second-order recursive filter sections, runs them over sampled signals, and
 * differentiates and integrates such signals. FilterSignal ties the filter part together: it
 * designs one section, then applies it as many times as the order asks, from the second pass on in
 * place. Integrate builds on that, finishing its running sum with a high-pass. No state is kept
 * between calls, and the loops save each value they still need before overwriting it, which is
 * what lets input and output be one array.
 */
#include "signal/filters.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_statistics_double.h>

#include <cmath>

// For a low-pass at f = 0.25, cosw is 0 and alpha 0.7071, giving b = (0.2929, 0.5858, 0.2929) and
// a = (1, 0, 0.1716). Both sets sum to 1.1716, so a constant signal settles at its own level.
int DesignBiquad(int type, double f, double a[3], double b[3], double q)
{
    // Written as a negated range so that a NaN frequency is refused too.
    if (!(f > 0 && f < 0.5))
        return GSL_EINVAL;
    const double w = 2.0 * M_PI * f;
    const double cosw = std::cos(w);
    double alpha = 0.0;
    switch (type)
    {
        case kFilterLowPass:
        case kFilterHighPass:
            alpha = std::sin(w) / M_SQRT2; // Butterworth sections: q does not apply
            break;
        case kFilterBandPass:
        case kFilterBandStop:
            // A larger q narrows the band: its width is roughly f / q at low f. q must not be
            // zero.
            alpha = std::sin(w) / (2.0 * q);
            break;
        default:
            // Unknown kinds leave here, so the default of the next switch can only mean band-stop.
            return GSL_EINVAL;
    }
    const double a0 = 1.0 + alpha;
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (type)
    {
        case kFilterLowPass:
            b0 = b2 = (1.0 - cosw) / 2.0;
            b1 = 1.0 - cosw;
            break;
        case kFilterHighPass:
            b0 = b2 = (1.0 + cosw) / 2.0;
            b1 = -(1.0 + cosw);
            break;
        case kFilterBandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
        default: // band-stop
            b0 = b2 = 1.0;
            b1 = -2.0 * cosw;
            break;
    }
    a[0] = 1.0;
    a[1] = -2.0 * cosw / a0;
    a[2] = (1.0 - alpha) / a0;
    b[0] = b0 / a0;
    b[1] = b1 / a0;
    b[2] = b2 / a0;
    return 0;
}

// Outputs before the first sample count as zero. The b of high-pass and band-pass sections sum to
// zero, so a constant input gives zero from the first sample on. a[0] is not read and is taken as
// 1.
void ApplyBiquad(const double* in, int n, const double a[3], const double b[3], double* out)
{
    if (n < 1)
        return;
    // Inputs are kept before the output at the same position is written, so out may be in.
    double x2 = in[0];
    double x1 = in[0];
    double y1 = (b[0] + b[1] + b[2]) * in[0];
    out[0] = y1;
    if (n < 2)
        return;
    // The second sample still needs one input from before the start, in[0] again, so b[1] and b[2]
    // share x1.
    double x0 = in[1];
    double y0 = b[0] * x0 + (b[1] + b[2]) * x1 - a[1] * y1;
    out[1] = y0;
    double y2 = y1;
    x2 = x1;
    x1 = x0;
    y1 = y0;
    for (int i = 2; i < n; ++i)
    {
        x0 = in[i];
        y0 = b[0] * x0 + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        out[i] = y0;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
    }
}

// Orders 1 and 2 make one pass, 3 and 4 two. Each Butterworth pass lowers the level at f by
// 1/sqrt(2), so two passes halve it. A refused design leaves out untouched.
int FilterSignal(int type, const double* in, int n, double f, double* out, int order, double q)
{
    if (order <= 0)
        return GSL_EINVAL;
    double a[3];
    double b[3];
    const int status = DesignBiquad(type, f, a, b, q);
    if (status != 0)
        return status;
    ApplyBiquad(in, n, a, b, out);
    for (int pass = 1; pass < (order + 1) / 2; ++pass)
        ApplyBiquad(out, n, a, b, out);
    return 0;
}

int LowPassFilter(const double* in, int n, double f, double* out, int order)
{
    return FilterSignal(kFilterLowPass, in, n, f, out, order, 4.0);
}

int BandPassFilter(const double* in, int n, double f, double* out, int order, double q)
{
    return FilterSignal(kFilterBandPass, in, n, f, out, order, q);
}

int Differentiate(const double* in, int n, double dt, double* out, double before, double after)
{
    if (n < 1)
        return 0;
    // One unknown neighbour is enough to replace both.
    if (std::isnan(before) || std::isnan(after))
    {
        before = in[0];
        after = in[n - 1];
    }
    double previous = before;
    for (int i = 0; i < n; ++i)
    {
        const double current = in[i];
        const double next = i + 1 < n ? in[i + 1] : after;
        out[i] = (next - previous) / (2.0 * dt);
        previous = current;
    }
    return 0;
}

int Integrate(const double* in, int n, double dt, double* out, double before, double after)
{
    if (n < 1)
        return 0;
    const double mean = gsl_stats_mean(in, 1, n);
    // The standard deviation divides by n - 1, so a single sample gets 0 instead.
    const double sd = n > 1 ? gsl_stats_sd_m(in, 1, n, mean) : 0.0;
    // An in-place call whose mean is already negligible keeps the data as it is.
    if (std::fabs(mean) > 0.01 * sd || out != in)
    {
        for (int i = 0; i < n; ++i)
            out[i] = in[i] - mean;
    }
    if (std::isnan(before) || std::isnan(after))
    {
        // Taken after the mean is removed, so the end values are on the level of the samples
        // beside them.
        before = out[0];
        after = out[n - 1];
    }

    // Running sum of the terms (v[i-1] + 16 v[i] + v[i+1]) dt / 18; each v[i+1] is read before out[i] is
    // written, so the sum can replace the values in place.
    double previous = before;
    // The weights 1 + 16 + 1 add up to 18, so a constant 2 at dt = 0.01 adds 0.02 per sample.
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double current = out[i];
        const double next = i + 1 < n ? out[i + 1] : after;
        sum += (16.0 * current + previous + next) * dt / 18.0;
        out[i] = sum;
        previous = current;
    }

    // A running sum fixes its result only up to a constant; this chooses the one that makes the
    // mean zero.
    const double resultMean = gsl_stats_mean(out, 1, n);
    for (int i = 0; i < n; ++i)
        out[i] -= resultMean;

    // Against drift; for dt >= 1/16 s the design is refused and the data stays unfiltered.
    FilterSignal(kFilterHighPass, out, n, 8.0 * dt, out, 2, 4.0);
    return 0;
}
