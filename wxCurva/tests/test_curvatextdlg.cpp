// The text attribute dialog, opened through the texts' own setup and driven by control events: the edited
// copy reaches the caller on OK and nothing does on Cancel; which controls each kind of text gets; positions
// shown and read in pixels or in an axis's units; where the sample puts the text's anchor.

#include "testsupport/dialogs.h"
#include "wxCurva/dialogs/curvatextdlg.h"
#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvaticks.h"
#include "wxCurva/tests/chartfixture.h"
#include "wxCurva/tests/dialogcontrols.h"
#include "wxCurva/tests/drawing.h"
#include "wxCurva/tests/windowfixture.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
wxCurvaTextObj BoundText()
{
    // Centred horizontally at +10 pixels, on the second Y axis at 5, upright on its side.
    const wxCurvaText text("Old", wxPoint(0, 0), *wxNORMAL_FONT, *wxWHITE, *wxBLACK, wxSOLID, 0, 270);
    return wxCurvaTextObj(text, wxCURVA_ALIGN_HCENTRE | wxCURVA_BIND_Y_VALUE, 1, 10, 5);
}

class TextDialogTest : public ChartTest
{
protected:
    // A chart with two Y axes whose X labels read and write one decimal.
    wxCurvaChart* Chart()
    {
        wxCurvaChart* chart = MakeChart();
        // Tops up to two Y axes, however many the fixture's chart starts with, because the text
        // above is bound to the axis with index 1.
        while (chart->AxisYNums() < 2)
            chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        // One decimal makes a position in axis units, 120.0, differ on screen from one in pixels,
        // 120.
        chart->AxisX().TickLabels().SetFormat("%.1f");
        return chart;
    }

    // The edits of the OK and Cancel cases.
    static void Edit(wxTextAttrDlg* dialog)
    {
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("Old", Value(dialog, wxID_TEXT_STRING));
        // The first three entries of a binding choice are the near edge, the centre and the far
        // edge, all in pixels; axes follow from 3 on. Y axis 1 is therefore entry 3 + 1 = 4.
        // Angles go in quarter turns, so 270 is entry 3.
        EXPECT_EQ(1, Selection(dialog, wxID_TEXT_BINDH));
        EXPECT_EQ(4, Selection(dialog, wxID_TEXT_BINDV));
        EXPECT_EQ("10", Value(dialog, wxID_TEXT_X));
        EXPECT_EQ(3, Selection(dialog, wxID_TEXT_ANGLE));
        EXPECT_TRUE(Enabled(dialog, wxID_TEXT_BACKCOLOUR));

        Type(dialog, wxID_TEXT_STRING, "New\nline");
        Choose(dialog, wxID_TEXT_ANGLE, 1);
        Choose(dialog, wxID_TEXT_BINDH, 2);
        Type(dialog, wxID_TEXT_X, "-7");
        // Entry 2, the bottom edge, takes the text off the Y axis.
        Choose(dialog, wxID_TEXT_BINDV, 2);
        Choose(dialog, wxID_TEXT_ALIGNH, 1);
        Choose(dialog, wxID_TEXT_JUSTIFH, 2);
        // Entry 1 is the transparent mode, which disables the background colour; going back to 0
        // shows that it is enabled again. The mode is left transparent at the end for the OK case
        // to check.
        Choose(dialog, wxID_TEXT_BACKMODE, 1);
        EXPECT_FALSE(Enabled(dialog, wxID_TEXT_BACKCOLOUR));
        Choose(dialog, wxID_TEXT_BACKMODE, 0);
        EXPECT_TRUE(Enabled(dialog, wxID_TEXT_BACKCOLOUR));
        Choose(dialog, wxID_TEXT_BACKMODE, 1);
    }
};
} // namespace

