// The chart's drawing: background, plot area, title, axes, marker lines, plots, legend and free objects,
// on the paint DC, a client DC or a bitmap, optionally through a graphics renderer.

#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvascale.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/log.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
// In pixels. DoDrawing paints only the background below this size, which also covers the empty
// rectangle that CalcPlotAreaBounds returns for a tiny client area.
constexpr int kMinAreaWidth = 30;
constexpr int kMinAreaHeight = 20;
// A line this close to the previous one would only thicken it.
constexpr int kLineSpacing = 4;

// CreateContext is overloaded on the concrete DC class, so the type has to be found at run time. A
// wxBufferedPaintDC derives from wxMemoryDC and takes that branch. A DC of another kind, such as a
// plain wxClientDC, yields null and is then drawn on directly.
std::unique_ptr<wxGraphicsContext> ContextFor(wxGraphicsRenderer* renderer, wxDC* dc)
{
    if (!renderer)
        return nullptr;
    if (auto* paint = dynamic_cast<wxPaintDC*>(dc))
        return std::unique_ptr<wxGraphicsContext>(renderer->CreateContext(*paint));
    if (auto* memory = dynamic_cast<wxMemoryDC*>(dc))
        return std::unique_ptr<wxGraphicsContext>(renderer->CreateContext(*memory));
#if wxUSE_PRINTING_ARCHITECTURE
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc))
        return std::unique_ptr<wxGraphicsContext>(renderer->CreateContext(*printer));
#endif
    return nullptr;
}

// The DC to draw on: the given one, or one over a context of the renderer when it has one for that DC.
class RenderedDC
{
public:
    // wxGCDC takes ownership of the context, hence the release.
    RenderedDC(wxGraphicsRenderer* renderer, wxDC* dc) : m_dc(dc)
    {
        if (std::unique_ptr<wxGraphicsContext> context = ContextFor(renderer, dc))
            m_gcdc = std::make_unique<wxGCDC>(context.release());
    }

    // The pointer is good only while this object lives, since it may lead to the wxGCDC owned
    // here.
    wxDC* Get() const { return m_gcdc ? m_gcdc.get() : m_dc; }

private:
    // Not owned. It has to outlive this object, because the context inside m_gcdc draws on it.
    wxDC* m_dc;
    std::unique_ptr<wxGCDC> m_gcdc;
};

// DrawObjects picks the overload by element type. An empty text is skipped altogether, so its
// stored position is not updated either.
bool IsDrawable(const wxCurvaTextObj& text)
{
    return !text.GetText().empty();
}

bool IsDrawable(const wxCurvaDrawObject&)
{
    return true;
}
} // namespace

// A paint DC has to be created for each paint event, even if little is drawn, or the window stays
// marked as needing a repaint. DoDrawing runs here without the data flag, so it draws the fixed
// part afresh and does not copy the stored picture.
void wxCurvaBase::OnPaint(wxPaintEvent&)
{
    if (m_buffered)
    {
        wxBufferedPaintDC dc(this);
        DoDrawing(&dc);
    }
    else
    {
        wxPaintDC dc(this);
        DoDrawing(&dc);
    }
}

// Redraws at once, outside a paint event. Unlike Refresh it neither recalculates the layout nor
// forgets the stored fixed part, so it suits a change of plot data, not one of fonts, margins or
// colours.
void wxCurvaBase::RefreshData()
{
    // Drawn off the screen and shown at once: the rasteriser works in memory, and nothing flickers.
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    wxClientDC dc(this);
    // Declared after the client DC and so destroyed before it: the destructor is what copies the
    // finished picture to the window.
    wxBufferedDC buffered(&dc, client);
    DoDataDrawing(&buffered);
}

// The flag is up just for this one call; it tells DoDrawing that the fixed part may come from the
// stored picture.
void wxCurvaBase::DoDataDrawing(wxDC* dc)
{
    m_dataRedraw = true;
    DoDrawing(dc);
    m_dataRedraw = false;
}

