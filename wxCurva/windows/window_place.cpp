/*
 * Works out where a window opens from its stored rectangle and the work areas of the displays.
 * PlaceWindow collects those areas with the preferred display first, and FitWindowPlace either
 * keeps the stored place or computes a centred one on that first display.
 */
#include "wxCurva/windows/window_place.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace
{
bool OnSomeDisplay(const wxPoint& point, const std::vector<wxRect>& displays)
{
    return std::any_of(displays.begin(), displays.end(),
                       [&point](const wxRect& display) { return display.Contains(point); });
}

// A window of 800 x 600 on a display of 1920 x 1080 at the origin lands at (560, 240).
wxRect CentredOn(const wxRect& display, const wxSize& size)
{
    return wxRect(display.x + (display.width - size.x) / 2, display.y + (display.height - size.y) / 2, size.x,
                  size.y);
}
} // namespace

wxRect FitWindowPlace(const wxRect& stored, const std::vector<wxRect>& displays, const wxSize& minimum,
                      double share, const wxSize& largest)
{
    if (displays.empty())
        return stored;
    const wxRect& screen = displays.front();
    // The test for more than 0 matters when the minimum is unset (-1), which an empty rectangle
    // would otherwise pass.
    const bool largeEnough =
        stored.width >= minimum.x && stored.height >= minimum.y && stored.width > 0 && stored.height > 0;
    if (largeEnough && (stored.x == wxDefaultCoord || stored.y == wxDefaultCoord))
    {
        // A stored size too large for the first display is not cut down but falls through to the
        // default size below.
        if (stored.width <= screen.width && stored.height <= screen.height)
            return CentredOn(screen, stored.GetSize());
    }
    else if (largeEnough && OnSomeDisplay(stored.GetTopLeft(), displays) &&
             OnSomeDisplay(stored.GetTopRight(), displays) &&
             OnSomeDisplay(stored.GetBottomLeft(), displays) &&
             OnSomeDisplay(stored.GetBottomRight(), displays))
        return stored;
    wxSize size(static_cast<int>(screen.width * share), static_cast<int>(screen.height * share));
    // The order sets the priority: the minimum overrides the largest size, and the display
    // overrides both. Half of 1920 x 1080 is 960 x 540; a minimum of 1000 x 500 makes it 1000 x
    // 540.
    size.DecToIfSpecified(largest);
    size.IncTo(minimum);
    size.DecTo(screen.GetSize());
    return CentredOn(screen, size);
}

void PlaceWindow(wxTopLevelWindow& window, const wxRect& stored, double share, const wxSize& largest)
{
    std::vector<wxRect> displays;
    const int home = window.GetParent() ? wxDisplay::GetFromWindow(window.GetParent()) : wxNOT_FOUND;
    const unsigned count = wxDisplay::GetCount();
    // The parent's display goes in first and the loop skips it, so it is listed once.
    if (home != wxNOT_FOUND)
        displays.push_back(wxDisplay(static_cast<unsigned>(home)).GetClientArea());
    for (unsigned i = 0; i < count; ++i)
        if (static_cast<int>(i) != home)
        {
            const wxDisplay display(i);
            // The primary display is the one to centre on when the window has no parent's.
            if (display.IsPrimary() && home == wxNOT_FOUND)
                displays.insert(displays.begin(), display.GetClientArea());
            else
                displays.push_back(display.GetClientArea());
        }
    const wxSize minimum = window.GetMinSize();
    window.SetSize(FitWindowPlace(stored, displays, minimum, share, largest));
}
