// The frame's pages on their own: a chart page's plots rebuilt by count with their settings kept by index,
// its axis texts, the results page's columns and block description, and the settings page with its stored
// values, defaults and limits.

#include "realtime/frame/comppanel.h"
#include "realtime/frame/mychart.h"
#include "realtime/frame/settings_resource.h"
#include "testsupport/memory_config.h"
#include "wxCurva/windows/curvachartex.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/propgrid/propgrid.h>
#include <wx/weakref.h>

#include <memory>

namespace
{
wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString array;
    for (const char* name : names)
        array.Add(name);
    return array;
}

// The configuration is declared before the frame, so it exists before any page is built and
// outlives TearDown(). The tests create their pages with plain new and mostly leave them to the
// frame, which deletes its children with itself.
class Pages : public ::testing::Test
{
protected:
    void TearDown() override { frame->Destroy(); }

    MemoryConfig config;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pages");
};

// The settings page with the frame's grid reachable.
class SettingsPage : public wxSettingsUIResource
{
public:
    // The grid is built here so that it exists before a test calls Load() or looks up a property.
    explicit SettingsPage(wxWindow* parent) : wxSettingsUIResource(parent, "settings", 0) { BuildPage(); }
    using wxSettingsUI::GetGrid;
};
} // namespace

TEST_F(Pages, AChangedCountRebuildsThePlotsKeepingEachOnesSettingsByIndex)
{
    auto* chart = new MyChart(frame, "Spectrum", "Acceleration", "m/sec^2", Names({"Input 1", "Input 2"}));
    wxCurvaChartEx& control = chart->ChartEx();
    ASSERT_EQ(control.AxisYNums(), 1u);
    ASSERT_EQ(control.TextNums(), 2u);
    ASSERT_EQ(control.LineNums(), 1u);
    EXPECT_TRUE(chart->IsFitPending());
    // The red pen and the three values mark the plot at index 1: the rebuild must keep the pen,
    // which is a setting, and drop the values, which are data.
    control.Plot(1).Pen().SetColour(*wxRED);
    control.Plot(1).Data() = vData(1.0, 0.0, std::vector<double>{1, 2, 3}, 1);

    SetChartPlots(chart, Names({"Input 1", "Input 2", "Input 3"}), wxString(), wxString());
    ASSERT_EQ(control.PlotNums(), 3u);
    EXPECT_EQ(control.Plot(1).Pen().GetColour(), *wxRED);
    EXPECT_EQ(control.Plot(1).Data().GetSize(), 0u);
    EXPECT_EQ(control.Plot(2).GetName(), "Input 3");
    // Empty axis texts leave the axis's; the unit of the plots stays theirs.
    EXPECT_EQ(control.AxisY(0).GetName(), "Acceleration");
    EXPECT_EQ(control.Plot(0).GetUnit(), "m/sec^2");

    // Going down to one plot and back to two shows that settings are kept for indexes that are
    // absent for a while. They do not follow the name: "Input 2" sits at index 0 here, yet the red
    // pen returns at index 1.
    SetChartPlots(chart, Names({"Input 2"}), "Velocity", "mm/sec");
    ASSERT_EQ(control.PlotNums(), 1u);
    SetChartPlots(chart, Names({"Input 1", "Input 2"}), wxString(), wxString());
    EXPECT_EQ(control.Plot(1).Pen().GetColour(), *wxRED);
    // The unit set by the call before last is still there, since the last call passed empty axis
    // texts.
    EXPECT_EQ(control.AxisY(0).GetUnit(), "mm/sec");
}

TEST_F(Pages, TheSameCountEmptiesThePlotsAndDecibelsMakeALogarithmicAxisLinear)
{
    auto* chart = new MyChart(frame, "Octave", "Acceleration", "m/sec^2", Names({"Input 1"}));
    wxCurvaChartEx& control = chart->ChartEx();
    control.AxisY(0).SetLogScale(true);
    control.Plot(0).Data() = vData(1.0, 0.0, std::vector<double>{1, 2}, 1);
    SetChartPlots(chart, Names({"Input 4"}), "Velocity", "mm/sec");
    EXPECT_EQ(control.Plot(0).Data().GetSize(), 0u);
    EXPECT_EQ(control.Plot(0).GetName(), "Input 4");
    EXPECT_EQ(control.Plot(0).GetUnit(), "mm/sec");
    // A new quantity alone leaves the logarithmic scale on; only the unit "dB" below turns it off.
    // Decibel values can be zero or negative, which a logarithmic axis cannot show.
    EXPECT_TRUE(control.AxisY(0).GetLogScale());
    SetChartPlots(chart, Names({"Input 4"}), "Velocity", "dB");
    EXPECT_FALSE(control.AxisY(0).GetLogScale());
    EXPECT_EQ(control.AxisY(0).GetUnit(), "dB");
}

TEST_F(Pages, APageKeepsItsSettingsUnderItsName)
{
    {
        auto* chart = new MyChart(frame, "Time series", "Acceleration", "m/sec^2", Names({"Input 1"}));
        chart->ChartEx().Plot(0).Pen().SetColour(*wxBLUE);
        chart->FitToData();
        // The first page is destroyed before the second is made, so what it stores is in the
        // configuration when a page of the same name reads it.
        chart->Destroy();
    }
    // The path is made of the page's name and the plot's index, so two pages of one name would
    // share their settings.
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("/Time series/Plots/0"));
    auto* again = new MyChart(frame, "Time series", "Acceleration", "m/sec^2", Names({"Input 1"}));
    EXPECT_EQ(again->ChartEx().Plot(0).Pen().GetColour(), *wxBLUE);
    // A page with stored settings keeps its axes until its quantity or plots change.
    EXPECT_FALSE(again->IsFitPending());
}

