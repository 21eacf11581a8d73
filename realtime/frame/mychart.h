// A chart page of the real-time program's main frame: a chart window named after its configuration group
// ("Time series", "Spectrum" or "Octave") with one Y axis, one plot per measured channel, a marker line and
// two texts (the block's description, the device's information), its settings kept under its name.
#pragma once

#include "wxCurva/windows/curvawindow.h"

#include <wx/arrstr.h>

class MyChart : public wxCurvaWindow
{
public:
    MyChart(wxWindow* parent, const wxString& name, const wxString& axisName, const wxString& unit,
            const wxArrayString& channels);
    // Saves the window and its chart under its name.
    ~MyChart() override;

    // Whether the next block's data should fit the axes: the page had no stored settings yet, or its
    // quantity or channels changed since the last fit. FitToData fits and clears it.
    bool IsFitPending() const { return m_fitPending; }
    void SetFitPending() { m_fitPending = true; }
    void FitToData();

private:
    bool m_fitPending = false;
};

// Gives the chart window's Y axis 0 the name and the unit (an empty one leaves the axis's; a logarithmic
// axis becomes linear for "dB"), and one plot per name: a changed count rebuilds the plots, each keeping
// its settings by index under "<window name>/Plots"; the same count empties the plots. Every plot is named
// after its channel and takes the unit when it is not empty.
void SetChartPlots(wxCurvaWindow* window, const wxArrayString& names, const wxString& axisName,
                   const wxString& unit);
