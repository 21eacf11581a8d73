// The axis attribute dialog, opened through the axis's own setup and driven by control events: the edited
// copy reaches the axis on OK and nothing does on Cancel, nested pen, title and label dialogs included;
// ranges refused on a logarithmic axis; the width box and "Fixed width"; formats classified as typed; what
// the controls show for each kind of tick labels; the band the sample leaves the axis.

#include "testsupport/dialogs.h"
#include "wxCurva/dialogs/curvaaxisdlg.h"
#include "wxCurva/dialogs/curvalinestyle.h"
#include "wxCurva/dialogs/curvapendlg.h"
#include "wxCurva/dialogs/curvatextdlg.h"
#include "wxCurva/tests/chartfixture.h"
#include "wxCurva/tests/dialogcontrols.h"
#include "wxCurva/tests/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The common starting axis: X over 0..10, linear, with a grid pen one pixel wide. Its minimum of 0
// matters, as it keeps the log box disabled until a test types a positive one.
wxCurvaAxis LinearAxis()
{
    wxCurvaAxis axis("X", *wxBLACK_PEN, wxPen(wxColour(192, 192, 192), 1));
    EXPECT_TRUE(axis.SetRange(0, 10));
    return axis;
}

// The range is set before the scale, because the 0..10 of the linear axis has no logarithm at its
// lower end.
wxCurvaAxis LogAxis()
{
    wxCurvaAxis axis = LinearAxis();
    EXPECT_TRUE(axis.SetRange(1, 100));
    axis.SetLogScale(true);
    return axis;
}

class AxisDialogTest : public ChartTest
{
protected:
    // Runs the axis's setup with the steps inside its modal loop; returns the modal result.
    static int Run(wxCurvaAxis& axis, wxWindow* parent, std::function<void(wxAxisAttrDlg*)> steps,
                   bool vertical = false)
    {
        // The steps are registered first, since SetupDlg blocks until the dialog ends. They get
        // the dialog and work on its copy; the axis passed in is to be checked after the return. A
        // failed assertion on the dialog skips the steps.
        WhenModal<wxAxisAttrDlg>(
            [steps](wxAxisAttrDlg* dialog)
            {
                ASSERT_NE(nullptr, dialog);
                steps(dialog);
            });
        return axis.SetupDlg(parent, vertical);
    }

    // The edits of the OK and Cancel cases, each checked on the dialog's copy as it is made.
    static void Edit(wxAxisAttrDlg* dialog)
    {
        // The opening state is checked before the first edit. As the caller runs this for Cancel
        // and then for OK on the same axis, the second pass also proves that the cancelled one
        // left the axis as it was.
        wxCurvaAxis& copy = dialog->GetAttr();
        EXPECT_EQ("0.0", Value(dialog, wxID_AXIS_MIN));
        EXPECT_EQ("10.0", Value(dialog, wxID_AXIS_MAX));
        EXPECT_FALSE(Enabled(dialog, wxID_AXIS_LOG));
        EXPECT_FALSE(Enabled(dialog, wxID_AXIS_WIDTH));
        EXPECT_EQ("0", Value(dialog, wxID_AXIS_WIDTH));
        EXPECT_TRUE(Ticked(dialog, wxID_AXIS_DRAWGRID));
        EXPECT_EQ("%.1f", Value(dialog, wxID_AXIS_FORMAT));
        EXPECT_EQ(0, Selection(dialog, wxID_AXIS_KIND));
        // The kind is shown but not chosen here: it follows from the format.
        EXPECT_FALSE(Enabled(dialog, wxID_AXIS_KIND));
        EXPECT_FALSE(Enabled(dialog, wxID_AXIS_TZONE));

        // The order counts: a minimum of 0 keeps the log box disabled, and 1 is the entry that
        // enables it for the tick below.
        Type(dialog, wxID_AXIS_MIN, "1");
        EXPECT_TRUE(Enabled(dialog, wxID_AXIS_LOG));
        Tick(dialog, wxID_AXIS_LOG, true);
        EXPECT_TRUE(copy.GetLogScale());
        Type(dialog, wxID_AXIS_MAX, "1000");
        Tick(dialog, wxID_AXIS_POS, true);
        // Ticking fills in a width of 50 and enables the box. The 64 typed afterwards replaces it
        // and is what the axis has after OK.
        Tick(dialog, wxID_AXIS_FIXEDW, true);
        EXPECT_EQ("50", Value(dialog, wxID_AXIS_WIDTH));
        EXPECT_TRUE(Enabled(dialog, wxID_AXIS_WIDTH));
        EXPECT_EQ(50, copy.GetWidth());
        Type(dialog, wxID_AXIS_WIDTH, "64");
        Tick(dialog, wxID_AXIS_DRAWGRID, false);
        EXPECT_FALSE(Enabled(dialog, wxID_AXIS_GRIDPEN));
        Type(dialog, wxID_AXIS_NAME, "Speed");
        Type(dialog, wxID_AXIS_UNIT, "rpm");
        // The title is rebuilt from name and unit, with the unit in brackets.
        EXPECT_EQ("Speed (rpm)", copy.Title().GetText());
        Type(dialog, wxID_AXIS_FORMAT, "%.2f");
        EXPECT_EQ(0, Selection(dialog, wxID_AXIS_KIND));
    }
};
} // namespace

