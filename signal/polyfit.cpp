/*
 * Fits a polynomial by handing GSL's linear least-squares solver one row of powers of x per point.
 * The GSL objects are held by owning pointers, so each early return releases whatever was
 * allocated.
 */
#include "signal/polyfit.h"

#include "signal/gsl_ptr.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit.h>

#include <cmath>

namespace
{
using Matrix = GslPtr<gsl_matrix, gsl_matrix_free>;
using Vector = GslPtr<gsl_vector, gsl_vector_free>;
using FitWorkspace = GslPtr<gsl_multifit_linear_workspace, gsl_multifit_linear_free>;
} // namespace

int PolyFit(const double* x, const double* y, int n, int degree, double* coef, double* rms)
{
    if (n <= 0 || degree < 0)
        return GSL_EINVAL;
    const int terms = degree + 1;
    // An underdetermined fit is refused as GSL's fit refuses too few observations.
    if (n < terms)
        return GSL_EBADLEN;
    Matrix design(gsl_matrix_alloc(n, terms));
    Matrix covariance(gsl_matrix_alloc(terms, terms));
    Vector values(gsl_vector_alloc(n));
    Vector fitted(gsl_vector_alloc(terms));
    FitWorkspace work(gsl_multifit_linear_alloc(n, terms));
    // One check serves all five, since an allocation that fails yields null and the others are
    // freed on return.
    if (!design || !covariance || !values || !fitted || !work)
        return GSL_ENOMEM;
    // For x = 2 and degree 2 the row is 1, 2, 4. pow(0, 0) is 1, so the constant term also holds
    // at x = 0.
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < terms; ++j)
            gsl_matrix_set(design.get(), i, j, std::pow(x[i], j));
        gsl_vector_set(values.get(), i, y[i]);
    }
    double chisq = 0.0;
    const int status =
        gsl_multifit_linear(design.get(), values.get(), fitted.get(), covariance.get(), &chisq, work.get());
    if (status != 0)
        return status;
    for (int j = 0; j < terms; ++j)
        coef[j] = gsl_vector_get(fitted.get(), j);
    // Divided by n, not by the degrees of freedom n - terms.
    if (rms)
        *rms = std::sqrt(chisq / n);
    return 0;
}
