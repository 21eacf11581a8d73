// A rectangle or ellipse marker's box as the mouse drags its edges or corners in the thermogram panel.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>

// box moved by delta at the edges that part names (the hit test's left, right, top and bottom flags; none
// moves the whole box). An edge that meets the opposite one (an extent of exactly 0) hands the drag over to
// that edge: part changes and the extent becomes 1 or -1. A negative extent is then turned round; the
// result is clipped to (0, 0, width, height).
wxRect ResizeBox(const wxRect& box, const wxPoint& delta, std::int32_t& part, int width, int height);
