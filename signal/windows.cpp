#include "signal/windows.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace
{
struct WindowKind
{
    double noiseBandwidth;
    int terms;
    double c[5];
};

// Code 8 carries the four-term coefficients of code 7, not seven terms: spectra stored with code 8 were
// computed this way, so the table keeps it.
const WindowKind kWindows[kWindowCount] = {
    {1.0, 1, {1, 0, 0, 0, 0}},                                            // Uniform
    {1.5, 2, {0.5, -0.5, 0, 0, 0}},                                       // Hanning
    {1.36, 2, {0.54, -0.46, 0, 0, 0}},                                    // Hamming
    {1.708538, 3, {0.42323, -0.49755, 0.07922, 0, 0}},                    // Blackman-Harris
    {1.6937, 3, {0.426591, -0.496561, 0.076849, 0, 0}},                   // Exact Blackman
    {1.726757, 3, {0.42, -0.5, 0.08, 0, 0}},                              // Blackman
    {3.776141, 5, {0.215579, -0.416632, 0.277263, -0.083579, 0.0069474}}, // Flattop
    {2.004353, 4, {0.35875, -0.48829, 0.14128, -0.01168, 0}},             // Four term Blackman-Harris
    {2.004353, 4, {0.35875, -0.48829, 0.14128, -0.01168, 0}},             // Seven term Blackman-Harris
};

// The factors of the first half of a window of n samples (the window is symmetric: w(i) = w(n - 1 - i)).
// cos(i * step) comes from rotating by one step, restarted from exact values every kExactEvery samples so
// that rounding cannot build up; cos(j * i * step) of the higher terms from the Chebyshev recurrence.
std::vector<double> WindowFactors(int n, const WindowKind& w)
{
    const double step = 2.0 * M_PI / (n - 1);
    const double cosStep = std::cos(step);
    const double sinStep = std::sin(step);
    constexpr int kExactEvery = 256;
    const int half = (n + 1) / 2;
    std::vector<double> factors(static_cast<size_t>(half));
    for (int start = 0; start < half; start += kExactEvery)
    {
        double c = std::cos(step * start);
        double s = std::sin(step * start);
        const int end = std::min(half, start + kExactEvery);
        for (int i = start; i < end; ++i)
        {
            double prev = 1.0;
            double cur = c;
            double sum = w.c[0] + w.c[1] * c;
            for (int j = 2; j < w.terms; ++j)
            {
                const double next = 2.0 * c * cur - prev;
                sum += w.c[j] * next;
                prev = cur;
                cur = next;
            }
            factors[static_cast<size_t>(i)] = sum / w.c[0];
            const double rotated = c * cosStep - s * sinStep;
            s = s * cosStep + c * sinStep;
            c = rotated;
        }
    }
    return factors;
}

// Spectra come again and again with the same length and window: the factors of the last few are kept, per
// thread so that acquisition threads never wait for each other.
const std::vector<double>& CachedWindowFactors(int n, int window)
{
    struct Entry
    {
        int n;
        int window;
        std::vector<double> factors;
    };
    constexpr size_t kKept = 8;
    thread_local std::deque<Entry> cache;
    for (const Entry& entry : cache)
        if (entry.n == n && entry.window == window)
            return entry.factors;
    if (cache.size() == kKept)
        cache.pop_back();
    cache.push_front(Entry{n, window, WindowFactors(n, kWindows[window])});
    return cache.front().factors;
}
} // namespace

bool ApplyWindow(double* v, int n, int window)
{
    if (window < 1 || window > 8)
        return false;
    if (n < 2)
        return true;
    const std::vector<double>& factors = CachedWindowFactors(n, window);
    const int half = static_cast<int>(factors.size());
    for (int i = 0; i < half; ++i)
    {
        v[i] *= factors[static_cast<size_t>(i)];
        if (n - 1 - i != i)
            v[n - 1 - i] *= factors[static_cast<size_t>(i)];
    }
    return true;
}

double GetWindowNoiseBandwidth(unsigned window)
{
    return window < kWindowCount ? kWindows[window].noiseBandwidth : 0.0;
}