TEST_F(TextDialogTest, TextObjectTakesTheEditsOnOkAndKeepsItselfOnCancel)
{
    wxCurvaChart* chart = Chart();
    wxCurvaTextObj text = BoundText();
    // Set to see that taking over the edited copy leaves the ID alone.
    text.SetID(42);

    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            Edit(dialog);
            // All the edits have been made by now, so the old values below show that the dialog
            // worked on a copy.
            ClickButton(*dialog, wxID_CANCEL);
        });
    EXPECT_EQ(wxID_CANCEL, text.SetupDlg(m_frame, chart));
    EXPECT_EQ("Old", text.GetText());
    EXPECT_EQ(270, text.GetAngle());
    EXPECT_EQ(wxCURVA_ALIGN_HCENTRE | wxCURVA_BIND_Y_VALUE, text.GetBind());
    EXPECT_EQ(1, text.GetAxis());
    EXPECT_EQ(10, text.GetX());
    EXPECT_EQ(0, text.GetAlignment());
    EXPECT_EQ(wxSOLID, text.GetBackgroundMode());

    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            Edit(dialog);
            ClickButton(*dialog, wxID_OK);
        });
    // The same object is used again: Edit expects the old values at the start and finds them
    // because Cancel changed nothing.
    EXPECT_EQ(wxID_OK, text.SetupDlg(m_frame, chart));
    EXPECT_EQ("New\nline", text.GetText());
    EXPECT_EQ(90, text.GetAngle());
    EXPECT_EQ(wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_BOTTOM, text.GetBind());
    // No longer bound to an axis, the text has its axis index back at 0. Y keeps its number, 5,
    // though it now counts pixels from the bottom edge instead of axis units.
    EXPECT_EQ(0, text.GetAxis());
    EXPECT_EQ(-7, text.GetX());
    EXPECT_EQ(5, text.GetY());
    EXPECT_EQ(wxCURVA_ALIGN_HCENTRE | wxCURVA_ALIGN_LINE_RIGHT, text.GetAlignment());
    EXPECT_EQ(wxTRANSPARENT, text.GetBackgroundMode());
    EXPECT_EQ(42u, text.GetID());
}

TEST_F(TextDialogTest, PositionInAxisUnitsIsShownAndReadByTheAxisLabels)
{
    wxCurvaChart* chart = Chart();
    wxCurvaTextObj text = BoundText();
    text.SetX(120);

    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ("X (pix)", dialog->FindWindow(wxID_TEXT_XLABEL)->GetLabel());
            // Entry 3 binds to the X axis. The number itself is not converted: 120 pixels become
            // 120 units, now written by the axis labels as 120.0.
            Choose(dialog, wxID_TEXT_BINDH, 3);
            EXPECT_EQ("X (units)", dialog->FindWindow(wxID_TEXT_XLABEL)->GetLabel());
            EXPECT_EQ("120.0", Value(dialog, wxID_TEXT_X));
            EXPECT_TRUE(Enabled(dialog, wxID_TEXT_X));
            double value = 0;
            EXPECT_FALSE(dialog->DoParse(wxID_TEXT_BINDH, "abc", value));
            Type(dialog, wxID_TEXT_X, "abc"); // rings the bell, keeps 120
            // Parsing alone changes nothing in the text: 42.5 is read here, yet X is still 120
            // after OK.
            EXPECT_TRUE(dialog->DoParse(wxID_TEXT_BINDH, "42.5", value));
            EXPECT_EQ(42.5, value);
            // Entry 1 is the vertical centre, so Y goes from axis units to pixels and is shown
            // without decimals.
            Choose(dialog, wxID_TEXT_BINDV, 1);
            EXPECT_EQ("Y (pix)", dialog->FindWindow(wxID_TEXT_YLABEL)->GetLabel());
            EXPECT_EQ("5", Value(dialog, wxID_TEXT_Y));
            Type(dialog, wxID_TEXT_Y, "12x"); // rings the bell, keeps 5
            // In pixels the whole text must be a number; a leading 12 is not enough.
            EXPECT_FALSE(dialog->DoParse(wxID_TEXT_BINDV, "12x", value));
            Type(dialog, wxID_TEXT_Y, "8");
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(wxID_OK, text.SetupDlg(m_frame, chart));
    EXPECT_EQ(wxCURVA_BIND_X_VALUE | wxCURVA_ALIGN_VCENTRE, text.GetBind());
    EXPECT_EQ(0, text.GetAxis());
    EXPECT_EQ(120, text.GetX());
    EXPECT_EQ(8, text.GetY());

    // Custom labels without a parse callback cannot read a position back.
    chart->AxisX().TickLabels().SetFormat([](double, void*) { return wxString("x"); }, nullptr, nullptr);
    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(3, Selection(dialog, wxID_TEXT_BINDH));
            EXPECT_EQ("x", Value(dialog, wxID_TEXT_X));
            // The position is shown as the callback writes it but cannot be edited, as there is
            // nothing to turn an edited text into a number.
            EXPECT_FALSE(Enabled(dialog, wxID_TEXT_X));
        });
    EXPECT_EQ(wxID_CANCEL, text.SetupDlg(m_frame, chart));
}

