// Marks on a plot: the owned table (add, find, clear by id, copies), and where and how they are drawn on the
// curve.

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaplotex.h"
#include "wxCurva/tests/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A cursor that counts its live instances, so that copies and deletions by the plot can be checked.
struct CountedMark : PlotMarkCursor
{
    // The base constructor takes no id, so it is set here.
    CountedMark(double x, unsigned long markId) : PlotMarkCursor(x, 0, *wxBLACK_PEN)
    {
        id = markId;
        ++live;
    }
    // Without this constructor the implicit copy would not be counted while its destructor still
    // lowered the count.
    CountedMark(const CountedMark& other) : PlotMarkCursor(other) { ++live; }
    ~CountedMark() override { --live; }
    // Returns a new object of the derived type. A copy made as a plain PlotMarkCursor would escape
    // the count.
    PlotMarkBase* Clone() const override { return new CountedMark(*this); }

    // Shared by all instances and never reset, so the exact numbers in the test rely on every
    // earlier instance being gone.
    static int live;
};
int CountedMark::live = 0;

// Lists the marks' X in table order, which shows both which marks are left and that their order is
// kept.
std::vector<double> Xs(const wxCurvaPlotEx& plot)
{
    std::vector<double> xs;
    for (int i = 0; i < plot.MarksCount(); ++i)
        xs.push_back(plot.Mark(i).x);
    return xs;
}

// Rows 0..10 at X 0, 10, ..., 100 with Y equal to the row; the curve is drawn white so that only the marks
// leave ink.
wxCurvaPlotEx Ramp()
{
    std::vector<double> y(11);
    for (unsigned i = 0; i < y.size(); ++i)
        y[i] = i;
    // Step 10 from start 0: row 5, for example, lies at X 50 with Y 5.
    return wxCurvaPlotEx("P", vData(10, 0, std::move(y), 1), *wxWHITE_PEN);
}

// One canvas with its axes. Ink stays on the canvas between draws, so each case makes a new Scene.
struct Scene
{
    Scene(double ymin, double ymax) : x("X", *wxBLACK_PEN, *wxBLACK_PEN), y("Y", *wxBLACK_PEN, *wxBLACK_PEN)
    {
        // ASSERT macros cannot be used in a constructor, so a refused range is reported without
        // stopping the test.
        EXPECT_TRUE(x.SetRange(0, 100));
        EXPECT_TRUE(y.SetRange(ymin, ymax));
    }

    // X 0..100 over 500 pixels from 40, Y over 300 pixels from 100.
    wxRect Draw(const wxCurvaPlotEx& plot)
    {
        plot.Draw(canvas.DC(), area, x, y);
        return canvas.InkedBox();
    }

    // The ink above row `bottom`: where a marker's label stands.
    wxRect InkAbove(int bottom)
    {
        // Unites the inked pixels one by one. The first replaces the empty box, row `bottom`
        // itself is not looked at, and without ink the box stays empty.
        const wxImage& image = canvas.Image();
        wxRect box;
        for (int row = 0; row < bottom; ++row)
            for (int col = 0; col < image.GetWidth(); ++col)
                if (canvas.Inked(col, row))
                    box = box.IsEmpty() ? wxRect(col, row, 1, 1) : box.Union(wxRect(col, row, 1, 1));
        return box;
    }

    // A data X lands at pixel 40 + 5 * X. With Y from 0 to 10, a data Y lands at 400 - 30 * Y, so
    // Y 5 is at 250.
    const wxRect area{40, 100, 500, 300};
    wxCurvaAxis x;
    wxCurvaAxis y;
    // Larger than the plot area on every side, so that ink outside the area, such as a marker's
    // label, is seen too.
    TestCanvas canvas{600, 500};
};
} // namespace