TEST_F(AxisDialogTest, AxisTakesTheEditsOnOkAndKeepsItselfOnCancel)
{
    wxCurvaAxis axis = LinearAxis();
    EXPECT_EQ(wxID_CANCEL, Run(axis, m_frame,
                               [](wxAxisAttrDlg* dialog)
                               {
                                   Edit(dialog);
                                   ClickButton(*dialog, wxID_CANCEL);
                               }));
    EXPECT_EQ(0, axis.GetMin());
    EXPECT_EQ(10, axis.GetMax());
    EXPECT_FALSE(axis.GetLogScale());
    EXPECT_FALSE(axis.GetPosition());
    EXPECT_EQ(0, axis.GetWidth());
    EXPECT_TRUE(axis.GetGridVisible());
    EXPECT_EQ("X", axis.GetName());
    EXPECT_EQ("X", axis.Title().GetText());
    EXPECT_EQ("%.1f", axis.TickLabels().GetFormatString());

    // The second run uses the same axis without a reset, so it relies on the Cancel before it
    // having changed nothing.
    EXPECT_EQ(wxID_OK, Run(axis, m_frame,
                           [](wxAxisAttrDlg* dialog)
                           {
                               Edit(dialog);
                               ClickButton(*dialog, wxID_OK);
                           }));
    EXPECT_EQ(1, axis.GetMin());
    EXPECT_EQ(1000, axis.GetMax());
    EXPECT_TRUE(axis.GetLogScale());
    EXPECT_TRUE(axis.GetPosition());
    EXPECT_EQ(64, axis.GetWidth());
    EXPECT_FALSE(axis.GetGridVisible());
    EXPECT_EQ("Speed", axis.GetName());
    EXPECT_EQ("rpm", axis.GetUnit());
    EXPECT_EQ("Speed (rpm)", axis.Title().GetText());
    // Formatting a number checks the new format in use: "%.2f" turns 3 into "3.00", where the old
    // one would give "3.0".
    EXPECT_EQ("3.00", axis.TickLabels().Format(3));
}

TEST_F(AxisDialogTest, LogAxisRefusesANonPositiveMinimumAndPutsTheOldOneBack)
{
    wxCurvaAxis axis = LogAxis();
    Run(axis, m_frame,
        [](wxAxisAttrDlg* dialog)
        {
            const wxCurvaAxis& copy = dialog->GetAttr();
            EXPECT_TRUE(Ticked(dialog, wxID_AXIS_LOG));
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_LOG));
            // The refused entry is replaced by the current minimum in the label format, hence
            // "1.0" and not "1".
            Type(dialog, wxID_AXIS_MIN, "-5");
            EXPECT_EQ("1.0", Value(dialog, wxID_AXIS_MIN));
            // Each keystroke is an entry: 0.5 is refused at its first character.
            TypeKeys(dialog, wxID_AXIS_MIN, "0");
            EXPECT_EQ("1.0", Value(dialog, wxID_AXIS_MIN));
            EXPECT_EQ(1, copy.GetMin());
            EXPECT_EQ(100, copy.GetMax());
            // Ignored silently: what does not read, and a maximum not above the minimum.
            Type(dialog, wxID_AXIS_MAX, "abc");
            // 1 equals the minimum, and the maximum has to be greater. Unlike a refused minimum,
            // the text stays in the box while the copy keeps 100.
            Type(dialog, wxID_AXIS_MAX, "1");
            EXPECT_EQ("1", Value(dialog, wxID_AXIS_MAX));
            EXPECT_EQ(100, copy.GetMax());
            // Keystroke by keystroke this passes through 2 and ends at 2.5. The values on the way
            // are positive and below 100, so no entry is put back in the middle of the number.
            TypeKeys(dialog, wxID_AXIS_MIN, "2.5");
            EXPECT_EQ(2.5, copy.GetMin());
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(2.5, axis.GetMin());
    // The maximum box still shows "1" when OK is clicked, yet the axis gets 100: what counts is
    // the copy, not the text in the boxes.
    EXPECT_EQ(100, axis.GetMax());
    EXPECT_TRUE(axis.GetLogScale());
}

