/*
 * Draws a value history as plot 0 and a fitted quadratic as plot 1. The constructor creates the
 * axis and both plots and loads the settings; SetTrend then fills titles, range, lines, values and
 * comments and finishes with AddTrendLine. The two share m_trendStart, the first row of the fit.
 * The frame owns the state map and lends the chart window a plain pointer, which the destructor
 * takes back before the map is deleted.
 */
#include "RotorNode/vectors/trendchartframe.h"

#include "RotorNode/vectors/dbchartwindow.h"
#include "RotorNode/vectors/trendplotdata.h"
#include "signal/polyfit.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/objects/curvaticks.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/grid.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>

#include <gsl/gsl_poly.h>

#include <cmath>
#include <vector>

namespace
{
// The trend curve's points.
constexpr int kCurvePoints = 50;
// Binding of a comment: X in data units of the X axis, Y in pixels from the plot area's top.
constexpr int kBindXData = 0x1000;
// Tick labels of the time axis: the date as the viewer's time axes show it.
const char* const kTimeTicks = "%d.%m.%y";

wxPen LevelPen(const wxColour& colour)
{
    return wxPen(colour, 3, wxPENSTYLE_SOLID);
}
} // namespace

wxTrendChartFrame::wxTrendChartFrame(wxWindow* parent, wxCurvaBase* chart, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxCurvaBaseFrame(parent, chart, title, pos, size, style)
{
    // A null chart, or one of another class, reaches the window as null.
    m_window = new wxDbChartWindow(this, dynamic_cast<wxCurvaChartEx*>(chart));
    wxIconBundle icons;
    for (int side : {16, 32})
    {
        wxIcon icon;
        icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_TREND", wxART_MISSING_IMAGE, side));
        icons.AddIcon(icon);
    }
    SetIcons(icons);
    wxCurvaBase& c = Chart();
    c.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 0, wxPENSTYLE_TRANSPARENT));
    // SetTrend and AddTrendLine address these plots by index, so both must exist from the start.
    for (int i = 0; i < 2; ++i)
        c.AddPlot(wxCurvaPlot(wxString(), vData(), *wxBLACK_PEN));
    Load(wxString());
    // The arguments are times in seconds: without a stored date format the ticks would show those seconds.
    wxCurvaTickLabels& ticks = c.AxisX().TickLabels();
    if (ticks.GetFormatType() != wxTICK_FORMAT_TIME && ticks.GetFormatType() != wxTICK_FORMAT_CUSTOM)
        ticks.SetFormat(kTimeTicks);
}

wxTrendChartFrame::~wxTrendChartFrame()
{
    Save(wxString());
    // The window is destroyed after this body; it must not reach the map meanwhile.
    ChartWindow().SetStateMap(nullptr);
}

wxDbChartWindow& wxTrendChartFrame::ChartWindow()
{
    return static_cast<wxDbChartWindow&>(Window());
}

bool wxTrendChartFrame::Load(const wxString&)
{
    return LoadFrame("Chart");
}

bool wxTrendChartFrame::Save(const wxString&)
{
    return SaveFrame("Chart");
}

