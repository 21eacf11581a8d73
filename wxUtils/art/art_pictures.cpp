/*
 * Holds a table that pairs each picture name with a function drawing it, and turns a name and a
 * pixel size into a bitmap or a cursor image. FindPicture is the one way from a name to its row;
 * DrawArtPicture then runs the row's function on a fresh painter, and the cursor path reuses that
 * bitmap and adds the hot spot. The table is constant and holds no bitmaps, so every request draws
 * anew. Coordinates are in grid units with y growing downwards, and within a row the order of
 * calls matters, because later shapes cover earlier ones.
 */
#include "wxUtils/art/art_pictures.h"

#include "wxUtils/art/art_shapes.h"

#include <wx/image.h>

#include <cmath>

using namespace art;

namespace
{
using Draw = void (*)(ArtPainter&);

// One row of the table. The drawing is a plain function pointer, so the lambdas in the table must
// not capture anything.
struct sPicture
{
    // Also the lookup key, compared exactly, including case.
    const char* name;
    Draw draw;
    // Hot spot of a cursor, in the 16 x 16 grid.
    double hotX = 0;
    // Rows that give no hot spot get the top left corner.
    double hotY = 0;
};

// The pointer shared by the marker cursors. Its tip at (0.5, 0.5) lies at the default hot spot,
// and it leaves the lower right free for the shape being drawn.
void CursorArrow(ArtPainter& p)
{
    p.Polygon({{0.5, 0.5}, {0.5, 9}, {3, 7}, {5, 10.5}, {6.5, 9.8}, {4.5, 6.5}, {7.5, 6.5}}, kPaper, kInk);
}

// A four-way arrow built in layers: wide ink shafts, then the four heads, then thin paper shafts
// on top. The paper leaves (2.6 - 1.0) / 2 = 0.8 units of ink on each side.
void MoveCross(ArtPainter& p)
{
    p.Line(8, 1.5, 8, 14.5, kInk, 2.6);
    p.Line(1.5, 8, 14.5, 8, kInk, 2.6);
    // Top and bottom heads: the tip at 0.5 has its base at y = 4, the tip at 15.5 at y = 12. The
    // next loop does the same with x and y swapped.
    for (const auto& tip : {std::make_pair(8.0, 0.5), std::make_pair(8.0, 15.5)})
        p.Polygon(
            {{tip.first, tip.second}, {5, tip.second < 8 ? 4.0 : 12.0}, {11, tip.second < 8 ? 4.0 : 12.0}},
            kPaper, kInk);
    for (const auto& tip : {std::make_pair(0.5, 8.0), std::make_pair(15.5, 8.0)})
        p.Polygon(
            {{tip.first, tip.second}, {tip.first < 8 ? 4.0 : 12.0, 5}, {tip.first < 8 ? 4.0 : 12.0, 11}},
            kPaper, kInk);
    // Running from base to base, these strokes cover the ink edge between heads and shafts, so the
    // arrow reads as one shape.
    p.Line(8, 4, 8, 12, kPaper, 1.0);
    p.Line(4, 8, 12, 8, kPaper, 1.0);
}

// A bell curve: 1 at x = at, falling to about 0.37 at a distance of width. With at = 0.5 and width
// = 0.12 that is reached at x = 0.62.
double Spike(double x, double at, double width)
{
    return std::exp(-std::pow((x - at) / width, 2));
}

// The row order is the order GetArtPictureNames reports. If a name appeared twice, only its first
// row would be found.
const sPicture kPictures[] = {
    // Lists and trees.
    {"IDC_BITMAP_ADD",
     [](ArtPainter& p)
     {
         Page(p, -1);
         PageLines(p, -1);
         BadgePlus(p);
     }},
    {"IDC_BITMAP_DEL", [](ArtPainter& p) { SignCross(p); }},
    {"IDC_BITMAP_DELITEM",
     [](ArtPainter& p)
     {
         Page(p, -1);
         PageLines(p, -1);
         BadgeCross(p);
     }},
    {"IDC_BITMAP_DELALL",
     [](ArtPainter& p)
     {
         Pages(p);
         BadgeCross(p);
     }},
    {"IDC_BITMAP_ADDTREE",
     [](ArtPainter& p)
     {
         Tree(p);
         BadgePlus(p);
     }},
    {"IDC_BITMAP_COPY", [](ArtPainter& p) { Pages(p); }},
    {"IDC_BITMAP_CLONE",
     [](ArtPainter& p)
     {
         // Drawn first, so this extra page lies behind the others.
         Page(p, -3, -1);
         Pages(p);
         BadgePlus(p);
     }},
    {"IDC_BITMAP_PASTE",
     [](ArtPainter& p)
     {
         // The board spans x from 1 to 11 and the clip 3.5 to 8.5, both centred on 6. The page
         // comes last and covers part of the board.
         p.RoundBox(1, 2, 10, 13, 1, kAmber, kInk);
         p.Box(3.5, 1, 5, 2.5, kGrey, kInk);
         Page(p, 2, 0.5);
         PageLines(p, 2, 0.5);
     }},
    {"IDC_BITMAP_REN",
     [](ArtPainter& p)
     {
         p.Text("ab", 0, 1, 9, kInk);
         BadgePencil(p);
     }},
    {"IDC_BITMAP_EDIT",
     [](ArtPainter& p)
     {
         Page(p, -1);
         PageLines(p, -1);
         BadgePencil(p);
     }},
    {"IDC_BITMAP_EXPAND",
     [](ArtPainter& p)
     {
         p.Box(2.5, 2.5, 11, 11, kPaper, kInk);
         p.Line(5, 8, 11, 8, kInk, 1.5);
         // This stroke turns the minus into a plus; box and horizontal stroke are the same as in
         // IDC_BITMAP_COLLAPSE.
         p.Line(8, 5, 8, 11, kInk, 1.5);
     }},
    {"IDC_BITMAP_COLLAPSE",
     [](ArtPainter& p)
     {
         p.Box(2.5, 2.5, 11, 11, kPaper, kInk);
         p.Line(5, 8, 11, 8, kInk, 1.5);
     }},
    {"IDC_BITMAP_UP", [](ArtPainter& p) { Arrow(p, Direction::Up); }},
    {"IDC_BITMAP_DOWN", [](ArtPainter& p) { Arrow(p, Direction::Down); }},

    // Commands of windows and charts.
    {"IDC_BMP_PRINT", [](ArtPainter& p) { Printer(p); }},
    {"IDC_BMP_PREVIEW",
     [](ArtPainter& p)
     {
         Page(p, -2);
         PageLines(p, -2);
         Lens(p, 10, 9.5, 3);
     }},
    {"IDC_BMP_PROP", [](ArtPainter& p) { Gear(p, 8, 8, 7, kGrey); }},
    {"IDC_BMP_SAVE", [](ArtPainter& p) { Floppy(p); }},
    {"IDC_BMP_COPY", [](ArtPainter& p) { Pages(p); }},
    {"IDC_BMP_DELETE", [](ArtPainter& p) { SignCross(p); }},
    {"IDC_BMP_CHECK", [](ArtPainter& p) { SignCheck(p); }},
    {"IDC_BMP_EXPAND", [](ArtPainter& p) { Arrow(p, Direction::Down, kGreen); }},
    {"IDC_BMP_COLLAPSE", [](ArtPainter& p) { Arrow(p, Direction::Up, kGreen); }},
    {"IDC_BMP_UP", [](ArtPainter& p) { Arrow(p, Direction::Up); }},
    {"IDC_BMP_LEFT", [](ArtPainter& p) { Arrow(p, Direction::Left); }},
    {"IDC_BMP_RIGHT", [](ArtPainter& p) { Arrow(p, Direction::Right); }},
    {"IDC_BMP_COMP",
     [](ArtPainter& p)
     {
         Gear(p, 6, 6, 5, kGrey);
         p.Text("fx", 7, 7, 9, kBlue);
     }},
    {"IDC_BMP_DB", [](ArtPainter& p) { Letter(p, "dB", kBlue); }},
    {"IDC_BMP_A", [](ArtPainter& p) { Letter(p, "A", kRed); }},
    {"IDC_BMP_V", [](ArtPainter& p) { Letter(p, "V", kGreen); }},
    {"IDC_BMP_S", [](ArtPainter& p) { Letter(p, "S", kBlue); }},
    {"IDC_BMP_BEAR",
     [](ArtPainter& p)
     {
         p.Ellipse(0.5, 0.5, 15, 15, kGrey, kInk);
         p.Ellipse(4.5, 4.5, 7, 7, kPaper, kInk);
         // Eight balls, 45 degrees apart, with centres 5.5 from the middle: halfway between the
         // inner radius 3.5 and the outer radius 7.5. Subtracting the ball radius 1.2 turns a
         // centre into the corner Ellipse expects, so ball 0 at (13.5, 8) starts at (12.3, 6.8).
         for (int i = 0; i < 8; ++i)
         {
             const double a = i * M_PI / 4;
             p.Ellipse(8 + 5.5 * std::cos(a) - 1.2, 8 + 5.5 * std::sin(a) - 1.2, 2.4, 2.4, kPaper, kInk, 0.6);
         }
     }},
    {"IDC_BMP_REVOL",
     [](ArtPainter& p)
     {
         // The function completes one sine period as x goes from 0 to 1. The red marks follow so
         // that they lie over the curve.
         Trace(
             p, [](double x) { return std::sin(2 * M_PI * x); }, 8, 4, kGrey);
         p.Line(3, 2, 3, 14, kRed, 1.2);
         p.Line(13.5, 2, 13.5, 14, kRed, 1.2);
     }},
    {"IDC_BMP_START",
     [](ArtPainter& p)
     {
         p.Box(2, 2, 2.5, 12, kBlue, kInk);
         // The triangle points left at the bar, its tip at 5.5 leaving one unit to the bar's edge
         // at 4.5. IDC_BMP_RESUME keeps the bar and turns the triangle the other way.
         p.Polygon({{14, 2}, {14, 14}, {5.5, 8}}, kBlue, kInk);
     }},
    {"IDC_BMP_PLAY",
     [](ArtPainter& p) {
         p.Polygon({{3, 1.5}, {3, 14.5}, {14, 8}}, kGreen, kInk);
     }},
    {"IDC_BMP_PAUSE",
     [](ArtPainter& p)
     {
         // The bars span 3 to 6.5 and 9.5 to 13, symmetric about the centre line at 8.
         p.Box(3, 2, 3.5, 12, kBlue, kInk);
         p.Box(9.5, 2, 3.5, 12, kBlue, kInk);
     }},
    {"IDC_BMP_STOP", [](ArtPainter& p) { p.Box(2.5, 2.5, 11, 11, kRed, kInk); }},
    {"IDC_BMP_RESUME",
     [](ArtPainter& p)
     {
         p.Box(2, 2, 2.5, 12, kGreen, kInk);
         p.Polygon({{6, 2}, {6, 14}, {14.5, 8}}, kGreen, kInk);
     }},
    {"IDC_BMP_LEVELS",
     [](ArtPainter& p)
     {
         // In each bar y plus height is 15, which keeps them on a common ground line.
         p.Box(1, 9, 4, 6, kGreen, kInk);
         p.Box(6, 5, 4, 10, kAmber, kInk);
         p.Box(11, 1, 4, 14, kRed, kInk);
     }},
    {"IDC_BMP_POINT16", [](ArtPainter& p) { p.Ellipse(5, 5, 6, 6, kRed, kInk); }},
    {"IDC_BMP_LINEA16", [](ArtPainter& p) { p.Line(2, 14, 14, 2, kRed, 2); }},
    {"IDC_BMP_RECT16", [](ArtPainter& p) { p.Box(2, 3.5, 12, 9, wxColour(), kRed); }},
    {"IDC_BMP_ELLIP16", [](ArtPainter& p) { p.Ellipse(1.5, 3.5, 13, 9, wxColour(), kRed, 1.2); }},
    {"IDC_BMP_POLYGON16",
     [](ArtPainter& p) {
         // Polyline does not close itself, so the first point is repeated at the end.
         p.Polyline({{2, 12}, {5, 3}, {12, 2}, {14, 10}, {7, 14}, {2, 12}}, kRed, 1.2);
     }},

    // Mouse cursors of the charts and the picture markers (hot spots in the grid).
    {"IDC_CURSOR_ARROW_MOVE", [](ArtPainter& p) { MoveCross(p); }, 8, 8},
    {"IDC_CURSOR_ARROW_MAGN", [](ArtPainter& p) { Lens(p, 6, 6, 5); }, 6, 6},
    {"IDC_CUR_POINT",
     [](ArtPainter& p)
     {
         CursorArrow(p);
         p.Ellipse(10, 10, 4, 4, kRed, kInk);
     }},
    {"IDC_CUR_LINE",
     [](ArtPainter& p)
     {
         CursorArrow(p);
         p.Line(8, 15, 15, 8, kRed, 1.5);
     }},
    {"IDC_CUR_RECT",
     [](ArtPainter& p)
     {
         CursorArrow(p);
         // The invalid fill colour leaves the inside transparent, so only the outline shows.
         p.Box(8.5, 9.5, 6.5, 5, wxColour(), kRed);
     }},
    {"IDC_CUR_ELLIP",
     [](ArtPainter& p)
     {
         CursorArrow(p);
         p.Ellipse(8, 9.5, 7.5, 5, wxColour(), kRed, 1.2);
     }},
    {"IDC_CUR_POLY",
     [](ArtPainter& p)
     {
         CursorArrow(p);
         p.Polyline({{8, 14}, {10, 9}, {15, 10}, {13, 15}, {8, 14}}, kRed, 1.1);
     }},

    // The program and its chart windows.
    {"IDC_ICO_KESTRON", [](ArtPainter& p) { Rotor(p, 8, 8, 7.5, kBlue); }},
    {"IDC_ICON_CHART",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         // The factor (1 - x) damps the sine to zero at x = 1. IDC_ICO_CHART repeats this drawing
         // under a second name.
         Trace(
             p, [](double x) { return std::sin(5 * x) * (1 - x); }, 8, 4, kBlue);
     }},
    {"IDC_ICO_CHART",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         Trace(
             p, [](double x) { return std::sin(5 * x) * (1 - x); }, 8, 4, kBlue);
     }},
    {"IDC_ICON_STRIP",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         // The same curve three times, with bases 3.5 units apart.
         for (double base : {4.5, 8.0, 11.5})
             Trace(
                 p, [](double x) { return std::sin(12 * x); }, base, 1.2, kGreen);
     }},
    {"IDC_ICO_STRIP",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         for (double base : {4.5, 8.0, 11.5})
             Trace(
                 p, [](double x) { return std::sin(12 * x); }, base, 1.2, kGreen);
     }},
    {"IDC_ICO_SPECTR",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         // Pairs of x position and height. As y grows downwards, the top is 13 minus the height:
         // the first bar runs from 13 up to 4.
         for (const auto& bar : {std::make_pair(4.5, 9.0), std::make_pair(7.0, 4.0), std::make_pair(9.5, 6.5),
                                 std::make_pair(12.0, 2.5)})
             p.Line(bar.first, 13, bar.first, 13 - bar.second, kBlue, 1.6);
     }},
    {"IDC_ICO_SPECTRE",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         for (const auto& bar : {std::make_pair(4.5, 5.0), std::make_pair(7.0, 9.0), std::make_pair(9.5, 3.0),
                                 std::make_pair(12.0, 6.0)})
             p.Line(bar.first, 13, bar.first, 13 - bar.second, kRed, 1.6);
     }},
    {"IDC_ICO_TIME",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         Trace(
             p, [](double x) { return std::sin(4 * M_PI * x); }, 8, 4, kBlue);
     }},
    {"IDC_ICO_TIMEE",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         // Four fast periods under a half-sine arch. The grey curve below is that arch alone, so
         // both calls must keep the same base and height for it to fit as the envelope.
         Trace(
             p, [](double x) { return std::sin(8 * M_PI * x) * std::sin(M_PI * x); }, 8, 4.5, kRed);
         Trace(
             p, [](double x) { return std::sin(M_PI * x); }, 8, 4.5, kGrey);
     }},
    {"IDC_ICO_TREND",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         p.Polyline({{3.5, 11}, {6, 10}, {8.5, 10.5}, {11, 6.5}, {13.5, 3.5}}, kGreen, 1.2);
         // The dots mark the second and fourth points of the line above; move them together.
         // Subtracting 1 centres a dot of diameter 2 on its point.
         for (const auto& dot : {std::make_pair(6.0, 10.0), std::make_pair(11.0, 6.5)})
             p.Ellipse(dot.first - 1, dot.second - 1, 2, 2, kGreen, kInk, 0.5);
     }},
    {"IDC_ICO_ORBIT",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         p.Ellipse(3.5, 4, 10, 7, wxColour(), kBlue, 1.2);
         p.Ellipse(6, 5.5, 6, 5, wxColour(), kBlue, 1.0);
     }},
    {"IDC_ICO_POLAR",
     [](ArtPainter& p)
     {
         p.Ellipse(0.5, 0.5, 15, 15, kPaper, kInk);
         p.Ellipse(4, 4, 8, 8, wxColour(), kGrey);
         p.Line(8, 8, 13, 4, kBlue, 1.2);
         // The dot's centre, (13.1, 4.1), falls on the end of the line at (13, 4).
         p.Ellipse(12, 3, 2.2, 2.2, kRed, wxColour());
     }},
    {"IDC_ICO_BODE",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         Trace(
             p, [](double x) { return Spike(x, 0.5, 0.12); }, 9, 6, kBlue);
         // Falls from about 0.45 at x = 0 to -0.45 at x = 1, steepest at 0.5, which is where the
         // spike above has its peak.
         Trace(
             p, [](double x) { return -std::atan((x - 0.5) * 12) / M_PI; }, 11.5, 3, kRed);
     }},
    {"IDC_ICO_CEPSTR",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         // The tops sink from left to right, as 4 + x / 3 grows: about 5.7 at x = 5 and 8 at x =
         // 12. The bars therefore get shorter, from about 7.3 to 5 units.
         for (double x : {5.0, 8.5, 12.0})
             p.Line(x, 13, x, 4 + x / 3, kGreen, 1.4);
     }},
    {"IDC_ICO_AUTOCORR",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         // Symmetric about its peak of 1 at x = 0.5. IDC_ICO_CROSSCORR moves the peak to 0.3,
         // which makes the two sides unequal.
         Trace(
             p, [](double x) { return std::cos(12 * (x - 0.5)) * std::exp(-5 * std::fabs(x - 0.5)); }, 8, 4.5,
             kBlue);
     }},
    {"IDC_ICO_CROSSCORR",
     [](ArtPainter& p)
     {
         ChartFrame(p);
         Trace(
             p, [](double x) { return std::cos(12 * (x - 0.3)) * std::exp(-4 * std::fabs(x - 0.3)); }, 8, 4.5,
             kRed);
     }},
    {"IDC_ICO_ARCHIVEVECT",
     [](ArtPainter& p)
     {
         Database(p, 1, 1, 9, 11);
         // The paper box covers the lower right part of the database and gives the curve a plain
         // ground.
         p.Box(6, 8, 9.5, 7.5, kPaper, kInk);
         p.Polyline({{7, 12}, {8.5, 9.5}, {10, 13.5}, {11.5, 10}, {13, 12.5}, {14.5, 11}}, kBlue, 0.9);
     }},
    {"IDC_ICO_BALANCE",
     [](ArtPainter& p)
     {
         Rotor(p, 8, 8, 7, kGrey);
         p.Box(11.5, 2, 3, 3, kRed, kInk);
     }},
    {"IDC_ICO_CENTR",
     [](ArtPainter& p)
     {
         p.Ellipse(0.5, 0.5, 15, 15, kPaper, kInk);
         p.Line(8, 1, 8, 15, kGrey, 0.6);
         p.Line(1, 8, 15, 8, kGrey, 0.6);
         p.Polyline({{4, 12}, {5, 9}, {7, 7}, {10, 6}, {12, 5.5}}, kBlue, 1.2);
         p.Ellipse(11, 4.5, 2.2, 2.2, kRed, wxColour());
     }},
    {"IDC_ICO_VIBRO",
     [](ArtPainter& p)
     {
         p.Box(1, 9, 6, 6, kGrey, kInk);
         // The stem rises from the middle of the box's top edge, as the box spans 1 to 7.
         p.Line(4, 9, 4, 6, kInk, 1.2);
         Trace(
             p, [](double x) { return std::sin(4 * M_PI * x) * (1 - 0.6 * x); }, 5, 3.5, kBlue);
     }},
    {"IDC_ICO_IR",
     [](ArtPainter& p)
     {
         p.RoundBox(6, 1, 4, 10, 2, kPaper, kInk);
         p.Ellipse(4.5, 9.5, 7, 6, kRed, kInk);
         // Drawn last and down to y = 11, past the bulb's top at 9.5, so that the bulb's ink edge
         // does not cut the red column.
         p.Line(8, 5, 8, 11, kRed, 2);
     }},
    {"IDC_ICO_PARAM",
     [](ArtPainter& p)
     {
         p.Ellipse(0.5, 0.5, 15, 15, kPaper, kInk);
         for (int i = 0; i <= 4; ++i)
         {
             // Five ticks, 67.5 degrees apart: i = 0 gives 135 degrees, which is lower left
             // because y grows downwards, i = 2 the top and i = 4 the lower right. The gap stays
             // at the bottom.
             const double a = M_PI * (0.75 + 0.375 * i);
             p.Line(8 + 5 * std::cos(a), 8 + 5 * std::sin(a), 8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a),
                    kInk, 0.8);
         }
         p.Line(8, 8, 11.5, 4.5, kRed, 1.3);
         // The hub is centred on (8, 8) and covers the start of the needle.
         p.Ellipse(7, 7, 2, 2, kInk, wxColour());
     }},
    {"IDC_ICO_CALIBR",
     [](ArtPainter& p)
     {
         p.Ellipse(1, 1, 14, 14, kPaper, kRed, 1.2);
         p.Ellipse(4.5, 4.5, 7, 7, wxColour(), kRed, 1.2);
         p.Line(8, 0.5, 8, 15.5, kInk, 0.7);
         p.Line(0.5, 8, 15.5, 8, kInk, 0.7);
     }},
    {"IDC_ICO_ADC_GOOD",
     [](ArtPainter& p)
     {
         // IDC_ICO_ADC_BAD uses the same disc, so the two differ in colour and sign alone.
         p.Ellipse(1, 1, 14, 14, kGreen, kInk);
         p.Polyline({{4.5, 8.5}, {7, 11}, {11.5, 5}}, kPaper, 2);
     }},
    {"IDC_ICO_ADC_BAD",
     [](ArtPainter& p)
     {
         p.Ellipse(1, 1, 14, 14, kRed, kInk);
         p.Line(5, 5, 11, 11, kPaper, 2);
         p.Line(5, 11, 11, 5, kPaper, 2);
     }},
    {"IDC_ICO_HELP", [](ArtPainter& p) { RoundSign(p, "?", kBlue); }},
    {"IDC_ICO_INFO", [](ArtPainter& p) { RoundSign(p, "i", kBlue); }},
    {"IDC_ICO_REFRESH",
     [](ArtPainter& p)
     {
         // An open ring running clockwise from the right side over the bottom and left to the top.
         // It ends at (9.5, 3), just inside the arrowhead, whose tip points on to the right.
         p.Polyline({{13, 8}, {12, 11}, {9.5, 13}, {6.5, 13}, {4, 11.5}, {3, 8}, {4, 5}, {6.5, 3}, {9.5, 3}},
                    kGreen, 2);
         p.Polygon({{9, 0.5}, {12.5, 3}, {9, 5.5}}, kGreen, kInk);
     }},
    {"IDC_ICO_EXPORT",
     [](ArtPainter& p)
     {
         Database(p, 1, 1, 11, 14);
         BadgeArrowOut(p);
     }},
    {"IDC_ICO_IMPORT",
     [](ArtPainter& p)
     {
         Database(p, 1, 1, 11, 14);
         BadgeArrowIn(p);
     }},
    {"IDC_ICO_ROUTELOAD",
     [](ArtPainter& p)
     {
         Handheld(p);
         BadgeArrowIn(p);
     }},
    {"IDC_ICO_ROUTEUNLD",
     [](ArtPainter& p)
     {
         Handheld(p);
         BadgeArrowOut(p);
     }},
    {"IDC_ICO_EDITMNEMO",
     [](ArtPainter& p)
     {
         Picture(p);
         BadgePencil(p);
     }},

    // Settings and the trees of the main window.
    {"IDC_ICO_PROPGRID",
     [](ArtPainter& p)
     {
         p.Box(0.5, 1.5, 15, 13, kPaper, kInk);
         p.Box(0.5, 1.5, 15, 3, kBlue, kInk);
         // The row lines are 3 units apart, counted from the header's lower edge at 4.5, where the
         // column line also starts.
         for (double y : {7.5, 10.5})
             p.Line(0.5, y, 15.5, y, kGrey, 0.7);
         p.Line(6, 4.5, 6, 14.5, kGrey, 0.7);
     }},
    {"IDC_ICO_PROPPICT", [](ArtPainter& p) { Picture(p); }},
    {"IDC_ICO_PROPTPLS",
     [](ArtPainter& p)
     {
         Page(p, -1);
         PageLines(p, -1);
         Gear(p, 12, 12, 3.5, kGrey);
     }},
    {"IDC_ICO_PROPALRT",
     [](ArtPainter& p)
     {
         p.Polygon({{8, 1}, {15.5, 14.5}, {0.5, 14.5}}, kAmber, kInk);
         // The round cap adds half the width, 0.9, so the stroke ends at 10.9 and leaves 0.6 units
         // above the dot.
         p.Line(8, 5.5, 8, 10, kInk, 1.8);
         p.Ellipse(7, 11.5, 2, 2, kInk, wxColour());
     }},
    {"IDC_ICO_PROPGEN", [](ArtPainter& p) { Gear(p, 8, 8, 7, kBlue); }},
    {"IDC_ICO_TREEADD",
     [](ArtPainter& p)
     {
         Tree(p);
         BadgePlus(p);
     }},
    {"IDC_ICO_TREEDEL",
     [](ArtPainter& p)
     {
         Tree(p);
         BadgeCross(p);
     }},
    {"IDC_ICO_TREEREN",
     [](ArtPainter& p)
     {
         Tree(p);
         BadgePencil(p);
     }},
    {"IDC_ICO_TREEEXP",
     [](ArtPainter& p)
     {
         // The same drawing as IDC_ICO_TREEADD; IDC_ICO_TREESHR is its counterpart with a minus.
         Tree(p);
         BadgePlus(p);
     }},
    {"IDC_ICO_TREESHR",
     [](ArtPainter& p)
     {
         Tree(p);
         BadgeMinus(p);
     }},
    {"IDC_ICO_TREEREP",
     [](ArtPainter& p)
     {
         Tree(p);
         BadgeCheck(p);
     }},
    {"IDC_PNG_MSWSTYLE",
     [](ArtPainter& p)
     {
         p.Box(0.5, 0.5, 15, 15, kPaper, kInk);
         p.Box(0.5, 0.5, 15, 5, wxColour(215, 230, 250), kInk);
         // Three squares of 3 units with gaps of 1, inside the 5 unit strip. IDC_PNG_AUISTYLE has
         // the same layout in greys.
         for (double x : {2.0, 6.0, 10.0})
             p.Box(x, 1.5, 3, 3, kBlue, wxColour());
     }},
    {"IDC_PNG_AUISTYLE",
     [](ArtPainter& p)
     {
         p.Box(0.5, 0.5, 15, 15, kPaper, kInk);
         p.Box(0.5, 0.5, 15, 5, wxColour(200, 200, 205), kInk);
         for (double x : {2.0, 6.0, 10.0})
             p.Box(x, 1.5, 3, 3, kGrey, wxColour());
     }},
};

