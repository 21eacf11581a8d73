/*
 * Draws a marker line with its label across the plot area and keeps its settings in the
 * configuration's current group. Draw does not look at the stored value: the caller turns it into
 * a pixel position on the right axis beforehand. The sign of the axis number decides between the
 * vertical and the horizontal form.
 */
#include "wxCurva/objects/curvaline.h"

#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvatextforms.h"

#include <wx/settings.h>

namespace
{
// Room left above a vertical line for its label.
constexpr int kLabelRoom = 17;
} // namespace

wxCurvaLine::wxCurvaLine(double value, int axis, const wxPen& pen, const wxString& text)
    : m_text(text), m_pen(pen), m_value(value), m_axis(axis)
{
}

wxCurvaLine& wxCurvaLine::operator=(const wxCurvaLine& other)
{
    m_text = other.m_text;
    m_pen = other.m_pen;
    m_value = other.m_value;
    m_axis = other.m_axis;
    m_visible = other.m_visible;
    m_id = other.m_id;
    return *this;
}

wxCurvaLine::~wxCurvaLine() = default;

void wxCurvaLine::Draw(wxDC* dc, const wxRect& area, int pixel)
{
    const bool vertical = m_axis < 0;
    // Positions on either edge still pass; a line outside the area draws nothing, and returning
    // here leaves the clipping region of the dc untouched.
    if (!m_visible || pixel < 0 || pixel > (vertical ? area.width : area.height))
        return;
    // An area at x 10 and 100 wide is clipped to columns 11 to 109, which spares its left edge,
    // and its top edge likewise.
    dc->SetClippingRegion(area.x + 1, area.y + 1, area.width - 1, area.height - 1);
    dc->SetPen(m_pen);
    wxPoint anchor;
    int alignment;
    if (vertical)
    {
        const int x = area.x + pixel;
        dc->DrawLine(x, area.y + (m_text.empty() ? 1 : kLabelRoom), x, area.y + area.height - 1);
        anchor = wxPoint(x, area.y);
        alignment = wxCURVA_ALIGN_HCENTRE;
    }
    else
    {
        const int y = area.y + pixel;
        dc->DrawLine(area.x + 1, y, area.x + area.width - 1, y);
        anchor = wxPoint(area.x + area.width - 1, y);
        alignment = wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_BOTTOM;
    }
    if (!m_text.empty())
    {
        // An invalid pen has no colour to ask for, so the label falls back to black.
        const wxColour colour = m_pen.IsOk() ? m_pen.GetColour() : *wxBLACK;
        wxCurvaText label(m_text, anchor, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), *wxWHITE, colour,
                          wxTRANSPARENT, alignment, 0);
        label.Draw(dc);
    }
    dc->DestroyClippingRegion();
}

bool wxCurvaLine::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    config->Write("Visible", m_visible);
    config->Write("Value", m_value);
    config->Write("Axis", m_axis);
    config->Write("Pen", PenToString(m_pen));
    return true;
}

bool wxCurvaLine::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    // A missing key hides the line, although a newly constructed one is visible.
    m_visible = config->ReadBool("Visible", false);
    m_value = config->ReadDouble("Value", 0.0);
    m_axis = config->ReadLong("Axis", 0);
    m_pen = StringToPen(config->Read("Pen", "255,255,255,0,100,132"));
    return true;
}
