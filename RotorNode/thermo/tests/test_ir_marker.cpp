// Markers as the viewer makes them: the construction forms and the names of new markers.
#include "RotorNode/thermo/ir_marker.h"

#include <gtest/gtest.h>

namespace
{
// Only the names differ: every marker made here is a point at (0, 0), even one called L1 or R1, so
// the results below follow from the names in the list and the type asked for.
std::vector<sIRMarker> Named(std::initializer_list<const char*> names)
{
    std::vector<sIRMarker> markers;
    for (const char* name : names)
        markers.emplace_back(TERMO_MARKER_POINT, 0, 0, name, 0, "", *wxBLACK);
    return markers;
}

TEST(MarkerNames, SmallestFreeNumberOfTheType)
{
    struct Case
    {
        const char* name;
        std::vector<sIRMarker> markers;
        std::int32_t type;
        const char* expected;
    };
    // The first two entries are passed over by position: with P1 and P2 there, P1 still counts as
    // free, so the other lists begin with Tmin and Tmax. Names are compared whole and with case,
    // so Rg1 does not use up R1, nor p1 P1.
    const std::vector<Case> cases = {
        {"first point", Named({"Tmin", "Tmax"}), TERMO_MARKER_POINT, "P1"},
        {"after P1", Named({"Tmin", "Tmax", "P1"}), TERMO_MARKER_POINT, "P2"},
        {"gap filled", Named({"Tmin", "Tmax", "P2", "P3"}), TERMO_MARKER_POINT, "P1"},
        {"first polygon", Named({"Tmin", "Tmax", "P1", "R1"}), TERMO_MARKER_POLYGON, "Rg1"},
        {"line, ellipse and rectangle prefixes", Named({"Tmin", "Tmax", "L1"}), TERMO_MARKER_LINE, "L2"},
        {"ellipse", Named({"Tmin", "Tmax"}), TERMO_MARKER_ELLIPSE, "E1"},
        {"rectangle", Named({"Tmin", "Tmax", "Rg1"}), TERMO_MARKER_RECT, "R1"},
        {"case counts", Named({"Tmin", "Tmax", "p1"}), TERMO_MARKER_POINT, "P1"},
        {"automatic markers are not looked at", Named({"P1", "P2"}), TERMO_MARKER_POINT, "P1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewMarkerName(c.markers, c.type), c.expected) << c.name;
}

TEST(MarkerRecord, ConstructionForms)
{
    const sIRMarker plain;
    EXPECT_EQ(plain.type, TERMO_MARKER_POINT);
    EXPECT_DOUBLE_EQ(plain.emissivity, 1.0);
    EXPECT_FALSE(plain.colour.IsOk());
    EXPECT_EQ(plain.chart, nullptr);

    const sIRMarker point(TERMO_MARKER_POINT, 5, 6, "Tmax", 81.5, "hot", *wxRED);
    EXPECT_EQ(point.Anchor(), wxPoint(5, 6));
    EXPECT_EQ(point.minPos, wxPoint(5, 6));
    EXPECT_EQ(point.maxPos, wxPoint(5, 6));
    EXPECT_DOUBLE_EQ(point.mean, 81.5);
    // This form starts at 0, unlike the 1.0 of a default marker, so the two are not
    // interchangeable where emissivity matters.
    EXPECT_DOUBLE_EQ(point.emissivity, 0);

    const sIRMarker polygon(wxPoint(3, 4), "Rg1", 20, "", *wxBLACK);
    EXPECT_EQ(polygon.type, TERMO_MARKER_POLYGON);
    // A new polygon already has two vertices, both on its starting point.
    EXPECT_EQ(polygon.count, 2);
    EXPECT_EQ(polygon.vertices[1], wxPoint(3, 4));
    EXPECT_EQ(polygon.Anchor(), wxPoint(3, 4));
}
} // namespace