// Searches row by row and returns null for an unknown name. The result points into the constant
// table, so nobody frees it.
const sPicture* FindPicture(const wxString& name)
{
    for (const sPicture& picture : kPictures)
    {
        if (name == picture.name)
            return &picture;
    }
    return nullptr;
}
} // namespace

wxBitmap DrawArtPicture(const wxString& name, int size)
{
    const sPicture* picture = FindPicture(name);
    // An unknown name or a size without pixels gives an invalid bitmap, which callers can test
    // with IsOk.
    if (!picture || size <= 0)
        return wxBitmap();
    wxImage image;
    {
        // The block ends the painter's life before the image is read; without it the bitmap could
        // be made from an unfinished drawing.
        ArtPainter painter(image, size);
        picture->draw(painter);
    }
    return wxBitmap(image);
}

std::vector<wxString> GetArtPictureNames()
{
    std::vector<wxString> names;
    for (const sPicture& picture : kPictures)
        names.emplace_back(picture.name);
    return names;
}

bool IsArtCursorName(const wxString& name)
{
    // Both prefixes are needed: "IDC_CURSOR_ARROW_MOVE" does not start with "IDC_CUR_", as an S
    // follows the R. A matching prefix without a table row is not enough.
    return FindPicture(name) && (name.StartsWith("IDC_CURSOR_") || name.StartsWith("IDC_CUR_"));
}

wxImage MakeArtCursorImage(const wxString& name)
{
    if (!IsArtCursorName(name))
        return wxImage();
    const int size = 32;
    // Not null here, because IsArtCursorName has already found the row.
    const sPicture* picture = FindPicture(name);
    wxImage image = DrawArtPicture(name, size).ConvertToImage();
    // Converts grid units to pixels, dropping any fraction: 8 becomes 8 * 32 / 16 = 16, and 6
    // becomes 12. wxCursor reads these options when it is made from the image.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, static_cast<int>(picture->hotX * size / 16));
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, static_cast<int>(picture->hotY * size / 16));
    return image;
}
