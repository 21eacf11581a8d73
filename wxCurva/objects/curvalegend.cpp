/*
 * Measures and paints one row per visible plot: its name in quotes, with a stroke in the plot's
 * pen to the left of it. GetExtent and Draw go through the plots with the same visibility test and
 * the same row heights, so a caller can reserve the measured room first and then draw into it.
 * Save and Load work in the configuration's current group, so the caller has to enter the right
 * one beforehand.
 */
#include "wxCurva/objects/curvalegend.h"

#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/objects/curvaplot.h"

#include <algorithm>

namespace
{
// Room for the stroke left of the names, and the stroke's length.
constexpr int kNameIndent = 20;
// Shorter than kNameIndent, which leaves 4 pixels free between the stroke and the name.
constexpr int kStrokeLength = 16;

wxString QuotedName(const wxCurvaPlotAttr& plot)
{
    return "\"" + plot.GetName() + "\"";
}
} // namespace

wxCurvaLegend::wxCurvaLegend(const wxFont& font, const wxColour& background, const wxColour& foreground,
                             int backgroundMode, int angle)
    : wxCurvaTextAttr(font, background, foreground, backgroundMode, angle)
{
}

wxCurvaLegend& wxCurvaLegend::operator=(const wxCurvaLegend& other)
{
    wxCurvaTextAttr::operator=(other);
    m_visible = other.m_visible;
    m_position = other.m_position;
    return *this;
}

// Assignment through the base class: from another legend, visibility and position come along; from
// plain text attributes, both stay as they are.
wxCurvaLegend& wxCurvaLegend::operator=(const wxCurvaTextAttr& other)
{
    if (const auto* legend = dynamic_cast<const wxCurvaLegend*>(&other))
        return *this = *legend;
    wxCurvaTextAttr::operator=(other);
    return *this;
}

bool wxCurvaLegend::Save()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    config->Write("LegendVisible", m_visible);
    config->Write("LegendPos", m_position);
    SaveAttributes(config);
    return true;
}

bool wxCurvaLegend::Load()
{
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return false;
    m_visible = config->ReadBool("LegendVisible", false);
    m_position = config->ReadBool("LegendPos", false);
    LoadAttributes(config);
    return true;
}

void wxCurvaLegend::GetExtent(wxDC* dc, const std::vector<wxCurvaPlotAttr*>& plots, int* width, int* height)
{
    int w = 0, h = 0;
    if (m_visible && !plots.empty())
    {
        for (const wxCurvaPlotAttr* plot : plots)
        {
            if (!plot->GetVisible())
                continue;
            int lw = 0, lh = 0;
            wxCurvaTextAttr::GetExtent(dc, QuotedName(*plot), &lw, &lh);
            w = std::max(w, lw);
            h += lh;
        }
        // Two visible names 50 and 70 wide and 15 high each give 90 by 30.
        w += kNameIndent;
    }
    *width = w;
    *height = h;
}

void wxCurvaLegend::Draw(wxDC* dc, const std::vector<wxCurvaPlotAttr*>& plots, int x, int y)
{
    if (!m_visible || plots.empty())
        return;
    for (const wxCurvaPlotAttr* plot : plots)
    {
        if (!plot->GetVisible())
            continue;
        const wxString name = QuotedName(*plot);
        int lw = 0, h = 0;
        wxCurvaTextAttr::GetExtent(dc, name, &lw, &h);
        wxCurvaTextAttr::Draw(dc, name, wxPoint(x + kNameIndent, y), 0);
        dc->SetPen(plot->Pen());
        // In a row 15 high the stroke runs 7 pixels below the row's top.
        dc->DrawLine(x, y + h / 2, x + kStrokeLength, y + h / 2);
        y += h;
    }
}
