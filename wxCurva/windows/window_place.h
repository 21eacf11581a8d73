// Where a frame or dialog opens: its stored place when that still fits the displays, otherwise a default
// size centred on the screen. The arithmetic needs no window and is tested without a display.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class wxTopLevelWindow;

// The share of the screen's work area that a window without a usable stored place fills.
constexpr double kDefaultScreenShare = 0.85;

// The place of a window stored as `stored` on displays whose work areas are `displays` (the first is the one
// to centre on): `stored` when each of its four corners lies on one of the displays and it is not smaller
// than `minimum`. A stored size without a position (x or y is wxDefaultCoord) is kept when it fits the
// first display and is not smaller than `minimum`, centred there. Otherwise `share` of the first display's
// width and height, at most `largest` where it is given (not -1), at least `minimum` and at most the display,
// centred there. An empty stored rectangle is a place never stored.
wxRect FitWindowPlace(const wxRect& stored, const std::vector<wxRect>& displays, const wxSize& minimum,
                      double share, const wxSize& largest = wxDefaultSize);

// Gives window the place FitWindowPlace finds on the current displays (centred on the display of the
// window's parent, else the primary one), with the window's minimal size as `minimum`. Call it before the
// window is shown.
void PlaceWindow(wxTopLevelWindow& window, const wxRect& stored, double share = kDefaultScreenShare,
                 const wxSize& largest = wxDefaultSize);
