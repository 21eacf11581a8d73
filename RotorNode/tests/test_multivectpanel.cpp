// The multi-vector panel on vectors handed to it, without a database: plots from vectors with their
// arguments, simultaneous sets, the tool row for each kind of data, the Y range, fault-frequency labels and
// lines, the information block, peaks with their labels and the cursor read-outs.

#include "RotorNode/tests/multivectpanel_case.h"
#include "RotorNode/vectors/popupwindow.h"
#include "testsupport/memory_config.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxCurva/objects/curvatextforms.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/comp_library.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <cmath>
#include <string>
#include <vector>

// Hands ready-made vectors to a panel and reads the result back from its chart, its tool windows
// and the configuration. A test either calls Show, or calls MakePanel, AddVector or AddVectors and
// then BuildTools itself. Settings go into the configuration before the panel is made, because it
// picks them up while it is being set up. A test that needs several panels destroys the current
// one first, and destruction is also what writes the tool states back. Chart texts and lines are
// found by number: 0 is the start line, 1 upwards are the fault sets.
TEST_F(MultiVectPanel, ArgumentsOfCorrelationsAreCentredAndRawWaveformsLoseTheirMean)
{
    const struct
    {
        const char* name;
        wxVectorData vector;
        // The step is 0.001 s, and half the count, rounded down, lies before zero. For 1001 and
        // for 1000 values that is 500 steps, so both start at -0.5, but the even count ends one
        // step short, at 0.499.
        double first;
        double last;
    } cases[] = {
        {"1001 lags", Waveform('C', 1001), -0.5, 0.5},
        {"1000 lags", Waveform('C', 1000), -0.5, 0.499},
        {"a raw waveform starts at 0", Waveform('R', 1000, 5), 0, 0.999},
    };
    for (const auto& c : cases)
    {
        Show({c.vector});
        const vData& data = Chart().wxCurvaBase::Plot(0).Data();
        // An assertion rather than an expectation, because the next checks index the first and
        // last row.
        ASSERT_EQ(data.GetSize(), c.vector.GetValueCount()) << c.name;
        // Arguments built from a step of 0.001 are not exact in binary, hence a tolerance instead
        // of equality.
        EXPECT_NEAR(data.GetX()->GetValue(0), c.first, 1e-12) << c.name;
        EXPECT_NEAR(data.GetX()->GetValue(data.GetSize() - 1), c.last, 1e-12) << c.name;
        panel->Destroy();
    }
    // All 5 is drawn as all 0; a correlation keeps its values.
    Show({Waveform('R', 1000, 5)});
    // The mean of a constant 5 is 5, so every row becomes 5 - 5 = 0. Row 17 is an arbitrary
    // choice.
    EXPECT_EQ(Chart().wxCurvaBase::Plot(0).Data().GetValue(17), 0);
    panel->Destroy();
    Show({Waveform('C', 1000, 5)});
    EXPECT_EQ(Chart().wxCurvaBase::Plot(0).Data().GetValue(17), 5);
}

TEST_F(MultiVectPanel, AddVectorsTakesSetsOfTwoOrMoreIntoAnEmptyPanel)
{
    MakePanel();
    // A refused call must leave the panel empty, or the valid pair handed over next would be
    // turned away.
    EXPECT_FALSE(panel->AddVectors({Spectrum()}));
    EXPECT_TRUE(panel->GetVectors().empty());
    EXPECT_TRUE(panel->AddVectors({Spectrum(), Spectrum()}));
    EXPECT_EQ(panel->GetVectors().size(), 2u);
    EXPECT_TRUE(panel->CanAddVectors()) << "spectra are no simultaneous set";
    EXPECT_FALSE(panel->AddVectors({Spectrum(), Spectrum()})) << "the panel is not empty";
    panel->Destroy();

    MakePanel();
    // Simultaneity closes the set: once it is taken, neither AddVectors nor AddVector may extend
    // it. The pair of spectra above stays open to further single vectors.
    EXPECT_TRUE(panel->AddVectors({Waveform(), Waveform()}));
    EXPECT_TRUE(panel->IsSimultaneous());
    EXPECT_FALSE(panel->CanAddVectors());
    EXPECT_FALSE(panel->AddVector(Waveform()));
    EXPECT_EQ(panel->GetVectors().size(), 2u);
}

