// The machine's trend of its largest value with the start of its trend period, the shown variants of the
// point views, and the vectors of a point at the routes page's selected measurements.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/matablepanel.h"
#include "RotorNode/views/pointvectors.h"
#include "testsupport/vector_blocks.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/grid.h>

namespace
{
// Fills the fixture's database with measurements and spectra, opens point views through the
// program's own functions, and judges them by the windows that result. The calls that show a frame
// without handing it back are checked by searching the top-level windows for a frame type, so a
// frame left over from an earlier step would be counted too. Data has to be stored before a view
// is opened. Where a test opens several frames in turn, it destroys the old one and lets idle
// processing delete it before counting again.
class PointViews : public MachineViewsCase
{
protected:
    // The cast also accepts classes derived from T, so a search for a base type can return derived
    // frames; a test that cares has to check the exact kind itself.
    template <class T>
    static std::vector<T*> Frames()
    {
        std::vector<T*> frames;
        for (wxWindow* window : wxTopLevelWindows)
        {
            // Destroy() on a top-level window only queues its deletion, so the window can still be
            // listed here; one that already reports its deletion is left out.
            if (auto* frame = dynamic_cast<T*>(window); frame && !frame->IsBeingDeleted())
                frames.push_back(frame);
        }
        return frames;
    }

    // A spectrum of 400 lines for tag at time.
    void StoreSpectrum(SQLUINTEGER tag, const wxDateTime& time)
    {
        // The equal values are enough, because the tests count frames and vectors and never look
        // at the spectrum's shape. A failed ASSERT in here leaves only this helper, and the
        // calling test runs on.
        std::vector<double> lines(400, 0.01);
        sCompBlock block = AccelerationBlock(lines, 'S', 'R');
        block.DX = 2.5;
        block.F0 = 25;
        ASSERT_NE(StoreArchivedVector(db, block, tag, 0, time), 0u);
    }

    // The times of the vertical lines of the chart: the start of the trend period.
    static std::vector<double> StartLines(wxCurvaBase& chart)
    {
        std::vector<double> at;
        for (unsigned i = 0; i < chart.LineNums(); ++i)
        {
            // Axis -1 marks a vertical line. Level lines carry the number of their Y axis instead,
            // 0 for the first, and are skipped.
            if (chart.Line(i).GetAxis() == -1)
                at.push_back(chart.Line(i).GetVal());
        }
        return at;
    }
};
} // namespace

// Measurement k is taken on Day(k + 1) with the values k + 1 and 0.5, so the largest values run
// from 1 to 5. With marks on 0 and 2 the line is expected at Day(3); a mark on measurement 0 alone
// gives no line.
TEST_F(PointViews, MaxTrendStartsAtTheLastMarkedMeasurementNotAtTheFirst)
{
    const struct
    {
        const char* name;
        std::vector<int> marked;
        int start; // index of the start line's measurement, -1 for none
    } cases[] = {
        {"third of five marked", {2}, 2},
        {"first and third marked: the later holds", {0, 2}, 2},
        {"only the first marked", {0}, -1},
        {"none marked", {}, -1},
    };
    for (const auto& c : cases)
    {
        // Each case begins with empty tables, else the five rows of the case before would be added
        // to the trend and the size check below would fail.
        Sql("DELETE FROM mechmeasures");
        Sql("DELETE FROM archivescalar");
        for (int k = 0; k < 5; ++k)
        {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), k) != c.marked.end();
            Measure(Day(k + 1), {1.0 + k, 0.5}, wxString::Format("visit %d", k), marked ? 1 : 0);
        }
        wxTrendChartFrame* frame = ShowMaxTrend(parent, node.get());
        ASSERT_NE(frame, nullptr) << c.name;
        // The function returns a finished but hidden frame; showing it is left to the caller.
        EXPECT_FALSE(frame->IsShown()) << c.name;
        wxCurvaBase& chart = frame->Chart();
        EXPECT_EQ(frame->GetTitle(), "Archive graphics. Machine P1 (P1)") << c.name;
        EXPECT_EQ(chart.Plot(0).GetName(), "Max") << c.name;
        const vData& data = chart.Plot(0).Data();
        ASSERT_EQ(data.GetSize(), 5u) << c.name;
        // Row 4 is the fifth visit with 5.0 and 0.5, of which the larger is plotted. The X values
        // are times in seconds, as GetTicks() gives them.
        EXPECT_EQ(data.GetValue(4, 0), 5.0) << c.name;
        EXPECT_EQ(data.GetX()->GetValue(0), static_cast<double>(Day(1).GetTicks())) << c.name;
        // An empty list stands for no start line, so a surplus line fails the comparison just as a
        // missing one does.
        const std::vector<double> expected =
            c.start < 0 ? std::vector<double>{}
                        : std::vector<double>{static_cast<double>(Day(c.start + 1).GetTicks())};
        EXPECT_EQ(StartLines(chart), expected) << c.name;
        frame->Destroy();
    }
}