TEST(PlotMarks, AddFindAndClearById)
{
    wxCurvaPlotEx plot = Ramp();
    PlotMarkCursor mark(1, 0, *wxBLACK_PEN);
    const std::vector<std::pair<double, unsigned long>> marks = {{1, 5}, {2, 7}, {3, 5}, {4, 8}, {5, 5}};
    int count = 0;
    for (const auto& m : marks)
    {
        mark.x = m.first;
        mark.id = m.second;
        // AddMark returns the number of marks after the addition.
        EXPECT_EQ(++count, plot.AddMark(mark));
    }
    // The plot stored copies: changing the template changes none of them.
    mark.x = 99;
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5}), Xs(plot));

    // The result holds positions in the table in ascending order: id 5 was given to the first,
    // third and fifth mark.
    const wxArrayInt fives = plot.FindMarks(5);
    ASSERT_EQ(3u, fives.size());
    EXPECT_EQ(0, fives[0]);
    EXPECT_EQ(2, fives[1]);
    EXPECT_EQ(4, fives[2]);
    EXPECT_TRUE(plot.FindMarks(6).empty());

    plot.ClearMarks(5);
    EXPECT_EQ((std::vector<double>{2, 4}), Xs(plot));
    EXPECT_TRUE(plot.FindMarks(5).empty());
    // An id that no mark has removes nothing.
    plot.ClearMarks(6);
    EXPECT_EQ(2, plot.MarksCount());
    // This value clears every mark whatever its id. Where unsigned long has 64 bits it is not the
    // type's largest value.
    plot.ClearMarks(0xFFFFFFFF);
    EXPECT_EQ(0, plot.MarksCount());
}

TEST(PlotMarks, CopiesCloneEveryMarkAndTheirEndsDeleteThem)
{
    {
        // Declared inside the block so that it is gone too when the count is checked for 0 at the
        // end.
        const CountedMark mark(10, 3);
        wxCurvaPlotEx plot = Ramp();
        plot.AddMark(mark);
        plot.AddMark(mark);
        // The template and the plot's two copies.
        EXPECT_EQ(3, CountedMark::live);

        std::unique_ptr<wxCurvaPlotAttr> clone(plot.Clone());
        auto* ex = dynamic_cast<wxCurvaPlotEx*>(clone.get());
        ASSERT_NE(nullptr, ex);
        EXPECT_EQ(2, ex->MarksCount());
        EXPECT_EQ(11u, ex->Data().GetSize());
        EXPECT_EQ(5, CountedMark::live);
        // The clone's marks are its own.
        ex->Mark(0).x = 70;
        EXPECT_EQ(10, plot.Mark(0).x);

        wxCurvaPlotEx copy(plot);
        EXPECT_EQ(7, CountedMark::live);
        wxCurvaPlotEx moved(std::move(copy));
        // Moving hands over the existing marks: nothing is cloned, and the source is left with an
        // empty table.
        EXPECT_EQ(7, CountedMark::live);
        EXPECT_EQ(2, moved.MarksCount());
        EXPECT_EQ(0, copy.MarksCount());

        // The cast selects the constructor that takes a plain plot. Without it the copy
        // constructor would be chosen and the marks would come along.
        const wxCurvaPlotEx fromPlot(static_cast<const wxCurvaPlot&>(plot));
        EXPECT_EQ(0, fromPlot.MarksCount());
        EXPECT_EQ(11u, fromPlot.Data().GetSize());

        plot.ClearMarks(3);
        // Template 1, plot 0, clone 2 and moved plot 2.
        EXPECT_EQ(5, CountedMark::live);
    }
    // A leaked mark would leave the count above 0, one deleted twice could push it below.
    EXPECT_EQ(0, CountedMark::live);
}

TEST(PlotMarks, CursorWithoutSymbolDrawsOnlyItsLineAtTheNearerRow)
{
    // X 53 lies nearest the row at X 50 (Y 5): pixel x 40 + 265, y 100 + 300 - 150.
    Scene scene(0, 10);
    wxCurvaPlotEx plot = Ramp();
    plot.AddMark(PlotMarkCursor(53, 0x4500, *wxBLACK_PEN));
    const wxRect box = scene.Draw(plot);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_LE(box.width, 2);
    EXPECT_NEAR(305, box.x, 1);
    // The line reaches about 24 pixels up and down from the curve point at 250. Only its height
    // comes from the nearest row; it stands at the mark's own X, 53 and not 50.
    EXPECT_NEAR(226, box.y, 1);
    EXPECT_NEAR(274, box.GetBottom(), 1);
}

