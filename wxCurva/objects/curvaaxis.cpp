/*
 * Keeps an axis's tick step, first tick, fonts and pens, and turns them into lines and text on a
 * DC. Draw calls FitLabels first, which sets m_step and m_first for the current range. WalkTicks
 * then lists the ticks from those two fields for labels, grid and GetExtent alike, so all three
 * agree. On an effective log scale both fields count in powers of ten, not in values. GetExtent
 * does not fit by itself and measures with the step the last fit left. Save and Load work relative
 * to the config's current path, so the caller selects the axis's group first.
 */
#include "wxCurva/objects/curvaaxis.h"

#include "wxCurva/dialogs/curvaaxisdlg.h"
#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvaplotdraw.h"
#include "wxCurva/objects/curvatextforms.h"

#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace
{
// Masks for clearing one direction of an alignment: with neither bit set, text is left-aligned or
// top-aligned.
const int kHorizontalAlign = wxCURVA_ALIGN_HCENTRE | wxCURVA_ALIGN_RIGHT;
const int kVerticalAlign = wxCURVA_ALIGN_VCENTRE | wxCURVA_ALIGN_BOTTOM;

wxCurvaTextAttr GuiTextAttr()
{
    return wxCurvaTextAttr(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), *wxWHITE, *wxBLACK,
                           wxTRANSPARENT, 0);
}

// A font to resize: the host may have left an invalid one, which the toolkit cannot change.
wxFont& Resizable(wxFont& font)
{
    if (!font.IsOk())
        font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    return font;
}

// Widths beyond what a screen can show are damage (a stored pen width reads back as large as an int holds).
int BoundedWidth(long width)
{
    // The clamp runs in long before the cast, so a large stored number cannot wrap when narrowed
    // to int.
    return static_cast<int>(std::clamp(width, long(-kCurvaMaxWidth), long(kCurvaMaxWidth)));
}

// Takes the pen by value, so the caller's pen keeps its width. An invalid pen passes through
// untouched, as its width must not be asked for.
wxPen BoundedPen(wxPen pen)
{
    if (pen.IsOk() && pen.GetWidth() > kCurvaMaxWidth)
        pen.SetWidth(kCurvaMaxWidth);
    return pen;
}

// The pen width that ticks and labels keep clear of; a host may have set any width on the pen.
int PenWidth(const wxPen& pen)
{
    return std::clamp(pen.GetWidth(), 0, kCurvaMaxWidth);
}

// Butt caps end a line at its end point, where round or projecting caps would reach past it by
// half the pen width.
wxPen ButtCapped(const wxPen& pen)
{
    wxPen result(pen);
    if (result.IsOk())
        result.SetCap(wxCAP_BUTT);
    return result;
}
} // namespace

wxCurvaAxis::wxCurvaAxis(const wxString& name, const wxPen& axisPen, const wxPen& gridPen)
    : m_pen(ButtCapped(axisPen)), m_gridPen(gridPen), m_labels(GuiTextAttr(), "%.1f"), m_name(name),
      m_title(GuiTextAttr(), name, wxPoint(0, 0), 0)
{
}

wxCurvaAxis::~wxCurvaAxis() = default;

void wxCurvaAxis::SetName(const wxString& name)
{
    m_name = name;
    DoTitle();
}

void wxCurvaAxis::SetUnit(const wxString& unit)
{
    m_unit = unit;
    DoTitle();
}

void wxCurvaAxis::DoTitle()
{
    wxString title = m_name;
    // Name "Speed" with unit "m/s" gives "Speed (m/s)"; without a name the blank is dropped and
    // the title is "(m/s)".
    if (!m_unit.empty())
        title << (m_name.empty() ? "" : " ") << "(" << m_unit << ")";
    m_title.SetText(title);
}

void wxCurvaAxis::SetWidth(int width)
{
    m_width = BoundedWidth(width);
}

// Clears only the flag: m_step and m_first still belong to the old range until FitLabels runs. A
// refused range leaves the flag as it was.
bool wxCurvaAxis::SetRange(double a, double b)
{
    if (!m_scale.SetRange(a, b))
        return false;
    m_fitted = false;
    return true;
}

