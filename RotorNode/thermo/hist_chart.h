// The small chart windows of the thermogram viewer: the histogram of a thermogram or of a marker's pixels,
// and the temperature line along a line marker, with a box of their statistics.
#pragma once

#include "signal/vdata.h"
#include "wxCurva/windows/curvaframe.h"

#include <cstdint>

class HistChart : public wxCurvaFrame
{
public:
    enum Kind : std::int32_t
    {
        KIND_LINE = 1,
        KIND_HISTOGRAM = 2
    };

    // A window over parent (floating on it), not yet shown; kind <= 1 is a temperature line. yUnit is the
    // histogram's unit ("%" or "N"). The chart settings and the rectangle come from the group "Histogramm"
    // below the configuration's current path, which all these windows share.
    HistChart(wxWindow* parent, const wxString& title, const wxString& yUnit, std::int32_t kind);
    // Stores the chart settings and the rectangle in "Histogramm".
    ~HistChart() override;

    // The plot's data becomes data and every axis is fitted; a text not empty becomes the statistics box
    // (and the plot loses its name), else the chart is only repainted.
    void SetData(const vData& data, const wxString& text);
    // The statistics box.
    void SetLabel(const wxString& text) override;

private:
    // The parent hears of the closing first, so that it forgets this window.
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
