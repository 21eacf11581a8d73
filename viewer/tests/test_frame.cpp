/*
 * Drives the viewer's main frame through its command handlers and checks the tree, the shown
 * window, the windows attached to the updater and the configuration left behind. The fixture holds
 * one updater and one frame that works on it. A test creates a MemoryConfig, opens a frame and
 * runs commands; Close followed by Open on the same configuration acts as a restart. Modal dialogs
 * are answered by ModalAnswers, which must be prepared before the command that raises them. Tree
 * items are found by path, so a test can follow them through renames and moves.
 */
#include "viewer/data/archive_updater.h"
#include "viewer/data/strip_updater.h"
#include "viewer/frame/mainframe.h"
#include "viewer/tests/viewer_case.h"
#include "viewer/wizard/wizarddlg.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvachart.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/treepath.h"

#include "testsupport/memory_config.h"
#include "testsupport/modal_answers.h"

#include <wx/app.h>
#include <wx/textdlg.h>
#include <wx/timectrl.h>

#include <memory>

namespace
{
class FrameTest : public ViewerCase
{
protected:
    void TearDown() override
    {
        // Covers tests that end with an open frame; after Close the pointer is null and nothing is
        // left to destroy.
        if (frame)
            frame->Destroy();
        // Destroy only queues a top-level window; idle processing deletes it. This must come
        // before the updater is released, because the frame was built on that pointer.
        wxTheApp->ProcessIdle();
        updater.reset();
        ViewerCase::TearDown();
    }

    // Replaces an open frame by a new one. The updater is kept while the mode stays the same and
    // rebuilt when it changes, so two Open(false) calls in a row share one wxCurvaUpdater.
    wxMainFrame* Open(bool strip, const wxString& path = wxString())
    {
        if (frame)
            frame->Destroy();
        // The cast tells the mode of the held updater: with strip true and a wxCurvaUpdater held,
        // true differs from false and a new updater is made.
        if (!updater || strip != (dynamic_cast<wxStripUpdater*>(updater.get()) != nullptr))
        {
            updater.reset();
            if (strip)
                updater = std::make_unique<wxStripUpdater>(Dsn(), User(), Password());
            else
                updater = std::make_unique<wxCurvaUpdater>(Dsn(), User(), Password());
        }
        frame = new wxMainFrame(updater.get(), strip ? kStripWindowClass : kChartWindowClass, path);
        frame->Show();
        return frame;
    }

    // Closes the frame as the user does: its state goes into the configuration.
    void Close()
    {
        // Close sends the close event, which Destroy in TearDown does not. The argument true means
        // that a handler cannot veto it.
        frame->Close(true);
        // Cleared so that neither the next Open nor TearDown destroys the same frame twice.
        frame = nullptr;
        // Lets the queued deletion happen now, so a test reads the configuration after the frame
        // is gone.
        wxTheApp->ProcessIdle();
    }

    // Looks the path up afresh at each call. A path that is not in the tree gives an invalid item,
    // which the tests check with IsOk.
    wxTreeItemId Item(const wxString& path) { return FindTreeItemByPath(frame->GetTree(), path); }

    // The set-up dialog answered with OK after naming the set and giving it plots of tags.
    static void AnswerSetup(ModalAnswers& answers, const wxString& name, std::vector<long> tags)
    {
        // The callback runs only when the dialog opens, after this function has returned, so it
        // holds copies of the name and the tags.
        answers.Answer<wxCurvaWizardDlg>(wxID_OK,
                                         [name, tags](wxCurvaWizardDlg& dialog)
                                         {
                                             wxCurvaBase& chart = *dialog.GetChart();
                                             // Removes what the dialog starts with, so that an
                                             // edited set ends up with exactly the given tags.
                                             // Index 0 is deleted each time because the rest move
                                             // down.
                                             while (chart.PlotNums() > 0)
                                                 chart.DelPlot(0);
                                             for (long tag : tags)
                                             {
                                                 wxCurvaPlotAttr plot(wxString::Format("T%ld", tag),
                                                                      *wxBLACK_PEN);
                                                 // The ID carries the TAG whose data the plot shows;
                                                 // the pen and the "T5" style name are only there to
                                                 // build it.
                                                 plot.SetID(tag);
                                                 chart.AddPlot(wxCurvaPlot(plot, vData(2)));
                                             }
                                             dialog.GetTitleField()->SetValue(name);
                                             dialog.FillLists();
                                             EXPECT_TRUE(dialog.Accept());
                                         });
    }