int wxCurvaAxis::D2P(double value, const wxRect& area, bool vertical) const
{
    return m_scale.D2P(value, vertical ? area.height : area.width, vertical);
}

double wxCurvaAxis::P2D(int pixel, const wxRect& area, bool vertical) const
{
    return m_scale.P2D(pixel, vertical ? area.height : area.width, vertical);
}

// The labels of the two range ends stand in for all labels: the larger one, measured along the
// axis (height if vertical, width if horizontal), is the room one label needs when the step is
// chosen.
void wxCurvaAxis::FitLabels(wxDC* dc, const wxRect& area, bool vertical)
{
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    m_labels.GetExtent(dc, GetMin(), &minWidth, &minHeight);
    m_labels.GetExtent(dc, GetMax(), &maxWidth, &maxHeight);
    const int extent = vertical ? std::max(minHeight, maxHeight) : std::max(minWidth, maxWidth);
    const int length = vertical ? area.height : area.width;
    double lo = GetMin(), hi = GetMax();
    // Log axes are stepped in decades: a range of 1 to 1000 is passed on as 0 to 3, and WalkTicks
    // raises ten to each tick again.
    if (m_scale.IsEffectiveLog())
    {
        lo = std::log10(lo);
        hi = std::log10(hi);
    }
    // Only float and integer formats take decimal steps; every other format kind goes to the time
    // steps.
    const wxTickLabelFormat kind = m_labels.GetFormatType();
    if (kind == wxTICK_FORMAT_FLOAT || kind == wxTICK_FORMAT_INTEGER)
        CurvaDecimalStep(lo, hi, length, extent, m_step, m_first);
    else
        CurvaTimeStep(lo, hi, length, extent, m_step, m_first);
    // A step kept from an earlier, much narrower range would otherwise give millions of ticks.
    CurvaLimitTicks(lo, hi, m_step, m_first);
    m_fitted = true;
}

// With first 0, step 2 and max 9.5 the values are 0, 2, 4, 6 and 8, and the walk stops at 10. The
// max itself is not in the values; it can only get a label through maxLabel.
wxCurvaAxis::Ticks wxCurvaAxis::WalkTicks(double minFraction) const
{
    Ticks ticks;
    const bool decades = m_scale.IsEffectiveLog();
    const double max = GetMax();
    double t = m_first;
    // Set before the loop so that stop has a value even when the step is zero and no tick is
    // walked.
    ticks.stop = decades ? std::pow(10.0, t) : t;
    if (m_step > 0)
    {
        for (int count = 0; count < kCurvaMaxTicks; ++count)
        {
            ticks.stop = decades ? std::pow(10.0, t) : t;
            if (!(ticks.stop < max))
                break;
            ticks.values.push_back(ticks.stop);
            const double next = t + m_step;
            // A step too small to change t at its magnitude would repeat the same tick until the
            // count runs out.
            if (next == t)
                break;
            t = next;
        }
    }
    // With step 2, first tick 0 and minFraction 0.5, a min of -1.5 gets its own label (1.5 is more
    // than 1), while -0.5 does not, as its label would crowd the first tick's.
    ticks.minLabel = !decades && m_first - GetMin() > minFraction * m_step;
    // The max is labelled when the walk stopped within 0.3 of a step of it: with step 2 and stop
    // 10, a max of 9.5 gets a label and 9 does not, being too near the tick at 8. On a log scale
    // stop is a value but the step counts decades, so they cannot be compared.
    ticks.maxLabel = !GetLogScale() && ticks.stop - max < 0.3 * m_step;
    return ticks;
}

