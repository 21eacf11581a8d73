/*
 * Builds the chart windows for three kinds of analysis result and fills them with computed series.
 * A constructor makes the axes and empty plots, loads the stored settings of its group onto them,
 * and only then sets titles, names and units, so that the current texts win over stored ones. The
 * destructors write the settings back to the same group. The Show functions expect such a ready
 * frame: they replace the data and texts of its plots, leave the pens alone, and end by fitting
 * and synchronizing the frame.
 */
#include "wxDbChart/analysischarts.h"

#include "wxCurva/control/curvachart.h"
#include "wxCurva/objects/curvaresource.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

#include <cmath>
#include <vector>

namespace
{
constexpr char kBodeGroup[] = "Bode";
constexpr char kFullSpectrumGroup[] = "FullSpectrum";
constexpr char kOrbitGroup[] = "Orbit";
constexpr int kBindRightEdge = 0x200;
constexpr double kOrbitMargin = 0.1;
constexpr int kReferencePoints = 360;
const wxUniChar kDegreeSign(0x00B0);

void AddAxis(wxCurvaChart& chart)
{
    chart.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
}

// The plot has no data until a Show function fills it, but it must exist before Load so that a
// stored pen has a plot to go to.
void AddEmptyPlot(wxCurvaChart& chart)
{
    chart.AddPlot(wxCurvaPlotAttr(wxString(), *wxBLACK_PEN), vData());
}

// A name that yields no valid icon leaves the frame's icon as it was.
void SetFrameIcon(wxCurvaFrame& frame, const wxString& name)
{
    const wxIcon icon = wxCurvaResources::GetIcon(name, wxArtID());
    if (icon.IsOk())
        frame.SetIcon(icon);
}

// Touches data and texts only, so the pen that Load restored stays. It must run before the frame
// is fitted, because the fit goes by the data.
void SetPlot(wxCurvaPlot& plot, const vData& data, const wxString& name, const wxString& unit,
             const wxString& desc)
{
    plot.Data() = data;
    plot.SetName(name);
    plot.SetUnit(unit);
    plot.SetDesc(desc);
}

// Margins at both ends of X and Y axis 0, the ranges held to the data with them, the data fitted.
void FitOrbit(wxCurvaFrame& frame)
{
    wxCurvaChart& chart = frame.Chart();
    for (wxCurvaAxis* axis : {&chart.AxisX(), &chart.AxisY(0)})
    {
        // Set before the ranges are read below, as those include the margins: X data from -1 to 1
        // spans 2, a tenth of that is 0.2, and the limits become -1.2 and 1.2.
        axis->SetExtraMin(kOrbitMargin);
        axis->SetExtraMax(kOrbitMargin);
    }
    double min = 0;
    double max = 0;
    chart.GetRealRangeX(min, max, true);
    chart.AxisX().SetConstrMin(min, false);
    chart.AxisX().SetConstrMax(max, false);
    chart.GetRealRangeY(0, min, max, true);
    chart.AxisY(0).SetConstrMin(min, false);
    chart.AxisY(0).SetConstrMax(max, false);
    chart.FitAll();
    frame.SynchronizeAll();
}

wxString Description(const wxString& xName, const wxString& yName)
{
    return yName + "(" + xName + ")";
}
} // namespace

BodeChart::BodeChart(wxWindow* parent, const wxString& title) : wxCurvaFrame(parent, nullptr, kBodeGroup)
{
    wxCurvaChart& chart = Chart();
    AddAxis(chart);
    AddAxis(chart);
    AddEmptyPlot(chart);
    AddEmptyPlot(chart);
    // Keeps the phase in degrees off the amplitude's scale; plot 1 and Y axis 1 must both have
    // been added by now.
    chart.SetPlotAxisNumber(1, 1);
    Load(kBodeGroup);
    // The texts from here on have to follow Load, or an axis name stored by an earlier frame would
    // show instead.
    SetTitle(_("Bode"));
    chart.Title().SetText(title + "\n" + _("Frequency response Y(X)"));
    chart.AxisX().SetName(_("Frequency"));
    chart.AxisX().SetUnit(_("Hz"));
    chart.AxisY(0).SetName(_("Amplitude"));
    chart.AxisY(0).SetUnit(wxString());
    chart.AxisY(1).SetName(_("Phase"));
    chart.AxisY(1).SetUnit(_("Grad"));
    SetFrameIcon(*this, "IDC_ICO_BODE");
}