    // Names the text prompts get, one per prompt.
    static void AnswerNames(ModalAnswers& answers, std::vector<wxString> names)
    {
        // The counter is shared because the lambda is stored by value and its own members are
        // const; each prompt then moves on by one name. Once the names are used up, a prompt gets
        // an empty text.
        auto next = std::make_shared<size_t>(0);
        answers.Answer<wxTextEntryDialog>(wxID_OK, [names, next](wxTextEntryDialog& dialog)
                                          { dialog.SetValue(*next < names.size() ? names[(*next)++] : ""); });
    }

    // Calls the handler directly with an empty event, past the ribbon, so it runs even where the
    // button is disabled. ReadingAccountCannotChangeTheTree relies on this.
    void Click(void (wxMainFrame::*command)(wxRibbonButtonBarEvent&))
    {
        wxRibbonButtonBarEvent event;
        (frame->*command)(event);
    }

    void AddGroup(const wxString& name)
    {
        ModalAnswers answers;
        AnswerNames(answers, {name});
        // With nothing selected the group goes to the top level; a selected group would become its
        // parent.
        frame->GetTree()->UnselectAll();
        Click(&wxMainFrame::OnAddGroup);
    }

    void AddChart(const wxString& group, const wxString& name, std::vector<long> tags)
    {
        ModalAnswers answers;
        AnswerSetup(answers, name, std::move(tags));
        // The selection decides where the chart goes, so the group must already exist.
        frame->GetTree()->SelectItem(Item(group));
        Click(&wxMainFrame::OnAddChart);
    }

    // Owned by the fixture and passed to the frame as a plain pointer, so it has to outlive the
    // frame.
    std::unique_ptr<wxCurvaBaseUpdater> updater;
    // Deleted through Destroy as wxWidgets requires, hence no smart pointer. Null means that no
    // frame is open.
    wxMainFrame* frame = nullptr;
};

TEST_F(FrameTest, PlotViewRoundTrip)
{
    // Holds values that must be replaced on reading: a negative span, a day that February lacks
    // and an empty end.
    const MemoryConfig config("[PlotView]\nX=30\nY=40\nW=700\nH=500\nP=150\nTimeRange=-5\n"
                              "StartTime=31.02.2026 99:00:00\nEndTime=\n");
    Open(true);
    EXPECT_EQ(frame->GetSpan(), 600) << "a negative range reads as 600 seconds";
    EXPECT_EQ(frame->GetTitle(), "Current data strips");
    // 20 minutes and 5 seconds are 20 * 60 + 5 = 1205 seconds, the number expected in the
    // configuration after closing.
    frame->GetSpanPicker()->SetTime(0, 20, 5);
    Close();
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/PlotView/TimeRange", 0), 1205);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/PlotView/P", 0), 150);

    // The change from strips to charts makes Open build the other updater, while the configuration
    // stays.
    Open(false);
    EXPECT_EQ(frame->GetStartPicker()->GetValue(), wxDateTime::Today()) << "an unparsable start takes today";
    // The end is taken at opening and compared a little later, so up to 60 seconds of difference
    // pass.
    EXPECT_LE(wxDateTime::Now().Subtract(frame->GetEndPicker()->GetValue()).GetSeconds().ToLong(), 60)
        << "an empty end takes now";
    // A time other than the defaults shows that the value came back through the stored
    // day.month.year text and not from today's date.
    frame->GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Jan, 2026, 6, 30, 0));
    Close();
    EXPECT_EQ(wxConfigBase::Get()->Read("/PlotView/StartTime", ""), "01.01.2026 06:30:00");
    Open(false);
    EXPECT_EQ(frame->GetStartPicker()->GetValue(), wxDateTime(1, wxDateTime::Jan, 2026, 6, 30, 0));
}

