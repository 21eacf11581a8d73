// The arithmetic of a frame that snaps to the borders of its display: where a proposed position ends up,
// and whether a frame lies wholly off the screens. No window is needed, so it is tested without a display.
#pragma once

#include <wx/gdicmn.h>

// How close (exclusive) an edge must come to a border to snap to it.
constexpr int kAdvFrameSnapDistance = 8;

// The proposed top-left corner of a frame of the given size after snapping to the borders of display:
// left, then right; top, then bottom. correction places the left, right and bottom positions that many
// pixels beyond the display edge (the invisible resize border of some systems); the top position never.
wxPoint AdvFrameSnap(const wxPoint& proposed, const wxSize& size, const wxRect& display, int correction);
