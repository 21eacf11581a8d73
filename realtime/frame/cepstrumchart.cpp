/*
 * Sets up and fills two single-plot chart frames, one for a cepstrum and one for a correlation
 * function. Both constructors go through BuildChart, which creates Y axis 0 and plot 0; SetData
 * and ShowCorrelation depend on these and replace the plot's data and texts. Settings are loaded
 * at construction and saved in the destructor under the same group name.
 */
#include "realtime/frame/cepstrumchart.h"

#include "wxCurva/control/curvachart.h"
#include "wxCurva/objects/curvaresource.h"

#include <wx/intl.h>

namespace
{
constexpr char kCepstrumGroup[] = "Cepstrum";
constexpr char kCorrelationGroup[] = "Corr";

void SetFrameIcon(wxCurvaFrame& frame, const wxString& name)
{
    const wxIcon icon = wxCurvaResources::GetIcon(name, wxArtID());
    // A missing icon leaves the frame with the one it has.
    if (icon.IsOk())
        frame.SetIcon(icon);
}

// One Y axis with plot 0 on it, the stored settings, then the texts, which stored settings never replace.
void BuildChart(wxCurvaFrame& frame, const char* group, const wxString& title, const wxString& word,
                const wxString& xName, const wxString& yName)
{
    wxCurvaChart& chart = frame.Chart();
    chart.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    // The empty series holds the place of plot 0 until data arrives.
    chart.AddPlot(wxCurvaPlotAttr(wxString(), *wxBLACK_PEN), vData());
    chart.SetPlotAxisNumber(0, 0);
    frame.Load(group);
    chart.Title().SetText(title + "\n" + word);
    chart.AxisX().SetName(xName);
    chart.AxisX().SetUnit(_("Sec"));
    chart.AxisY(0).SetName(yName);
    chart.AxisY(0).SetUnit(_("Rel"));
}
} // namespace

CepstrumChart::CepstrumChart(wxWindow* parent, const wxString& title)
    : wxCurvaFrame(parent, nullptr, _("Cepstral analysis"))
{
    SetFrameIcon(*this, "IDC_ICO_CEPSTR");
    BuildChart(*this, kCepstrumGroup, title, _("Cepstrum"), _("Quefrency"), _("Cepstrum"));
}

CepstrumChart::~CepstrumChart()
{
    // The base part of the frame is still whole in this destructor, so its settings can be saved.
    Save(kCepstrumGroup);
}

void CepstrumChart::SetData(const vData& series, const wxString& name)
{
    wxCurvaChart& chart = Chart();
    wxCurvaPlotAttr& plot = chart.Plot(0);
    plot.Data() = series;
    plot.SetUnit(chart.AxisY(0).GetUnit());
    // For "Run 1\nChannel 2" the plot is named "Run 1" and described by "Channel 2"; without a
    // line feed the whole text is the name and the description is empty.
    plot.SetName(name.BeforeFirst('\n'));
    plot.SetDesc(name.AfterFirst('\n'));
    chart.FitAll();
    SynchronizeAll();
}

CorrelationChart::CorrelationChart(wxWindow* parent, const wxString& title)
    : wxCurvaFrame(parent, nullptr, _("Correlation function"))
{
    BuildChart(*this, kCorrelationGroup, title, _("Correlation"), _("Time"), _("Correlation"));
}

CorrelationChart::~CorrelationChart()
{
    Save(kCorrelationGroup);
}

void ShowCorrelation(CorrelationChart& frame, const vData& series, const wxString& xName,
                     const wxString& yName)
{
    SetFrameIcon(frame, "IDC_ICO_CROSSCORR");
    wxCurvaChart& chart = frame.Chart();
    wxCurvaPlotAttr& plot = chart.Plot(0);
    plot.Data() = series;
    plot.SetName(_("Correlation"));
    plot.SetUnit(chart.AxisY(0).GetUnit());
    plot.SetDesc(yName + "(" + xName + ")");
    chart.FitX();
    frame.SynchronizeAll();
}
