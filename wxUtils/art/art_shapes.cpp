/*
 * Paints small motifs in the coordinates of a 16 x 16 grid through the painter it is given,
 * keeping nothing between calls. What is painted later covers what lies below it, so the order of
 * calls, inside a function as well as in its caller, is part of the picture. Some shapes take an
 * offset or a centre and radius; others have a fixed place. Badges sit in the lower right quarter,
 * so a caller draws them after the thing they mark.
 */
#include "wxUtils/art/art_shapes.h"

#include <cmath>
#include <vector>

namespace art
{
namespace
{
const wxColour kWhite(255, 255, 255);

// The disc spans 8.5 to 15.5 both ways, so its centre is (12, 12) and the marks of the badges are
// laid out around that point.
void Badge(ArtPainter& p, const wxColour& colour)
{
    p.Ellipse(8.5, 8.5, 7, 7, colour, kWhite, 0.8);
}
} // namespace

void Page(ArtPainter& p, double dx, double dy)
{
    // The edge from (10, 1) to (13, 4) cuts off the corner; the crease drawn next completes the
    // fold with the same three units.
    p.Polygon({{3 + dx, 1 + dy}, {10 + dx, 1 + dy}, {13 + dx, 4 + dy}, {13 + dx, 15 + dy}, {3 + dx, 15 + dy}},
              kPaper, kInk);
    p.Polyline({{10 + dx, 1 + dy}, {10 + dx, 4 + dy}, {13 + dx, 4 + dy}}, kInk, 0.8);
}

void PageLines(ArtPainter& p, double dx, double dy)
{
    // The lines keep 2 units from both sides of a page (3 to 13), provided the caller passes the
    // same dx and dy as to Page.
    for (double y : {6.0, 8.5, 11.0})
        p.Line(5 + dx, y + dy, 11 + dx, y + dy, kGrey, 1.0);
}

void Pages(ArtPainter& p)
{
    // The back page lands at x 1 to 11, y 0 to 14, and the front one at x 4 to 14, y 2 to 16. The
    // front must come second to hide the overlap.
    Page(p, -2, -1);
    Page(p, 1, 1);
    PageLines(p, 1, 1);
}

void Tree(ArtPainter& p)
{
    // Connectors go first so that the boxes cover their ends. The branches at y 7.5 and 12 meet
    // the middles of the two lower boxes.
    p.Polyline({{3.5, 4}, {3.5, 12}, {8, 12}}, kInk, 1.0);
    p.Line(3.5, 7.5, 8, 7.5, kInk, 1.0);
    p.Box(1, 1, 5, 4, kBlue, kInk);
    p.Box(8, 5.5, 5, 4, kGreen, kInk);
    p.Box(8, 10, 5, 4, kGreen, kInk);
}

void ChartFrame(ArtPainter& p)
{
    p.Box(0.5, 0.5, 15, 15, kPaper, kInk);
    // The axes stand at x 2.5 and y 13.5; Trace starts at x 3, just inside them.
    p.Polyline({{2.5, 2}, {2.5, 13.5}, {14, 13.5}}, kGrey, 1.0);
}

void Printer(ArtPainter& p)
{
    p.Box(4, 1, 8, 5, kPaper, kInk);
    // The body starts where the upper sheet ends, at y 6, and has to be painted before the lower
    // sheet, which lies over it from y 10.
    p.RoundBox(1, 6, 14, 6, 1.5, kGrey, kInk);
    p.Box(4, 10, 8, 5, kPaper, kInk);
    p.Line(5.5, 12, 10.5, 12, kInk, 0.8);
    p.Ellipse(12, 7.5, 1.6, 1.6, kGreen, wxColour());
}

void Floppy(ArtPainter& p)
{
    p.Polygon({{1, 1}, {13, 1}, {15, 3}, {15, 15}, {1, 15}}, kBlue, kInk);
    p.Box(4, 1, 7, 5, kGrey, kInk);
    p.Box(3, 9, 10, 6, kPaper, kInk);
}

void Gear(ArtPainter& p, double cx, double cy, double r, const wxColour& colour)
{
    for (int i = 0; i < 8; ++i)
    {
        // Eight teeth stand 45 degrees apart, each a thick line from 0.5 r to r. The disc of
        // radius 0.75 r then hides their inner ends, leaving a quarter of r showing.
        const double a = i * M_PI / 4;
        p.Line(cx + 0.5 * r * std::cos(a), cy + 0.5 * r * std::sin(a), cx + r * std::cos(a),
               cy + r * std::sin(a), colour, r * 0.45);
    }
    p.Ellipse(cx - 0.75 * r, cy - 0.75 * r, 1.5 * r, 1.5 * r, colour, kInk, 0.8);
    p.Ellipse(cx - 0.3 * r, cy - 0.3 * r, 0.6 * r, 0.6 * r, kPaper, kInk, 0.8);
}

void Lens(ArtPainter& p, double cx, double cy, double r)
{
    // The handle starts about 0.99 r from the centre (0.7 r each way), so the rim painted next
    // covers the joint. It ends at 1.7 r, which the caller must leave free to the lower right.
    p.Line(cx + 0.7 * r, cy + 0.7 * r, cx + 1.7 * r, cy + 1.7 * r, kInk, 0.5 * r);
    p.Ellipse(cx - r, cy - r, 2 * r, 2 * r, wxColour(200, 225, 250), kInk, 0.3 * r);
}

void Database(ArtPainter& p, double x, double y, double w, double h)
{
    // e is the height of both ellipses. With h 12 it is 3, and the side lines run from y + 1.5 to
    // y + 9, the middles of the two ellipses. The body has no outline of its own, and the lid
    // comes last to cover its upper edge.
    const double e = h / 4;
    p.Box(x, y + e / 2, w, h - e, kAmber, wxColour());
    p.Ellipse(x, y + h - e * 1.5, w, e, kAmber, kInk);
    p.Line(x, y + e / 2, x, y + h - e, kInk, 0.8);
    p.Line(x + w, y + e / 2, x + w, y + h - e, kInk, 0.8);
    p.Ellipse(x, y, w, e, wxColour(250, 210, 120), kInk);
}

void Handheld(ArtPainter& p)
{
    p.RoundBox(2, 1, 8, 14, 1.5, kGrey, kInk);
    p.Box(3.5, 2.5, 5, 5, wxColour(190, 230, 190), kInk);
    for (double y : {9.5, 12.0})
        for (double x : {4.0, 7.0})
            p.Box(x, y, 1.5, 1.2, kInk, wxColour());
}

void Picture(ArtPainter& p)
{
    p.Box(0.5, 2, 15, 12, wxColour(200, 225, 250), kInk);
    p.Polygon({{1, 13.5}, {6, 7}, {9, 10.5}, {11, 8.5}, {15, 13.5}}, kGreen, wxColour());
    p.Ellipse(10.5, 3.5, 3, 3, kAmber, wxColour());
}

void Rotor(ArtPainter& p, double cx, double cy, double r, const wxColour& colour)
{
    p.Ellipse(cx - r, cy - r, 2 * r, 2 * r, colour, kInk);
    for (int i = 0; i < 3; ++i)
    {
        // Blades start 120 degrees apart, the first straight up because y grows downwards. Each
        // spans 0.9 radians, about 52 degrees, which leaves gaps of about 68.
        const double a = i * 2 * M_PI / 3 - M_PI / 2;
        const double b = a + 0.9;
        p.Polygon({{cx, cy},
                   {cx + 0.85 * r * std::cos(a), cy + 0.85 * r * std::sin(a)},
                   {cx + 0.85 * r * std::cos(b), cy + 0.85 * r * std::sin(b)}},
                  kPaper, wxColour());
    }
    p.Ellipse(cx - 0.2 * r, cy - 0.2 * r, 0.4 * r, 0.4 * r, kInk, wxColour());
}

void Arrow(ArtPainter& p, Direction direction, const wxColour& colour)
{
    // Drawn pointing up, then turned by swapping and mirroring the coordinates.
    const double shape[][2] = {{8, 1.5}, {14.5, 8}, {10.5, 8}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8}, {1.5, 8}};
    std::vector<wxPoint2DDouble> points;
    for (const auto& point : shape)
    {
        const double x = point[0];
        const double y = point[1];
        // The tip (8, 1.5) becomes (8, 14.5) for Down, (1.5, 8) for Left and (14.5, 8) for Right.
        switch (direction)
        {
            case Direction::Up:
                points.emplace_back(x, y);
                break;
            case Direction::Down:
                points.emplace_back(x, 16 - y);
                break;
            case Direction::Left:
                points.emplace_back(y, x);
                break;
            case Direction::Right:
                points.emplace_back(16 - y, x);
                break;
        }
    }
    // The list names the seven corners of shape one by one, so a corner added there has to be
    // added here too.
    p.Polygon({points[0], points[1], points[2], points[3], points[4], points[5], points[6]}, colour, kInk);
}

