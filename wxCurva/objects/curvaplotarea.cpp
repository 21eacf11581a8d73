/*
 * Fills the plot ground and frames it, one pixel wider and higher than the bounds.
 */
#include "wxCurva/objects/curvaplotarea.h"

wxCurvaPlotArea::wxCurvaPlotArea() : m_pen(*wxLIGHT_GREY_PEN), m_brush(*wxWHITE_BRUSH)
{
}

void wxCurvaPlotArea::Draw(wxDC* dc) const
{
    dc->SetPen(m_pen);
    dc->SetBrush(m_brush);
    dc->DrawRectangle(m_bounds.x, m_bounds.y, m_bounds.width + 1, m_bounds.height + 1);
}
