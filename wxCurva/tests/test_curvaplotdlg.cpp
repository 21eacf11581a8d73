// The plot attribute dialog, opened through the plot's own setup and driven by control events: the edited
// attributes reach the plot on OK, never its data, and nothing does on Cancel; the statistics and the preview
// of known series; the chart window's commands that open the axis and plot dialogs.

#include "testsupport/dialogs.h"
#include "wxCurva/dialogs/curvaaxisdlg.h"
#include "wxCurva/dialogs/curvalinestyle.h"
#include "wxCurva/dialogs/curvapendlg.h"
#include "wxCurva/dialogs/curvaplotdlg.h"
#include "wxCurva/tests/chartfixture.h"
#include "wxCurva/tests/dialogcontrols.h"
#include "wxCurva/tests/drawing.h"
#include "wxCurva/tests/windowfixture.h"
#include "wxCurva/windows/chartbasewind.h"

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// X 0 .. 99 in steps of 1, values running from -2 to 5 in every ten rows.
wxCurvaPlot KnownPlot()
{
    // Row 0 gives -2, row 9 gives -2 + 7 * 9 / 9 = 5, and row 10 starts again at -2. The dialog
    // test reads rows 0 and 9 back, and the "Known" preview case expects these limits in the
    // statistics boxes.
    std::vector<double> y(100);
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = -2.0 + 7.0 * static_cast<double>(i % 10) / 9.0;
    // The pen must be plain red: RedBox and RedNear find the curve by that colour, and the dialog
    // test checks that a change of width leaves it alone.
    return wxCurvaPlot("Speed", vData(1.0, 0.0, std::move(y), 1), wxPen(*wxRED, 1));
}

// Picks a width in the pen dialog, then ends it with endId.
void PickPenWidth(wxPenAttrDlg* pens, int item, int endId)
{
    // A failed ASSERT returns from this helper only, so the calling handler goes on with its own
    // checks.
    ASSERT_NE(nullptr, pens);
    EXPECT_EQ("Set Pen Attributes", pens->GetTitle());
    auto* width = dynamic_cast<wxChoiceLineStyle*>(pens->FindWindow(wxID_PEN_WIDTH));
    ASSERT_NE(nullptr, width);
    // SetSelection changes a wxWidgets control without sending an event. The selection event is
    // therefore built by hand and carries the control and the item, as one from the user would;
    // without it the pen dialog would not hear of the choice.
    width->SetSelection(item);
    wxCommandEvent event(wxEVT_COMBOBOX, wxID_PEN_WIDTH);
    event.SetEventObject(width);
    event.SetInt(item);
    width->GetEventHandler()->ProcessEvent(event);
    ClickButton(*pens, endId);
}

// The statistics boxes are the dialog's first three text boxes: Min, Max, Len.
std::vector<wxString> Statistics(wxDialog& dialog)
{
    std::vector<wxString> values;
    const std::vector<wxTextCtrl*> fields = FindControls<wxTextCtrl>(dialog);
    // With fewer than three text boxes the result is just shorter, which the caller's size check
    // reports before it indexes the values.
    for (size_t i = 0; i < 3 && i < fields.size(); ++i)
    {
        EXPECT_FALSE(fields[i]->IsEditable());
        values.push_back(fields[i]->GetValue());
    }
    return values;
}

// The box around the pixels of the plot's red pen; empty when there are none.
wxRect RedBox(TestCanvas& canvas)
{
    const wxImage& image = canvas.Image();
    // The box starts inside out, so the first red pixel sets all four sides, and right stays -1
    // when there is none. White fails the colour test on green and blue, black fails it on red.
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) > 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128)
            {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Both ends are inclusive, hence the + 1: a single pixel at (5, 7) gives a box of 1 x 1, and
    // GetRight() returns 5 again.
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

// Searches the 3 x 3 pixels around the point, so a line that rounding moved by one pixel still
// counts. Neighbours outside the image are skipped: for the expected point (199, 50) the column x
// = 200 does not exist.
bool RedNear(TestCanvas& canvas, const wxPoint& point)
{
    const wxImage& image = canvas.Image();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int x = point.x + dx, y = point.y + dy;
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                image.GetRed(x, y) > 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128)
                return true;
        }
    return false;
}

using PlotDialogTest = ChartTest;
} // namespace

