// Drawing of the program's pictures: a painter over a square picture of any size, in units of a 16 x 16
// grid, with the shapes the pictures are made of.
#pragma once

#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace art
{
// The few colours every picture uses, so the set reads as one family.
extern const wxColour kInk;
extern const wxColour kPaper;
extern const wxColour kBlue;
extern const wxColour kGreen;
extern const wxColour kRed;
extern const wxColour kAmber;
extern const wxColour kGrey;

class ArtPainter
{
public:
    // A transparent picture of size x size pixels; the drawing lands in it when the painter goes.
    ArtPainter(wxImage& image, int size);
    ~ArtPainter();

    void Line(double x1, double y1, double x2, double y2, const wxColour& colour, double width = 1.2);
    void Polyline(std::initializer_list<wxPoint2DDouble> points, const wxColour& colour, double width = 1.2);
    void Polygon(std::initializer_list<wxPoint2DDouble> points, const wxColour& fill, const wxColour& edge);
    void Box(double x, double y, double w, double h, const wxColour& fill, const wxColour& edge);
    void RoundBox(double x, double y, double w, double h, double r, const wxColour& fill,
                  const wxColour& edge);
    void Ellipse(double x, double y, double w, double h, const wxColour& fill, const wxColour& edge,
                 double width = 1.0);
    void Text(const wxString& text, double x, double y, double height, const wxColour& colour);

    // A path of straight pieces through the points, for curves drawn as many small steps.
    void Curve(const wxPoint2DDouble* points, size_t count, const wxColour& colour, double width = 1.2);

private:
    void SetPen(const wxColour& colour, double width);
    void Fill(const wxGraphicsPath& path, const wxColour& fill, const wxColour& edge, double width);

    std::unique_ptr<wxGraphicsContext> m_gc;
    int m_size;
};
} // namespace art
