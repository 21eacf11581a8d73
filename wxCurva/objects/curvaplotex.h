// Plot marks: cursor symbols and labelled markers that a host pins to a plot at an X value, and the plot
// that carries them and draws them on its curve.
#pragma once

#include "wxCurva/objects/curvaplot.h"

#include <wx/dynarray.h>
#include <wx/font.h>

#include <memory>
#include <vector>

// A figure at an X value of a plot; hosts read and write the fields directly.
struct PlotMarkBase
{
    PlotMarkBase(double x, long style, const wxPen& pen) : x(x), pen(pen), style(style) {}
    PlotMarkBase(const PlotMarkBase&) = default;
    PlotMarkBase& operator=(const PlotMarkBase&) = default;

    virtual ~PlotMarkBase() = default;
    virtual PlotMarkBase* Clone() const = 0;
    // Draws the figure at the pixel (px, py) of the curve inside the plot area.
    virtual void Draw(wxDC* dc, const wxRect& area, int px, int py) const = 0;

    double x;
    wxPen pen;
    long style;
    bool visible = true;
    unsigned long id = 0;
};

// Symbol bits of a cursor mark's style; other values draw only the vertical line.
enum
{
    wxCURVA_MARK_SYMBOL_MASK = 0xF000,
    wxCURVA_MARK_RECTANGLE = 0xA000,
    wxCURVA_MARK_CIRCLE = 0xB000,
    wxCURVA_MARK_TRIANGLE = 0xC000,
    wxCURVA_MARK_DIAMOND = 0xD000
};

// A vertical line through the curve with a hollow symbol at the curve.
struct PlotMarkCursor : PlotMarkBase
{
    PlotMarkCursor(double x, long style, const wxPen& pen) : PlotMarkBase(x, style, pen) {}
    PlotMarkCursor(const PlotMarkCursor&) = default;
    PlotMarkCursor& operator=(const PlotMarkCursor&) = default;

    PlotMarkBase* Clone() const override;
    void Draw(wxDC* dc, const wxRect& area, int px, int py) const override;
};

// A tick above the curve with a label standing on it.
struct PlotMarkMarker : PlotMarkBase
{
    PlotMarkMarker(double x, long style, const wxString& text, const wxFont& font, const wxPen& pen)
        : PlotMarkBase(x, style, pen), text(text), font(font)
    {
    }
    PlotMarkMarker(const PlotMarkMarker&) = default;
    PlotMarkMarker(PlotMarkMarker&&) = default;
    PlotMarkMarker& operator=(const PlotMarkMarker&) = default;
    PlotMarkMarker& operator=(PlotMarkMarker&&) = default;

    PlotMarkBase* Clone() const override;
    void Draw(wxDC* dc, const wxRect& area, int px, int py) const override;

    wxString text;
    wxFont font;
};

// A plot with an owned list of marks, drawn after the curve.
class wxCurvaPlotEx : public wxCurvaPlot
{
public:
    wxCurvaPlotEx();
    wxCurvaPlotEx(const wxCurvaPlotAttr& attr, vData&& data);
    wxCurvaPlotEx(const wxCurvaPlotAttr& attr, const vData& data);
    wxCurvaPlotEx(const wxCurvaPlotAttr& attr, unsigned n, const double* y, const double* x);
    wxCurvaPlotEx(const wxCurvaPlotAttr& attr, unsigned n, const double* y, double dx, double x0);
    wxCurvaPlotEx(const wxString& name, vData&& data, const wxPen& pen);
    wxCurvaPlotEx(const wxString& name, const vData& data, const wxPen& pen);
    wxCurvaPlotEx(const wxString& name, unsigned n, const double* y, const double* x, const wxPen& pen);
    wxCurvaPlotEx(const wxString& name, unsigned n, const double* y, double dx, double x0, const wxPen& pen);
    explicit wxCurvaPlotEx(const wxCurvaPlot& plot);
    wxCurvaPlotEx(const wxCurvaPlotEx& other);
    wxCurvaPlotEx(wxCurvaPlotEx&& other);
    wxCurvaPlotEx& operator=(const wxCurvaPlotEx&) = delete;

    ~wxCurvaPlotEx() override;
    wxCurvaPlotAttr* Clone() const override;
    void Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y) const override;

    // Appends a copy of the mark; returns the number of marks.
    int AddMark(const PlotMarkBase& mark);
    // Removes the marks with this id, or every mark for 0xFFFFFFFF.
    void ClearMarks(unsigned long id);
    // The indexes of the marks with this id, ascending; valid until the next removal.
    wxArrayInt FindMarks(unsigned long id) const;
    PlotMarkBase& Mark(int index) { return *(*m_marks)[index]; }
    const PlotMarkBase& Mark(int index) const { return *(*m_marks)[index]; }
    int MarksCount() const { return static_cast<int>(m_marks->size()); }

private:
    using MarkList = std::vector<std::unique_ptr<PlotMarkBase>>;

    std::unique_ptr<MarkList> m_marks;
};
