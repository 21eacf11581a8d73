/*
 * Derives new series from column 0 of the given ones: the magnitude spectrum of a spectrum, and a
 * cross-correlation freed of the signals' amplitudes. Both functions copy the column into a plain
 * array, pass it to a transform that reports failure by a nonzero result, and return an empty
 * vData when the input or the transform fails.
 */
#include "realtime/processing/cepstrum_correlation.h"

#include "signal/spectra.h"

#include <cmath>
#include <vector>

namespace
{
// Column 0 of the first n points.
std::vector<double> Column0(const vData& series, size_t n)
{
    std::vector<double> values(n);
    const double* data = series.GetData();
    const unsigned columns = series.GetColumns();
    // The points lie row after row: with 3 columns, column 0 of point 2 is data[6].
    for (size_t k = 0; k < n; ++k)
        values[k] = data[k * columns];
    return values;
}

double RmsAboutZero(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v * v;
    // Needs at least two values, which CorrelationData checks before it calls this.
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

double Step(const vData& series)
{
    return series.GetX() ? series.GetX()->GetStep() : 0.0;
}
} // namespace

vData CepstrumData(const vData& spectrum)
{
    const size_t n = spectrum.GetSize();
    const double df = Step(spectrum);
    // Written as a negation so that a NaN spacing is refused too.
    if (n == 0 || !(df > 0.0) || !std::isfinite(df))
        return vData();
    std::vector<double> values = Column0(spectrum, n);
    if (MagnitudeSpectrum(values.data(), static_cast<int>(n), values.data()) != 0)
        return vData();
    return vData(0.5 / (static_cast<double>(n) * df), 0.0, std::move(values), 1);
}

vData CorrelationData(const vData& x, const vData& y)
{
    const size_t n = x.GetSize();
    if (n < 2 || y.GetSize() < n)
        return vData();
    const std::vector<double> xv = Column0(x, n);
    const std::vector<double> yv = Column0(y, n);
    const double scale = RmsAboutZero(xv) * RmsAboutZero(yv) * static_cast<double>(n);
    if (!(scale > 0.0))
        return vData();
    // The division drops the remainder: n = 4 and n = 5 both give m = 2, so 5 values for the lags
    // -2 dt to 2 dt.
    const int m = static_cast<int>(n / 2);
    std::vector<double> values(static_cast<size_t>(2 * m + 1));
    if (CrossCorrelation(xv.data(), yv.data(), static_cast<int>(n), values.data()) != 0)
        return vData();
    for (double& v : values)
        v /= scale;
    const double dt = Step(x);
    return vData(dt, -m * dt, std::move(values), 1);
}