// On a log axis from 1 to 1000 over 300 pixels, the value 10 has a share of 1/3 and lies at 100
// when horizontal; when vertical, the share is taken from max downwards, 2/3, giving 200.
int wxCurvaAxis::TickOffset(double value, const wxRect& area, bool vertical) const
{
    const double min = GetMin(), max = GetMax();
    double share;
    if (!GetLogScale())
        share = vertical ? CurvaShare(value, max, min) : CurvaShare(value, min, max);
    else if (std::isfinite(max / min))
        share = vertical ? std::log10(max / value) / std::log10(max / min)
                         : std::log10(value / min) / std::log10(max / min);
    else // more decades than a double's quotient holds
        share = vertical ? CurvaShare(std::log10(value), std::log10(max), std::log10(min))
                         : CurvaShare(std::log10(value), std::log10(min), std::log10(max));
    return CurvaRoundPixel((vertical ? area.height : area.width) * share);
}

// Fits on every call, since the step depends on the area's size and the label font as well as on
// the range.
void wxCurvaAxis::Draw(wxDC* dc, const wxRect& area, int offset, bool vertical)
{
    FitLabels(dc, area, vertical);
    if (m_axisVisible)
        DrawAxis(dc, area, offset, vertical);
    if (m_labelsVisible)
        DrawTickLabels(dc, area, offset, vertical);
    if (m_gridVisible)
        DrawGrid(dc, area, vertical);
}

// The offset moves the line away from the plot area. With m_position false the line is at the left
// or bottom, with true at the right or top.
void wxCurvaAxis::DrawAxis(wxDC* dc, const wxRect& area, int offset, bool vertical)
{
    dc->SetPen(m_pen);
    if (vertical)
    {
        const int x = m_position ? area.x + area.width + offset : area.x - offset;
        dc->DrawLine(x, area.y, x, area.y + area.height);
    }
    else
    {
        const int y = m_position ? area.y - offset : area.y + area.height + offset;
        dc->DrawLine(area.x, y, area.x + area.width, y);
    }
}

void wxCurvaAxis::DrawGrid(wxDC* dc, const wxRect& area, bool vertical)
{
    if (m_step <= 0)
        return;
    // When called on its own after SetRange, the grid would otherwise be drawn with the step of
    // the previous range.
    if (!m_fitted)
        FitLabels(dc, area, vertical);
    dc->SetPen(m_gridPen);
    // One path for the grid, each line as the DC draws its lines.
    CurvaSegments lines(dc, false);
    // The fraction affects only minLabel, which the grid does not use.
    for (double v : WalkTicks(0.5).values)
    {
        // A tick on the min falls on the edge of the area and gets no grid line.
        if (!(v > GetMin()))
            continue;
        const int p = TickOffset(v, area, vertical);
        if (vertical)
            lines.Line(area.x, area.y + p, area.x + area.width, area.y + p);
        else
            lines.Line(area.x + p, area.y, area.x + p, area.y + area.height);
    }
}

