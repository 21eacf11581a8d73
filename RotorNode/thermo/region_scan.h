// The pixels of a region visited in the order of a row-by-row scan (rows top to bottom, columns left to
// right), at the cost of the region's rectangles instead of one containment test per pixel, so that
// statistics and histograms meet the same pixels in the same order, ties included.
#pragma once

#include <wx/region.h>

#include <algorithm>
#include <vector>

// Calls visit(column, row) for every pixel of region inside area. The toolkit keeps a region as bands:
// rectangles of one band share their top and height and lie left to right, the bands top to bottom.
template <class Visit>
void ScanRegion(const wxRegion& region, const wxRect& area, Visit visit)
{
    std::vector<wxRect> rects;
    for (wxRegionIterator it(region); it; ++it)
        rects.push_back(it.GetRect());
    for (size_t band = 0; band < rects.size();)
    {
        size_t end = band;
        while (end < rects.size() && rects[end].y == rects[band].y)
            ++end;
        const int top = std::max(rects[band].y, area.y);
        const int bottom = std::min(rects[band].GetBottom(), area.GetBottom());
        for (int row = top; row <= bottom; ++row)
        {
            for (size_t r = band; r < end; ++r)
            {
                const int right = std::min(rects[r].GetRight(), area.GetRight());
                for (int column = std::max(rects[r].x, area.x); column <= right; ++column)
                    visit(column, row);
            }
        }
        band = end;
    }
}
