// The library's sample series (0, 1, 0, -1, 0 over X 0..4): what a plot without data of its own shows, for
// example in the preview of the plot dialog.
#pragma once

#include "signal/vdata.h"

vData& wxCurvaSampleData();