// The lines on axis 0 are collected first and then searched, so neither their order nor further
// levels among them matter.
TEST_F(PointViews, MaxTrendTakesTheVibrationGroupsUnitAndLevels)
{
    Measure(Day(1), {1, 2});
    wxTrendChartFrame* frame = ShowMaxTrend(parent, node.get());
    ASSERT_NE(frame, nullptr);
    wxCurvaBase& chart = frame->Chart();
    EXPECT_EQ(chart.AxisY(0).GetUnit(), Machine().GetUnit());
    std::vector<double> levels;
    for (unsigned i = 0; i < chart.LineNums(); ++i)
    {
        if (chart.Line(i).GetAxis() == 0)
            levels.push_back(chart.Line(i).GetVal());
    }
    // The machine's warning and alarm limits are its group's Hi and HiHi.
    EXPECT_NE(std::find(levels.begin(), levels.end(), 4.5), levels.end());
    EXPECT_NE(std::find(levels.begin(), levels.end(), 7.1), levels.end());
}

// One view gets an explicit position and the other wxDefaultPosition, which in wxWidgets means
// that no position is asked for; so only the first frame's place is compared.
TEST_F(PointViews, ShownVariantsMoveToAGivenPositionOnly)
{
    const SQLUINTEGER spectrum = Machine().GetPoint(0).spTagId;
    StoreSpectrum(spectrum, Day(1));
    Measure(Day(1), {1, 2});
    wxDbVibroAv archive(db, false);
    ShowPointVectorsAt(parent, node.get(), &archive, static_cast<int>(spectrum), wxPoint(40, 30),
                       wxDefaultDateTime);
    wxDbVibroTg tags(db, false);
    ShowPointTrendAt(parent, node.get(), tags, static_cast<int>(Machine().GetPoint(0).tagId),
                     wxDefaultPosition);
    // Events queued while the frames were opened are handled before the windows are searched.
    wxTheApp->ProcessPendingEvents();
    const auto vectors = Frames<wxTagVectFrame>();
    const auto trends = Frames<wxTrendChartFrame>();
    ASSERT_EQ(vectors.size(), 1u);
    ASSERT_EQ(trends.size(), 1u);
    EXPECT_TRUE(vectors[0]->IsShown());
    EXPECT_TRUE(trends[0]->IsShown());
    EXPECT_EQ(vectors[0]->GetPosition(), wxPoint(40, 30));

    // Nothing to show shows nothing.
    ShowPointVectorsAt(parent, node.get(), &archive, 999999, wxDefaultPosition, wxDefaultDateTime);
    // No data exists under tag 999999. The counts of one below are the frames opened above, so a
    // newly opened frame of either type would raise its count to two.
    ShowPointTrendAt(parent, node.get(), tags, 999999, wxDefaultPosition);
    EXPECT_EQ(Frames<wxTagVectFrame>().size(), 1u);
    EXPECT_EQ(Frames<wxTrendChartFrame>().size(), 1u);
}

// Goes through the ways a row is chosen: two selected rows lead to the frame for several
// measurements, a lone row at the cursor to the point's own frame, and a measurement without a
// spectrum to no frame for several vectors.
TEST_F(PointViews, SelectedMeasurementsShowTheVectorsTheyHave)
{
    const SQLUINTEGER spectrum = Machine().GetPoint(0).spTagId;
    // Two measurements; only the second has a spectrum of the point.
    Measure(Day(1), {1, 2});
    Measure(Day(2), {1.5, 2});
    StoreSpectrum(spectrum, Day(2));
    auto* page = new MaTablePanel(parent, &Node());
    wxGrid* grid = page->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);

    grid->SelectRow(0);
    // The second argument adds the row to the selection; without it row 0 would be dropped.
    grid->SelectRow(1, true);
    page->ShowSelectedVectors(static_cast<int>(spectrum), 0);
    const auto multi = Frames<wxMultiVectFrame>();
    ASSERT_EQ(multi.size(), 1u) << "two rows, one of them with a vector";
    // The search by type would also accept a derived frame, so this makes sure that it is not the
    // single point's kind.
    EXPECT_EQ(dynamic_cast<wxTagVectFrame*>(multi[0]), nullptr);
    EXPECT_TRUE(multi[0]->IsShown());
    ASSERT_EQ(multi[0]->GetPanel()->GetVectors().size(), 1u);
    EXPECT_EQ(multi[0]->GetPanel()->GetVectors()[0].m_description, "1") << "the point's text id";
    multi[0]->Destroy();
    // Idle processing carries out the queued deletion, so that the next search starts without this
    // frame.
    wxTheApp->ProcessIdle();

    // One selected row (or none, at the cursor) shows that measurement's vector in the point's frame.
    grid->ClearSelection();
    grid->SetGridCursor(1, 0);
    page->ShowSelectedVectors(static_cast<int>(spectrum), 0);
    ASSERT_EQ(Frames<wxTagVectFrame>().size(), 1u);
    Frames<wxTagVectFrame>()[0]->Destroy();
    wxTheApp->ProcessIdle();
    // The first measurement has none.
    grid->SelectRow(0);
    grid->SetGridCursor(0, 0);
    page->ShowSelectedVectors(static_cast<int>(spectrum), 0);
    EXPECT_TRUE(Frames<wxMultiVectFrame>().empty());
}