void BadgePlus(ArtPainter& p)
{
    Badge(p, kGreen);
    p.Line(12, 10, 12, 14, kWhite, 1.5);
    p.Line(10, 12, 14, 12, kWhite, 1.5);
}

void BadgeMinus(ArtPainter& p)
{
    Badge(p, kBlue);
    p.Line(10, 12, 14, 12, kWhite, 1.5);
}

void BadgeCross(ArtPainter& p)
{
    Badge(p, kRed);
    p.Line(10.3, 10.3, 13.7, 13.7, kWhite, 1.5);
    p.Line(10.3, 13.7, 13.7, 10.3, kWhite, 1.5);
}

void BadgeCheck(ArtPainter& p)
{
    Badge(p, kGreen);
    p.Polyline({{10, 12}, {11.5, 13.5}, {14, 10.5}}, kWhite, 1.4);
}

void BadgePencil(ArtPainter& p)
{
    // The pencil has no disc behind it; the dark tip painted next reuses its three lower left
    // corners.
    p.Polygon({{15, 9}, {16, 10}, {10, 16}, {8.5, 16}, {8.5, 14.5}}, kAmber, kInk);
    p.Polygon({{8.5, 14.5}, {10, 16}, {8.5, 16}}, kInk, wxColour());
}

void BadgeArrowIn(ArtPainter& p)
{
    Badge(p, kGreen);
    p.Polygon({{12, 14.5}, {14.5, 11.5}, {13, 11.5}, {13, 9.5}, {11, 9.5}, {11, 11.5}, {9.5, 11.5}}, kWhite,
              wxColour());
}