bool wxTrendChartFrame::SetTrend(const TrendPlotData& trend, wxScalarStatesMap* stateMap)
{
    // Ownership is taken before anything else, so the caller must not delete the map whatever the
    // result.
    m_stateMap.reset(stateMap);
    wxCurvaBase& chart = Chart();
    // "Archive graphics. Pump 1" gives "Pump 1" once the leading blank is trimmed; a title without
    // a dot gives an empty caption.
    wxString caption = GetTitle().AfterFirst('.');
    caption.Trim(false);
    chart.Title().SetText(caption + " / " + trend.description + "\n" + _("Trend"));

    wxCurvaPlotAttr& values = chart.Plot(0);
    values.SetName(trend.name);
    values.SetDesc(trend.description);
    values.SetUnit(trend.unit);
    wxCurvaPlotAttr& curve = chart.Plot(1);
    curve.SetName(_("Trend"));
    curve.SetDesc(trend.description);
    curve.SetUnit(trend.unit);

    wxCurvaAxis& axis = chart.AxisY(0);
    // Both ends must be finite and in ascending order; 5 to 5 counts as no range and leads to a
    // fit below.
    const bool ranged = std::isfinite(trend.minV) && std::isfinite(trend.maxV) && trend.minV < trend.maxV;
    if (ranged)
        axis.SetRange(trend.minV, trend.maxV);
    axis.SetName(trend.axisName);
    axis.SetUnit(trend.unit);

    // Strict comparisons: a level at the axis end, or NaN, draws nothing.
    const wxColour warning(255, 255, 0);
    const wxColour alarm(255, 0, 0);
    // A NaN range end also makes the test false, so levels without a range draw nothing. One side
    // is tested: in 0 to 10 a lo of 2 gets a line and -1 does not, but 12 is still added.
    if (trend.lo > trend.minV)
        chart.AddLine(wxCurvaLine(trend.lo, 0, LevelPen(warning), wxString()));
    if (trend.loLo > trend.minV)
        chart.AddLine(wxCurvaLine(trend.loLo, 0, LevelPen(alarm), wxString()));
    if (trend.maxV > trend.hi)
        chart.AddLine(wxCurvaLine(trend.hi, 0, LevelPen(warning), wxString()));
    if (trend.maxV > trend.hiHi)
        chart.AddLine(wxCurvaLine(trend.hiHi, 0, LevelPen(alarm), wxString()));

    const unsigned rows = trend.data.GetSize();
    // Index 0 means no marked start: no line is drawn, and m_trendStart stays 0 so that the fit
    // covers all rows. An index past the data is treated the same way.
    if (trend.startIndex > 0 && static_cast<unsigned>(trend.startIndex) < rows)
    {
        m_trendStart = trend.startIndex;
        const double at = trend.data.GetX()->GetValue(static_cast<unsigned>(trend.startIndex));
        chart.AddLine(wxCurvaLine(at, -1, LevelPen(wxColour(0, 128, 0, 160)), wxString()));
    }

    values.Data() = trend.data;
    // The fit reads the plot's data, so it follows the assignment; with no rows the axis is left
    // alone.
    if (!ranged && rows > 0)
        chart.FitY(0);

    for (unsigned i = 0; i < rows && i < trend.labels.size(); ++i)
    {
        if (trend.labels[i].empty())
            continue;
        const wxCurvaText text(trend.labels[i], wxPoint(), *wxNORMAL_FONT, *wxWHITE, *wxBLACK, wxTRANSPARENT,
                               wxALIGN_CENTER_HORIZONTAL, 90);
        // The text stands upright at its value's time, 2 pixels below the top of the plot area, so
        // it moves with X but not with Y.
        chart.AddText(wxCurvaTextObj(text, kBindXData, 0, trend.data.GetX()->GetValue(i), 2.0));
    }

    SynchronizeAll();
    wxGrid& grid = Grid();
    for (int row = 0; row < grid.GetNumberRows(); ++row)
    {
        // The text is copied to the description column before the state cell is blanked; the
        // reverse order would lose it.
        grid.SetCellValue(row, kTrendGridDescription, grid.GetCellValue(row, kTrendGridState));
        grid.SetCellValue(row, kTrendGridState, wxString());
    }
    ChartWindow().SetStateMap(m_stateMap.get());
    return AddTrendLine();
}

bool wxTrendChartFrame::AddTrendLine()
{
    wxCurvaBase& chart = Chart();
    const vData data = chart.Plot(0).Data();
    const int n = static_cast<int>(data.GetSize());
    // 100 rows with the period starting at row 40 leave 60 rows to fit.
    const int g = n - m_trendStart;
    // A quadratic has three coefficients, so fewer than three rows cannot determine it.
    if (g >= 3 && data.GetX())
    {
        std::vector<double> x(static_cast<size_t>(g));
        std::vector<double> y(static_cast<size_t>(g));
        for (int k = 0; k < g; ++k)
        {
            x[static_cast<size_t>(k)] = data.GetX()->GetValue(static_cast<unsigned>(m_trendStart + k));
            y[static_cast<size_t>(k)] = data.GetValue(static_cast<unsigned>(m_trendStart + k), 0);
        }
        const double x0 = x.front();
        const double xLast = x.back();
        // Times are seconds since 1970, over a billion; their squares and higher powers would cost
        // the fit its precision. Offsets from the first row keep the numbers small.
        for (double& v : x)
            v -= x0;
        double c[3] = {};
        // Zero means success; after a failed fit plot 1 gets no curve, but the X axis is still set
        // below.
        if (PolyFit(x.data(), y.data(), g, 2, c, nullptr) == 0)
        {
            // For rows spanning 400 s, xEnd lies at offset 500 and the step is 10, which puts the
            // 50 points at offsets 0, 10 and so on up to 490.
            const double xEnd = xLast + 0.25 * (xLast - x0);
            const double step = (xEnd - x0) / kCurvePoints;
            std::vector<double> u(kCurvePoints);
            std::vector<double> v(kCurvePoints);
            double at = 0;
            for (size_t k = 0; k < u.size(); ++k, at += step)
            {
                v[k] = gsl_poly_eval(c, 3, at);
                // The coefficients belong to offsets, so the polynomial takes the offset, and x0
                // is added back for the chart's time axis.
                u[k] = at + x0;
            }
            chart.Plot(1).Data() = vData(std::move(u), std::move(v), 1);
        }
    }
    // Fitting after the curve is set lets the axis include the part beyond the last value.
    chart.FitX();
    wxCurvaAxis& axisX = chart.AxisX();
    const double min = axisX.GetMin();
    const double max = axisX.GetMax();
    // A fitted span of 1000 s is widened by 10 s at both ends, which keeps the outer points off
    // the frame's edge.
    const double d = (max - min) / 100;
    axisX.SetRange(min - d, max + d);
    chart.Refresh(true);
    return true;
}