TEST_F(TextDialogTest, PlainAttributesShowASampleAndOnlyFontBackgroundAndAngle)
{
    wxCurvaTextAttr attr(*wxNORMAL_FONT, *wxWHITE, *wxBLACK, wxTRANSPARENT, 0);
    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            // Plain attributes have no text of their own, so a fixed word is shown and cannot be
            // typed over.
            EXPECT_EQ("Sample", Value(dialog, wxID_TEXT_STRING));
            EXPECT_FALSE(Enabled(dialog, wxID_TEXT_STRING));
            EXPECT_FALSE(Enabled(dialog, wxID_TEXT_BACKCOLOUR));
            EXPECT_EQ(1, Selection(dialog, wxID_TEXT_BACKMODE));
            // These controls are not made at all for plain attributes, rather than made and
            // disabled.
            for (int id :
                 {wxID_TEXT_BINDH, wxID_TEXT_BINDV, wxID_TEXT_X, wxID_TEXT_ALIGNH, wxID_TEXT_JUSTIFV})
                EXPECT_EQ(nullptr, dialog->FindWindow(id)) << id;
            Choose(dialog, wxID_TEXT_ANGLE, 2);
            ClickButton(*dialog, wxID_OK);
        });
    // No chart is needed here, as nothing is bound to an axis.
    EXPECT_EQ(wxID_OK, attr.SetupDlg(m_frame, nullptr));
    EXPECT_EQ(180, attr.GetAngle());
    EXPECT_EQ(wxTRANSPARENT, attr.GetBackgroundMode());
}

TEST_F(TextDialogTest, FreeTextHasNoBindingAndTickLabelsEditTheirFormat)
{
    wxCurvaText text("Free", wxPoint(3, 4), *wxNORMAL_FONT, *wxWHITE, *wxBLACK, wxSOLID, wxCURVA_ALIGN_BOTTOM,
                     0);
    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(nullptr, dialog->FindWindow(wxID_TEXT_BINDH));
            // The text still has its own alignment without a binding; entry 2 is the bottom and 1
            // the centre.
            EXPECT_EQ(2, Selection(dialog, wxID_TEXT_ALIGNV));
            Choose(dialog, wxID_TEXT_ALIGNV, 1);
            Type(dialog, wxID_TEXT_STRING, "Edited");
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(wxID_OK, text.SetupDlg(m_frame, nullptr));
    EXPECT_EQ("Edited", text.GetText());
    EXPECT_EQ(wxCURVA_ALIGN_VCENTRE, text.GetAlignment());
    EXPECT_EQ(wxPoint(3, 4), text.GetPosition());

    // A copy, so the chart's own labels keep their format.
    wxCurvaTickLabels labels = MakeChart()->AxisX().TickLabels();
    labels.SetFormat("%.2f");
    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            // For tick labels the text field edits the printf format, which is why 1.5 comes out
            // as 1.500 after OK.
            EXPECT_EQ("%.2f", Value(dialog, wxID_TEXT_STRING));
            Type(dialog, wxID_TEXT_STRING, "%.3f");
            Choose(dialog, wxID_TEXT_ALIGNH, 2);
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(wxID_OK, labels.SetupDlg(m_frame, nullptr));
    EXPECT_EQ("1.500", labels.Format(1.5));
    // The mask leaves the two horizontal bits: right must be set and centre clear, whatever the
    // other bits are.
    EXPECT_EQ(wxCURVA_ALIGN_RIGHT, labels.GetAlignment() & (wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_HCENTRE));
}

