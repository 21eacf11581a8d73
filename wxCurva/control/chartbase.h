// The chart control: a window that owns a title, a plot area, an X axis, any number of Y axes, a legend,
// plots bound to Y axes, marker lines and free objects; lays them out, draws them, maps pixels to data,
// scrolls and zooms with mouse and keys, and keeps its settings in the process configuration.
#pragma once

#include "wxCurva/control/chartfixedpart.h"
#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvalegend.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/objects/curvaplotarea.h"
#include "wxCurva/objects/curvarange.h"

#include <wx/dynarray.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/overlay.h>
#include <wx/window.h>

#include <memory>
#include <vector>

// What the last left press hit (zero and above: a Y axis index).
enum
{
    wxCURVA_HIT_NONE = -1,
    wxCURVA_HIT_PLOT_AREA = -2,
    wxCURVA_HIT_AXIS_X = -3
};

class wxCurvaBase : public wxWindow
{
public:
    wxCurvaBase(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    wxCurvaBase(wxCurvaBase& other);
    ~wxCurvaBase() override;

    virtual wxCurvaBase& operator=(wxCurvaBase& other);
    // Context menus of the elements; none in this class.
    virtual wxMenu* MenuChart();
    virtual wxMenu* MenuAxisX();
    virtual wxMenu* MenuAxisY(unsigned axis);
    virtual wxMenu* MenuPlot(unsigned plot);
    virtual wxMenu* MenuText(unsigned text);
    virtual void GetRealRangeX(double& min, double& max, bool extra);
    // which >= 0: that Y axis (out of range: nothing); -1: every Y axis; -2: the X axis; -3: all of them.
    // Each axis takes its data range widened by its extra margins; an empty data range leaves it alone.
    virtual void DoFit(int which);
    // Keeps the X width and moves the range to the start (0) or the end (1) of the data; other values do
    // nothing.
    virtual void DoMove(int where);
    virtual void FitAll();
    virtual void FitX();
    virtual void FitY(unsigned axis);
    // Pixels relative to the plot area's top-left corner; a Y axis index out of range gives 0.
    virtual double P2D_X(int pixel);
    virtual int D2P_X(double value);
    virtual double P2D_Y(int pixel, int axis);
    virtual int D2P_Y(double value, int axis);
    virtual void DoDrawing(wxDC* dc);
    // Draws the chart for new data in its plots or free objects, in memory and then on the window: the
    // fixed part (background, plot area, title, axes, grid, labels, marker lines, a legend beside the plots)
    // is copied from the last such drawing while the size, plot area, axis ranges and scales, marker lines
    // and plot names are the same; any other change of it must go through Refresh, which draws it anew.
    virtual void RefreshData();
    // DoDrawing as RefreshData does it, on any DC of the window's size.
    void DoDataDrawing(wxDC* dc);
    virtual wxBitmap* CreateBitmap(double sx, double sy);
    virtual void OnCursorMoving(int x, int y);
    virtual void OnLocalMenu(int x, int y);
    virtual void OnDoubleClick(int x, int y);
    virtual void OnScrollingX(int dx);
    virtual void OnScrollingY(int dy, int axis);
    virtual void OnScrolling(wxPoint delta);
    virtual void OnZoomingX(int x, int dx);
    virtual void OnZoomingY(int y, int dy, int axis);
    virtual void OnZooming(wxPoint p1, wxPoint p2);
    virtual void OnZooming(wxPoint p, int delta);
    virtual wxCurvaBase& Set(wxCurvaBase& other);
    virtual wxCurvaBase* Clone(wxWindow* parent);
    virtual bool Save();
    virtual bool Load();
    // The chart attribute dialog on a clone; on OK the chart takes the clone. Returns the modal result.
    virtual int SetupDlg(wxWindow* parent);
    virtual bool IsInsideTitle(int x, int y);
    virtual bool IsInsidePlotArea(int x, int y);
    virtual bool IsInsideAxisX(int x, int y);
    virtual int IsInsideAxisY(int x, int y);
    virtual int IsInsideText(int x, int y);
    virtual int IsInsideCurve(int x, int y);
    virtual int IsInsideImage(int x, int y);
    virtual int IsInsidePlot(int x, int y);

protected:
    virtual wxRect CalcPlotAreaBounds(wxDC* dc, const wxSize& client);
    virtual wxPoint RescaleObj(wxCurvaObjectLayout& layout, const wxRect& area);
    virtual int RescaleLine(const wxCurvaLine& line);

public:
    virtual void DrawPlots(wxDC* dc, const wxRect& area, double xmin, double xmax);
    virtual void DrawLines(wxDC* dc, const wxRect& area);
    virtual void DrawTexts(wxDC* dc, const wxRect& area);
    virtual void DrawImages(wxDC* dc, const wxRect& area);
    virtual void DrawCurves(wxDC* dc, const wxRect& area);
    virtual void DrawLegend(wxDC* dc, const wxRect& area);
    virtual void DrawFocus(wxDC* dc, bool focused);

protected:
    virtual void HandleZooming(wxPoint& p, int stage);
    virtual void SetDefaultCursor();

public:
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // Model.
    unsigned AddAxisY(const wxCurvaAxis& axis);
    unsigned AddAxisY(const wxString& name, const wxPen& axisPen, const wxPen& gridPen);
    unsigned AddPlot(const wxCurvaPlotAttr& plot);
    unsigned AddLine(const wxCurvaLine& line);
    unsigned AddText(const wxCurvaTextObj& text);
    unsigned AddCurve(const wxCurvaCurveObj& curve);
    unsigned AddImage(const wxCurvaImageObj& image);
    bool DelAxisY(unsigned i);
    bool DelPlot(unsigned i);
    bool DelLine(unsigned i);
    bool DelText(unsigned i);
    bool DelCurve(unsigned i);
    bool DelImage(unsigned i);
    void ClearLines() { m_lines.clear(); }
    void ClearTexts() { m_texts.clear(); }
    void ClearCurves() { m_curves.clear(); }
    void ClearImages() { m_images.clear(); }

    // Axis(0) is the X axis, Axis(k) the Y axis k - 1.
    wxCurvaAxis& Axis(unsigned i) { return i == 0 ? m_axisX : *m_axesY[i - 1]; }
    wxCurvaAxis& AxisX() { return m_axisX; }
    wxCurvaAxis& AxisY(unsigned i) { return *m_axesY[i]; }
    unsigned AxisYNums() const { return static_cast<unsigned>(m_axesY.size()); }
    wxCurvaPlotAttr& Plot(unsigned i) { return *m_plots[i]; }
    wxCurvaPlotAttr& Plot() { return *m_plots[m_activePlot]; }
    unsigned PlotNums() const { return static_cast<unsigned>(m_plots.size()); }
    wxCurvaLine& Line(unsigned i) { return m_lines[i]; }
    unsigned LineNums() const { return static_cast<unsigned>(m_lines.size()); }
    wxCurvaTextObj& Text(unsigned i) { return m_texts[i]; }
    unsigned TextNums() const { return static_cast<unsigned>(m_texts.size()); }
    wxCurvaCurveObj& Curve(unsigned i) { return m_curves[i]; }
    unsigned CurveNums() const { return static_cast<unsigned>(m_curves.size()); }
    wxCurvaImageObj& Image(unsigned i) { return m_images[i]; }
    unsigned ImageNums() const { return static_cast<unsigned>(m_images.size()); }
    wxCurvaText& Title() { return m_title; }
    wxCurvaLegend& Legend() { return m_legend; }
    wxCurvaPlotArea& PlotArea() { return m_plotArea; }
    // Left, top, right and bottom margins as x, y, width and height.
    wxRect& Rspace() { return m_margins; }

    int GetPlotAxisNumber(unsigned plot) const;
    void SetPlotAxisNumber(unsigned plot, unsigned axis);
    unsigned GetActivePlot() const { return m_activePlot; }
    void SetActivePlot(unsigned i);
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    bool GetZoomXmode() const { return m_zoomXOnly; }
    void SetZoomXmode(bool on) { m_zoomXOnly = on; }
    bool GetCursorBlock() const { return m_cursorBlock; }
    void SetCursorBlock(bool on) { m_cursorBlock = on; }
    bool GetUseBufferedDC() const { return m_buffered; }
    void SetUseBufferedDC(bool on) { m_buffered = on; }
    wxGraphicsRenderer* GetRenderer() const { return m_renderer; }
    void SetRenderer(wxGraphicsRenderer* renderer) { m_renderer = renderer; }
    bool GetMoveMode() const { return m_moveMode; }
    int GetHit() const { return m_hit; }
    const wxPoint& GetLastPosition() const { return m_last; }

    int GetAxisYIndex(const wxString& title);
    wxArrayInt FindLines(unsigned long id) const;
    int AxisLineNums(int axis, bool* visible) const;
    int FindText(unsigned long id) const;

    wxCurvaRange GetRange() const;
    void SetRange(const wxCurvaRange& range);
    void GetRealRangeY(unsigned axis, double& min, double& max, bool extra);

    // Event handlers (the event table routes them; tests call them with made-up events).
    void OnMouseWheel(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

protected:
    unsigned AddPlot(wxCurvaPlotAttr* plot);
    unsigned GetPlotNumsOnAxis(unsigned axis) const;
    int D2P(double value, const wxCurvaAxis& axis, bool vertical) const;
    double P2D(int pixel, const wxCurvaAxis& axis, bool vertical) const;
    bool IsInsideAxis(wxDC* dc, const wxCurvaAxis& axis, bool vertical, int offset, int x, int y);
    bool IsInsideObj(wxDC* dc, const wxCurvaDrawObject& object, int x, int y);
    // The plot-area bounds recomputed for the current client size.
    void UpdateLayout();
    wxOverlay& Overlay() { return m_overlay; }

private:
    void Init();
    // The attributes the copy constructor and operator= share.
    void CopyAttributes(wxCurvaBase& other);
    // The plots as the legend takes them: a list that owns nothing.
    std::vector<wxCurvaPlotAttr*> PlotList() const;
    // Background, plot area, title, axes and marker lines, and the legend when it lies beside the plots.
    void DrawFixedPart(wxDC* dc, const wxRect& area, bool legendBeside);
    // The fixed part from its picture, drawn into the picture first when that is not the current one.
    void CopyFixedPart(wxDC* dc, const wxRect& area, bool legendBeside);
    wxCurvaFixedPart::Key FixedPartKey(bool legendBeside);
    // Whether the legend lies wholly outside the plot area, where the plots never draw.
    bool IsLegendBeside(wxDC* dc, const wxRect& area);
    // A chart that goes away in the middle of a drag gives the process's rubber band free.
    void ReleaseBand();
    // The first object of a list whose box holds the point, -1 when none.
    template <class T>
    int FindObjectAt(std::vector<T>& objects, int x, int y);
    template <class T>
    void DrawObjects(wxDC* dc, const wxRect& area, std::vector<T>& objects);
    // Y centres of the zoom: the value under pixel row y of each Y axis.
    std::vector<double> CentresY(int y);
    // Applies a changed range and redraws.
    void ApplyRange(const wxCurvaRange& range);

    wxRect m_margins;
    wxCurvaText m_title;
    wxCurvaPlotArea m_plotArea;
    wxCurvaAxis m_axisX;
    std::vector<std::unique_ptr<wxCurvaAxis>> m_axesY;
    wxCurvaLegend m_legend;
    std::vector<std::unique_ptr<wxCurvaPlotAttr>> m_plots;
    std::vector<int> m_plotAxes;
    wxOverlay m_overlay;
    wxCurvaFixedPart m_fixedPart;
    // Set while RefreshData draws.
    bool m_dataRedraw = false;
    bool m_buffered = true;
    wxGraphicsRenderer* m_renderer = nullptr;
    std::vector<wxCurvaLine> m_lines;
    std::vector<wxCurvaTextObj> m_texts;
    std::vector<wxCurvaCurveObj> m_curves;
    std::vector<wxCurvaImageObj> m_images;
    unsigned m_activePlot = 0;
    int m_alignment = 1024;
    bool m_moveMode = true;
    bool m_zoomXOnly = false;
    bool m_shiftHeld = false;
    bool m_capsHeld = false;
    bool m_cursorBlock = false;
    int m_hit = wxCURVA_HIT_NONE;
    wxPoint m_last;

    wxDECLARE_EVENT_TABLE();
};