TEST_F(MultiVectPanel, FirstVectorTakesTheEmptyPlotAndLaterOnesTheirStoredAttributes)
{
    {
        // The trailing slash makes the whole string the group; without it the last part would
        // count as an entry name. The changer restores the earlier path when the block ends, so
        // the panel starts from an unchanged configuration path.
        const wxConfigPathChanger stored(wxConfigBase::Get(), "/OffRtChartS/Plots/1/");
        // Group 1 belongs to the plot with index 1, which is the second vector. The colour and
        // width are unusual so that a default pen cannot pass for the stored one.
        wxConfigBase::Get()->Write("Pen", PenToString(wxPen(wxColour(200, 10, 10), 3)));
    }
    MakePanel();
    ASSERT_TRUE(panel->AddVector(Spectrum()));
    // The chart already has an empty plot, which the first vector fills. Only from the second
    // vector on does the plot count grow.
    EXPECT_EQ(Chart().PlotNums(), 1u);
    EXPECT_EQ(panel->GetName(), "Spectrum");
    EXPECT_EQ(Chart().Title().GetText(), "P-101\nSpectrum");
    // Text 1 carries the measurement time. The expected string is formatted with the same
    // locale-dependent pattern, so the check holds in any locale.
    EXPECT_EQ(Chart().Text(1).GetText(), wxDateTime(1, wxDateTime::Mar, 2026, 9, 10).Format("%x %X"));

    ASSERT_TRUE(panel->AddVector(Spectrum()));
    ASSERT_EQ(Chart().PlotNums(), 2u);
    const wxCurvaPlotAttr& second = Chart().wxCurvaBase::Plot(1);
    EXPECT_EQ(second.Pen().GetColour(), wxColour(200, 10, 10));
    EXPECT_EQ(second.GetName(), "non-drive end) spectrum (1");
    EXPECT_EQ(second.GetDesc(), "route (01/03/26 09:10:00)");
    EXPECT_EQ(Chart().Title().GetText(), "P-101\nSpectrum") << "named once";

    EXPECT_FALSE(panel->AddVector(Waveform())) << "another kind";
    // The kind 'S' matches here and only the subtype differs, 'E' against 'R', so this shows that
    // both must agree with the vectors already present.
    EXPECT_FALSE(panel->AddVector(Vector('S', 'E', std::vector<double>(400, 1.0), 2.5))) << "another subtype";
    EXPECT_EQ(panel->GetVectors().size(), 2u);
}