TEST_F(AxisDialogTest, LogScaleIsRefusedWhileTheMinimumIsNotPositive)
{
    wxCurvaAxis axis = LinearAxis();
    Run(axis, m_frame,
        [](wxAxisAttrDlg* dialog)
        {
            const wxCurvaAxis& copy = dialog->GetAttr();
            // A positive minimum comes first, so that log scale can be turned on and off again
            // before the refusal is tried.
            Type(dialog, wxID_AXIS_MIN, "2");
            Tick(dialog, wxID_AXIS_LOG, true);
            EXPECT_TRUE(copy.GetLogScale());
            Tick(dialog, wxID_AXIS_LOG, false);
            EXPECT_FALSE(copy.GetLogScale());
            // A linear axis may go to zero again, and then log scale is refused.
            Type(dialog, wxID_AXIS_MIN, "0");
            EXPECT_EQ(0, copy.GetMin());
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_LOG));
            // The box is disabled at this point and the tick is sent all the same. It has to be
            // taken back, leaving the box unticked and the scale linear.
            Tick(dialog, wxID_AXIS_LOG, true);
            EXPECT_FALSE(Ticked(dialog, wxID_AXIS_LOG));
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_LOG));
            EXPECT_FALSE(copy.GetLogScale());
        });
    EXPECT_EQ(0, axis.GetMin());
    EXPECT_FALSE(axis.GetLogScale());
}

TEST_F(AxisDialogTest, WidthBoxAndFixedWidthFollowEachOther)
{
    wxCurvaAxis axis = LinearAxis();
    axis.SetWidth(40);
    Run(axis, m_frame,
        [](wxAxisAttrDlg* dialog)
        {
            const wxCurvaAxis& copy = dialog->GetAttr();
            // A width other than 0 opens the dialog with "Fixed width" ticked and the box enabled.
            EXPECT_TRUE(Ticked(dialog, wxID_AXIS_FIXEDW));
            EXPECT_EQ("40", Value(dialog, wxID_AXIS_WIDTH));
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_WIDTH));
            // 0 means the automatic width, so typing it unticks "Fixed width" and disables the
            // box.
            Type(dialog, wxID_AXIS_WIDTH, "0");
            EXPECT_FALSE(Ticked(dialog, wxID_AXIS_FIXEDW));
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_WIDTH));
            EXPECT_EQ(0, copy.GetWidth());
            Tick(dialog, wxID_AXIS_FIXEDW, true);
            // Ticking again gives the starting width of 50, not the earlier 40.
            EXPECT_EQ(50, copy.GetWidth());
            // Negative is the automatic band too, but stays as typed in an enabled box.
            Type(dialog, wxID_AXIS_WIDTH, "-3");
            EXPECT_FALSE(Ticked(dialog, wxID_AXIS_FIXEDW));
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_WIDTH));
            EXPECT_EQ(-3, copy.GetWidth());
            // Text that is not a whole number changes nothing, so the copy keeps the -3 from
            // before.
            Type(dialog, wxID_AXIS_WIDTH, "7x");
            EXPECT_EQ(-3, copy.GetWidth());
            // The box is unticked after the -3, so it is ticked first to make the untick a real
            // change. That one resets both the text and the copy to 0.
            Tick(dialog, wxID_AXIS_FIXEDW, true);
            Tick(dialog, wxID_AXIS_FIXEDW, false);
            EXPECT_EQ("0", Value(dialog, wxID_AXIS_WIDTH));
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_WIDTH));
            EXPECT_EQ(0, copy.GetWidth());
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(0, axis.GetWidth());
}

TEST_F(AxisDialogTest, GridPenButtonIsEnabledOnOpeningEvenWithTheGridOff)
{
    wxCurvaAxis axis = LinearAxis();
    // The grid is off before the dialog opens. Turning it off inside the dialog is a different
    // case, where the pen button is disabled.
    axis.SetGridVisible(false);
    Run(axis, m_frame,
        [](wxAxisAttrDlg* dialog)
        {
            EXPECT_FALSE(Ticked(dialog, wxID_AXIS_DRAWGRID));
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_GRIDPEN));
            Tick(dialog, wxID_AXIS_DRAWGRID, true);
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_GRIDPEN));
            EXPECT_TRUE(dialog->GetAttr().GetGridVisible());
        });
}

