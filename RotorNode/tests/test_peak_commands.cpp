// The panel's peak, cursor and fault-set commands on a spectrum: the peak table of 5, 20 and 50 rows with its
// checks and selection, the cursor stepped among the peaks, placed by a click and removed, automatic peaks
// switched and stepped, the series table, and the fault sets stepped, checked and hidden.

#include "RotorNode/tests/multivectpanel_case.h"
#include "RotorNode/vectors/peak_tables.h"
#include "RotorNode/vectors/popupwindow.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/spinctrl.h>

namespace
{
// Works on a panel showing one synthetic spectrum whose peaks lie at known frequencies. Commands
// are sent to the panel by ID, pop-up lists are found among its children and operated by made-up
// events, and the result is read from the marks, lines and texts of the chart.
class PeakCommands : public MultiVectPanel
{
protected:
    // A spectrum of 400 lines 1 Hz apart with peaks lines 5, 10, ... falling in height; F0 25 Hz.
    void ShowPeaks(int peaks)
    {
        // Written ahead of Show so that the panel finds them. The limit of 60 leaves room for the
        // table of 50 rows, and 5 is the number of peaks marked automatically.
        wxConfigBase::Get()->Write("/SettingsUI/Max peaks count", 60L);
        wxConfigBase::Get()->Write("/OffRtChartS/PeaksAuto", true);
        wxConfigBase::Get()->Write("/OffRtChartS/PeaksAutoMax", 5L);
        std::vector<double> lines(400, 0.001);
        // Peak k stands at 5k Hz: the first is 1.99 high at 5 Hz, the fiftieth 1.50 at 250 Hz. As
        // the height falls with frequency, ranking by height and by frequency gives the same
        // order.
        for (int k = 1; k <= peaks; ++k)
            lines[static_cast<size_t>(5 * k)] = 2 - 0.01 * k;
        Show({Vector('S', 'R', lines, 1, 25)});
    }
    // The same command may come from a button or from a menu, so the type can be chosen; the event
    // is handled before the call returns.
    void Fire(int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    }
    // The list of the pop-up the last command opened.
    template <class T>
    T* PopupList(int id)
    {
        PopupWindowDestroyed* popup = nullptr;
        // Children are listed in the order they were added, so keeping the last match finds the
        // newest pop-up even while an earlier one still exists. The result is null without a
        // pop-up or when the list is of another type.
        for (wxWindow* child : panel->GetChildren())
        {
            if (auto* p = dynamic_cast<PopupWindowDestroyed*>(child))
                popup = p;
        }
        return popup ? dynamic_cast<T*>(popup->FindWindow(id)) : nullptr;
    }
    void FromList(wxControlWithItems* list, wxEventType type, int row)
    {
        // Neither SetSelection nor Check sends an event, so the row is selected first and the
        // event follows, as after a click. For a check event the caller sets the box where it
        // matters.
        if (type == wxEVT_LISTBOX)
            list->SetSelection(row);
        wxCommandEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->GetEventHandler()->ProcessEvent(event);
    }
    double CursorX()
    {
        const wxArrayInt marks = PlotEx(0).FindMarks(kCursorTextId);
        // The peaks lie at positive frequencies, so -1 cannot be mistaken for a cursor position.
        return marks.empty() ? -1 : PlotEx(0).Mark(marks[0]).x;
    }
};
} // namespace

TEST_F(PeakCommands, PeakTablesOfFiveTwentyAndFiftyRows)
{
    std::vector<int> heights;
    for (int rows : {5, 20, 50})
    {
        SCOPED_TRACE(rows);
        ShowPeaks(rows);
        ASSERT_EQ(panel->GetPeaks().size(), static_cast<size_t>(rows));
        Fire(ID_VECTOR_CHECK_PEAKS);
        auto* list = PopupList<wxCheckListBox>(ID_VECTOR_CHECK_PEAKS);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), static_cast<unsigned>(rows));
        // Rows are numbered from 1 while the peaks are indexed from 0, so row 1 of the list shows
        // peak number 2.
        EXPECT_EQ(list->GetString(1), PeakTableRow(2, panel->GetPeaks()[1], 25));
        const wxArrayInt marks = PlotEx(0).FindMarks(0);
        // Marks and rows run in the same order. In the longer tables this covers both kinds of
        // row, as just five peaks are marked automatically.
        for (unsigned n = 0; n < list->GetCount(); ++n)
            EXPECT_EQ(list->IsChecked(n), PlotEx(0).Mark(marks[n]).visible) << n;
        heights.push_back(list->GetParent()->GetSize().y);

        // Unchecking a row hides its mark; selecting one puts the cursor on its peak.
        list->Check(0, false);
        FromList(list, wxEVT_CHECKLISTBOX, 0);
        EXPECT_FALSE(PlotEx(0).Mark(marks[0]).visible);
        FromList(list, wxEVT_LISTBOX, 2);
        // Row 2 is the third peak, at 3 * 5 = 15 Hz.
        EXPECT_EQ(CursorX(), 15);
        EXPECT_NE(Chart().FindText(kCursorTextId), wxNOT_FOUND);
        // The next round shows a new panel with another number of peaks, so this one goes first.
        panel->Destroy();
    }
    // Twenty rows grow by 170 pixels over ten, fifty by 374 (32 rows shown, the list scrolls).
    EXPECT_LT(heights[0], heights[1]);
    // At 17 pixels a row, 20 rows are 10 over ten and add 170; 50 rows are capped at 32, which is
    // 22 over ten and adds 374. Comparing the difference leaves out the part of the height common
    // to both.
    EXPECT_EQ(heights[2] - heights[1], 374 - 170);
}

