// A measuring shape laid on a thermogram (point, line, rectangle, ellipse or polygon) with the temperature
// statistics last computed inside it, and the names the viewer gives new markers.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

class HistChart;

// Marker shapes, as the termopoints table stores them.
enum TermoMarkerType : std::int32_t
{
    TERMO_MARKER_POINT = 0,
    TERMO_MARKER_LINE = 1,
    TERMO_MARKER_RECT = 2,
    TERMO_MARKER_ELLIPSE = 3,
    TERMO_MARKER_POLYGON = 4
};

// The most vertices a polygon marker holds (and the termopoints table stores).
constexpr int maxMarkerVertices = 24;

struct sIRMarker
{
    // Empty name and comment, an uninitialised colour, a point at (0, 0), emissivity 1.
    sIRMarker() = default;
    // A marker of type at (x, y) with w = h = 0, both positions there, mean value, emissivity 0.
    sIRMarker(std::int32_t type, std::int32_t x, std::int32_t y, const wxString& name, double value,
              const wxString& comment, const wxColour& colour);
    // A polygon being drawn: two vertices, both at p.
    sIRMarker(const wxPoint& p, const wxString& name, double value, const wxString& comment,
              const wxColour& colour);

    // The anchor: (x, y), or the first vertex of a polygon.
    wxPoint Anchor() const;
    // The polygon's vertices in use: count within 0 to 24.
    int VertexCount() const;

    wxString name;
    std::int32_t type = TERMO_MARKER_POINT;
    // Thermogram pixels. A line runs from (x, y) to (x + w, y + h); a rectangle or an ellipse has the box
    // corner (x, y) and extent (w, h), negative while it is being drawn.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    // A polygon's vertices (closed, inside by the odd-even rule): count of them used, 2 to 24.
    std::int32_t count = 0;
    std::array<wxPoint, maxMarkerVertices> vertices{};
    // Degrees Celsius, with the pixels of the minimum and the maximum.
    double mean = 0;
    double min = 0;
    double max = 0;
    wxPoint minPos{0, 0};
    wxPoint maxPos{0, 0};
    // Passed with every temperature request; 0 or less means the thermogram's own.
    double emissivity = 1.0;
    wxColour colour;
    wxString comment;
    // The marker's open histogram or temperature-line window; not owned.
    HistChart* chart = nullptr;
};

// The name of a new marker of type: its prefix ("P", "L", "R", "E", "Rg") and the smallest n >= 1 that no
// marker from index 2 on (after the two automatic ones) is named.
wxString NewMarkerName(const std::vector<sIRMarker>& markers, std::int32_t type);
