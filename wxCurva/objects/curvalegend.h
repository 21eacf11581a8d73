// The legend: the visible plots by name, each with a short stroke in the plot's pen.
#pragma once

#include "wxCurva/objects/curvatext.h"

#include <vector>

class wxCurvaPlotAttr;

class wxCurvaLegend : public wxCurvaTextAttr
{
public:
    wxCurvaLegend(const wxFont& font, const wxColour& background, const wxColour& foreground,
                  int backgroundMode, int angle);
    wxCurvaLegend(const wxCurvaLegend& other) = default;
    wxCurvaLegend& operator=(const wxCurvaLegend& other);
    wxCurvaLegend& operator=(const wxCurvaTextAttr& other) override;

    // "LegendVisible" and "LegendPos", then the attribute keys.
    bool Save() override;
    bool Load() override;

    using wxCurvaTextAttr::Draw;
    using wxCurvaTextAttr::GetExtent;
    // The room the visible plots take; 0 by 0 when the legend is hidden or there are no plots.
    virtual void GetExtent(wxDC* dc, const std::vector<wxCurvaPlotAttr*>& plots, int* width, int* height);
    virtual void Draw(wxDC* dc, const std::vector<wxCurvaPlotAttr*>& plots, int x, int y);

    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // false: below the plot area; true: right of it.
    bool GetPosition() const { return m_position; }
    void SetPosition(bool position) { m_position = position; }

private:
    bool m_visible = false;
    bool m_position = false;
};