// A typed format, the kind it should be given, and the label it should make of a value. The kind
// is both the index in the dialog's list and the format type of the labels, so the list order and
// those values have to agree.
struct FormatCase
{
    const char* name;
    const char* typed;
    int kind;
    double value;
    const char* label;
};

class AxisFormatTest : public AxisDialogTest, public ::testing::WithParamInterface<FormatCase>
{
};

// A format the checks refuse is the label as typed: it never reaches printf.
TEST_P(AxisFormatTest, TypedFormatIsClassifiedAndLabelsFollowIt)
{
    const FormatCase& row = GetParam();
    wxCurvaAxis axis = LinearAxis();
    Run(axis, m_frame,
        [&row](wxAxisAttrDlg* dialog)
        {
            Type(dialog, wxID_AXIS_FORMAT, row.typed);
            // The event of the typed text classifies the format at once, without waiting for OK.
            EXPECT_EQ(row.kind, Selection(dialog, wxID_AXIS_KIND));
            // Typing leaves the time zone list disabled even for "%Y", although that row is a
            // date.
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_TZONE));
            // Refused rows give the typed text back. With a double as the one argument, "%s" would
            // read it as a pointer, "%f %f" would want a second value and "%n" would write through
            // a pointer.
            EXPECT_EQ(row.label, dialog->GetAttr().TickLabels().Format(row.value));
            ClickButton(*dialog, wxID_OK);
        });
    // The text is kept as typed for refused formats too, so it can be shown and corrected later.
    EXPECT_EQ(row.typed, axis.TickLabels().GetFormatString());
    EXPECT_EQ(row.kind, axis.TickLabels().GetFormatType());
}

// "%3i" drops the fraction of 7.9 and pads to three characters. 4e7 seconds are about 463 days
// after the start of 1970, far enough inside 1971 for the time zone not to matter.
INSTANTIATE_TEST_SUITE_P(Formats, AxisFormatTest,
                         ::testing::Values(FormatCase{"Float", "%.3f V", 0, 2, "2.000 V"},
                                           FormatCase{"Integer", "%3i", 1, 7.9, "  7"},
                                           FormatCase{"DateTime", "%Y", 2, 4e7, "1971"},
                                           FormatCase{"StringConversion", "%s", 4, 2, "%s"},
                                           FormatCase{"TwoConversions", "%f %f", 4, 2, "%f %f"},
                                           FormatCase{"WriteBack", "%n%f", 4, 2, "%n%f"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info)
                         { return std::string(info.param.name); });

TEST_F(AxisDialogTest, CustomLabelsWithoutParsingOpenReadOnly)
{
    wxCurvaAxis axis = LinearAxis();
    // The labels come from a function, and the second argument, the one that would read a label
    // back into a number, is null. Without it typed text cannot become a value, so the range boxes
    // are read-only.
    axis.TickLabels().SetFormat([](double, void*) { return wxString("x"); }, nullptr, nullptr);
    Run(axis, m_frame,
        [](wxAxisAttrDlg* dialog)
        {
            EXPECT_FALSE(Editable(dialog, wxID_AXIS_MIN));
            EXPECT_FALSE(Editable(dialog, wxID_AXIS_MAX));
            EXPECT_EQ("x", Value(dialog, wxID_AXIS_MIN));
            EXPECT_FALSE(Editable(dialog, wxID_AXIS_FORMAT));
            // A function has no format text to show, so the box is empty and the kind, entry 3, is
            // the sole hint at where the labels come from.
            EXPECT_EQ("", Value(dialog, wxID_AXIS_FORMAT));
            EXPECT_EQ(3, Selection(dialog, wxID_AXIS_KIND));
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_KIND));
            EXPECT_FALSE(Enabled(dialog, wxID_AXIS_TZONE));
        });
    // Opening the dialog must not replace the function by a format made from the empty box.
    EXPECT_EQ(wxTICK_FORMAT_CUSTOM, axis.TickLabels().GetFormatType());
}