TEST_F(FrameTest, GroupNamesUniqueInTheirParentWithoutSlash)
{
    const MemoryConfig config;
    Open(false);
    ModalAnswers answers;
    // The first command takes "Pumps". The second is refused "Pumps" and "A/B" and accepts
    // "pumps", which makes 1 + 3 = 4 prompts. "Fans" is left for the third command.
    AnswerNames(answers, {"Pumps", "Pumps", "A/B", "pumps", "Fans"});
    Click(&wxMainFrame::OnAddGroup);
    // Puts the second group beside the first. Inside "Pumps" the same name would be no duplicate.
    frame->GetTree()->UnselectAll();
    Click(&wxMainFrame::OnAddGroup);
    EXPECT_EQ(answers.Count<wxTextEntryDialog>(), 4u) << "a duplicate and a slash ask again";
    EXPECT_TRUE(Item("pumps").IsOk()) << "a case variant is another name";
    // "A/B" read as a path would have made a group "A" with "B" below it.
    EXPECT_FALSE(Item("A").IsOk());
    frame->GetTree()->SelectItem(Item("Pumps"));
    Click(&wxMainFrame::OnAddGroup);
    EXPECT_TRUE(Item("Pumps/Fans").IsOk()) << "a group in the selected group";
}

TEST_F(FrameTest, ChartsStoredAndSelectedBack)
{
    const MemoryConfig config;
    Open(false);
    AddGroup("Pumps");
    AddChart("Pumps", "P-1", {5});
    const wxTreeItemId chart = Item("Pumps/P-1");
    ASSERT_TRUE(chart.IsOk());
    EXPECT_EQ(frame->GetTree()->GetSelection(), chart);
    ASSERT_NE(frame->GetShownWindow(), nullptr);
    EXPECT_EQ(frame->GetShownWindow(), frame->ItemWindow(chart));
    // The chart's title is the name of its group, not the name of the set, "P-1".
    EXPECT_EQ(frame->GetShownWindow()->Chart().Title().GetText(), "Pumps");
    EXPECT_TRUE(updater->IsAttached(frame->GetShownWindow()));
    Close();

    Open(false);
    // Open got no path here, so the selection can only come from the configuration.
    EXPECT_EQ(frame->GetTree()->GetSelection(), Item("Pumps/P-1")) << "the last chart selected";
    ASSERT_NE(frame->GetShownWindow(), nullptr);
    EXPECT_EQ(frame->GetShownWindow()->Chart().Plot(0).GetID(), 5);
    // A path given at opening takes precedence over the remembered chart.
    Open(false, "Pumps");
    EXPECT_EQ(frame->GetShownWindow(), nullptr) << "a group shows no chart";
}

TEST_F(FrameTest, RenameRewritesTheStoredGroup)
{
    const MemoryConfig config;
    Open(false);
    AddGroup("Pumps");
    AddChart("Pumps", "P-1", {5});
    Close();
    // A frame that has just loaded the stored tree has no change pending, which the check after
    // the refused label needs.
    Open(false);
    // The event is built by hand and sent to the tree's handler, so no label editor has to be
    // opened.
    wxTreeEvent bad(wxEVT_TREE_END_LABEL_EDIT, frame->GetTree(), Item("Pumps/P-1"));
    bad.SetLabel("P/2");
    frame->GetTree()->GetEventHandler()->ProcessEvent(bad);
    EXPECT_FALSE(bad.IsAllowed()) << "a slash would nest the stored group";
    EXPECT_FALSE(frame->GetRewrite());
    wxTreeEvent edit(wxEVT_TREE_END_LABEL_EDIT, frame->GetTree(), Item("Pumps/P-1"));
    edit.SetLabel("P-2");
    frame->GetTree()->GetEventHandler()->ProcessEvent(edit);
    // After an allowed edit the control itself puts the new text in. The event was sent by hand,
    // so the test does that step, and only after the handler has run with the old text still in
    // the tree.
    frame->GetTree()->SetItemText(Item("Pumps/P-1"), "P-2");
    EXPECT_TRUE(frame->GetRewrite());
    Close();
    // The stored groups mirror the tree path. The new name must be there and the old one gone, or
    // the set would come back twice at the next start.
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("/PlotView/Strips/Pumps/P-2"));
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/PlotView/Strips/Pumps/P-1"));
    Open(false);
    EXPECT_TRUE(Item("Pumps/P-2").IsOk());
}