TEST(PlotMarks, CursorSymbolsAreDrawnAroundTheCurvePoint)
{
    for (long style : {0xA000L, 0xB000L, 0xC000L, 0xD000L})
    {
        SCOPED_TRACE(style);
        Scene scene(0, 10);
        wxCurvaPlotEx plot = Ramp();
        plot.AddMark(PlotMarkCursor(50, style, *wxBLACK_PEN));
        const wxRect box = scene.Draw(plot);
        EXPECT_GE(box.width, 6);
        EXPECT_LE(box.width, 10);
        // X 50 is at pixel 40 + 250, and the symbol has to be centred on it.
        EXPECT_NEAR(290, box.x + box.width / 2, 1);
    }
}

TEST(PlotMarks, OnlyVisibleMarksOnTheCurveInsideTheAreaAreDrawn)
{
    struct Case
    {
        const char* name;
        double x;
        double ymax;
        bool visible;
        bool nanRow;
        bool drawn;
    };
    // The row nearest X 50 or 52 is row 5 with Y 5, which is outside a range ending at 4. At X 100
    // the curve has Y 10, exactly the upper limit, which still counts as inside. A NaN in the
    // nearest row hides the mark; no neighbouring row steps in.
    const std::vector<Case> cases = {
        {"inside", 50, 10, true, false, true},
        {"right of the X range", 150, 10, true, false, false},
        {"above the Y range", 50, 4, true, false, false},
        {"on the top border", 100, 10, true, false, true},
        {"invisible", 50, 10, false, false, false},
        {"NaN at the nearest row", 52, 10, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene(0, c.ymax);
        wxCurvaPlotEx plot = Ramp();
        if (c.nanRow)
            plot.Data().SetValue(5, std::numeric_limits<double>::quiet_NaN());
        PlotMarkCursor mark(c.x, 0xA000, *wxBLACK_PEN);
        mark.visible = c.visible;
        plot.AddMark(mark);
        EXPECT_EQ(c.drawn, !scene.Draw(plot).IsEmpty());
    }

    Scene scene(0, 10);
    // Without rows there is no nearest one, so drawing must pass over the mark.
    wxCurvaPlotEx empty("E", vData(10, 0, std::vector<double>(), 1), *wxWHITE_PEN);
    empty.AddMark(PlotMarkCursor(0, 0xA000, *wxBLACK_PEN));
    EXPECT_TRUE(scene.Draw(empty).IsEmpty());
}

TEST(PlotMarks, MarkerLabelStandsUprightUnlessItWouldLeaveTheTopAndHugsTheSides)
{
    const wxFont font(wxFontInfo(10));
    struct Case
    {
        const char* name;
        double x;
        double ymax;
        int py; // where the curve under the mark is drawn
        bool upright;
        int side; // -1 label starts at the mark, 1 ends at it, 0 centred on it
    };
    // The py values follow from 400 - 300 * Y / ymax: Y 5 of 5.5 gives 127, and Y 10 of 20 gives
    // 250.
    const std::vector<Case> cases = {
        {"middle", 50, 10, 250, true, 0},
        {"near the top", 50, 5.5, 127, false, 0},
        {"left edge", 0, 10, 400, true, -1},
        {"right edge", 100, 20, 250, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene(0, c.ymax);
        wxCurvaPlotEx plot = Ramp();
        plot.AddMark(PlotMarkMarker(c.x, 0, "Marker label", font, *wxBLACK_PEN));
        scene.Draw(plot);
        const int px = 40 + static_cast<int>(c.x * 5);
        const int py = c.py;
        EXPECT_TRUE(scene.canvas.InkedNear(px, py - 16)); // the tick
        // The limit lies above the tick pixel tested before, so that the tick does not widen the
        // label's box. For the mark near the top it is row 100, where the plot area begins.
        const wxRect label = scene.InkAbove(py - 27);
        ASSERT_FALSE(label.IsEmpty());
        // Upright text is taller than wide; this needs a label clearly longer than its line
        // height.
        EXPECT_EQ(c.upright, label.height > label.width);
        // The label's ink stands on the side of the mark that its alignment says.
        if (c.side < 0)
            EXPECT_TRUE(label.x >= px - 1 && label.GetRight() > px + 5);
        else if (c.side > 0)
            EXPECT_TRUE(label.GetRight() <= px + 1 && label.x < px - 5);
        else
            EXPECT_TRUE(label.x < px - 3 && label.GetRight() > px + 3);
    }
}
