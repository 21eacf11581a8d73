/*
 * Snaps x and y independently; a frame close to both opposite borders takes the left or top one.
 * With display.x and correction 0, x = 7 becomes 0, while 8 fails the left test.
 */
#include "wxCurva/windows/advsnap.h"

#include <cstdlib>

wxPoint AdvFrameSnap(const wxPoint& proposed, const wxSize& size, const wxRect& display, int correction)
{
    const int c = correction;
    wxPoint p = proposed;
    if (std::abs(p.x - c - display.x) < kAdvFrameSnapDistance)
        p.x = display.x - c;
    else if (std::abs(display.x + display.width - size.x - p.x - c) < kAdvFrameSnapDistance)
        p.x = display.x + display.width - size.x + c;
    if (std::abs(p.y - display.y) < kAdvFrameSnapDistance)
        p.y = display.y;
    else if (std::abs(display.y + display.height - size.y - p.y - c) < kAdvFrameSnapDistance)
        p.y = display.y + display.height - size.y + c;
    return p;
}
