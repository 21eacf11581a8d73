// A chart of a fixed client size in a frame, with the process configuration kept in memory on demand.
#pragma once

#include "testsupport/memory_config.h"
#include "wxCurva/control/curvachart.h"

#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <vector>

// The chart tests' configuration stands on the group the charts are saved in.
class ChartConfig : public MemoryConfig
{
public:
    explicit ChartConfig(const wxString& text = wxString()) : MemoryConfig(text, "/Chart") {}
};

class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Chart", wxDefaultPosition, wxSize(1200, 800));
    }
    void TearDown() override { m_frame->Destroy(); }

    // A chart whose client area is exactly width by height, laid out.
    wxCurvaChart* MakeChart(int width = 600, int height = 400)
    {
        auto* chart = new wxCurvaChart(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
        chart->SetClientSize(width, height);
        chart->Refresh();
        return chart;
    }

    int Thickness(wxCurvaChart* chart, wxCurvaAxis& axis, bool vertical)
    {
        wxClientDC dc(chart);
        return axis.GetExtent(&dc, vertical).width;
    }

    // A chart whose plot area is (62, 2, 500, 300): axes of fixed thickness (Y 60 at the left, X 30 below)
    // and a right margin that holds the X labels' overhang. X 0..100, Y 0..10, a plot over X 0..250.
    wxCurvaChart* MakeInteractiveChart()
    {
        wxCurvaChart* chart = MakeChart(604, 334);
        chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->AxisY(0).SetWidth(60);
        chart->AxisX().SetWidth(30);
        chart->Rspace() = wxRect(0, 0, 40, 0);
        std::vector<double> y(251);
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = static_cast<double>(i % 10);
        chart->AddPlot("P", static_cast<unsigned>(y.size()), y.data(), 1.0, 0.0, *wxBLUE_PEN);
        chart->AxisX().SetRange(0, 100);
        chart->AxisY(0).SetRange(0, 10);
        chart->Refresh();
        EXPECT_EQ(wxRect(62, 2, 500, 300), chart->PlotArea().GetBounds());
        return chart;
    }

    // Events go through the chart's event tables, as the toolkit would deliver them.
    static void Send(wxWindow* window, wxEvent& event)
    {
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    static void Mouse(wxWindow* window, wxEventType type, int x, int y, bool left = false,
                      bool control = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = left;
        event.SetControlDown(control);
        Send(window, event);
    }

    static void Key(wxWindow* window, wxEventType type, int code, bool control = false)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetControlDown(control);
        Send(window, event);
    }

    // A left drag from one point to another: press, one motion with the button held, release.
    static void Drag(wxWindow* window, wxPoint from, wxPoint to, bool control = false)
    {
        Mouse(window, wxEVT_LEFT_DOWN, from.x, from.y, true, control);
        Mouse(window, wxEVT_MOTION, to.x, to.y, true, control);
        Mouse(window, wxEVT_LEFT_UP, to.x, to.y, false, control);
    }

    wxFrame* m_frame = nullptr;
};