// Labels start clear of the axis line and the title sits at the outer edge of the thickness from
// GetExtent. For a pen 3 wide, r is 2 and the tick is 3 long. The alignment across the axis is
// forced by the side the axis is on and stays stored in the labels and title; the alignment along
// the axis remains the user's choice.
void wxCurvaAxis::DrawTickLabels(wxDC* dc, const wxRect& area, int offset, bool vertical)
{
    const int r = PenWidth(m_pen) / 2 + 1;
    int tick = PenWidth(m_pen) / 2 + 2;
    const int thickness = GetExtent(dc, vertical).width;
    const int right = area.x + area.width, bottom = area.y + area.height;
    int labelAlign = m_labels.GetAlignment();
    int titleAlign = m_title.GetAlignment();
    int titleX, titleY;
    dc->SetPen(m_pen);
    if (vertical)
    {
        int baseX;
        if (!m_position)
        {
            labelAlign |= wxCURVA_ALIGN_RIGHT;
            titleAlign &= ~kHorizontalAlign;
            baseX = area.x - offset - r;
            // A negative length makes ticks, and the labels at their ends, point away from the
            // plot area on the left side.
            tick = -tick;
            titleX = area.x - thickness - offset + 2;
        }
        else
        {
            labelAlign &= ~kHorizontalAlign;
            titleAlign |= wxCURVA_ALIGN_RIGHT;
            baseX = right + offset + r;
            titleX = right + thickness + offset - 2;
        }
        m_labels.SetAlignment(labelAlign);
        const Ticks ticks = WalkTicks(0.5);
        if (ticks.minLabel)
            m_labels.Draw(dc, GetMin(), baseX + tick, bottom);
        dc->SetPen(m_pen);
        for (double v : ticks.values)
        {
            const int y = area.y + TickOffset(v, area, true);
            m_labels.Draw(dc, v, baseX + tick, y);
            dc->DrawLine(baseX, y, baseX + tick, y);
        }
        if (ticks.maxLabel)
            m_labels.Draw(dc, GetMax(), baseX, area.y);
        // The title's own vertical alignment, left untouched above, picks its place along the
        // axis, 2 pixels in from either end.
        if (titleAlign & wxCURVA_ALIGN_BOTTOM)
            titleY = bottom - 2;
        else if (titleAlign & wxCURVA_ALIGN_VCENTRE)
            titleY = area.y + area.height / 2;
        else
            titleY = area.y + 2;
    }
    else
    {
        int labelY;
        if (!m_position)
        {
            labelAlign &= ~kVerticalAlign;
            titleAlign |= wxCURVA_ALIGN_BOTTOM;
            labelY = bottom + offset + r;
            titleY = bottom + thickness + offset - 2;
        }
        else
        {
            labelAlign |= wxCURVA_ALIGN_BOTTOM;
            titleAlign &= ~kVerticalAlign;
            labelY = area.y - offset - r;
            tick = -tick;
            titleY = area.y - thickness - offset + 2;
        }
        m_labels.SetAlignment(labelAlign);
        const Ticks ticks = WalkTicks(0.7);
        if (ticks.minLabel)
            m_labels.Draw(dc, GetMin(), area.x, labelY);
        dc->SetPen(m_pen);
        for (double v : ticks.values)
        {
            const int x = area.x + TickOffset(v, area, false);
            // Unlike on a vertical axis, the label starts level with the tick's base, not past its
            // end, so left- or right-aligned text stands beside the tick.
            m_labels.Draw(dc, v, x, labelY);
            dc->DrawLine(x, labelY, x, labelY + tick);
        }
        if (ticks.maxLabel)
            m_labels.Draw(dc, GetMax(), right, labelY);
        if (titleAlign & wxCURVA_ALIGN_RIGHT)
            titleX = right - 2;
        else if (titleAlign & wxCURVA_ALIGN_HCENTRE)
            titleX = area.x + area.width / 2;
        else
            titleX = area.x + 2;
    }
    m_title.SetAlignment(titleAlign);
    m_title.SetPosition(titleX, titleY);
    m_title.Draw(dc);
}

// The height of the result is unused and zero. Title size counts only while labels are visible,
// because DrawTickLabels draws both.
wxRect wxCurvaAxis::GetExtent(wxDC* dc, bool vertical) const
{
    int labelWidth = 0, labelHeight = 0, titleWidth = 0, titleHeight = 0;
    if (m_labelsVisible)
    {
        const Ticks ticks = WalkTicks(0.5);
        auto measure = [&](double v)
        {
            int w = 0, h = 0;
            m_labels.GetExtent(dc, v, &w, &h);
            labelWidth = std::max(labelWidth, w);
            labelHeight = std::max(labelHeight, h);
        };
        if (ticks.minLabel)
            measure(GetMin());
        // Ticks below the min do not widen the extent.
        for (double v : ticks.values)
            if (v >= GetMin())
                measure(v);
        if (ticks.maxLabel)
            measure(GetMax());
        m_title.GetExtent(dc, &titleWidth, &titleHeight);
    }
    const int align = m_labels.GetAlignment();
    int thickness, before, after;
    if (vertical)
    {
        thickness = titleWidth + labelWidth + 6;
        // Text aligned to its bottom stands above its tick and so reaches past the max end at the
        // top; top-aligned text hangs below and reaches past the min end.
        if (align & wxCURVA_ALIGN_VCENTRE)
            before = after = labelHeight / 2;
        else if (align & wxCURVA_ALIGN_BOTTOM)
            before = 0, after = labelHeight;
        else
            before = labelHeight, after = 0;
    }
    else
    {
        // Labels 10 high and a title 12 high give 26; without a title the extra gap goes too,
        // leaving 12.
        thickness = labelHeight + titleHeight + 2 + (titleHeight > 0 ? 2 : 0);
        if (align & wxCURVA_ALIGN_HCENTRE)
            before = after = labelWidth / 2;
        else if (align & wxCURVA_ALIGN_RIGHT)
            before = labelWidth, after = 0;
        else
            before = 0, after = labelWidth;
    }
    // A set width replaces the measured thickness, while zero or less leaves it automatic. The
    // reach past the ends is measured either way.
    if (m_width >= 1)
        thickness = m_width;
    return wxRect(before + 2, after + 2, thickness, 0);
}

