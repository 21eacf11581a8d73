/*
 * Draws vector shapes into a square image through one graphics context, scaled so that callers
 * work in grid units at any pixel size. Closed shapes build a path and end in Fill, while open
 * lines set a pen and are stroked directly. Pen and brush are set anew for each shape, so no
 * colour carries over from one call to the next. Shapes drawn later cover earlier ones.
 */
#include "wxUtils/art/art_painter.h"

#include <wx/brush.h>

#include <cstring>

namespace art
{
const wxColour kInk(50, 50, 60);
const wxColour kPaper(250, 250, 244);
const wxColour kBlue(40, 100, 180);
const wxColour kGreen(40, 150, 70);
const wxColour kRed(200, 45, 40);
const wxColour kAmber(235, 165, 30);
const wxColour kGrey(140, 140, 150);

ArtPainter::ArtPainter(wxImage& image, int size) : m_size(size)
{
    image.Create(size, size);
    image.InitAlpha();
    // InitAlpha leaves the picture opaque; zeroing its one alpha byte per pixel makes it
    // transparent before the context takes it over.
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(size) * static_cast<size_t>(size));
    m_gc.reset(wxGraphicsContext::Create(image));
    m_gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // At size 32 the factor is 2, so a line of width 1.2 becomes 2.4 pixels wide.
    m_gc->Scale(size / 16.0, size / 16.0);
}

// Destroying the context is what completes the drawing in the image.
ArtPainter::~ArtPainter() = default;

void ArtPainter::SetPen(const wxColour& colour, double width)
{
    m_gc->SetPen(m_gc->CreatePen(wxGraphicsPenInfo(colour, width).Join(wxJOIN_ROUND).Cap(wxCAP_ROUND)));
}

void ArtPainter::Line(double x1, double y1, double x2, double y2, const wxColour& colour, double width)
{
    SetPen(colour, width);
    m_gc->StrokeLine(x1, y1, x2, y2);
}

void ArtPainter::Polyline(std::initializer_list<wxPoint2DDouble> points, const wxColour& colour, double width)
{
    Curve(points.begin(), points.size(), colour, width);
}

void ArtPainter::Curve(const wxPoint2DDouble* points, size_t count, const wxColour& colour, double width)
{
    SetPen(colour, width);
    m_gc->StrokeLines(count, points);
}

void ArtPainter::Polygon(std::initializer_list<wxPoint2DDouble> points, const wxColour& fill,
                         const wxColour& edge)
{
    wxGraphicsPath path = m_gc->CreatePath();
    // The first point is read unconditionally, so the list must not be empty.
    path.MoveToPoint(*points.begin());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        path.AddLineToPoint(*point);
    path.CloseSubpath();
    Fill(path, fill, edge, 0.8);
}

void ArtPainter::Box(double x, double y, double w, double h, const wxColour& fill, const wxColour& edge)
{
    wxGraphicsPath path = m_gc->CreatePath();
    path.AddRectangle(x, y, w, h);
    Fill(path, fill, edge, 0.8);
}

void ArtPainter::RoundBox(double x, double y, double w, double h, double r, const wxColour& fill,
                          const wxColour& edge)
{
    wxGraphicsPath path = m_gc->CreatePath();
    path.AddRoundedRectangle(x, y, w, h, r);
    Fill(path, fill, edge, 0.8);
}

void ArtPainter::Ellipse(double x, double y, double w, double h, const wxColour& fill, const wxColour& edge,
                         double width)
{
    wxGraphicsPath path = m_gc->CreatePath();
    path.AddEllipse(x, y, w, h);
    Fill(path, fill, edge, width);
}

void ArtPainter::Text(const wxString& text, double x, double y, double height, const wxColour& colour)
{
    // Fonts are sized in pixels of the picture; the context's scale would be applied on top.
    m_gc->PushState();
    // This cancels the constructor's scale: at size 32, 2 times 0.5 is 1. Position and height are
    // then multiplied by 2 by hand, so height 9 gives an 18 pixel font.
    m_gc->Scale(16.0 / m_size, 16.0 / m_size);
    const double scale = m_size / 16.0;
    // At least one pixel, since tiny pictures would round the height down to 0.
    wxFont font(wxFontInfo(wxSize(0, std::max(1, static_cast<int>(height * scale)))).Bold());
    m_gc->SetFont(font, colour);
    m_gc->DrawText(text, x * scale, y * scale);
    m_gc->PopState();
}

void ArtPainter::Fill(const wxGraphicsPath& path, const wxColour& fill, const wxColour& edge, double width)
{
    // An invalid colour, such as wxColour(), means no fill here and no outline below.
    m_gc->SetBrush(fill.IsOk() ? m_gc->CreateBrush(wxBrush(fill)) : wxNullGraphicsBrush);
    if (edge.IsOk())
        SetPen(edge, width);
    else
        m_gc->SetPen(wxNullGraphicsPen);
    m_gc->DrawPath(path);
}
} // namespace art