TEST_F(MultiVectPanel, ToolRowAndAnalysisPaneFollowTheKindOfData)
{
    // What a correlation gets after the fixed tools: none of the peak, cursor or period entries of
    // the spectrum and waveform rows.
    const std::vector<std::string> common = {"|", "5119", "~", "10999"};
    const struct
    {
        const char* name;
        std::vector<wxVectorData> vectors;
        bool simultaneous;
        std::vector<std::string> tools;
        std::vector<std::string> pane;
        bool decibel;
    } cases[] = {
        {"a raw spectrum",
         {Spectrum()},
         false,
         Join(Fixed(), {"|", "5403", "5404", "5404", "_", "5402", "|", "5500", "5501", "5502", "5503", "_",
                        "5119", "~", "10999", "5001"}),
         {"4202"},
         true},
        {"a raw waveform",
         {Waveform()},
         false,
         {"4001", "4002", "4003", "4004", "|", "4102", "4103", "5003", "|", "4400",  "4403", "4401",
          "4404", "5137", "5138", "_",    "_", "4402", "|",    "5119", "~", "10999", "5001"},
         {"4206", "4201", "_", "4200"},
         false},
        {"two waveforms of one measurement",
         {Waveform(), Waveform()},
         true,
         {"4001", "4002", "4003", "4004", "|", "4102", "4103", "5003", "|", "4400",  "4403", "4401",
          "4404", "5137", "5138", "_",    "_", "4402", "|",    "5119", "~", "10999", "5001"},
         {"4206", "4201", "_", "4200", "|", "4203", "4204", "4207", "4205"},
         false},
        {"two waveforms one after the other",
         {Waveform(), Waveform()},
         false,
         {"4001", "4002", "4003", "4004", "|", "4102", "4103", "5003", "|", "4400",  "4403", "4401",
          "4404", "5137", "5138", "_",    "_", "4402", "|",    "5119", "~", "10999", "5001"},
         {"4206", "4201", "_", "4200"},
         false},
        {"a cross-correlation", {Waveform('C')}, false, Join(Fixed(), common), {}, false},
    };
    for (const auto& c : cases)
    {
        MakePanel();
        // The two waveform pairs hold the same data and differ only in the call that adds them.
        // AddVectors makes a simultaneous set, which earns the four extra pane entries; repeated
        // AddVector calls do not.
        if (c.simultaneous)
            ASSERT_TRUE(panel->AddVectors(c.vectors));
        else
            for (const wxVectorData& v : c.vectors)
                ASSERT_TRUE(panel->AddVector(v));
        // The row depends on the kind of data, so it is built after the vectors are in.
        panel->BuildTools();
        EXPECT_EQ(Items(Tool(ID_VECTOR_TOOLS)), c.tools) << c.name;
        EXPECT_EQ(Items(Tool(ID_VECTOR_PANE)), c.pane) << c.name;
        EXPECT_EQ(Tool(ID_VECTOR_DECIBEL)->IsEnabled(), c.decibel) << c.name;
        EXPECT_EQ(Tool(ID_VECTOR_INSTANCE), nullptr) << c.name;
        // A repeated call must leave the row as it is; otherwise every tool would appear twice
        // under the same id.
        panel->BuildTools();
        EXPECT_EQ(Items(Tool(ID_VECTOR_TOOLS)), c.tools) << c.name << ": built once";
        panel->Destroy();
    }

    // The cross-correlation keeps no units and no dialogs, and margins of 5 % at both ends.
    Show({Waveform('C')});
    for (int id :
         {ID_VECTOR_UNIT_A, ID_VECTOR_UNIT_V, ID_VECTOR_UNIT_S, ID_VECTOR_PROPERTIES, ID_VECTOR_COMPUTING})
        EXPECT_FALSE(Tool(id)->IsEnabled()) << id;
    EXPECT_DOUBLE_EQ(Chart().AxisY(0).GetExtraMin(), 0.05);
    EXPECT_DOUBLE_EQ(Chart().AxisY(0).GetExtraMax(), 0.05);
    EXPECT_FALSE(Tool(ID_VECTOR_COMPUTING)->IsEnabled()) << "no database";
}