// Each path changer must end with its block: it restores the path there, and otherwise Name and
// the later keys would land inside the subgroup. Visibility of line and labels, extra margins and
// constraints are not written.
bool wxCurvaAxis::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    {
        const wxConfigPathChanger group(config, "Title/");
        m_title.Save();
    }
    config->Write("Name", m_name);
    config->Write("Unit", m_unit);
    {
        const wxConfigPathChanger group(config, "Labels/");
        m_labels.Save();
    }
    config->Write("Pen", PenToString(m_pen));
    config->Write("GridVisible", m_gridVisible);
    config->Write("GridPen", PenToString(m_gridPen));
    config->Write("Position", m_position);
    config->Write("Log", GetLogScale());
    config->Write("Width", m_width);
    config->Write("Min", DoubleToText(GetMin()));
    config->Write("Max", DoubleToText(GetMax()));
    return true;
}

// Must read the same keys and groups as Save. A missing Title or Labels group gets defaults that
// depend on the direction, such as a title turned by 90 degrees on a vertical axis.
bool wxCurvaAxis::Load(bool vertical)
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    if (config->HasGroup("Title"))
    {
        const wxConfigPathChanger group(config, "Title/");
        m_title.Load();
    }
    else
    {
        Resizable(m_title.Font()).SetPointSize(8);
        m_title.SetForegroundColor(wxColour(0, 0, 128));
        if (vertical)
            m_title.SetAngle(90);
        else
            m_title.SetAlignment(wxCURVA_ALIGN_RIGHT);
    }
    // Without a stored entry the name becomes empty, replacing the one given to the constructor.
    m_name = config->Read("Name", wxString());
    m_unit = config->Read("Unit", wxString());
    // Runs after the title's own Load, so the text built from name and unit replaces whatever that
    // left.
    DoTitle();
    if (config->HasGroup("Labels"))
    {
        const wxConfigPathChanger group(config, "Labels/");
        m_labels.Load();
    }
    else
    {
        Resizable(m_labels.Font()).SetPointSize(8);
        SetKnownFaceName(m_labels.Font(), "Courier New");
        m_labels.SetAlignment(vertical ? wxCURVA_ALIGN_BOTTOM : wxCURVA_ALIGN_RIGHT);
    }
    m_pen = BoundedPen(StringToPen(config->Read("Pen", "0,0,0,1,100,130")));
    m_gridVisible = config->ReadBool("GridVisible", true);
    m_gridPen = BoundedPen(StringToPen(config->Read("GridPen", "192,192,192,1,101,130")));
    m_position = config->ReadBool("Position", false);
    SetLogScale(config->ReadBool("Log", false));
    m_width = BoundedWidth(config->ReadLong("Width", 0));
    double min = 0, max = 1;
    TextToDouble(config->Read("Min", "0"), min);
    TextToDouble(config->Read("Max", "1"), max);
    // Goes through the axis's own SetRange, so an accepted range also marks the old step as not
    // fitted.
    SetRange(min, max);
    return true;
}

int wxCurvaAxis::SetupDlg(wxWindow* parent, bool vertical)
{
    wxAxisAttrDlg dialog(parent, *this, vertical, _("Set Axis Attributes"));
    const int result = dialog.ShowModal();
    // Copies the whole axis back, range and fit state included, while the dialog still exists.
    if (result == wxID_OK)
        *this = dialog.GetAttr();
    return result;
}
