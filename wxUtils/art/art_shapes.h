// The shapes the program's pictures are built from (pages, trees, chart frames, badges, ...), each drawn
// into a 16 x 16 grid by an art painter.
#pragma once

#include "wxUtils/art/art_painter.h"

namespace art
{
void Page(ArtPainter& p, double dx = 0, double dy = 0);
void PageLines(ArtPainter& p, double dx = 0, double dy = 0);
void Pages(ArtPainter& p);
void Tree(ArtPainter& p);
void ChartFrame(ArtPainter& p);
void Printer(ArtPainter& p);
void Floppy(ArtPainter& p);
void Gear(ArtPainter& p, double cx, double cy, double r, const wxColour& colour);
void Lens(ArtPainter& p, double cx, double cy, double r);
void Database(ArtPainter& p, double x, double y, double w, double h);
void Handheld(ArtPainter& p);
void Picture(ArtPainter& p);
void Rotor(ArtPainter& p, double cx, double cy, double r, const wxColour& colour);

// Arrows filled in blue, pointing up, down, left or right, across the whole grid.
enum class Direction
{
    Up,
    Down,
    Left,
    Right
};
void Arrow(ArtPainter& p, Direction direction, const wxColour& colour = kBlue);

// Round badges in the lower right corner that say what a command does to the thing drawn behind.
void BadgePlus(ArtPainter& p);
void BadgeMinus(ArtPainter& p);
void BadgeCross(ArtPainter& p);
void BadgeCheck(ArtPainter& p);
void BadgePencil(ArtPainter& p);
void BadgeArrowIn(ArtPainter& p);
void BadgeArrowOut(ArtPainter& p);

// Signs over the whole grid.
void SignCross(ArtPainter& p);
void SignCheck(ArtPainter& p);
void Letter(ArtPainter& p, const wxString& text, const wxColour& colour);
void RoundSign(ArtPainter& p, const wxString& text, const wxColour& colour);

// A curve of the chart pictures: y = base - height * f(x) over the grid's inner width.
void Trace(ArtPainter& p, double (*f)(double), double base, double height, const wxColour& colour);
} // namespace art