TEST_F(AxisDialogTest, DateTimeLabelsOfferTheTimeZone)
{
    wxCurvaAxis axis = LinearAxis();
    axis.TickLabels().SetFormat("%H:%M");
    // The zone is an index into the list, where GMT0 is 13, so 3 lies ten hours below it.
    axis.TickLabels().SetTimeZone(3);
    Run(axis, m_frame,
        [](wxAxisAttrDlg* dialog)
        {
            EXPECT_EQ(2, Selection(dialog, wxID_AXIS_KIND));
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_TZONE));
            EXPECT_EQ(3, Selection(dialog, wxID_AXIS_TZONE));
            auto* zones = dynamic_cast<wxChoice*>(dialog->FindWindow(wxID_AXIS_TZONE));
            // One entry for local time and 25 for the offsets from -12 to +12. Offset h is entry
            // 13 + h: -12 gives 1 and +12 gives 25. An underscore stands for the minus sign.
            ASSERT_EQ(26u, zones->GetCount());
            EXPECT_EQ("Local", zones->GetString(0));
            EXPECT_EQ("GMT_12", zones->GetString(1));
            EXPECT_EQ("GMT12", zones->GetString(25));
            EXPECT_EQ("GMT0", zones->GetString(13));
            Choose(dialog, wxID_AXIS_TZONE, 13);
            // A typed format leaves the list as it is.
            Type(dialog, wxID_AXIS_FORMAT, "%.1f");
            EXPECT_TRUE(Enabled(dialog, wxID_AXIS_TZONE));
            ClickButton(*dialog, wxID_OK);
        });
    // The zone chosen is kept although the format typed after it is no longer a date.
    EXPECT_EQ(13, axis.TickLabels().GetTimeZone());
}

// The nested dialogs edit the outer copy: their OK reaches the axis only through the outer OK.
TEST_F(AxisDialogTest, PenTitleAndLabelDialogsEditTheCopy)
{
    // Shared by the Cancel and the OK run. Each nested dialog gets its steps just before the click
    // that opens it, and the copy is checked after the click, when that dialog has closed.
    const auto steps = [](wxAxisAttrDlg* dialog)
    {
        WhenModal<wxPenAttrDlg>(
            [](wxPenAttrDlg* pens)
            {
                ASSERT_NE(nullptr, pens);
                EXPECT_EQ("Set Pen Attributes", pens->GetTitle());
                auto* width = dynamic_cast<wxChoiceLineStyle*>(pens->FindWindow(wxID_PEN_WIDTH));
                ASSERT_NE(nullptr, width);
                // Selecting an entry in code sends no event in wxWidgets, so the event that a
                // user's choice would cause is built and sent by hand. Both carry index 9, which
                // stands for a width of 17 pixels.
                width->SetSelection(9);
                wxCommandEvent event(wxEVT_COMBOBOX, wxID_PEN_WIDTH);
                event.SetEventObject(width);
                event.SetInt(9);
                width->GetEventHandler()->ProcessEvent(event);
                ClickButton(*pens, wxID_OK);
            });
        ClickButton(*dialog, wxID_AXIS_PEN);
        EXPECT_EQ(17, dialog->GetAttr().Pen().GetWidth());
        // The grid pen's dialog is opened without an edit. Its pen still has width 1 next to an
        // axis pen of 17, so the two buttons do not work on the same pen.
        WhenModal<wxPenAttrDlg>([](wxPenAttrDlg* pens) { ASSERT_NE(nullptr, pens); });
        ClickButton(*dialog, wxID_AXIS_GRIDPEN);
        EXPECT_EQ(1, dialog->GetAttr().GridPen().GetWidth());

        // Name and unit are entered before the title dialog opens, as that shows the text made
        // from them.
        Type(dialog, wxID_AXIS_NAME, "Speed");
        Type(dialog, wxID_AXIS_UNIT, "rpm");
        WhenModal<wxTextAttrDlg>(
            [](wxTextAttrDlg* text)
            {
                ASSERT_NE(nullptr, text);
                EXPECT_EQ("Speed (rpm)", Value(text, wxID_TEXT_STRING));
                // The title's text is derived from name and unit, so its own dialog lets the angle
                // be changed but not the text.
                EXPECT_FALSE(Editable(text, wxID_TEXT_STRING));
                Choose(text, wxID_TEXT_ANGLE, 1);
                ClickButton(*text, wxID_OK);
            });
        ClickButton(*dialog, wxID_AXIS_TITLE);
        EXPECT_EQ(90, dialog->GetAttr().Title().GetAngle());

        WhenModal<wxTextAttrDlg>(
            [](wxTextAttrDlg* text)
            {
                ASSERT_NE(nullptr, text);
                EXPECT_EQ("%.1f", Value(text, wxID_TEXT_STRING));
                Type(text, wxID_TEXT_STRING, "%Y");
                ClickButton(*text, wxID_OK);
            });
        ClickButton(*dialog, wxID_AXIS_LABELS);
        // A format from the label dialog is carried back into the format box and the kind list. It
        // also enables the time zone list, which typing "%Y" straight into the box does not do.
        EXPECT_EQ("%Y", Value(dialog, wxID_AXIS_FORMAT));
        EXPECT_EQ(2, Selection(dialog, wxID_AXIS_KIND));
        EXPECT_TRUE(Enabled(dialog, wxID_AXIS_TZONE));
    };

    wxCurvaAxis axis = LinearAxis();
    EXPECT_EQ(wxID_CANCEL, Run(axis, m_frame,
                               [steps](wxAxisAttrDlg* dialog)
                               {
                                   steps(dialog);
                                   ClickButton(*dialog, wxID_CANCEL);
                               }));
    // After Cancel the pen, the title and the labels are as before, although their nested dialogs
    // ended with OK. The run below needs this, because its steps expect "%.1f" again.
    EXPECT_EQ(1, axis.Pen().GetWidth());
    EXPECT_EQ("X", axis.Title().GetText());
    EXPECT_EQ(0, axis.Title().GetAngle());
    EXPECT_EQ("%.1f", axis.TickLabels().GetFormatString());

    EXPECT_EQ(wxID_OK, Run(axis, m_frame,
                           [steps](wxAxisAttrDlg* dialog)
                           {
                               steps(dialog);
                               ClickButton(*dialog, wxID_OK);
                           }));
    EXPECT_EQ(17, axis.Pen().GetWidth());
    EXPECT_EQ(1, axis.GridPen().GetWidth());
    EXPECT_EQ("Speed (rpm)", axis.Title().GetText());
    EXPECT_EQ(90, axis.Title().GetAngle());
    // The date format is in use: 4e7 seconds after the start of 1970 fall in 1971.
    EXPECT_EQ("1971", axis.TickLabels().Format(4e7));
}