// The order of the calls is the stacking order: background, axes and marker lines lie lowest, then
// come plots, images, curves and texts, and the focus frame is on top. The plot area is taken as
// the last layout left it; nothing is measured anew here except the legend.
void wxCurvaBase::DoDrawing(wxDC* dc)
{
    const RenderedDC rendered(m_renderer, dc);
    wxDC* target = rendered.Get();

    const wxRect area = m_plotArea.GetBounds();
    if (area.width < kMinAreaWidth || area.height < kMinAreaHeight)
    {
        const wxSize client = GetClientSize();
        target->SetPen(*wxTRANSPARENT_PEN);
        target->SetBrush(wxBrush(GetBackgroundColour()));
        target->DrawRectangle(0, 0, client.x, client.y);
        return;
    }
    // A legend clear of the plot area can belong to the fixed part. One that overlaps it has to
    // wait until the plots are drawn, or they would cover it.
    const bool legendBeside = IsLegendBeside(target, area);
    // A picture copied over the target is the same as the drawing only where the background covers all.
    if (m_dataRedraw && GetBackgroundColour().Alpha() == wxALPHA_OPAQUE)
        CopyFixedPart(target, area, legendBeside);
    else
        DrawFixedPart(target, area, legendBeside);
    DrawPlots(target, area, m_axisX.GetMin(), m_axisX.GetMax());
    if (!legendBeside)
        DrawLegend(target, area);
    DrawImages(target, area);
    DrawCurves(target, area);
    DrawTexts(target, area);
    if (HasFocus())
        DrawFocus(target, true);
}

void wxCurvaBase::DrawFixedPart(wxDC* dc, const wxRect& area, bool legendBeside)
{
    const wxSize client = GetClientSize();
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(GetBackgroundColour()));
    dc->DrawRectangle(0, 0, client.x, client.y);
    m_plotArea.Draw(dc);
    m_title.Draw(dc);
    // Axes on one side stack outwards from the plot area. With two left axes 40 and 35 pixels
    // thick, the first is drawn at offset 0 and the second at 40. IsInsideAxisY adds up the same
    // offsets, so the two have to change together.
    int leftOffset = 0, rightOffset = 0;
    for (const auto& axis : m_axesY)
    {
        int& offset = axis->GetPosition() ? rightOffset : leftOffset;
        axis->Draw(dc, area, offset, true);
        offset += axis->GetExtent(dc, true).width;
    }
    m_axisX.Draw(dc, area, 0, false);
    DrawLines(dc, area);
    if (legendBeside)
        DrawLegend(dc, area);
}

// On a miss the fixed part is drawn once into the bitmap that Store returns for the key; a later
// data redraw with an equal key only copies it.
void wxCurvaBase::CopyFixedPart(wxDC* dc, const wxRect& area, bool legendBeside)
{
    const wxCurvaFixedPart::Key key = FixedPartKey(legendBeside);
    const wxBitmap* picture = m_fixedPart.Find(key);
    if (!picture)
    {
        wxBitmap& bitmap = m_fixedPart.Store(key);
        wxMemoryDC memory(bitmap);
        {
            // The inner block ends the graphics context before the bitmap is taken out of the
            // memory DC, so that no drawing on it is still pending.
            const RenderedDC rendered(m_renderer, &memory);
            DrawFixedPart(rendered.Get(), area, legendBeside);
        }
        // A bitmap should not be the source of DrawBitmap while it is still selected into a memory
        // DC.
        memory.SelectObject(wxNullBitmap);
        picture = &bitmap;
    }
    dc->DrawBitmap(*picture, 0, 0);
}

