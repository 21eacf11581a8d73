// Frames under a window manager, on a display of the test's own: opened from a window that has the
// keyboard, a frame is activated, and in the archive frame the arrow keys typed then move in its tree.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/archivetree.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "testsupport/vector_blocks.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <vector>

namespace
{
// Yields to the window system until done() holds, for at most five seconds; whether it held.
template <class Condition>
bool Within(Condition done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

class ArchiveFrameUnderManager : public MachineViewsCase
{
protected:
    void SetUp() override
    {
        MachineViewsCase::SetUp();
        if (HasFatalFailure())
            return;
        const SQLUINTEGER spectrum = Machine().GetPoints()[0].spTagId;
        for (int day = 1; day <= 3; ++day)
        {
            std::vector<double> lines(400, 0.01);
            ASSERT_NE(StoreArchivedVector(db, AccelerationBlock(lines, 'S', 'R'), spectrum, 0,
                                          wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                                                     wxDateTime::Mar, 2026, 12, 0, 0)),
                      0u);
        }
        const wxConfigPathChanger inGroup(wxConfigBase::Get(), "/Analysis/");
        wxConfigBase::Get()->Write("StartTime", "01.01.2026 00:00:00");
        wxConfigBase::Get()->Write("EndTime", "31.12.2026 00:00:00");
    }
};
} // namespace

TEST_F(ArchiveFrameUnderManager, OpensActiveAndTheArrowKeysMoveInItsTree)
{
    parent->Show();
    ASSERT_TRUE(Within([&] { return parent->IsActive(); })) << "the machine's window is activated";

    auto* frame = new wxMainFrame(parent, "Vectors archive. P1", db, 0, static_cast<int>(machineId));
    frame->Show();
    ASSERT_TRUE(Within([&] { return frame->IsActive(); }))
        << "the frame opened from the active window is activated, not left behind it";
    wxArchiveTree* tree = frame->GetTree();
    const wxTreeItemId newest = tree->GetFocusedItem();
    ASSERT_TRUE(newest.IsOk());
    const wxTreeItemId above = tree->GetPrevSibling(newest);
    ASSERT_TRUE(above.IsOk());

    // A key typed on the keyboard, where the window system sends it.
    wxUIActionSimulator().Char(WXK_UP);
    EXPECT_TRUE(Within([&] { return tree->GetFocusedItem() == above; })) << "the Up key moved in the tree";
}

TEST_F(ArchiveFrameUnderManager, AChartFrameOpenedFromTheActiveWindowIsActivated)
{
    parent->Show();
    ASSERT_TRUE(Within([&] { return parent->IsActive(); })) << "the machine's window is activated";

    auto* frame = new wxTrendChartFrame(parent, nullptr, "Archive graphics. P1");
    frame->Show();
    EXPECT_TRUE(Within([&] { return frame->IsActive(); })) << "the trend frame is activated, not left behind";
}
