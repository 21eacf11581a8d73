// A marker drawn on the thermogram's picture at the viewer's zoom: its shape, selection handles, label and
// the signs of its minimum and maximum.
#pragma once

#include "RotorNode/thermo/ir_marker.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <vector>

// Image to screen at zoom percent (truncating toward zero), applied to coordinates and extents alike.
inline std::int32_t ZoomToScreen(std::int32_t v, std::int32_t zoom)
{
    return static_cast<std::int32_t>(static_cast<long long>(v) * zoom / 100);
}

// A polygon marker's vertices at zoom.
std::vector<wxPoint> ScreenVertices(const sIRMarker& marker, std::int32_t zoom);

// Draws marker at zoom in its colour, its label (the name, with show temperature followed by the mean as
// " %.1lf") in font; selected adds the handles. The hit rectangle in screen pixels: the shape's box
// enlarged by 3 on every side, joined with the label's box when the label was drawn.
wxRect DrawTermoMarker(wxDC& dc, const sIRMarker& marker, bool selected, std::int32_t zoom,
                       bool showTemperature, const wxFont& font);