// One side for the axis. The sample is 300 x 200 and the band 50 wide, so the line is at 50 on the
// left and above, at 300 - 50 = 250 on the right and at 200 - 50 = 150 below.
struct BandCase
{
    const char* name;
    bool vertical;
    bool inverse;
    int axisLine; // the column (vertical) or row (horizontal) of the axis line
};

class AxisSampleTest : public AxisDialogTest, public ::testing::WithParamInterface<BandCase>
{
};

// A 50-pixel band: the axis line lies 50 pixels in from the band's side, and nothing is drawn beyond it.
TEST_P(AxisSampleTest, FixedWidthLeavesTheAxisItsBand)
{
    const BandCase& row = GetParam();
    wxCurvaAxis axis = LinearAxis();
    // Grid lines run across the plot area and would put ink beyond the axis line, so the box
    // around the ink could no longer show where the band ends.
    axis.SetGridVisible(false);
    axis.SetPosition(row.inverse);
    axis.SetWidth(50);
    const wxSize size(300, 200);
    TestCanvas canvas(size.x, size.y);
    wxAxisAttrCtrl sample(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, axis, row.vertical,
                          *wxWHITE_BRUSH);
    // The sample is drawn straight onto the test canvas at a given size, so the result does not
    // depend on the size of the control or on a paint event.
    sample.DrawSample(*canvas.DC(), size);
    const wxRect ink = canvas.InkedBox();
    if (row.vertical)
    {
        // 100 is half the height, well away from the corners, so ink there belongs to the line.
        EXPECT_TRUE(canvas.InkedNear(row.axisLine, 100));
        // The labels lie on the outer side of the line, which makes the line the inner edge of the
        // ink: the right edge for a band on the left, the left edge for one on the right. One
        // pixel of tolerance allows for the pen.
        EXPECT_NEAR(row.axisLine, row.inverse ? ink.GetLeft() : ink.GetRight(), 1);
    }
    else
    {
        EXPECT_TRUE(canvas.InkedNear(150, row.axisLine));
        // The same for rows, which count downwards: a band below has the line as its top edge, at
        // 150, and a band above as its bottom edge, at 50.
        EXPECT_NEAR(row.axisLine, row.inverse ? ink.GetBottom() : ink.GetTop(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, AxisSampleTest,
    ::testing::Values(BandCase{"Left", true, false, 50}, BandCase{"Right", true, true, 250},
                      BandCase{"Below", false, false, 150}, BandCase{"Above", false, true, 50}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });
