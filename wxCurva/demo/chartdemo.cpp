// A chart frame with a vibration spectrum, a reference spectrum and an alarm level, for looking at the
// chart library on a display (scripts/chart-screenshot takes its picture).

#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvaframe.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <cmath>
#include <vector>

namespace
{
constexpr unsigned kLines = 1601;
constexpr double kStep = 0.625;    // Hz per line: 1000 Hz in 1600 lines
constexpr double kRunning = 24.75; // running speed, Hz

// A machine spectrum: peaks at the running speed and its harmonics, a bearing tone and a noise floor.
std::vector<double> Spectrum(double scale)
{
    const struct
    {
        double frequency, amplitude;
    } peaks[] = {{kRunning, 3.8}, {2 * kRunning, 1.6}, {3 * kRunning, 0.7}, {4 * kRunning, 0.35},
                 {162.4, 0.9},    {324.8, 0.4},        {487.2, 0.25}};
    std::vector<double> y(kLines);
    for (unsigned i = 0; i < kLines; ++i)
    {
        const double f = i * kStep;
        double v = 0.05 + 0.03 * std::fabs(std::sin(i * 0.37)) + 0.2 * std::exp(-f / 60.0);
        for (const auto& peak : peaks)
        {
            const double d = (f - peak.frequency) / 1.2;
            v += peak.amplitude * std::exp(-d * d);
        }
        y[i] = v * scale;
    }
    return y;
}

class wxDemoApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame =
            new wxCurvaFrame(nullptr, nullptr, "Chart demo: pump P-101, motor drive end, horizontal",
                             wxPoint(0, 0), wxSize(1024, 768));
        wxCurvaChart& chart = frame->Chart();
        chart.Title().SetText("Velocity spectrum");
        chart.AxisX().SetName("Frequency");
        chart.AxisX().SetUnit("Hz");
        chart.AddAxisY("Velocity", *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
        chart.AxisY(0).SetUnit("mm/s");
        chart.AddPlot("Spectrum 2026-12-26", vData(kStep, 0.0, Spectrum(1.0), 1),
                      wxPen(wxColour(0, 0, 160), 1));
        chart.AddPlot("Reference 2026-06-01", vData(kStep, 0.0, Spectrum(0.6), 1),
                      wxPen(wxColour(0, 150, 0), 1, wxPENSTYLE_SHORT_DASH));
        chart.Plot(0).SetDesc("Overall 4.6 mm/s RMS, 2 to 1000 Hz");
        chart.Plot(1).SetDesc("Reference after overhaul");
        chart.AddLine(wxCurvaLine(3.5, 0, wxPen(*wxRED, 1, wxPENSTYLE_LONG_DASH), "Alarm 3.5 mm/s"));
        chart.FitAll();
        chart.AxisX().SetRange(0, 500);
        frame->Show();
        // The cursor on the running speed, with the plots' values in the grid, once the window is laid out
        // and the read-out's pause since its construction has passed.
        m_frame = frame;
        m_cursor.Bind(wxEVT_TIMER, &wxDemoApp::OnCursorTimer, this);
        m_cursor.StartOnce(300);
        return true;
    }

private:
    void OnCursorTimer(wxTimerEvent&)
    {
        // The grid takes its height only in a window taller than the grid needs, which the frame now is.
        m_frame->SynchronizeAll();
        wxCurvaChart& chart = m_frame->Chart();
        chart.CursorGoToXY(chart.D2P_X(kRunning), 10);
        wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
        m_frame->Window().GetEventHandler()->ProcessEvent(moved);
    }

    wxCurvaFrame* m_frame = nullptr;
    wxTimer m_cursor;
};
} // namespace

wxIMPLEMENT_APP(wxDemoApp);
