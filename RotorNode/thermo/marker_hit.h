// Which marker lies under a point of the picture, and which part of it: the hit test of the thermogram
// panel, over the markers and the rectangles that their last painting returned.
#pragma once

#include "RotorNode/thermo/ir_marker.h"

#include <vector>

// Parts of a marker under the point, as the hit test reports them.
enum TermoMarkerPart : std::int32_t
{
    TERMO_PART_BODY = 0,
    TERMO_PART_LINE_START = 1,
    TERMO_PART_LINE_END = 2,
    TERMO_PART_LEFT = 16,
    TERMO_PART_RIGHT = 32,
    TERMO_PART_TOP = 64,
    TERMO_PART_BOTTOM = 128,
    // A polygon's vertex i is (i + 1) times this.
    TERMO_PART_VERTEX = 256
};

// The index of the first marker whose painted rectangle holds the screen point and whose shape lies under
// it (a line within 3 pixels of its extension, a polygon inside or within 3 of a vertex), or -1, part then
// unwritten. Markers past the last rectangle are not tested. part, when given, gets the line end, the
// edges (a corner gives two) or the vertex within 3 pixels, else 0.
std::int32_t HitTermoMarker(const std::vector<sIRMarker>& markers, const std::vector<wxRect>& rects,
                            std::int32_t zoom, const wxPoint& point, std::int32_t* part);