BodeChart::~BodeChart()
{
    // Saved in this body because the base class, and the chart with it, still exists here; the
    // base destructor runs afterwards.
    Save(kBodeGroup);
}

FullSpectrumChart::FullSpectrumChart(wxWindow* parent, const wxString& title, const wxString& yName,
                                     const wxString& yUnit)
    : wxCurvaFrame(parent, nullptr, kFullSpectrumGroup)
{
    wxCurvaChart& chart = Chart();
    AddAxis(chart);
    AddEmptyPlot(chart);
    Load(kFullSpectrumGroup);
    SetTitle(_("Full Spectrum Y(X)"));
    chart.Title().SetText(title + "\n" + _("Full Spectrum Y(X)"));
    chart.AxisX().SetName(_("Frequency"));
    chart.AxisX().SetUnit(_("Hz"));
    chart.AxisY(0).SetName(yName);
    chart.AxisY(0).SetUnit(yUnit);
}

FullSpectrumChart::~FullSpectrumChart()
{
    Save(kFullSpectrumGroup);
}

// The same frame serves the orbit and the polar plot, so the icon and the second title line are
// left to ShowOrbit and ShowPolarPlot.
OrbitChart::OrbitChart(wxWindow* parent, const wxString& title, const wxString& name, const wxString& unit)
    : wxCurvaFrame(parent, nullptr, kOrbitGroup)
{
    wxCurvaChart& chart = Chart();
    AddAxis(chart);
    AddEmptyPlot(chart);
    Load(kOrbitGroup);
    SetTitle(_("Orbit"));
    chart.Title().SetText(title);
    for (wxCurvaAxis* axis : {&chart.AxisX(), &chart.AxisY(0)})
    {
        axis->SetName(name);
        axis->SetUnit(unit);
    }
    const wxPen grey(*wxGREY_PEN);
    // Axis -1 is the X axis, so this line marks X = 0 and the next one marks 0 on Y axis 0. They
    // cross at the origin from which OnMotion measures.
    chart.AddLine(wxCurvaLine(0, -1, grey, wxString()));
    chart.AddLine(wxCurvaLine(0, 0, grey, wxString()));
    const wxFont font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    chart.AddText(wxCurvaTextObj(
        wxCurvaText(wxString(), wxPoint(), font, *wxWHITE, *wxBLACK, wxTRANSPARENT, wxCURVA_ALIGN_BOTTOM, 0),
        0, 0, 0, 0));
    // Must stay the second text added, since OnMotion writes to it by index 1.
    chart.AddText(wxCurvaTextObj(wxCurvaText(wxString(), wxPoint(), font, *wxWHITE, *wxBLACK, wxSOLID,
                                             wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_BOTTOM, 0),
                                 kBindRightEdge, 0, 0, 0));
    chart.Bind(wxEVT_MOTION, &OrbitChart::OnMotion, this);
}

OrbitChart::~OrbitChart()
{
    Save(kOrbitGroup);
}

void OrbitChart::OnMotion(wxMouseEvent& event)
{
    // Without this the chart's own handling of mouse movement would not run after this handler.
    event.Skip();
    wxCurvaChart& chart = Chart();
    const wxPoint point = event.GetPosition();
    if (!chart.IsInsidePlotArea(point.x, point.y) || chart.TextNums() < 2)
        return;
    const wxRect area = chart.PlotArea().GetBounds();
    // The conversion takes pixels counted from the plot area's corner, while the event counts them
    // from the chart window's.
    const double x = chart.P2D_X(point.x - area.x);
    const double y = chart.P2D_Y(point.y - area.y, 0);
    double angle = std::atan2(y, x) * 180 / M_PI;
    // atan2 gives -180 to 180 degrees and the read-out runs from 0 to 360: the point (3, -4) has
    // radius 5 and angle -53.1, shown as 306.9.
    if (angle < 0)
        angle += 360;
    chart.Text(1).SetText(wxString::Format(_("A=%6.2f Ph=%5.1f") + kDegreeSign, std::hypot(x, y), angle));
    // The text is already set, so a hidden chart skips just the immediate drawing.
    if (!chart.IsShownOnScreen())
        return;
    wxClientDC dc(&chart);
    chart.DrawTexts(&dc, area);
}

void ShowBode(BodeChart& frame, const vData& amplitude, const vData& phase, const wxString& xName,
              const wxString& yName)
{
    wxCurvaChart& chart = frame.Chart();
    SetPlot(chart.Plot(0), amplitude, _("Amplitude"), wxString(), Description(xName, yName));
    SetPlot(chart.Plot(1), phase, _("Phase"), _("Grad"), Description(xName, yName));
    // Both plots need their new data before the X range is fitted to them.
    chart.FitX();
    frame.SynchronizeAll();
}

void ShowFullSpectrum(FullSpectrumChart& frame, const vData& spectrum, const wxString& xName,
                      const wxString& yName)
{
    SetFrameIcon(frame, "IDC_ICO_CROSSCORR");
    wxCurvaChart& chart = frame.Chart();
    // The unit is the one the caller gave the constructor, read back from the axis.
    SetPlot(chart.Plot(0), spectrum, _("Full Spectrum Y(X)"), chart.AxisY(0).GetUnit(),
            Description(xName, yName));
    chart.FitX();
    frame.SynchronizeAll();
}

void ShowOrbit(OrbitChart& frame, const vData& orbit, const wxString& xName, const wxString& yName)
{
    SetFrameIcon(frame, "IDC_ICO_ORBIT");
    wxCurvaChart& chart = frame.Chart();
    SetPlot(chart.Plot(0), orbit, _("Orbit"), chart.AxisX().GetUnit(), Description(xName, yName));
    // Appends to the constructor's title, so a further call on the same frame would add another
    // line.
    chart.Title().SetText(chart.Title().GetText() + "\n" + _("Orbit Y(X)"));
    FitOrbit(frame);
}

void ShowPolarPlot(OrbitChart& frame, const vData& polar, const wxString& nameAndDescription,
                   double amplitude)
{
    SetFrameIcon(frame, "IDC_ICO_POLAR");
    wxCurvaChart& chart = frame.Chart();
    const wxString unit = chart.AxisX().GetUnit();
    // Without a line feed the whole string becomes the name and the description is empty.
    SetPlot(chart.Plot(0), polar, nameAndDescription.BeforeFirst('\n'), unit,
            nameAndDescription.AfterFirst('\n'));
    chart.Title().SetText(chart.Title().GetText() + "\n" + _("Polar plot"));
    std::vector<double> x(kReferencePoints);
    std::vector<double> y(kReferencePoints);
    // One point per degree from 0 to 359; with amplitude 1.5, point 0 is (1.5, 0) and point 90
    // lies at (0, 1.5) but for rounding.
    for (int m = 0; m < kReferencePoints; ++m)
    {
        x[m] = amplitude * std::cos(m * M_PI / 180);
        y[m] = amplitude * std::sin(m * M_PI / 180);
    }
    wxCurvaPlotAttr reference(_("Reference line"), *wxBLACK_PEN);
    reference.SetUnit(unit);
    reference.SetDesc(_("Reference line"));
    reference.Pen().SetColour(92, 92, 92);
    chart.AddPlot(reference, vData(std::move(x), std::move(y), 1));
    // Comes after AddPlot so that the reference circle counts in the axis limits along with the
    // measured points.
    FitOrbit(frame);
}