void BadgeArrowOut(ArtPainter& p)
{
    Badge(p, kBlue);
    p.Polygon({{12, 9.5}, {14.5, 12.5}, {13, 12.5}, {13, 14.5}, {11, 14.5}, {11, 12.5}, {9.5, 12.5}}, kWhite,
              wxColour());
}

void SignCross(ArtPainter& p)
{
    p.Line(3, 3, 13, 13, kRed, 3);
    p.Line(3, 13, 13, 3, kRed, 3);
}

void SignCheck(ArtPainter& p)
{
    p.Polyline({{2, 8.5}, {6, 12.5}, {14, 3.5}}, kGreen, 3);
}

void Letter(ArtPainter& p, const wxString& text, const wxColour& colour)
{
    p.RoundBox(0.5, 0.5, 15, 15, 2, kPaper, colour);
    // A single character starts further right, at 4, to sit near the middle; longer text starts at
    // 1.5 to gain room.
    p.Text(text, text.length() > 1 ? 1.5 : 4, 2, 11, colour);
}

void RoundSign(ArtPainter& p, const wxString& text, const wxColour& colour)
{
    p.Ellipse(0.5, 0.5, 15, 15, colour, kInk);
    // The narrow "i" needs a larger left margin than other signs to look centred.
    p.Text(text, text == "i" ? 6 : 4.5, 1.5, 12, kPaper);
}

// f is sampled at 41 points from 0 to 1, which map to x 3 to 13.5. With base 13 and height 10, a
// value of 0.5 lands at y 8, and larger values lie higher.
void Trace(ArtPainter& p, double (*f)(double), double base, double height, const wxColour& colour)
{
    std::vector<wxPoint2DDouble> points;
    for (int i = 0; i <= 40; ++i)
    {
        const double x = i / 40.0;
        points.emplace_back(3 + 10.5 * x, base - height * f(x));
    }
    p.Curve(points.data(), points.size(), colour, 1.1);
}
} // namespace art
