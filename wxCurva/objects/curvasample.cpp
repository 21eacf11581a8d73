#include "wxCurva/objects/curvasample.h"

namespace
{
const double kSampleValues[] = {0, 1, 0, -1, 0};

// Built when the library is loaded and destroyed when it is unloaded.
vData gs_sample(1.0, 0.0, kSampleValues, 5, 1);
} // namespace

vData& wxCurvaSampleData()
{
    return gs_sample;
}
