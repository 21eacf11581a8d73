/*
 * Fills in the default TAG limits for providers that do not override GetTagAttr.
 */
#include "viewer/data/base_provider.h"

wxBaseDataProvider::~wxBaseDataProvider() = default;

bool wxBaseDataProvider::GetTagAttr(long, wxTagAttrEx& out)
{
    out.text.clear();
    out.min = 0;
    out.max = 10;
    out.loLo = 0;
    out.lo = 0;
    out.hi = 10;
    out.hiHi = 10;
    return true;
}