TEST_F(TextDialogTest, SampleAnchorStandsAtTheBindingEdgePlusTheOffset)
{
    struct Case
    {
        const char* name;
        int binding;
        double x;
        double y;
        wxPoint anchor; // in a 200 x 120 sample
    };
    // Edges lie 16 pixels inside the sample. Right is 200 - 16 = 184, and -20 gives 164; bottom is
    // 120 - 16 = 104, and -5 gives 99. The centre has no margin, so 100 + 10 = 110. Positions in
    // axis units are no pixel offsets, so 50 and 70 leave the anchor at (16, 16).
    const std::vector<Case> cases = {
        {"centre and bottom", wxCURVA_ALIGN_HCENTRE | wxCURVA_ALIGN_BOTTOM, 10, -5, wxPoint(110, 99)},
        {"left and top", 0, 4, 6, wxPoint(20, 22)},
        {"right and centre", wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_VCENTRE, -20, 0, wxPoint(164, 60)},
        {"axis units stay at the edge", wxCURVA_BIND_X_VALUE | wxCURVA_BIND_Y_VALUE, 50, 70, wxPoint(16, 16)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxCurvaText text(wxString(), wxPoint(0, 0), *wxNORMAL_FONT, *wxWHITE, *wxBLACK, wxTRANSPARENT,
                               0, 0);
        wxCurvaTextAttrCtrl sample(m_frame, wxCurvaTextObj(text, c.binding, 0, c.x, c.y));
        TestCanvas canvas(200, 120);
        sample.DrawSample(*canvas.DC(), wxSize(200, 120));
        const wxImage& image = canvas.Image();
        const auto red = [&](int x, int y)
        { return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100; };
        // The mark is red at the anchor and 2 pixels beside it but not 6 pixels away diagonally,
        // so a sample painted red all over would fail.
        EXPECT_TRUE(red(c.anchor.x, c.anchor.y));
        EXPECT_TRUE(red(c.anchor.x + 2, c.anchor.y));
        EXPECT_FALSE(red(c.anchor.x + 6, c.anchor.y + 6));
    }
}

// The window's comment commands go through the dialog: a comment typed there is added, and one emptied in
// its setup is removed.
TEST_F(WindowTest, CommentsAreAddedAndRemovedThroughTheTextDialog)
{
    // The count before adding is also the index of the new comment.
    const unsigned before = chart->TextNums();
    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ("Sample", Value(dialog, wxID_TEXT_STRING));
            EXPECT_NE(nullptr, dialog->FindWindow(wxID_TEXT_BINDH));
            Type(dialog, wxID_TEXT_STRING, "Note");
            ClickButton(*dialog, wxID_OK);
        });
    wxCommandEvent add(wxEVT_MENU, wxID_CURVA_ADD_TEXT);
    // Returns after the modal dialog has closed, so the count can be checked right away.
    window->GetEventHandler()->ProcessEvent(add);
    ASSERT_EQ(before + 1, chart->TextNums());
    EXPECT_EQ("Note", chart->Text(before).GetText());

    WhenModal<wxTextAttrDlg>(
        [](wxTextAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ("Note", Value(dialog, wxID_TEXT_STRING));
            Type(dialog, wxID_TEXT_STRING, "");
            ClickButton(*dialog, wxID_OK);
        });
    // The command's ID carries the comment's index as an offset.
    wxCommandEvent setup(wxEVT_MENU, wxID_CURVA_TEXT_SETUP + static_cast<int>(before));
    window->GetEventHandler()->ProcessEvent(setup);
    EXPECT_EQ(before, chart->TextNums());
}
