// Whether two points of a picture are not the same point.
#pragma once

#include <wx/gdicmn.h>

// True when a and b differ in x or in y.
inline bool PointsDiffer(const wxPoint& a, const wxPoint& b)
{
    return a.x != b.x || a.y != b.y;
}
