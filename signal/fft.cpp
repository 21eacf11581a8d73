#include "signal/fft.h"

#include "signal/gsl_ptr.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_fft_halfcomplex.h>
#include <gsl/gsl_fft_real.h>

#include <deque>
#include <utility>

namespace
{
using RealWorkspace = GslPtr<gsl_fft_real_workspace, gsl_fft_real_workspace_free>;
using RealWavetable = GslPtr<gsl_fft_real_wavetable, gsl_fft_real_wavetable_free>;
using HalfComplexWavetable = GslPtr<gsl_fft_halfcomplex_wavetable, gsl_fft_halfcomplex_wavetable_free>;

// The tables of one length; the table of a direction is made when that direction is first asked for.
struct Plan
{
    int n;
    RealWorkspace work;
    RealWavetable forward;
    HalfComplexWavetable backward;
};

// The plan of length n, moved to the front of this thread's few kept plans; null when GSL cannot make it.
Plan* FindPlan(int n)
{
    constexpr size_t kKept = 4;
    thread_local std::deque<Plan> plans;
    for (auto it = plans.begin(); it != plans.end(); ++it)
    {
        if (it->n != n)
            continue;
        if (it != plans.begin())
        {
            Plan found = std::move(*it);
            plans.erase(it);
            plans.push_front(std::move(found));
        }
        return &plans.front();
    }
    RealWorkspace work(gsl_fft_real_workspace_alloc(static_cast<size_t>(n)));
    if (!work)
        return nullptr;
    if (plans.size() == kKept)
        plans.pop_back();
    plans.push_front(Plan{n, std::move(work), nullptr, nullptr});
    return &plans.front();
}
// The plan of length n with its table of one direction, made by make when first asked for; null when GSL
// cannot make either.
template <typename Table, typename Make>
Plan* PlanWith(int n, Table Plan::*table, Make make)
{
    Plan* plan = FindPlan(n);
    if (plan && !(plan->*table))
        (plan->*table).reset(make(static_cast<size_t>(n)));
    return plan && plan->*table ? plan : nullptr;
}
} // namespace

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

int RealForwardTransform(double* data, int n)
{
    if (n <= 0)
        return GSL_EINVAL;
    const Plan* plan = PlanWith(n, &Plan::forward, gsl_fft_real_wavetable_alloc);
    if (!plan)
        return GSL_ENOMEM;
    return gsl_fft_real_transform(data, 1, static_cast<size_t>(n), plan->forward.get(), plan->work.get());
}

int HalfComplexBackwardTransform(double* data, int n, bool normalise)
{
    if (n <= 0)
        return GSL_EINVAL;
    const Plan* plan = PlanWith(n, &Plan::backward, gsl_fft_halfcomplex_wavetable_alloc);
    if (!plan)
        return GSL_ENOMEM;
    const size_t length = static_cast<size_t>(n);
    return normalise ? gsl_fft_halfcomplex_inverse(data, 1, length, plan->backward.get(), plan->work.get())
                     : gsl_fft_halfcomplex_backward(data, 1, length, plan->backward.get(), plan->work.get());
}
