// The strip chart: data that arrives one step at a time, as on a recorder strip. A new step inside the
// visible X range is drawn at once as one more segment; one outside makes the range jump and the chart
// redraw. The chart keeps a circular history of X values, each plot one of its values.
#pragma once

#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvastriphist.h"
#include "wxCurva/control/curvastripplot.h"

class wxStripChart : public wxCurvaBase
{
public:
    wxStripChart(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    wxStripChart(wxStripChart& other);

    void GetRealRangeX(double& min, double& max, bool extra) override;
    wxCurvaBase& Set(wxCurvaBase& other) override;
    wxStripChart* Clone(wxWindow* parent) override;
    // The chart's settings, then "HistSize" and "Shift".
    bool Save() override;
    bool Load() override;
    int SetupDlg(wxWindow* parent) override;
    void DrawPlots(wxDC* dc, const wxRect& area, double xmin, double xmax) override;
    // The attributes, the history size and the shift; the stored steps stay.
    virtual wxStripChart& operator=(wxStripChart& other);

    // A plot with the chart's history size; refused without a Y axis. Returns the number of plots.
    unsigned AddPlot(const wxString& name, const wxPen& pen);
    wxStripPlot& Plot(unsigned i) { return static_cast<wxStripPlot&>(wxCurvaBase::Plot(i)); }

    // One value per plot, in plot order; false, storing nothing, when n is not the number of plots.
    bool AddStep(double x, const double* values, unsigned n);

    unsigned GetHistSize() const { return m_history.GetSize(); }
    // Keeps the newest steps that fit. 0 is refused and a size whose history would not fit in memory is
    // cut to one that does, both with a log entry.
    void SetHistSize(unsigned size);
    double GetShift() const { return m_shift; }
    // Clamped to 0 ... 1; 0 lets the range stand still.
    void SetShift(double shift);
    void ResetHist() { m_history.Reset(); }
    const wxStripHistory& History() const { return m_history; }

    // The largest history size the chart takes with its present plots.
    unsigned GetMaxHistSize() const;

private:
    wxStripHistory m_history;
    double m_shift = 0.001;
};