TEST_F(PlotDialogTest, PlotTakesTheEditedAttributesOnOkButNeverTheData)
{
    wxCurvaPlot plot = KnownPlot();
    plot.SetUnit("rpm");
    plot.SetDesc("Shaft");
    // Opens the dialog through SetupDlg, makes the same edits each time and ends it with endId, so
    // the two runs differ in nothing but the button. The handler expects the original values on
    // opening, which is why the Cancel run must come before the OK run.
    const auto edit = [this, &plot](int endId)
    {
        // The handler has to be in place before SetupDlg, because a modal call returns only after
        // its dialog has ended.
        WhenModal<wxPlotAttrDlg>(
            [endId](wxPlotAttrDlg* dialog)
            {
                ASSERT_NE(nullptr, dialog);
                EXPECT_EQ("Set Plot Attributes", dialog->GetTitle());
                EXPECT_EQ("Speed", Value(dialog, wxID_PLOT_NAME));
                EXPECT_EQ("rpm", Value(dialog, wxID_PLOT_UNIT));
                EXPECT_EQ("Shaft", Value(dialog, wxID_PLOT_DESC));
                EXPECT_TRUE(Ticked(dialog, wxID_PLOT_VISIBLE));
                EXPECT_EQ(0, Selection(dialog, wxID_PLOT_STYLE));
                auto* styles = dynamic_cast<wxChoice*>(dialog->FindWindow(wxID_PLOT_STYLE));
                ASSERT_EQ(6u, styles->GetCount());
                EXPECT_EQ("Connected points", styles->GetString(5));

                Choose(dialog, wxID_PLOT_STYLE, 2);
                // The dialog's own attributes follow the control at once, while the plot has to
                // wait for OK: after Cancel its style is still 0.
                EXPECT_EQ(2, dialog->GetAttr().GetStyle());
                // A pen chosen and then cancelled leaves the edited pen.
                WhenModal<wxPenAttrDlg>([](wxPenAttrDlg* pens) { PickPenWidth(pens, 9, wxID_CANCEL); });
                ClickButton(*dialog, wxID_PLOT_PEN);
                EXPECT_EQ(1, dialog->GetAttr().Pen().GetWidth());
                WhenModal<wxPenAttrDlg>([](wxPenAttrDlg* pens) { PickPenWidth(pens, 9, wxID_OK); });
                ClickButton(*dialog, wxID_PLOT_PEN);
                // The item is an index into the list of widths and not the width itself: item 9
                // gives a pen of 17.
                EXPECT_EQ(17, dialog->GetAttr().Pen().GetWidth());
                Type(dialog, wxID_PLOT_NAME, "Torque");
                Type(dialog, wxID_PLOT_UNIT, "Nm");
                Type(dialog, wxID_PLOT_DESC, "Motor side");
                Tick(dialog, wxID_PLOT_VISIBLE, false);
                ClickButton(*dialog, endId);
            });
        return plot.SetupDlg(m_frame);
    };

    // All the edits were made in the dialog, the accepted pen among them, yet each attribute
    // checked below still has its old value.
    EXPECT_EQ(wxID_CANCEL, edit(wxID_CANCEL));
    EXPECT_EQ("Speed", plot.GetName());
    EXPECT_EQ("rpm", plot.GetUnit());
    EXPECT_EQ("Shaft", plot.GetDesc());
    EXPECT_TRUE(plot.GetVisible());
    EXPECT_EQ(0, plot.GetStyle());
    EXPECT_EQ(1, plot.Pen().GetWidth());

    EXPECT_EQ(wxID_OK, edit(wxID_OK));
    EXPECT_EQ("Torque", plot.GetName());
    EXPECT_EQ("Nm", plot.GetUnit());
    EXPECT_EQ("Motor side", plot.GetDesc());
    EXPECT_FALSE(plot.GetVisible());
    EXPECT_EQ(2, plot.GetStyle());
    EXPECT_EQ(17, plot.Pen().GetWidth());
    // The pen dialog was used for the width alone, so the colour has to come through unchanged.
    EXPECT_EQ(wxColour(255, 0, 0), plot.Pen().GetColour());
    // The dialog edits attributes, so taking them over must leave the rows in place: still 100 of
    // them, with the known low at row 0 and the high at row 9.
    ASSERT_EQ(100u, plot.Data().GetSize());
    EXPECT_EQ(-2, plot.Data().GetValue(0));
    EXPECT_EQ(5, plot.Data().GetValue(9));
}

// One series for the preview test, with what the statistics boxes and the drawn sample should show
// for it.
struct PreviewCase
{
    const char* name;
    // A factory and not a finished object: the parameters must be copyable, which a unique_ptr is
    // not, and the pens and plots are then created only while the test runs.
    std::function<std::unique_ptr<wxCurvaPlotAttr>()> make;
    std::vector<wxString> statistics; // Min, Max, Len; Len alone where the limits of no rows mean nothing
    // Red pixels near these points of the 200 x 100 preview; none anywhere when empty and not spanning.
    std::vector<wxPoint> inked;
    bool fullSpan; // the red pixels reach every edge
};

// ChartTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class PlotPreviewTest : public PlotDialogTest, public ::testing::WithParamInterface<PreviewCase>
{
};

