/*
 * Builds markers, reads a marker's anchor and usable vertex count, and finds the first free name
 * for a new marker.
 */
#include "RotorNode/thermo/ir_marker.h"

#include <algorithm>

sIRMarker::sIRMarker(std::int32_t type_, std::int32_t x_, std::int32_t y_, const wxString& name_,
                     double value, const wxString& comment_, const wxColour& colour_)
    : name(name_), type(type_), x(x_), y(y_), mean(value), minPos(x_, y_), maxPos(x_, y_), emissivity(0),
      colour(colour_), comment(comment_)
{
}

sIRMarker::sIRMarker(const wxPoint& p, const wxString& name_, double value, const wxString& comment_,
                     const wxColour& colour_)
    : name(name_), type(TERMO_MARKER_POLYGON), count(2), mean(value), minPos(p), maxPos(p), emissivity(0),
      colour(colour_), comment(comment_)
{
    vertices[0] = p;
    vertices[1] = p;
}

wxPoint sIRMarker::Anchor() const
{
    return type == TERMO_MARKER_POLYGON ? vertices[0] : wxPoint(x, y);
}

int sIRMarker::VertexCount() const
{
    // The result stays within the vertices array whatever count holds: 30 reads as 24 and -1 as 0.
    return std::min(std::max(count, 0), maxMarkerVertices);
}

wxString NewMarkerName(const std::vector<sIRMarker>& markers, std::int32_t type)
{
    static const char* const prefixes[] = {"P", "L", "R", "E", "Rg"};
    // The range test guards the lookup; a type outside the five shapes is named like a point.
    const wxString prefix = type >= 0 && type <= TERMO_MARKER_POLYGON ? prefixes[type] : "P";
    for (int n = 1;; ++n)
    {
        const wxString name = prefix + wxString::Format("%d", n);
        // With fewer than three markers the range is empty and n = 1 is taken; with P1 and P3 from
        // index 2 on, a new point becomes P2.
        const bool taken = std::any_of(markers.begin() + std::min<size_t>(2, markers.size()), markers.end(),
                                       [&name](const sIRMarker& marker) { return marker.name == name; });
        if (!taken)
            return name;
    }
}
