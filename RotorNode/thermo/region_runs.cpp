#include "RotorNode/thermo/region_runs.h"

wxRegion RegionOfRuns(const PixelRuns& runs)
{
    // Runs of the same columns on consecutive rows join as one rectangle: every union costs the rectangles
    // the region already holds.
    wxRegion region;
    wxRect pending;
    for (const sPixelRun& run : runs)
    {
        if (!pending.IsEmpty() && run.first == pending.x && run.end == pending.GetRight() + 1 &&
            run.row == pending.GetBottom() + 1)
        {
            ++pending.height;
            continue;
        }
        if (!pending.IsEmpty())
            region.Union(pending);
        pending = wxRect(run.first, run.row, run.end - run.first, 1);
    }
    if (!pending.IsEmpty())
        region.Union(pending);
    return region;
}
