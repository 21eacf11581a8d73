// The temperatures inside a marker, asked pixel by pixel of the camera that holds the open thermogram:
// mean, minimum and maximum with their pixels; and the pixels of an ellipse as the toolkit paints it.
#pragma once

#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/region_runs.h"

#include <wx/region.h>

class TermoTemperatures;
class wxDeviceIRBase;

// Fills mean, min, max and both positions of marker from device's open thermogram, each pixel asked with
// the marker's emissivity. A point is its pixel; a line the pixels of its walk from the start that lie in
// the thermogram (ties keep the pixel nearer the start); a rectangle, an ellipse or a polygon the pixels of
// the thermogram inside it, rows outer and columns inner (ties keep the first met). A line or region without
// pixels in the thermogram leaves mean 0, min 100000, max -100000 and the positions as they were. False,
// nothing changed, for a type outside 0 to 4.
bool TermoMarkerStats(wxDeviceIRBase* device, sIRMarker& marker);
// The same from the temperatures kept of the camera's thermogram: a viewer's markers computed again read
// what the camera gave once.
bool TermoMarkerStats(TermoTemperatures& temperatures, sIRMarker& marker);

// The pixels of a rectangle, ellipse or polygon marker inside a width x height thermogram, as its
// statistics take them (the ellipse needs the display). Points and lines are not regions.
wxRegion MarkerRegion(const sIRMarker& marker, std::int32_t width, std::int32_t height);
// The same pixels as runs in scan order.
PixelRuns MarkerRuns(const sIRMarker& marker, std::int32_t width, std::int32_t height);

// The pixels the toolkit paints for the ellipse inscribed in the box (outline included) within a width x
// height picture. Needs the display.
wxRegion MakeEllipseRegion(const wxRect& box, std::int32_t width, std::int32_t height);
PixelRuns EllipseRuns(const wxRect& box, std::int32_t width, std::int32_t height);