TEST_F(MultiVectPanel, InstancesAndTheStoredToolStates)
{
    // All three are written before Show, since the tools take their first state from the
    // configuration.
    wxConfigBase::Get()->Write("/OffRtChartS/ShowAnalysisPane", true);
    wxConfigBase::Get()->Write("/OffRtChartS/PeaksAuto", true);
    wxConfigBase::Get()->Write("/OffRtChartS/PeaksAutoMax", 7L);
    // The vectors hold 1, 3 and 2 instances of 400 lines each (1200 / 3 and 800 / 2). The choice
    // has to cover the largest number, so it lists 1 to 3 and then the average: four entries,
    // although the largest vector is neither first nor last.
    Show({Vector('S', 'R', std::vector<double>(400, 1.0), 2.5),
          Vector('S', 'R', std::vector<double>(1200, 1.0), 2.5, 25, 3),
          Vector('S', 'R', std::vector<double>(800, 1.0), 2.5, 25, 2)});
    auto* choice = static_cast<wxChoice*>(Tool(ID_VECTOR_INSTANCE));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetCount(), 4u);
    EXPECT_EQ(choice->GetString(0), "1");
    EXPECT_EQ(choice->GetString(2), "3");
    EXPECT_EQ(choice->GetString(3), "Averaged");
    EXPECT_EQ(choice->GetSelection(), 3) << "spectra start averaged";
    EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(Tool(ID_VECTOR_SHOW_PANE))->GetValue());
    // The button works the other way round from its setting's name: a stored true presses it, and
    // pressed means that the pane is hidden.
    EXPECT_FALSE(Tool(ID_VECTOR_PANE)->IsShown());
    EXPECT_TRUE(static_cast<wxCheckBox*>(Tool(ID_VECTOR_AUTO_PEAKS))->GetValue());

    // Stored again under the kind's group when the panel goes.
    static_cast<wxBitmapToggleButton*>(Tool(ID_VECTOR_SHOW_PANE))->SetValue(false);
    // Destroying a child window deletes it at once, so its destructor has already written the
    // states when the next line reads them.
    panel->Destroy();
    // The default given here is the opposite of the expected value, so a missing entry fails the
    // check too.
    EXPECT_FALSE(wxConfigBase::Get()->ReadBool("/OffRtChartS/ShowAnalysisPane", true));
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/OffRtChartS/PeaksAutoMax", 0), 7);

    // 300 values in 3 instances, 100 samples each.
    Show({Vector('T', 'R', std::vector<double>(300, 1.0), 0.001, 25, 3)});
    choice = static_cast<wxChoice*>(Tool(ID_VECTOR_INSTANCE));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetSelection(), 0) << "waveforms start on the first";
}

TEST_F(MultiVectPanel, YRangeOfSpectraIsPinnedAtItsMinimumAndFollowsTheDataWithoutAutoscaling)
{
    Show({Spectrum()});
    // Only the lower end is pinned for a spectrum; its upper end stays free to follow the data. A
    // waveform swings to both sides and has no pinned minimum.
    EXPECT_TRUE(Chart().AxisY(0).Scale().IsConstrMinFixed());
    EXPECT_FALSE(Chart().AxisY(0).Scale().IsConstrMaxFixed());
    panel->Destroy();
    Show({Waveform('R', 1000, 1)});
    EXPECT_FALSE(Chart().AxisY(0).Scale().IsConstrMinFixed());
    panel->Destroy();

    wxConfigBase::Get()->Write("/SettingsUI/Chart autoscaling", false);
    Show({Spectrum()});
    // NaN clears both limits and the range is set far off the data, so the limits compared below
    // can only come from RefreshPlots.
    Chart().AxisY(0).SetConstrMin(std::nan(""), false);
    Chart().AxisY(0).SetConstrMax(std::nan(""), false);
    Chart().AxisY(0).SetRange(-100, 100);
    panel->RefreshPlots('A', false, false);
    double min = 0, max = 0;
    Chart().GetRealRangeY(0, min, max, false);
    EXPECT_DOUBLE_EQ(Chart().AxisY(0).GetConstrMin(), min);
    EXPECT_DOUBLE_EQ(Chart().AxisY(0).GetConstrMax(), max);
    // Both variables start at 0, so equality with the limits alone could hold for untouched zeros.
    // The known largest value rules that out.
    EXPECT_DOUBLE_EQ(max, 4);
}