TEST_F(FrameTest, DeleteAsksForChartsAndKeepsGroupsWithChildren)
{
    const MemoryConfig config;
    Open(false);
    AddGroup("Pumps");
    AddChart("Pumps", "P-1", {5});
    AddGroup("Empty");
    {
        ModalAnswers answers;
        // Any dialog is answered with No, so a deletion that does go through here did not depend
        // on an answer.
        answers.Answer<wxDialog>(wxID_NO);
        frame->GetTree()->SelectItem(Item("Pumps/P-1"));
        Click(&wxMainFrame::OnDeleteChart);
        EXPECT_TRUE(Item("Pumps/P-1").IsOk()) << "not confirmed";
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0], "It will remove the set \"P-1\" forever. Are you sure?");
        frame->GetTree()->SelectItem(Item("Pumps"));
        Click(&wxMainFrame::OnDeleteChart);
        EXPECT_TRUE(Item("Pumps").IsOk()) << "a group with children stays";
        frame->GetTree()->SelectItem(Item("Empty"));
        Click(&wxMainFrame::OnDeleteChart);
        EXPECT_FALSE(Item("Empty").IsOk());
        // The count is still the 1 from the chart: neither the group with children nor the empty
        // one raised a question.
        EXPECT_EQ(answers.Messages().size(), 1u) << "an empty group goes without a question";
    }
    ModalAnswers answers;
    answers.Answer<wxDialog>(wxID_YES);
    // Taken before the deletion, because the item that leads to the window is gone afterwards.
    wxCurvaBaseWindow* window = frame->ItemWindow(Item("Pumps/P-1"));
    frame->GetTree()->SelectItem(Item("Pumps/P-1"));
    Click(&wxMainFrame::OnDeleteChart);
    EXPECT_FALSE(Item("Pumps/P-1").IsOk());
    EXPECT_FALSE(updater->IsAttached(window));
    EXPECT_EQ(frame->GetShownWindow(), nullptr);
}

TEST_F(FrameTest, DragMovesIntoGroupsButNeverBelowItself)
{
    const MemoryConfig config;
    Open(false);
    AddGroup("Pumps");
    AddGroup("Fans");
    AddChart("Pumps", "P-1", {5});
    AddChart("Fans", "F-1", {6});
    // "Inner" must land inside "Pumps". The AddGroup helper clears the selection and would put it
    // at the top level.
    frame->GetTree()->SelectItem(Item("Pumps"));
    {
        ModalAnswers answers;
        AnswerNames(answers, {"Inner"});
        Click(&wxMainFrame::OnAddGroup);
    }
    wxCurvaBaseWindow* window = frame->ItemWindow(Item("Pumps/P-1"));
    EXPECT_TRUE(frame->MoveItem(Item("Pumps/P-1"), Item("Fans/F-1"))) << "onto a chart: into its group";
    // The moved chart is looked up again at its new path; it comes after F-1 as the last child.
    const wxTreeItemId moved = Item("Fans/P-1");
    ASSERT_TRUE(moved.IsOk());
    EXPECT_EQ(frame->GetTree()->GetLastChild(Item("Fans")), moved);
    EXPECT_EQ(frame->ItemWindow(moved), window) << "the same window";
    EXPECT_FALSE(Item("Pumps/P-1").IsOk());
    EXPECT_TRUE(frame->GetRewrite());

    // Both moves must be refused, because a group placed below itself would be cut off from the
    // root.
    EXPECT_FALSE(frame->MoveItem(Item("Pumps"), Item("Pumps"))) << "onto itself";
    EXPECT_FALSE(frame->MoveItem(Item("Pumps"), Item("Pumps/Inner"))) << "onto its own descendant";
    EXPECT_TRUE(Item("Pumps/Inner").IsOk());
    EXPECT_TRUE(frame->MoveItem(Item("Pumps"), Item("Fans")));
    EXPECT_TRUE(Item("Fans/Pumps/Inner").IsOk()) << "with its children";
}