// Collects what a data redraw can notice by itself: sizes, texts, ranges, visibility and the
// renderer's address. Pens, fonts and colours are not in the key, so a change of those shows only
// after Refresh has forgotten the picture. Anything new that alters DrawFixedPart belongs here or
// needs a Refresh.
wxCurvaFixedPart::Key wxCurvaBase::FixedPartKey(bool legendBeside)
{
    wxCurvaFixedPart::Key key;
    key.client = GetClientSize();
    key.area = m_plotArea.GetBounds();
    key.numbers = {double(legendBeside), double(reinterpret_cast<std::uintptr_t>(m_renderer))};
    key.texts = {m_title.GetText()};
    for (unsigned i = 0; i <= AxisYNums(); ++i)
    {
        wxCurvaAxis& axis = Axis(i);
        key.numbers.insert(key.numbers.end(), {axis.GetMin(), axis.GetMax(), double(axis.GetLogScale()),
                                               double(axis.GetPosition())});
        key.texts.push_back(axis.Title().GetText());
    }
    for (const wxCurvaLine& line : m_lines)
        key.numbers.insert(key.numbers.end(),
                           {line.GetVal(), double(line.GetAxis()), double(line.GetVisible())});
    // Plots are not drawn in the fixed part, but a legend beside the plot area is, and it is drawn
    // from the plot list.
    for (const auto& plot : m_plots)
    {
        key.numbers.push_back(double(plot->GetVisible()));
        key.texts.push_back(plot->GetName());
    }
    return key;
}

// True also when there is no legend to draw, as DrawLegend then returns early at either place. The
// box has to match the position DrawLegend uses. In a client area 200 pixels high, a bottom legend
// of height 20 starts at row 180, so it overlaps a plot area that reaches that row.
bool wxCurvaBase::IsLegendBeside(wxDC* dc, const wxRect& area)
{
    if (!m_legend.GetVisible() || m_plots.empty())
        return true;
    int wl = 0, hl = 0;
    m_legend.GetExtent(dc, PlotList(), &wl, &hl);
    const wxRect box = m_legend.GetPosition()
                           ? wxRect(area.x + area.width + 2, area.y + area.height - hl, wl, hl)
                           : wxRect(area.x, GetClientSize().y - hl, wl, hl);
    return !box.Intersects(area);
}

// The two range arguments are ignored; the plots get the axis itself. m_plotAxes runs parallel to
// m_plots, and a plot whose axis number does not exist is left out rather than indexing past the
// axes.
void wxCurvaBase::DrawPlots(wxDC* dc, const wxRect& area, double, double)
{
    if (m_plots.empty())
        return;
    dc->SetClippingRegion(area);
    for (size_t i = 0; i < m_plots.size(); ++i)
    {
        const int axis = m_plotAxes[i];
        if (m_plots[i]->GetVisible() && axis >= 0 && axis < static_cast<int>(AxisYNums()))
            m_plots[i]->Draw(dc, area, m_axisX, *m_axesY[axis]);
    }
    dc->DestroyClippingRegion();
}

void wxCurvaBase::DrawLines(wxDC* dc, const wxRect& area)
{
    // Far outside any usual pixel, so that the first visible line passes the distance test.
    int remembered = -1000000;
    for (wxCurvaLine& line : m_lines)
    {
        if (!line.GetVisible())
            continue;
        const int pixel = RescaleLine(line);
        if (std::abs(pixel - remembered) > kLineSpacing)
            line.Draw(dc, area, pixel);
        // Remembered even if the line was not drawn, so the distance is taken to the previous
        // visible line in list order. At pixels 100, 103 and 108 the first and the third are
        // drawn.
        remembered = pixel;
    }
}

// A negative axis number means the X axis.
int wxCurvaBase::RescaleLine(const wxCurvaLine& line)
{
    return line.GetAxis() < 0 ? D2P_X(line.GetVal()) : D2P_Y(line.GetVal(), line.GetAxis());
}

// Gives client pixels. A coordinate bound to a value goes through the axis; otherwise it is a
// pixel offset from the left, centre or right of the plot area, and likewise vertically. A
// right-aligned X of -10 in an area at x 50 and 300 wide gives 290, then 340 once the area's
// origin is added. Value binding is tested first and wins over alignment.
wxPoint wxCurvaBase::RescaleObj(wxCurvaObjectLayout& layout, const wxRect& area)
{
    const int bind = layout.GetBind();
    int x;
    if (bind & wxCURVA_BIND_X_VALUE)
        x = D2P_X(layout.GetX());
    else if (bind & wxCURVA_ALIGN_RIGHT)
        x = CurvaTruncPixel(layout.GetX() + area.width);
    else if (bind & wxCURVA_ALIGN_HCENTRE)
        x = CurvaTruncPixel(layout.GetX() + area.width / 2);
    else
        x = CurvaTruncPixel(layout.GetX());
    int y;
    if (bind & wxCURVA_BIND_Y_VALUE)
        y = D2P_Y(layout.GetY(), layout.GetAxis());
    else if (bind & wxCURVA_ALIGN_BOTTOM)
        y = CurvaTruncPixel(layout.GetY() + area.height);
    else if (bind & wxCURVA_ALIGN_VCENTRE)
        y = CurvaTruncPixel(layout.GetY() + area.height / 2);
    else
        y = CurvaTruncPixel(layout.GetY());
    return wxPoint(x + area.x, y + area.y);
}