TEST_F(Pages, ResultsColumnsFollowTheChannelsAndTheMeanColumn)
{
    auto* panel = new wxCompPanel(frame, Names({"Input 1", "Input 2"}), nullptr, nullptr, nullptr);
    wxGrid* grid = panel->GetGrid();
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(1), "Input 2");
    panel->GetMeanCheck()->SetValue(true);
    // SetValue() sends no event, so the click is imitated by hand. The same event object serves
    // for ticking and unticking, so the panel has to take the state from the box and not from the
    // event.
    wxCommandEvent check(wxEVT_CHECKBOX, panel->GetMeanCheck()->GetId());
    check.SetEventObject(panel->GetMeanCheck());
    panel->GetMeanCheck()->GetEventHandler()->ProcessEvent(check);
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetColLabelValue(2), "MEAN");
    // The mean column stays last when the channels change: three channels put "Input 5" at 2 and
    // MEAN at 3.
    panel->SetColumns(Names({"Input 1", "Input 2", "Input 5"}));
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(2), "Input 5");
    EXPECT_EQ(grid->GetColLabelValue(3), "MEAN");
    panel->SetColumns(Names({"Input 3"}));
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "Input 3");
    panel->GetMeanCheck()->SetValue(false);
    panel->GetMeanCheck()->GetEventHandler()->ProcessEvent(check);
    EXPECT_EQ(grid->GetNumberCols(), 1);
    panel->Destroy();
    // The default given is true, so a missing entry fails the check; only a stored false passes.
    EXPECT_FALSE(wxConfigBase::Get()->ReadBool("UseMeanCol", true));
}

TEST_F(Pages, ResultsDescribeTheBlock)
{
    auto* panel = new wxCompPanel(frame, Names({"Input 1"}), nullptr, nullptr, nullptr);
    sMeasParams params;
    params.Mode = kModeEnvelope;
    params.Freq1 = 2560;
    params.Length = 1024;
    params.AddChannel(0, 0.0, 'A');
    const ADCData block(params, 3, 24.75, nullptr, nullptr);
    panel->AddBlock(block);
    // The time comes from the block and is formatted in the user's notation, so the expected text
    // is put together here and not written out.
    const wxString time = wxDateTime(block.GetTime()).Format("%x %X");
    // The numbers are padded to a fixed width, 5 places for the length and 7 for the frequencies,
    // and the frequencies keep one decimal: 24.75 is shown as "   24.8".
    EXPECT_EQ(panel->GetInfo(),
              time + "\nEnvelope, \nLength =  1024\nFreq =  2560.0 (Hz)\nFrot =    24.8 (Hz)");
    EXPECT_EQ(panel->GetInfoLine(), time);
}

// Both frames are children of the panel and differ only in their titles, so the title decides. The
// weak references turn null once their window is deleted, which makes the deletion visible without
// touching a dead pointer.
TEST_F(Pages, ClosingTrendsDestroysOnlyTheWindowsTitledTrend)
{
    auto* panel = new wxCompPanel(frame, Names({"Input 1"}), nullptr, nullptr, nullptr);
    wxWeakRef<wxFrame> trend(new wxFrame(panel, wxID_ANY, "Trend"));
    wxWeakRef<wxFrame> other(new wxFrame(panel, wxID_ANY, "Orbit"));
    panel->CloseTrends();
    // Top-level windows go at idle time.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(trend);
    EXPECT_TRUE(other);
}

TEST_F(Pages, SettingsPageShowsStoredValuesWithTheirLimits)
{
    // This second configuration takes the place of the fixture's for the rest of the test, so it
    // must be there before Load(). The stored numbers are not the shown texts: 3 is shown as
    // FLOAT, 12 as 1/12 and 6 as Flattop.
    const MemoryConfig stored("[SettingsUI]\nDSKFormat=3\nOctaveType=12\nWindowType=6\n");
    SettingsPage page(frame);
    page.Load();
    wxPropertyGrid* grid = page.GetGrid();
    EXPECT_EQ(grid->GetPropertyByName("DSKFormat")->GetValueAsString(), "FLOAT");
    EXPECT_EQ(grid->GetPropertyByName("OctaveType")->GetValueAsString(), "1/12");
    EXPECT_EQ(grid->GetPropertyByName("WindowType")->GetValueAsString(), "Flattop");
    // What was not stored shows the page's defaults.
    EXPECT_EQ(grid->GetPropertyByName("MeanNums")->GetValue().GetLong(), 10);
    EXPECT_EQ(grid->GetPropertyByName("dBV_base")->GetValue().GetDouble(), 0.00005);
    EXPECT_EQ(grid->GetPropertyByName("dBS_base")->GetLabel(), "Displacement (mkm)");
    const struct
    {
        const char* key;
        long min;
        long max;
    } limits[] = {{"MeanNums", 1, 100}, {"OrbitHarmonic", 1, 10}, {"OrbitQfactor", 1, 10}};
    for (const auto& limit : limits)
    {
        wxPGProperty* property = grid->GetPropertyByName(limit.key);
        EXPECT_EQ(property->GetAttribute(wxPG_ATTR_MIN).GetLong(), limit.min) << limit.key;
        EXPECT_EQ(property->GetAttribute(wxPG_ATTR_MAX).GetLong(), limit.max) << limit.key;
    }
    // Saving writes the stored number and not the label, so DSKFormat is 3 again. It also writes
    // settings that were never stored: MeanNums was absent and now holds its default of 10.
    page.Save();
    EXPECT_EQ(wxConfigBase::Get()->Read("/SettingsUI/DSKFormat", wxString()), "3");
    EXPECT_EQ(wxConfigBase::Get()->Read("/SettingsUI/MeanNums", wxString()), "10");
}
