// The chart attribute dialog, opened through the chart's own setup and driven by control events: lists
// and states read from the chart, edits that reach the chart on OK only, nested dialogs (title, comment,
// axis) that edit the dialog's clone, so the outer Cancel undoes their OK, and the chart window's Setup
// command.

#include "testsupport/dialogs.h"
#include "wxCurva/control/curvarenderer.h"
#include "wxCurva/dialogs/curvaattrdlg.h"
#include "wxCurva/dialogs/curvaaxisdlg.h"
#include "wxCurva/dialogs/curvatextdlg.h"
#include "wxCurva/tests/dialogcontrols.h"
#include "wxCurva/tests/windowfixture.h"

#include <wx/choice.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Reads the entries of a wxChoice in list order. An id that belongs to no wxChoice gives an empty
// vector, the same result as a choice without entries.
std::vector<wxString> Items(wxDialog* dialog, int id)
{
    std::vector<wxString> items;
    if (auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id)))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            items.push_back(choice->GetString(i));
    return items;
}

class ChartDialog : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below already use the chart.
        WindowTest::SetUp();
        chart->Title().SetText("Old title");
        // A solid brush makes the fill box start ticked with its brush button enabled, so that
        // unticking it has a visible effect.
        chart->PlotArea().Brush().SetStyle(wxBRUSHSTYLE_SOLID);
        const wxCurvaText comment("Note", wxPoint(0, 0), *wxNORMAL_FONT, *wxWHITE, *wxBLACK, wxTRANSPARENT, 0,
                                  0);
        chart->AddText(wxCurvaTextObj(comment, 0, 0, 5, 5));
    }

    // Opens the chart's dialog, runs steps in it and ends it with endId; returns the modal result.
    int RunDialog(std::function<void(wxCurvaAttrDlg*)> steps, int endId)
    {
        // The steps are registered before SetupDlg, which blocks in the dialog's modal loop until
        // they have ended it. A fatal assertion inside steps returns from steps alone, so the end
        // button is still clicked and the loop does not hang.
        WhenModal<wxCurvaAttrDlg>(
            [steps, endId](wxCurvaAttrDlg* dialog)
            {
                ASSERT_NE(nullptr, dialog);
                steps(dialog);
                ClickButton(*dialog, endId);
            });
        return chart->SetupDlg(m_frame);
    }
};

TEST_F(ChartDialog, ListsAndStatesComeFromTheChart)
{
    chart->AxisY(1).SetName("Second");
    const size_t renderers = wxCurvaRenderers().size();
    ASSERT_GE(renderers, 1u) << "this platform draws with Cairo";
    // Choosing the first renderer lets the test tell a selection read from the chart from the
    // default entry 0.
    chart->SetRenderer(wxCurvaRenderers().front());
    RunDialog(
        [&](wxCurvaAttrDlg* dialog)
        {
            EXPECT_EQ("Set Chart Attributes", dialog->GetTitle());
            // The X axis comes first, so a Y axis with index n is entry n + 1. The unit follows
            // the name in brackets where there is one.
            EXPECT_EQ((std::vector<wxString>{"Axis X: ", "Axis Y: Left (rpm)", "Axis Y: Second"}),
                      Items(dialog, wxID_CHART_AXES));
            EXPECT_EQ((std::vector<wxString>{"Speed () \"\"", "Torque () \"\"", "Load (%) \"\""}),
                      Items(dialog, wxID_CHART_PLOTS));
            EXPECT_EQ((std::vector<wxString>{"Note"}), Items(dialog, wxID_CHART_TEXTS));
            EXPECT_EQ(0, Selection(dialog, wxID_CHART_AXES));
            EXPECT_EQ("Old title", Value(dialog, wxID_CHART_TITLE));

            const std::vector<wxString> engines = Items(dialog, wxID_CHART_ENGINE);
            // Entry 0 stands for no renderer, so renderer i is entry i + 1 and the first one shows
            // as selection 1.
            ASSERT_EQ(1 + renderers, engines.size());
            EXPECT_EQ("Default (GTK)", engines[0]);
            EXPECT_TRUE(engines[1].StartsWith("Graphics (\"cairo\" ")) << engines[1];
            EXPECT_EQ(1, Selection(dialog, wxID_CHART_ENGINE));

            EXPECT_TRUE(Enabled(dialog, wxID_CHART_BRUSH));
            // The position list waits for the legend to be visible, while the button for its text
            // attributes is usable for a hidden legend too.
            EXPECT_FALSE(Enabled(dialog, wxID_CHART_LEGEND_POS));
            EXPECT_TRUE(Enabled(dialog, wxID_CHART_LEGEND_CHANGE));
            EXPECT_EQ(0, Selection(dialog, wxID_CHART_LEGEND_POS));

            // The sample is the dialog's own copy of the chart.
            EXPECT_NE(chart, &dialog->GetAttr());
            // The copy is a window of its own with the dialog as its parent, so it goes when the
            // dialog goes. Take what is needed from it while the dialog is open.
            EXPECT_EQ(dialog, dialog->GetAttr().GetParent());
            EXPECT_EQ(3u, dialog->GetAttr().PlotNums());
        },
        wxID_CANCEL);
}

