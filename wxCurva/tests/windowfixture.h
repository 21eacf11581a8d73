// A chart window in a frame with a chart of three plots: "Speed" and "Torque" on Y axis "Left" (unit
// "rpm"), "Load" with unit "%" on Y axis "Right".
#pragma once

#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvawindow.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <gtest/gtest.h>

// Whether a cursor move now is sure to fall within the read-out's 40 ms of the update shown for a move made
// after watch started: a busy machine may take the whole period between the two moves.
inline bool WithinReadoutPeriod(const wxStopWatch& watch)
{
    return watch.Time() < 30;
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Window", wxPoint(0, 0), wxSize(800, 600));
        chart = new wxCurvaChartEx(m_frame, wxID_ANY);
        chart->AddAxisY("Left", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->AxisY(0).SetUnit("rpm");
        chart->AddAxisY("Right", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->AxisY(1).SetPosition(true);
        double speed[] = {0, 1000, 2000, 1500};
        double torque[] = {5, 7, 6, 8};
        double load[] = {10, 20, 30, 40};
        chart->AddPlot("Speed", 4, speed, 1.0, 0.0, wxPen(*wxRED, 2));
        chart->AddPlot("Torque", 4, torque, 1.0, 0.0, wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
        chart->AddPlot("Load", 4, load, 1.0, 0.0, wxPen(*wxGREEN, 3));
        chart->Plot(2).SetUnit("%");
        chart->SetPlotAxisNumber(2, 1);
        chart->AxisX().SetRange(0, 3);
        chart->AxisY(0).SetRange(0, 2000);
        chart->AxisY(1).SetRange(0, 50);
        window = new wxCurvaWindow(m_frame, chart, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
        window->SetSize(800, 600);
        m_frame->Show();
        wxSizeEvent size(wxSize(800, 600));
        window->GetEventHandler()->ProcessEvent(size);
        window->SynchronizeAll();
    }
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
    wxCurvaChartEx* chart = nullptr;
    wxCurvaWindow* window = nullptr;
};