TEST_F(PeakCommands, CursorStepsFromPeakToPeakAndGoes)
{
    ShowPeaks(5);
    Fire(ID_VECTOR_NEXT_PEAK);
    EXPECT_EQ(CursorX(), -1) << "no cursor, nothing moves";

    // A plain click in the plot area places the cursor; a Ctrl-click does not move it.
    const wxRect area = Chart().PlotArea().GetBounds();
    // D2P_X counts from the plot area's edge, so the area's corner is added to get a position in
    // the chart window.
    const int pixel = Chart().D2P_X(12);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(area.GetTopLeft() + wxPoint(pixel, 10));
    Chart().GetEventHandler()->ProcessEvent(click);
    // A pixel covers a stretch of frequency, so the cursor may land up to a line beside 12.
    EXPECT_NEAR(CursorX(), 12, 1);
    const double placed = CursorX();
    wxMouseEvent ctrl(wxEVT_LEFT_DOWN);
    ctrl.SetPosition(area.GetTopLeft() + wxPoint(Chart().D2P_X(20), 10));
    ctrl.SetControlDown(true);
    Chart().GetEventHandler()->ProcessEvent(ctrl);
    EXPECT_EQ(CursorX(), placed);

    // From 12 the peak at 10 is nearer than the one at 15, and asking again stays there. The steps
    // then go to 15, back to 10 and to 5, where a further step back finds no peak and leaves the
    // cursor.
    const struct
    {
        int id;
        double x;
    } steps[] = {{ID_VECTOR_NEAREST_PEAK, 10}, {ID_VECTOR_NEAREST_PEAK, 10}, {ID_VECTOR_NEXT_PEAK, 15},
                 {ID_VECTOR_PREV_PEAK, 10},    {ID_VECTOR_PREV_PEAK, 5},     {ID_VECTOR_PREV_PEAK, 5}};
    for (const auto& step : steps)
    {
        Fire(step.id, wxEVT_MENU);
        EXPECT_EQ(CursorX(), step.x) << step.id;
    }

    // Given a value first, so that the 0 expected after the removal shows a reset and not an
    // untouched line.
    Chart().Line(0).SetVal(7);
    Fire(ID_VECTOR_REMOVE_CURSORS);
    EXPECT_TRUE(PlotEx(0).FindMarks(kCursorTextId).empty());
    EXPECT_EQ(Chart().FindText(kCursorTextId), wxNOT_FOUND);
    EXPECT_EQ(Chart().Line(0).GetVal(), 0);
}

TEST_F(PeakCommands, AutomaticPeaksSwitchedAndStepped)
{
    // Eight peaks against five marked automatically leave hidden ones in reserve, so the count of
    // visible marks can follow the steps.
    ShowPeaks(8);
    auto* check = static_cast<wxCheckBox*>(Tool(ID_VECTOR_AUTO_PEAKS));
    ASSERT_TRUE(check->GetValue());
    wxSpinCtrl* spin = nullptr;
    // The spin control is found by its type among the tools.
    for (wxWindow* child : panel->FindWindow(ID_VECTOR_TOOLS)->GetChildren())
    {
        if (auto* s = dynamic_cast<wxSpinCtrl*>(child))
            spin = s;
    }
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->GetValue(), 5);

    // Hidden marks stay in the plot, so the visible ones are counted and not the marks found.
    const auto visible = [this]()
    {
        int shown = 0;
        for (int mark : PlotEx(0).FindMarks(0))
            shown += PlotEx(0).Mark(mark).visible ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(visible(), 5);
    Fire(ID_VECTOR_AUTO_PEAKS_FEWER, wxEVT_MENU);
    EXPECT_EQ(spin->GetValue(), 4);
    EXPECT_EQ(visible(), 4);
    Fire(ID_VECTOR_AUTO_PEAKS_MORE, wxEVT_MENU);
    EXPECT_EQ(spin->GetValue(), 5);
    EXPECT_EQ(visible(), 5);

    // Switching off hides the marks but keeps the number in the spin control, which is why
    // switching on again brings back five.
    Fire(ID_VECTOR_AUTO_PEAKS_OFF, wxEVT_MENU);
    EXPECT_FALSE(check->GetValue());
    EXPECT_EQ(visible(), 0);
    Fire(ID_VECTOR_AUTO_PEAKS_ON, wxEVT_MENU);
    EXPECT_TRUE(check->GetValue());
    EXPECT_EQ(visible(), 5);

    Fire(ID_VECTOR_HIDE_PEAKS);
    EXPECT_EQ(visible(), 0);
    // Already on: nothing is identified again, so the hidden marks stay hidden.
    Fire(ID_VECTOR_AUTO_PEAKS_ON, wxEVT_MENU);
    EXPECT_EQ(visible(), 0);
}

