// The pixels of a polygon marker inside a picture, exactly those of the toolkit's region of the whole
// polygon (odd-even rule, no antialiasing), at a cost bounded by the picture's rows and the polygon's width
// however far its vertices reach.
#pragma once

#include "RotorNode/thermo/region_runs.h"

#include <wx/region.h>

#include <cstddef>

// The region of the count points within area. A polygon wider or taller than the toolkit's largest surface
// (32767 pixels) has no pixels, as the toolkit's region of it has none; so has one of fewer than three
// points.
wxRegion PolygonRegionIn(const wxPoint* points, std::size_t count, const wxRect& area);
// The same pixels as runs in scan order.
PixelRuns PolygonRunsIn(const wxPoint* points, std::size_t count, const wxRect& area);
