/*
 * Sets up a chart window with one plot, one vertical axis and one text box, labelled either as a
 * temperature line or as a histogram. The constructor builds these parts, and SetData and SetLabel
 * later reach them by index 0. Settings are loaded during construction and saved on destruction,
 * in one group for both kinds. Closing is passed to the parent before the window's own handling.
 */
#include "RotorNode/thermo/hist_chart.h"

#include "wxCurva/control/curvachart.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/settings.h>

namespace
{
const char* const settingsGroup = "Histogramm";
// The statistics box: placed in pixels, aligned to its own top left.
constexpr int statsBinding = 512;
constexpr int statsAlignment = 512;

// There is no maximize box. Floating on the parent requires one to be given.
long ChartStyle()
{
    return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER |
           wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;
}
} // namespace

wxBEGIN_EVENT_TABLE(HistChart, wxCurvaFrame)
    EVT_CLOSE(HistChart::OnClose)
wxEND_EVENT_TABLE()

HistChart::HistChart(wxWindow* parent, const wxString& title, const wxString& yUnit, std::int32_t kind)
    : wxCurvaFrame(parent, nullptr, kind <= KIND_LINE ? _("Temperature line") : _("Histogram"),
                   wxDefaultPosition, wxDefaultSize, ChartStyle())
{
    const bool line = kind <= KIND_LINE;
    SetIcon(wxArtProvider::GetIcon("IDC_ICO_IR", wxART_FRAME_ICON));
    wxCurvaChart& chart = Chart();
    chart.AddAxisY(wxEmptyString, *wxBLACK_PEN, wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_DOT));
    chart.AddPlot(wxEmptyString, 0, nullptr, nullptr, *wxBLACK_PEN);
    // The axis and the plot are created before this so that they exist when the settings arrive.
    // Title, names and units are set afterwards, because the group is shared: whatever it holds, a
    // line window must not end up labelled as a histogram.
    Load(settingsGroup);
    chart.Title().SetText(title);

    chart.AxisX().SetName(line ? _("Point") : _("Temperature"));
    chart.AxisX().SetUnit(line ? _("n") : _("Grad C"));
    chart.AxisY(0).SetName(line ? _("Temperature") : _("Points"));
    chart.AxisY(0).SetUnit(line ? _("Grad C") : yUnit);
    chart.Plot(0).SetUnit(line ? _("Grad C") : yUnit);
    chart.Plot(0).SetDesc(line ? _("Temperature") : _("Pixels frequency"));

    const wxFont font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    const wxCurvaText stats(wxEmptyString, wxPoint(0, 0), font, *wxBLACK, *wxWHITE, wxBRUSHSTYLE_TRANSPARENT,
                            statsAlignment, 0);
    // Added empty; SetLabel writes into it as Text(0).
    chart.AddText(wxCurvaTextObj(stats, statsBinding, 0, 0.0, 0.0));
}

HistChart::~HistChart()
{
    // The base class and its chart still exist while this body runs, so their settings can be read
    // here.
    Save(settingsGroup);
}

void HistChart::SetData(const vData& data, const wxString& text)
{
    wxCurvaChart& chart = Chart();
    chart.Plot(0).Data() = data;
    chart.DoFit(-3);
    // Without a text the statistics box and the plot's name keep what they showed before; only the
    // curve and the axes change.
    if (text.empty())
    {
        chart.Refresh();
        return;
    }
    chart.Plot(0).SetName(wxEmptyString);
    chart.Plot(0).SetUnit(chart.AxisY(0).GetUnit());
    SetLabel(text);
    SynchronizeAll();
}

void HistChart::SetLabel(const wxString& text)
{
    Chart().Text(0).SetText(text);
}

void HistChart::OnClose(wxCloseEvent& event)
{
    // ProcessEvent runs the parent's handlers at once instead of queueing the event, so they
    // finish while this window still exists.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
    // Comes after the parent's turn, since running a handler there resets the skip flag. With it
    // set, the default close handling goes on and destroys the window.
    event.Skip();
}
