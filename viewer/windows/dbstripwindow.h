// The strip window of the viewer: the library's strip window with the state of each plot in its grid and
// the clock of the last step on its chart.
#pragma once

#include "wxCurva/windows/curvastripwind.h"

class wxScalarStatesMap;
class wxStripChartEx;

class wxDbStripWindow : public wxStripWindow
{
public:
    // Without a chart the window makes an empty one.
    wxDbStripWindow(wxWindow* parent, wxStripChartEx* chart, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // The map belongs to the data provider; null shows no states.
    void SetStatesMap(wxScalarStatesMap* states) { m_states = states; }
    wxScalarStatesMap* GetStatesMap() const { return m_states; }

    // One point per plot at x: the known states into the grid (an unknown one leaves its cell), the
    // computer's local time into the clock text, then the library's step.
    bool AddStep(double x, const double* values, const int* states, unsigned n);
    using wxStripWindow::AddStep;

    // The factory's creator: an empty name gives a window with an empty strip, otherwise the stored group
    // name builds the strip and the window's settings; null when it cannot.
    static wxWindow* Create(wxWindow* parent, const wxString& name, long style);

private:
    wxScalarStatesMap* m_states = nullptr;
};
