// One axis of a chart: its range and scale, the conversion between values and pixels of the plot area, the
// choice of readable tick steps, and the measuring and drawing of its line, ticks, labels, title and grid.
#pragma once

#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvascale.h"
#include "wxCurva/objects/curvaticks.h"

#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <vector>

class wxCurvaAxis
{
public:
    wxCurvaAxis(const wxString& name, const wxPen& axisPen, const wxPen& gridPen);
    wxCurvaAxis(const wxCurvaAxis& other) = default;

    virtual wxCurvaAxis& operator=(const wxCurvaAxis& other) = default;
    virtual ~wxCurvaAxis();
    virtual bool Save();
    virtual bool Load(bool vertical);
    // Edits a copy in the axis attribute dialog and takes it back on OK; returns the modal result.
    virtual int SetupDlg(wxWindow* parent, bool vertical);
    virtual void DrawAxis(wxDC* dc, const wxRect& area, int offset, bool vertical);
    virtual void DrawTickLabels(wxDC* dc, const wxRect& area, int offset, bool vertical);
    virtual void DrawGrid(wxDC* dc, const wxRect& area, bool vertical);
    virtual void Draw(wxDC* dc, const wxRect& area, int offset, bool vertical);
    // width: the thickness across the axis; x and y: how far the labels reach beyond its min and max ends.
    virtual wxRect GetExtent(wxDC* dc, bool vertical) const;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name);
    const wxString& GetUnit() const { return m_unit; }
    void SetUnit(const wxString& unit);
    // Rebuilds the title text: the name, then " (unit)" when there is a unit; SetName and SetUnit call it.
    void DoTitle();
    wxCurvaText& Title() { return m_title; }
    wxCurvaTickLabels& TickLabels() { return m_labels; }
    const wxCurvaTickLabels& TickLabels() const { return m_labels; }
    wxPen& Pen() { return m_pen; }
    wxPen& GridPen() { return m_gridPen; }
    double GetMin() const { return m_scale.GetMin(); }
    double GetMax() const { return m_scale.GetMax(); }
    bool GetLogScale() const { return m_scale.GetLogScale(); }
    void SetLogScale(bool log) { m_scale.SetLogScale(log); }
    bool GetPosition() const { return m_position; }
    void SetPosition(bool position) { m_position = position; }
    bool GetAxisVisible() const { return m_axisVisible; }
    void SetAxisVisible(bool visible) { m_axisVisible = visible; }
    bool GetGridVisible() const { return m_gridVisible; }
    void SetGridVisible(bool visible) { m_gridVisible = visible; }
    bool GetLabelsVisible() const { return m_labelsVisible; }
    void SetLabelsVisible(bool visible) { m_labelsVisible = visible; }
    int GetWidth() const { return m_width; }
    // Bounded by kCurvaMaxWidth.
    void SetWidth(int width);
    bool IsFitted() const { return m_fitted; }
    double GetExtraMin() const { return m_scale.GetExtraMin(); }
    void SetExtraMin(double extra) { m_scale.SetExtraMin(extra); }
    double GetExtraMax() const { return m_scale.GetExtraMax(); }
    void SetExtraMax(double extra) { m_scale.SetExtraMax(extra); }
    double GetConstrMin() const { return m_scale.GetConstrMin(); }
    double GetConstrMax() const { return m_scale.GetConstrMax(); }
    bool HasConstrMin() const { return m_scale.HasConstrMin(); }
    bool HasConstrMax() const { return m_scale.HasConstrMax(); }
    void SetConstrMin(double value, bool fixed) { m_scale.SetConstrMin(value, fixed); }
    void SetConstrMax(double value, bool fixed) { m_scale.SetConstrMax(value, fixed); }
    double GetStep() const { return m_step; }
    double GetFirst() const { return m_first; }
    const wxCurvaScale& Scale() const { return m_scale; }

    // Orders a and b into the range and marks the axis not fitted; false when the scale refuses them.
    bool SetRange(double a, double b);
    // Pixels relative to the area: horizontal 0 at min, vertical area height at min and 0 at max.
    int D2P(double value, const wxRect& area, bool vertical) const;
    double P2D(int pixel, const wxRect& area, bool vertical) const;
    void CalcExtraMinMax(double& min, double& max) const { m_scale.CalcExtraMinMax(min, max); }
    // Chooses step and first for the area.
    void FitLabels(wxDC* dc, const wxRect& area, bool vertical);

private:
    struct Ticks
    {
        std::vector<double> values; // tick values below max
        double stop;                // the first tick value not below max, where the walk ended
        bool minLabel;              // the min end gets a label of its own
        bool maxLabel;              // the max end gets a label of its own
    };

    // The ticks of the fitted step; minFraction is the share of a step by which the first tick must lie
    // above min for min to get a label.
    Ticks WalkTicks(double minFraction) const;
    // Pixel offset of a tick value along the axis, from the top of a vertical axis.
    int TickOffset(double value, const wxRect& area, bool vertical) const;

    wxPen m_pen;
    wxPen m_gridPen;
    bool m_gridVisible = true;
    bool m_labelsVisible = true;
    bool m_axisVisible = true;
    bool m_position = false;
    wxCurvaScale m_scale;
    wxCurvaTickLabels m_labels;
    wxString m_name;
    wxString m_unit;
    wxCurvaText m_title;
    double m_step = 0.2;
    double m_first = 0;
    int m_width = 0;
    bool m_fitted = false;
};