TEST_F(FrameTest, EditKeepsTheDataOfTheSameTags)
{
    // An hour ago, in a range from the day before: inside it at any time of day (the frame's default range,
    // today up to now, holds no hour of today before 01:00).
    const wxDateTime base = wxDateTime::Now() - wxTimeSpan::Hours(1);
    // The two TAGs get different values, so the value read at the end tells which of them was
    // loaded.
    AddArchive(5, base, 1.0, 0);
    AddArchive(6, base, 2.0, 0);
    // The range starts 25 hours before now, and the missing end takes now, so base lies 1 hour
    // inside it.
    const MemoryConfig config(
        "[PlotView]\nStartTime=" + (base - wxTimeSpan::Day()).Format("%d.%m.%Y %H:%M:%S") + "\n");
    Open(false);
    AddGroup("Pumps");
    AddChart("Pumps", "P-1", {5});
    wxCurvaBaseWindow* window = frame->GetShownWindow();
    ASSERT_NE(window, nullptr);
    // Adding the chart has already loaded the one archive row; the checks after the edit build on
    // it.
    ASSERT_EQ(window->Chart().Plot(0).Data().GetSize(), 1u);
    {
        ModalAnswers answers;
        AnswerSetup(answers, "P-1", {5});
        Click(&wxMainFrame::OnEditChart);
    }
    EXPECT_EQ(frame->GetShownWindow(), window) << "the same TAGs keep the window";
    EXPECT_EQ(window->Chart().Plot(0).Data().GetSize(), 1u) << "and its data";
    {
        ModalAnswers answers;
        // Another TAG makes the old data useless: the window is replaced, and the updater must let
        // go of the old one and take the new one.
        AnswerSetup(answers, "P-1", {6});
        Click(&wxMainFrame::OnEditChart);
    }
    wxCurvaBaseWindow* rebuilt = frame->GetShownWindow();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, window);
    EXPECT_FALSE(updater->IsAttached(window));
    EXPECT_TRUE(updater->IsAttached(rebuilt));
    ASSERT_EQ(rebuilt->Chart().Plot(0).Data().GetSize(), 1u);
    EXPECT_DOUBLE_EQ(rebuilt->Chart().Plot(0).Data().GetValue(0, 0), 2.0) << "loaded for the new TAG";
    EXPECT_TRUE(frame->GetRewrite());
}

TEST_F(FrameTest, ReadingAccountCannotChangeTheTree)
{
    const MemoryConfig config;
    // Built by hand because Open would find this strip updater but make one for User() if the mode
    // differed; here the account itself is the point of the test.
    updater = std::make_unique<wxStripUpdater>(Dsn(), wxGetenv("KESTRON_DB_LEVEL1_USER"),
                                               wxGetenv("KESTRON_DB_LEVEL1_PASSWORD"));
    frame = new wxMainFrame(updater.get(), kStripWindowClass, wxString());
    EXPECT_FALSE(frame->CanChangeTree());
    ModalAnswers answers;
    AnswerNames(answers, {"Pumps"});
    Click(&wxMainFrame::OnAddGroup);
    Click(&wxMainFrame::OnAddChart);
    // The answers stand ready, so a handler that went on would have asked and created "Pumps". No
    // question means that it returned first.
    EXPECT_TRUE(answers.Questions().empty()) << "the commands of the disabled buttons do nothing";
    EXPECT_FALSE(Item("Pumps").IsOk());
}
} // namespace