// One way to end the dialog. The name becomes the suffix of the test's name, so it may hold
// letters, digits and underscores but no spaces.
struct EndCase
{
    const char* name;
    int endId;
};

class ChartDialogEnd : public ChartDialog, public ::testing::WithParamInterface<EndCase>
{
};

// Makes the same edits for both ends and checks them on the clone first, so a chart left unchanged
// by Cancel cannot come from edits that did not work.
TEST_P(ChartDialogEnd, EditsReachTheChartOnOkOnly)
{
    const bool ok = GetParam().endId == wxID_OK;
    wxGraphicsRenderer* cairo = wxCurvaRenderers().front();
    const int result = RunDialog(
        [&](wxCurvaAttrDlg* dialog)
        {
            wxCurvaBase& clone = dialog->GetAttr();
            Type(dialog, wxID_CHART_TITLE, "New title");
            EXPECT_EQ("New title", clone.Title().GetText());
            // Unticking the fill makes the clone's brush transparent and disables the brush button
            // together.
            Tick(dialog, wxID_CHART_FILL, false);
            EXPECT_FALSE(Enabled(dialog, wxID_CHART_BRUSH));
            EXPECT_EQ(wxBRUSHSTYLE_TRANSPARENT, clone.PlotArea().Brush().GetStyle());
            Tick(dialog, wxID_CHART_BUFFERED, false);
            // Entry 1 is the first renderer, because entry 0 is the default engine.
            Choose(dialog, wxID_CHART_ENGINE, 1);
            EXPECT_EQ(cairo, clone.GetRenderer());
            Tick(dialog, wxID_CHART_LEGEND_VISIBLE, true);
            EXPECT_TRUE(Enabled(dialog, wxID_CHART_LEGEND_POS));
            Choose(dialog, wxID_CHART_LEGEND_POS, 1);
            // A zoom in the sample changes the clone's ranges as any edit does.
            clone.AxisX().SetRange(1, 2);
        },
        GetParam().endId);

    EXPECT_EQ(GetParam().endId, result);
    EXPECT_EQ(ok ? "New title" : "Old title", chart->Title().GetText());
    EXPECT_EQ(ok ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID, chart->PlotArea().Brush().GetStyle());
    // The edit turned buffering off, so the flag is false after OK and still true after Cancel.
    EXPECT_EQ(!ok, chart->GetUseBufferedDC());
    EXPECT_EQ(ok ? cairo : nullptr, chart->GetRenderer());
    EXPECT_EQ(ok, chart->Legend().GetVisible());
    // The chosen position is 1 and the old one 0, which lets the bool serve as the expected value.
    EXPECT_EQ(ok, chart->Legend().GetPosition());
    // OK brings over the range 1..2 set in the sample; Cancel leaves the chart's own 0..3.
    EXPECT_EQ(ok ? 1.0 : 0.0, chart->AxisX().GetMin());
    EXPECT_EQ(ok ? 2.0 : 3.0, chart->AxisX().GetMax());
    EXPECT_EQ(3u, chart->PlotNums());
}

// The axis dialog edits the clone's axis: its OK renames the list entry at once, and the outer end decides
// whether the chart gets it.
TEST_P(ChartDialogEnd, NestedAxisOkFollowsTheOuterEnd)
{
    const bool ok = GetParam().endId == wxID_OK;
    RunDialog(
        [](wxCurvaAttrDlg* dialog)
        {
            // Entry 2 is AxisY(1), as entry 0 is the X axis.
            Choose(dialog, wxID_CHART_AXES, 2);
            // The inner steps are registered before the click, because the click opens the axis
            // dialog and comes back only when that has closed. The checks after it therefore see
            // the finished edit.
            WhenModal<wxAxisAttrDlg>(
                [](wxAxisAttrDlg* inner)
                {
                    ASSERT_NE(nullptr, inner);
                    Type(inner, wxID_AXIS_NAME, "Power");
                    ClickButton(*inner, wxID_OK);
                });
            ClickButton(*dialog, wxID_CHART_AXIS_CHANGE);
            EXPECT_EQ("Axis Y: Power", Items(dialog, wxID_CHART_AXES)[2]);
            EXPECT_EQ("Power", dialog->GetAttr().AxisY(1).GetName());
        },
        GetParam().endId);
    EXPECT_EQ(ok ? "Power" : "Right", chart->AxisY(1).GetName());
    // The other Y axis must keep its name, which shows that the list index reached the right axis.
    EXPECT_EQ("Left", chart->AxisY(0).GetName());
}

