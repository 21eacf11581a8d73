// The multi-vector panel's test case: records of each kind handed to a panel without a database in a plain
// frame, the tool row read item by item, and the chart's lines by id.
#pragma once

#include "RotorNode/vectors/multivectpanel.h"
#include "testsupport/memory_config.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/comp_library.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <string>
#include <vector>

// A record of kind and subtype over values (navg instances after each other), acceleration by default.
inline wxVectorData Vector(char kind, char subtype, std::vector<double> values, double dx, double f0 = 25,
                           int navg = 1, char unit = 'A')
{
    sCompBlock block{};
    block.data = values.data();
    block.DX = dx;
    block.F0 = f0;
    block.Len = static_cast<std::int32_t>(values.size() / navg);
    block.Navg = static_cast<std::int16_t>(navg);
    block.unit = unit;
    block.subtype = subtype;
    block.kind = kind;
    block.flags = 1;
    wxVectorData vector;
    EXPECT_TRUE(vector.SetData(block));
    vector.m_name = "P-101:1";
    vector.m_description = "Motor (non-drive end) spectrum (1)";
    vector.m_title = "route (01/03/26 09:10:00)";
    vector.m_time = wxDateTime(1, wxDateTime::Mar, 2026, 9, 10);
    return vector;
}

// A spectrum of 400 lines 2.5 Hz apart with a line at 25 Hz and one at 50 Hz.
inline wxVectorData Spectrum(double f0 = 25)
{
    std::vector<double> lines(400, 0.01);
    lines[10] = 4;
    lines[20] = 2;
    return Vector('S', 'R', lines, 2.5, f0);
}

inline wxVectorData Waveform(char subtype = 'R', size_t count = 1024, double value = 1)
{
    return Vector('T', subtype, std::vector<double>(count, value), 0.001);
}

// The tool row or the pane, item by item: a control's id, "|" for a separator, "_" for a spacer, "~" for
// the stretching one.
inline std::vector<std::string> Items(wxWindow* window)
{
    std::vector<std::string> items;
    for (wxSizerItem* item : window->GetSizer()->GetChildren())
    {
        if (item->IsSpacer())
            items.push_back(item->GetProportion() > 0 ? "~" : "_");
        else if (dynamic_cast<wxStaticLine*>(item->GetWindow()))
            items.push_back("|");
        else
            items.push_back(std::to_string(item->GetWindow()->GetId()));
    }
    return items;
}

inline std::vector<std::string> Fixed()
{
    return {"4001", "4002", "4003", "4004", "|",    "4102", "4103", "5003",
            "|",    "4400", "4403", "4401", "4404", "_",    "4402"};
}

inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class MultiVectPanel : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Vectors", wxDefaultPosition, wxSize(900, 600));
    }
    void TearDown() override { frame->Destroy(); }

    wxMultiVectPanel* MakePanel()
    {
        panel = new wxMultiVectPanel(frame, "P-101", nullptr);
        frame->Show();
        frame->Layout();
        return panel;
    }
    wxMultiVectPanel* Show(const std::vector<wxVectorData>& vectors)
    {
        MakePanel();
        for (const wxVectorData& v : vectors)
            EXPECT_TRUE(panel->AddVector(v));
        panel->BuildTools();
        return panel;
    }
    wxDataViewChartEx& Chart() { return panel->Chart(); }
    wxWindow* Tool(int id) { return panel->FindWindow(id); }
    // The X values of the lines with id.
    std::vector<double> Lines(unsigned long id, bool* anyVisible = nullptr)
    {
        std::vector<double> values;
        if (anyVisible)
            *anyVisible = false;
        for (int line : Chart().FindLines(id))
        {
            values.push_back(Chart().Line(line).GetVal());
            if (anyVisible && Chart().Line(line).GetVisible())
                *anyVisible = true;
        }
        return values;
    }
    wxCurvaPlotEx& PlotEx(unsigned i) { return dynamic_cast<wxCurvaPlotEx&>(Chart().wxCurvaBase::Plot(i)); }

    MemoryConfig config;
    wxFrame* frame = nullptr;
    wxMultiVectPanel* panel = nullptr;
};
