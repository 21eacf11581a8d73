// A plot of a strip chart: its value of each stored step at index step mod size, and the extremes of
// every value it was ever given, which fitting its Y axis uses.
#pragma once

#include "wxCurva/objects/curvaplot.h"

#include <vector>

class wxStripChart;

class wxStripPlot : public wxCurvaPlotAttr
{
public:
    wxStripPlot(const wxString& name, unsigned size, const wxPen& pen);
    wxStripPlot(const wxCurvaPlotAttr& attr, unsigned size);
    wxStripPlot(const wxStripPlot& other) = default;
    wxStripPlot& operator=(const wxStripPlot& other) = default;

    double GetRealMin() const override { return m_realMin; }
    double GetRealMax() const override { return m_realMax; }
    wxCurvaPlotAttr* Clone() const override;
    // Steps from to to (inclusive) against the X history; a poly-line, bars from the bottom of the Y range
    // or points by the plot's style. Steps that share a pixel column are drawn as that column's extent.
    virtual void Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y,
                      const std::vector<double>& xHistory, unsigned from, unsigned to) const;

    double GetValue(unsigned step) const { return m_values[step % m_values.size()]; }

private:
    friend class wxStripChart;
    void AddStep(double value, unsigned step);
    void SetValues(std::vector<double>&& values) { m_values = std::move(values); }
    const std::vector<double>& Values() const { return m_values; }

    std::vector<double> m_values;
    double m_realMin;
    double m_realMax;
};