template <class T>
void wxCurvaBase::DrawObjects(wxDC* dc, const wxRect& area, std::vector<T>& objects)
{
    for (T& object : objects)
    {
        if (!IsDrawable(object))
            continue;
        // The position is kept in the object, and the mouse hit tests later look for it there.
        object.SetPosition(RescaleObj(object, area));
        object.Draw(dc);
    }
}

void wxCurvaBase::DrawTexts(wxDC* dc, const wxRect& area)
{
    DrawObjects(dc, area, m_texts);
}

void wxCurvaBase::DrawImages(wxDC* dc, const wxRect& area)
{
    DrawObjects(dc, area, m_images);
}

void wxCurvaBase::DrawCurves(wxDC* dc, const wxRect& area)
{
    DrawObjects(dc, area, m_curves);
}

// Runs from DrawFixedPart or after the plots, depending on IsLegendBeside, which repeats this
// placement.
void wxCurvaBase::DrawLegend(wxDC* dc, const wxRect& area)
{
    if (!m_legend.GetVisible() || m_plots.empty())
        return;
    int wl = 0, hl = 0;
    m_legend.GetExtent(dc, PlotList(), &wl, &hl);
    if (m_legend.GetPosition())
        m_legend.Draw(dc, PlotList(), area.x + area.width + 2, area.y + area.height - hl);
    else
        m_legend.Draw(dc, PlotList(), area.x, GetClientSize().y - hl);
}

// Losing the focus draws the same dotted frame in the background colour, which wipes it out
// without a repaint.
void wxCurvaBase::DrawFocus(wxDC* dc, bool focused)
{
    const wxSize client = GetClientSize();
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(wxPen(focused ? wxColour(128, 128, 128) : GetBackgroundColour(), 1, wxPENSTYLE_DOT));
    dc->DrawRectangle(0, 0, client.x, client.y);
}

void wxCurvaBase::OnSetFocus(wxFocusEvent& event)
{
    wxClientDC dc(this);
    DrawFocus(&dc, true);
    event.Skip();
}

void wxCurvaBase::OnKillFocus(wxFocusEvent& event)
{
    wxClientDC dc(this);
    DrawFocus(&dc, false);
    event.Skip();
}

// Resizes the window itself for the drawing and puts it back afterwards. A window of 400 x 300
// with factors 2 and 1.5 gives a picture of 800 x 450. The caller owns the bitmap; a size that
// comes out as zero or less gives null.
wxBitmap* wxCurvaBase::CreateBitmap(double sx, double sy)
{
    const wxSize former = GetSize();
    const wxSize scaled(static_cast<int>(former.x * sx), static_cast<int>(former.y * sy));
    if (scaled.x <= 0 || scaled.y <= 0)
    {
        wxLogError("A chart picture needs a positive size, not %d x %d.", scaled.x, scaled.y);
        return nullptr;
    }
    auto bitmap = std::make_unique<wxBitmap>(scaled.x, scaled.y, wxBITMAP_SCREEN_DEPTH);
    {
        wxMemoryDC dc(*bitmap);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(0, 0, scaled.x, scaled.y);
        SetSize(scaled);
        // Measured on the memory DC that will be drawn on; UpdateLayout would measure on a client
        // DC.
        m_plotArea.SetBounds(CalcPlotAreaBounds(&dc, GetClientSize()));
        DoDrawing(&dc);
        dc.SelectObject(wxNullBitmap);
    }
    SetSize(former);
    // The bounds still belong to the scaled picture and have to be worked out again for the
    // restored size.
    UpdateLayout();
    return bitmap.release();
}
