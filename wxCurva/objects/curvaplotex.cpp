// Plot marks and the plot that carries them.

#include "wxCurva/objects/curvaplotex.h"

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvatext.h"

#include <wx/brush.h>

#include <cmath>

namespace
{
// Every mark id at once.
const unsigned long kAllMarks = 0xFFFFFFFF;
} // namespace

// Copies the whole mark through its own type, so a mark held only as PlotMarkBase keeps its symbol
// or label; the caller owns the result. AddMark and the copying constructor rely on this.
PlotMarkBase* PlotMarkCursor::Clone() const
{
    return new PlotMarkCursor(*this);
}

void PlotMarkCursor::Draw(wxDC* dc, const wxRect&, int px, int py) const
{
    dc->SetPen(pen);
    dc->DrawLine(px, py + 24, px, py - 24);
    // Without the transparent brush the rectangle and the circle would be filled and hide the
    // curve beneath.
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    // Only the masked bits choose the symbol, so the other bits of style may be set freely: 0xB002
    // still gives the circle.
    switch (style & wxCURVA_MARK_SYMBOL_MASK)
    {
        case wxCURVA_MARK_RECTANGLE:
            // Seven pixels from px - 3 reach px + 3, which centres the square on the curve's
            // pixel.
            dc->DrawRectangle(px - 3, py - 3, 7, 7);
            break;
        case wxCURVA_MARK_CIRCLE:
            dc->DrawCircle(px, py, 3);
            break;
        case wxCURVA_MARK_TRIANGLE:
            dc->DrawLine(px, py - 7, px - 3, py + 3);
            dc->DrawLine(px, py - 7, px + 3, py + 3);
            dc->DrawLine(px - 3, py + 3, px + 3, py + 3);
            break;
        case wxCURVA_MARK_DIAMOND:
            dc->DrawLine(px, py - 5, px - 4, py);
            dc->DrawLine(px, py - 5, px + 4, py);
            dc->DrawLine(px, py + 5, px - 4, py);
            dc->DrawLine(px, py + 5, px + 4, py);
            break;
        default:
            break;
    }
}

PlotMarkBase* PlotMarkMarker::Clone() const
{
    return new PlotMarkMarker(*this);
}

void PlotMarkMarker::Draw(wxDC* dc, const wxRect& area, int px, int py) const
{
    dc->SetPen(pen);
    // The tick leaves 8 pixels free above the curve and ends 24 above it; the label's lower edge
    // sits 4 pixels higher, at py - 28.
    dc->DrawLine(px, py - 8, px, py - 24);
    wxCurvaTextAttr attr(font, *wxWHITE, pen.GetColour(), wxTRANSPARENT, 90);
    int w = 0, h = 0;
    attr.GetExtent(dc, text, &w, &h);
    // A vertical label that would leave the plot area at the top lies down.
    if (py - 28 < area.y + h)
    {
        attr.SetAngle(0);
        // The extent is taken again after the turn because the alignment below depends on the
        // width of the text as it will be drawn.
        attr.GetExtent(dc, text, &w, &h);
    }
    // The label is centred on the tick unless half its width would cross a side of the area. With
    // the area from 0 to 200 and a width of 50, px 20 is below 25 and drops the centring, and px
    // 180 is above 175 and aligns right.
    int alignment = wxCURVA_ALIGN_HCENTRE;
    if (px < area.x + w / 2)
        alignment = 0;
    else if (px > area.x + area.width - w / 2)
        alignment = wxCURVA_ALIGN_RIGHT;
    attr.Draw(dc, text, wxPoint(px, py - 28), alignment | wxCURVA_ALIGN_BOTTOM);
}

// Each constructor creates an empty list, since the other methods use m_marks without testing it
// for null.
wxCurvaPlotEx::wxCurvaPlotEx() : m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxCurvaPlotAttr& attr, vData&& data)
    : wxCurvaPlot(attr, std::move(data)), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxCurvaPlotAttr& attr, const vData& data)
    : wxCurvaPlot(attr, data), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxCurvaPlotAttr& attr, unsigned n, const double* y, const double* x)
    : wxCurvaPlot(attr, n, y, x), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxCurvaPlotAttr& attr, unsigned n, const double* y, double dx, double x0)
    : wxCurvaPlot(attr, n, y, dx, x0), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxString& name, vData&& data, const wxPen& pen)
    : wxCurvaPlot(name, std::move(data), pen), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxString& name, const vData& data, const wxPen& pen)
    : wxCurvaPlot(name, data, pen), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxString& name, unsigned n, const double* y, const double* x,
                             const wxPen& pen)
    : wxCurvaPlot(name, n, y, x, pen), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxString& name, unsigned n, const double* y, double dx, double x0,
                             const wxPen& pen)
    : wxCurvaPlot(name, n, y, dx, x0, pen), m_marks(std::make_unique<MarkList>())
{
}