INSTANTIATE_TEST_SUITE_P(Ends, ChartDialogEnd,
                         ::testing::Values(EndCase{"Ok", wxID_OK}, EndCase{"Cancel", wxID_CANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartDialog, DefaultEngineLeavesTheChartWithoutRenderer)
{
    // The chart starts with a renderer, so the null pointer at the end can only come from choosing
    // entry 0.
    chart->SetRenderer(wxCurvaRenderers().front());
    RunDialog([](wxCurvaAttrDlg* dialog) { Choose(dialog, wxID_CHART_ENGINE, 0); }, wxID_OK);
    EXPECT_EQ(nullptr, chart->GetRenderer());
}

// The title's, a comment's and the legend's own dialogs edit the clone: their OK shows in the dialog's box
// and list at once, and the outer Cancel drops it.
TEST_F(ChartDialog, CancelUndoesNestedTextEdits)
{
    const int result = RunDialog(
        [](wxCurvaAttrDlg* dialog)
        {
            // Prepares the answer to the next text dialog and has to be called before the click
            // that opens it. The text is captured by value because the inner steps run after this
            // helper has returned.
            const auto nested = [](const wxString& text)
            {
                WhenModal<wxTextAttrDlg>(
                    [text](wxTextAttrDlg* inner)
                    {
                        ASSERT_NE(nullptr, inner);
                        auto* field = dynamic_cast<wxTextCtrl*>(inner->FindWindow(wxID_TEXT_STRING));
                        ASSERT_NE(nullptr, field);
                        // SetValue sends a text event as typing does, which ChangeValue would not,
                        // so the inner dialog learns of the new text.
                        field->SetValue(text);
                        ClickButton(*inner, wxID_OK);
                    });
            };
            nested("Nested title");
            ClickButton(*dialog, wxID_CHART_TITLE_CHANGE);
            EXPECT_EQ("Nested title", Value(dialog, wxID_CHART_TITLE));
            EXPECT_EQ("Nested title", dialog->GetAttr().Title().GetText());

            nested("Nested note");
            ClickButton(*dialog, wxID_CHART_TEXT_CHANGE);
            EXPECT_EQ((std::vector<wxString>{"Nested note"}), Items(dialog, wxID_CHART_TEXTS));
            EXPECT_EQ("Nested note", dialog->GetAttr().Text(0).GetText());

            // The legend's dialog edits its text attributes only.
            WhenModal<wxTextAttrDlg>(
                [](wxTextAttrDlg* inner)
                {
                    ASSERT_NE(nullptr, inner);
                    // Entry 1 of the angle list is 90 degrees, as the check on the clone's legend
                    // shows.
                    Choose(inner, wxID_TEXT_ANGLE, 1);
                    ClickButton(*inner, wxID_OK);
                });
            ClickButton(*dialog, wxID_CHART_LEGEND_CHANGE);
            EXPECT_EQ(90, dialog->GetAttr().Legend().GetAngle());
            // Editing the hidden legend's text must not make it visible.
            EXPECT_FALSE(dialog->GetAttr().Legend().GetVisible());
        },
        wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, result);
    EXPECT_EQ("Old title", chart->Title().GetText());
    EXPECT_EQ("Note", chart->Text(0).GetText());
    EXPECT_EQ(0, chart->Legend().GetAngle());
}

TEST_F(ChartDialog, EmptyListsChangeNothing)
{
    // One Y axis and neither plots nor comments, so the two lists have no entry for a Change
    // button to work on. The frame is the parent and owns the chart.
    auto* bare = new wxCurvaChartEx(m_frame, wxID_ANY);
    bare->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    WhenModal<wxCurvaAttrDlg>(
        [](wxCurvaAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_TRUE(Items(dialog, wxID_CHART_PLOTS).empty());
            EXPECT_TRUE(Items(dialog, wxID_CHART_TEXTS).empty());
            // No nested dialog opens: the clicks return at once.
            ClickButton(*dialog, wxID_CHART_PLOT_CHANGE);
            ClickButton(*dialog, wxID_CHART_TEXT_CHANGE);
            // The outer dialog must still be running after both clicks, or OK would have nothing
            // left to end.
            EXPECT_TRUE(dialog->IsModal());
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(wxID_OK, bare->SetupDlg(m_frame));
    EXPECT_EQ(0u, bare->PlotNums());
    EXPECT_EQ(0u, bare->TextNums());
}

TEST_F(ChartDialog, WindowSetupCommandOpensTheDialog)
{
    WhenModal<wxCurvaAttrDlg>(
        [](wxCurvaAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            Type(dialog, wxID_CHART_TITLE, "From the menu");
            ClickButton(*dialog, wxID_OK);
        });
    wxCommandEvent setup(wxEVT_MENU, wxID_CURVA_SETUP);
    // ProcessEvent handles the command at once and returns after the dialog has closed, so the
    // title can be checked on the next line.
    window->GetEventHandler()->ProcessEvent(setup);
    EXPECT_EQ("From the menu", chart->Title().GetText());
}
} // namespace