TEST_P(PlotPreviewTest, StatisticsAndPreviewOfAKnownSeries)
{
    const PreviewCase& row = GetParam();
    const std::unique_ptr<wxCurvaPlotAttr> attr = row.make();
    // Every case gets the red pen, whatever its factory set, since the pixel search knows no other
    // colour.
    attr->Pen() = wxPen(*wxRED, 1);
    wxPlotAttrDlg dialog(m_frame, *attr, "Set Plot Attributes");
    const std::vector<wxString> statistics = Statistics(dialog);
    ASSERT_EQ(3u, statistics.size());
    if (row.statistics.size() == 1)
    {
        EXPECT_EQ(row.statistics[0], statistics[2]);
    }
    else
    {
        EXPECT_EQ(row.statistics, statistics);
    }

    TestCanvas canvas(200, 100);
    // The control serves only to call DrawSample. It draws on the test canvas, whose pixels can be
    // read back, at the same 200 x 100 for which the expected points are given.
    wxPlotAttrCtrl sample(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, *attr, *wxWHITE_BRUSH);
    sample.DrawSample(*canvas.DC(), wxSize(200, 100));
    const wxRect red = RedBox(canvas);
    if (row.inked.empty() && !row.fullSpan)
    {
        EXPECT_TRUE(red.IsEmpty()) << red.x << "," << red.y << " " << red.width << "x" << red.height;
    }
    for (const wxPoint& point : row.inked)
        EXPECT_TRUE(RedNear(canvas, point)) << point.x << "," << point.y;
    if (row.fullSpan)
    {
        // One pixel of slack on each side: the last column is 199 and the last row 99, so 198 and
        // 98 still count as reaching the edge.
        EXPECT_LE(red.GetLeft(), 1);
        EXPECT_LE(red.GetTop(), 1);
        EXPECT_GE(red.GetRight(), 198);
        EXPECT_GE(red.GetBottom(), 98);
    }
}

// Limits show four significant digits, the length is a plain count. The five triangle points lie
// 200 / 4 = 50 pixels apart, so the peak is at x = 50 on the top row, the zero at x = 100 halfway
// down and the low at x = 150 on the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Series, PlotPreviewTest,
    ::testing::Values(PreviewCase{"Known",
                                  [] { return std::unique_ptr<wxCurvaPlotAttr>(KnownPlot().Clone()); },
                                  {"-2.000", "5.000", "100"},
                                  {},
                                  true},
                      // The library's sample: the triangle 0, 1, 0, -1, 0 from edge to edge.
                      PreviewCase{"BareAttributes",
                                  [] { return std::make_unique<wxCurvaPlotAttr>(); },
                                  {"-1.000", "1.000", "5"},
                                  {{50, 0}, {100, 50}, {150, 99}},
                                  true},
                      // Equal values leave the Y axis at 0 .. 1: the line runs across the middle.
                      PreviewCase{"EqualValues",
                                  []
                                  {
                                      // On an axis of 0 .. 1 the value 0.5 falls at half of the
                                      // 100 pixels, so both ends of the line are expected at y =
                                      // 50.
                                      return std::make_unique<wxCurvaPlot>(
                                          "Flat", vData(1.0, 0.0, std::vector<double>{0.5, 0.5, 0.5}, 1),
                                          *wxRED_PEN);
                                  },
                                  {"0.5000", "0.5000", "3"},
                                  {{0, 50}, {199, 50}},
                                  false},
                      PreviewCase{
                          "NoRows", [] { return std::make_unique<wxCurvaPlot>(); }, {"0"}, {}, false}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// The chart window's "Setup..." commands reach the dialogs through the objects' own setup.
TEST_F(WindowTest, SetupCommandsOpenTheAxisAndPlotDialogs)
{
    WhenModal<wxPlotAttrDlg>(
        [](wxPlotAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ("Torque", Value(dialog, wxID_PLOT_NAME));
            Type(dialog, wxID_PLOT_NAME, "Moment");
            ClickButton(*dialog, wxID_OK);
        });
    // The command id is the base plus the plot's index, so + 1 addresses Plot(1), the one named
    // "Torque".
    wxCommandEvent plotSetup(wxEVT_MENU, wxID_CURVA_PLOT_SETUP + 1);
    // ProcessEvent runs the command to its end, dialog included, so the result can be checked on
    // the next line.
    window->GetEventHandler()->ProcessEvent(plotSetup);
    EXPECT_EQ("Moment", chart->Plot(1).GetName());
    // The new name must also reach the window's grid, not just the plot.
    EXPECT_EQ("Moment", window->Grid().GetCellValue(1, 1));

    WhenModal<wxAxisAttrDlg>(
        [](wxAxisAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ("Left", Value(dialog, wxID_AXIS_NAME));
            Type(dialog, wxID_AXIS_MAX, "2500");
            ClickButton(*dialog, wxID_OK);
        });
    // The bare id, without an offset, stands for the first Y axis, AxisY(0), whose name is "Left".
    wxCommandEvent axisSetup(wxEVT_MENU, wxID_CURVA_AXIS_Y);
    window->GetEventHandler()->ProcessEvent(axisSetup);
    EXPECT_EQ(2500, chart->AxisY(0).GetMax());

    // This handler clicks no button, so the 9 it types must not reach the X axis, which keeps its
    // maximum of 3.
    WhenModal<wxAxisAttrDlg>(
        [](wxAxisAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            Type(dialog, wxID_AXIS_MAX, "9");
        });
    wxCommandEvent axisX(wxEVT_MENU, wxID_CURVA_AXIS_X);
    window->GetEventHandler()->ProcessEvent(axisX);
    EXPECT_EQ(3, chart->AxisX().GetMax());
}