// Takes over the plain plot only: the new object starts without marks, even if the argument refers
// to a plot that has some.
wxCurvaPlotEx::wxCurvaPlotEx(const wxCurvaPlot& plot)
    : wxCurvaPlot(plot), m_marks(std::make_unique<MarkList>())
{
}

wxCurvaPlotEx::wxCurvaPlotEx(const wxCurvaPlotEx& other)
    : wxCurvaPlot(other), m_marks(std::make_unique<MarkList>())
{
    // The marks are cloned one by one, so the two plots never share a mark and changing one
    // through Mark() leaves the other as it was.
    m_marks->reserve(other.m_marks->size());
    for (const auto& mark : *other.m_marks)
        m_marks->emplace_back(mark->Clone());
}

// The data is copied, as the plot's own copy does; only the marks change hands.
wxCurvaPlotEx::wxCurvaPlotEx(wxCurvaPlotEx&& other)
    : wxCurvaPlot(other), m_marks(std::make_unique<MarkList>())
{
    // Swapping the contents rather than the pointers leaves the other plot with a valid empty
    // list, so it can still be drawn or given new marks.
    m_marks->swap(*other.m_marks);
}

wxCurvaPlotEx::~wxCurvaPlotEx() = default;

wxCurvaPlotAttr* wxCurvaPlotEx::Clone() const
{
    return new wxCurvaPlotEx(*this);
}

void wxCurvaPlotEx::Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y) const
{
    wxCurvaPlotAttr::Draw(dc, area, x, y);
    const vData& data = Data();
    const vDataArg* arg = data.GetX();
    if (!arg || data.GetSize() == 0 || arg->GetSize() == 0)
        return;
    // wxRect::Contains leaves out the pixel at x + width, so the margin of one pixel admits a mark
    // that lands exactly on the right or bottom edge.
    const wxRect bounds = wxRect(area).Inflate(1);
    for (const auto& mark : *m_marks)
    {
        if (!mark->visible)
            continue;
        // The row found supplies only the height. The horizontal position comes from the mark's
        // own x, so a mark between two samples stays at its X value.
        const int row = arg->FindIndex(mark->x, 0);
        const double value = data.GetValue(static_cast<unsigned>(row), 0);
        // A row without a value gives the curve no height here, so the mark is left out.
        if (std::isnan(value))
            continue;
        const int px = area.x + x.D2P(mark->x, area, false);
        const int py = area.y + y.D2P(value, area, true);
        if (bounds.Contains(px, py))
            mark->Draw(dc, area, px, py);
    }
}

int wxCurvaPlotEx::AddMark(const PlotMarkBase& mark)
{
    // The list keeps a clone, so later changes to the caller's mark have no effect on the plot.
    // The new mark's index is the returned count minus one.
    m_marks->emplace_back(mark.Clone());
    return MarksCount();
}

void wxCurvaPlotEx::ClearMarks(unsigned long id)
{
    if (id == kAllMarks)
    {
        m_marks->clear();
        return;
    }
    // Runs from the back because erasing moves the later elements down, and those have been
    // examined already. With ids 5, 5, 7 and id 5, the indexes 1 and 0 are erased and 7 remains.
    // The test before the decrement ends the loop at zero without wrapping the unsigned index.
    for (size_t i = m_marks->size(); i-- > 0;)
        if ((*m_marks)[i]->id == id)
            m_marks->erase(m_marks->begin() + static_cast<std::ptrdiff_t>(i));
}

wxArrayInt wxCurvaPlotEx::FindMarks(unsigned long id) const
{
    wxArrayInt found;
    // A mark whose id was never set has id 0, so a search for 0 returns those; without a match the
    // array is empty.
    for (size_t i = 0; i < m_marks->size(); ++i)
        if ((*m_marks)[i]->id == id)
            found.Add(static_cast<int>(i));
    return found;
}