TEST_F(MultiVectPanel, FaultSetsOfASpectrumAndOfAWaveform)
{
    Show({Spectrum()});
    ASSERT_EQ(panel->GetFaultSets().size(), 1u);
    const int label = Chart().FindText(1);
    ASSERT_NE(label, wxNOT_FOUND);
    EXPECT_EQ(Chart().Text(label).GetText(), "A-RPM 25.0 Hz");
    EXPECT_FALSE(Chart().Text(label).GetVisible());
    bool visible = true;
    const std::vector<double> lines = Lines(1, &visible);
    // The last of the 400 lines stands at 399 x 2.5 = 997.5 Hz, and 997.5 / 25 = 39.9, which
    // leaves 39 whole multiples.
    ASSERT_EQ(lines.size(), 39u) << "25 to 975 Hz below 997.5 Hz";
    EXPECT_EQ(lines[0], 25);
    EXPECT_EQ(lines[1], 50);
    EXPECT_EQ(lines[2], 75);
    EXPECT_FALSE(visible);
    // The lines exist from the start but hidden; showing a set changes their visibility and the
    // set's own flag together.
    panel->ShowFaultSet(0, true, false);
    Lines(1, &visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(panel->GetFaultSets()[0].shown);

    // The ninth set starts the letters and colours again; a set without a step draws nothing.
    for (int i = 1; i < 8; ++i)
        panel->AddFaultSet(i + 1, "CUST");
    // The return value is the new set's number, 9, while its index is 8. With eight letters and
    // colours, index 8 wraps round to those of index 0.
    EXPECT_EQ(panel->AddFaultSet(0, "GMF"), 9);
    EXPECT_EQ(panel->GetFaultSets()[8].letter, "A");
    EXPECT_EQ(panel->GetFaultSets()[8].colour, panel->GetFaultSets()[0].colour);
    panel->DrawFaultLines(0);
    EXPECT_TRUE(Lines(9).empty());
    EXPECT_EQ(Chart().Text(Chart().FindText(9)).GetText(), "A-GMF 0.0 Hz");
    // The start line has id 0 and is no part of a fault set, so redrawing the sets must not remove
    // it.
    EXPECT_EQ(Lines(0).size(), 1u) << "the start line stays";
    panel->Destroy();

    // On a raw waveform the lines run from the start line every period: 0.1, 0.14, 0.18 s ...
    Show({Waveform('R', 1000)});
    // At 25 Hz one period is 1 / 25 = 0.04 s. The lines are counted from the start line, so it has
    // to be moved before they are drawn.
    Chart().Line(0).SetVal(0.1);
    panel->DrawFaultLines(0);
    const std::vector<double> periods = Lines(1);
    ASSERT_GE(periods.size(), 3u);
    EXPECT_DOUBLE_EQ(periods[0], 0.1);
    EXPECT_NEAR(periods[1], 0.14, 1e-12);
    EXPECT_NEAR(periods[2], 0.18, 1e-12);
    // The last of 1000 samples lies at 0.999 s, and the lines stop before it.
    EXPECT_LT(periods.back(), 0.999);
    // Zooms the X axis to one period from the start line: 0.1 to 0.1 + 0.04 = 0.14 s.
    panel->ShowRevolution(0);
    EXPECT_NEAR(Chart().AxisX().GetMin(), 0.1, 1e-12);
    EXPECT_NEAR(Chart().AxisX().GetMax(), 0.14, 1e-12);
}

TEST_F(MultiVectPanel, InformationBlockHoldsTheSpeedAndTheLibrarysValues)
{
    Show({Spectrum(25)});
    const wxString info = Chart().Text(3).GetText();
    // 25 Hz x 60 = 1500 revolutions a minute.
    EXPECT_TRUE(info.StartsWith("Rpm = 1500.0\n(25.00 Hz)\n")) << info;
    EXPECT_TRUE(info.Contains("RMS = ")) << info;
    EXPECT_TRUE(info.Contains("F = 25.00 Hz")) << info;
    // The block takes the pen colour of its plot, which ties the text to the curve it describes.
    EXPECT_EQ(Chart().Text(3).GetForegroundColor(), Chart().wxCurvaBase::Plot(0).Pen().GetColour());
}

TEST_F(MultiVectPanel, PeaksLabelledByFaultOrderAndTheCursorReadsThePeak)
{
    wxConfigBase::Get()->Write("/SettingsUI/Peaks format", 1L);
    wxConfigBase::Get()->Write("/OffRtChartS/PeaksAuto", true);
    // With a maximum of one, just one of the two peaks below may show its label, and the larger
    // one has to win.
    wxConfigBase::Get()->Write("/OffRtChartS/PeaksAutoMax", 1L);
    // The line at 50 Hz stands at 2.02 x F0 and matches the first set with order 2; 10 Hz matches none.
    std::vector<double> lines(400, 0.01);
    // Row times 2.5 Hz gives the frequency: row 4 is 10 Hz and row 20 is 50 Hz.
    lines[4] = 4;
    lines[20] = 2;
    // F0 is 50 / 2.02, about 24.75 Hz. Twice that is 49.5 Hz, half a hertz from the peak and well
    // within one line of 2.5 Hz, so order 2 matches although the ratio is not whole. For 10 Hz the
    // ratio is about 0.4.
    Show({Vector('S', 'R', lines, 2.5, 50 / 2.02)});
    const std::vector<PeakPoint>& peaks = panel->GetPeaks();
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_DOUBLE_EQ(peaks[0].frequency, 10);
    EXPECT_DOUBLE_EQ(peaks[1].frequency, 50);
    wxCurvaPlotEx& plot = PlotEx(0);
    // Marks with id 0 are the peak labels, in the order of the peaks: first 10 Hz, then 50 Hz.
    // Both exist, and the maximum decides only which is visible.
    const wxArrayInt marks = plot.FindMarks(0);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(static_cast<PlotMarkMarker&>(plot.Mark(marks[1])).text, "2 RPM ");
    EXPECT_EQ(static_cast<PlotMarkMarker&>(plot.Mark(marks[0])).text, "10.00 Hz ");
    EXPECT_TRUE(plot.Mark(marks[0]).visible) << "the largest one is labelled";
    EXPECT_FALSE(plot.Mark(marks[1]).visible);

    // A cursor exactly on a peak reads its amplitude; one beside it the plot's value at the nearest row.
    PlotMarkCursor cursor(peaks[0].frequency, wxCURVA_MARK_RECTANGLE, *wxRED_PEN);
    // The cursor mark and its text are found by the same id, so it must be set before AddMark
    // copies the cursor into the plot.
    cursor.id = kCursorTextId;
    plot.AddMark(cursor);
    panel->AddCursorText(cursor);
    panel->UpdateCursorTexts();
    const wxString on = Chart().Text(Chart().FindText(kCursorTextId)).GetText();
    EXPECT_TRUE(on.StartsWith(wxString::Format("F = 10.00 Hz\nRMS = %.2f\n", peaks[0].amplitude))) << on;
    EXPECT_NE(peaks[0].amplitude, 4) << "the peak's amplitude is its band's RMS, not the line";
    // 11 / 2.5 = 4.4, so the nearest row is 4, the line of height 4 at 10 Hz. The text still gives
    // the cursor's own position, 11 Hz.
    plot.Mark(plot.FindMarks(kCursorTextId)[0]).x = 11;
    panel->UpdateCursorTexts();
    EXPECT_TRUE(
        Chart().Text(Chart().FindText(kCursorTextId)).GetText().StartsWith("F = 11.00 Hz\nRMS = 4.00\n"));
}

namespace
{
// A pop-up dismissed as a click outside it dismisses it.
class UserDismissed : public PopupWindowDestroyed
{
public:
    using PopupWindowDestroyed::PopupWindowDestroyed;
    // DismissAndNotify is protected and, unlike a plain Dismiss, also calls OnDismiss, the path a
    // click outside takes.
    void ClickOutside() { DismissAndNotify(); }
};
} // namespace

TEST_F(MultiVectPanel, PopUpListsReachTheirPanelAndGoWhenDismissed)
{
    MakePanel();
    int clicks = 0;
    // The handler sits on the panel while the button is a child of the pop-up, so the count rises
    // only if the event climbs from one to the other.
    panel->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent&) { ++clicks; });
    auto* popup = new UserDismissed(panel);
    auto* button = new wxButton(popup, wxID_ANY, "Peak");
    popup->Popup();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(clicks, 1) << "the list's commands go on to the panel";
    EXPECT_EQ(popup->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);

    // The weak reference turns null when the window is deleted, so it can be tested afterwards
    // where the plain pointer would dangle.
    const wxWeakRef<wxWindow> alive(popup);
    popup->ClickOutside();
    // Windows scheduled for destruction are deleted in idle processing, so one idle round is run
    // before the check.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive) << "a dismissed list destroys itself";
}