TEST_F(PeakCommands, SeriesTableMarksTheSelectedSeries)
{
    // Peaks at equal distances of 5 Hz form a series, which gives the table at least one row.
    ShowPeaks(8);
    ASSERT_FALSE(panel->GetSeries().empty());
    Fire(ID_VECTOR_SERIES);
    auto* list = PopupList<wxListBox>(ID_VECTOR_SERIES_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), panel->GetSeries().size());
    EXPECT_EQ(list->GetString(0), SeriesTableRow(1, panel->GetSeries()[0], 25));
    FromList(list, wxEVT_LISTBOX, 0);
    EXPECT_TRUE(panel->GetSeries()[0].shown);
    EXPECT_NE(Chart().FindText(kSeriesId), wxNOT_FOUND);
}

TEST_F(PeakCommands, FaultSetsSteppedCheckedAndHidden)
{
    ShowPeaks(5);
    panel->AddFaultSet(2.0, "GMF");
    panel->AddFaultSet(3.0, "BPF");
    panel->DrawFaultLines(25);
    // Lines reports through its second argument whether the set's lines are visible; the set is
    // recognised by its text ID.
    const auto shown = [this](int set)
    {
        bool visible = false;
        Lines(static_cast<unsigned long>(panel->GetFaultSets()[set].textId), &visible);
        return visible;
    };
    // One set is there before the two are added, so GMF has index 1 and BPF index 2.
    ASSERT_EQ(panel->GetFaultSets().size(), 3u);
    // Everything is hidden first, so that what is visible in the loop below comes from the
    // stepping alone.
    panel->ShowAllFaultSets(false);

    // The first step forward enters set 0. Stepping wraps at both ends: after 2 comes 0 again, and
    // back from 0 leads to 2.
    const struct
    {
        int id;
        int current;
    } steps[] = {{ID_VECTOR_NEXT_FAULT, 0}, {ID_VECTOR_NEXT_FAULT, 1}, {ID_VECTOR_NEXT_FAULT, 2},
                 {ID_VECTOR_NEXT_FAULT, 0}, {ID_VECTOR_PREV_FAULT, 2}, {ID_VECTOR_PREV_FAULT, 1}};
    for (const auto& step : steps)
    {
        Fire(step.id);
        ASSERT_EQ(panel->GetCurrentFaultSet(), step.current) << step.id;
        for (int set = 0; set < 3; ++set)
            EXPECT_EQ(shown(set), set == step.current) << "set " << set << " after " << step.id;
    }

    // A checked set keeps its lines when the current one moves away; the list shows checks and the
    // current set.
    Fire(ID_VECTOR_CHECK_FAULTS, wxEVT_MENU);
    auto* list = PopupList<wxCheckListBox>(ID_VECTOR_CHECK_FAULTS);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3u);
    // The letter follows the index, so the second set is B.
    EXPECT_EQ(list->GetString(1), "B - GMF");
    EXPECT_EQ(list->GetSelection(), 1);
    list->Check(1, true);
    FromList(list, wxEVT_CHECKLISTBOX, 1);
    EXPECT_TRUE(panel->GetFaultSets()[1].shown);
    // Set 2 becomes current and is shown for that reason, while set 1, current until now, stays
    // because it is checked.
    FromList(list, wxEVT_LISTBOX, 2);
    EXPECT_EQ(panel->GetCurrentFaultSet(), 2);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    FromList(list, wxEVT_CHECKLISTBOX, 0);
    EXPECT_TRUE(shown(0)) << "checking a set that is not current shows it";

    // Hiding clears the checks as well as the current set, so set 1 does not stay visible either;
    // the list opened next has to show that.
    Fire(ID_VECTOR_HIDE_FAULTS);
    EXPECT_EQ(panel->GetCurrentFaultSet(), -1);
    Fire(ID_VECTOR_CHECK_FAULTS);
    // The list is looked up again, as the earlier pointer belongs to the previous pop-up.
    list = PopupList<wxCheckListBox>(ID_VECTOR_CHECK_FAULTS);
    ASSERT_NE(list, nullptr);
    for (unsigned row = 0; row < list->GetCount(); ++row)
        EXPECT_FALSE(list->IsChecked(row)) << row;
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    // Events queued while the list opened, such as those from taking the focus, run here, so a
    // selection they caused would show in the next check.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(panel->GetCurrentFaultSet(), -1) << "the list's focus chooses no set";

    // Without a database no catalogue opens.
    Fire(ID_VECTOR_ADD_BEARING);
    EXPECT_EQ(panel->GetFaultSets().size(), 3u);
}
