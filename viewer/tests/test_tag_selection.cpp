// Picking TAGs in the real selection dialog on the provider's own connection: the set-up dialog's "Add..."
// turns the picks into plots with the colours from the chart's plot count on, Cancel drops the previous
// selection, the dialog's filters come back at the next pick, and a single pick hands over a copy.
#include "RotorNode/vectors/selectdlg.h"
#include "viewer/data/strip_provider.h"
#include "viewer/tests/viewer_case.h"
#include "viewer/wizard/wizarddlg.h"
#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/curvachartex.h"

#include "testsupport/dialogs.h"
#include "testsupport/memory_config.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
std::vector<wxString> Names(const wxListCtrl* list)
{
    std::vector<wxString> names;
    for (long i = 0; i < list->GetItemCount(); ++i)
        names.push_back(list->GetItemText(i));
    return names;
}

class TagSelectionTest : public ViewerCase
{
protected:
    void SetUp() override
    {
        ViewerCase::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the inserts below would run after a failed start.
        if (HasFatalFailure())
            return;
        // The type is left at its default 0, while Counter's group below gets type 1; a pick
        // limited to type 0 therefore lists V1 and V2 but not Counter.
        const long velocity = AddAnalogGroup("mm/s", "Velocity", 0, 20, 0, 2, 7.1, 20);
        v1 = AddTag("P-1", "V1", velocity);
        v2 = AddTag("P-2", "V2", velocity);
        AddTag("P-3", "Counter", AddAnalogGroup("-", "Count", 0, 1, 0, 0, 1, 1, 1));
        frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(800, 600));
        chart = new wxCurvaChartEx(frame, wxID_ANY);
        chart->AddAxisY(wxCurvaWizardDlg::NewAxisY());
        provider = std::make_unique<wxStripDataProvider>(Dsn(), User(), Password());
        ASSERT_TRUE(provider->IsOk());
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        // Ends the provider, and with it its connection, before the base class cleans up.
        provider.reset();
        ViewerCase::TearDown();
    }

    // Queues the user's work in the selection dialog that opens next: the rows to select (none: Cancel)
    // after steps, if any, ran on the open dialog.
    void WhenPicking(std::vector<long> rows, std::function<void(SelectDlg&)> steps = nullptr)
    {
        // The work runs only once the dialog is open, after this function has returned, so the
        // lambda holds copies of rows and steps; call this before whatever opens the dialog.
        WhenModal<SelectDlg>(
            [this, rows, steps](SelectDlg* dialog)
            {
                ASSERT_NE(dialog, nullptr) << "no selection dialog opened";
                if (steps)
                    steps(*dialog);
                // Read after steps, so listed shows what a filter left over, and the row numbers
                // below count in that filtered list.
                listed = Names(dialog->GetList());
                for (long row : rows)
                    dialog->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                if (!rows.empty())
                    ClickButton(*dialog, wxID_OK);
            });
    }

    static void Choose(wxChoice* choice, const wxString& text)
    {
        // Selecting by code sends no event in wxWidgets, so the event a user's choice would cause
        // is built and processed here; otherwise the dialog would not notice the new text.
        ASSERT_TRUE(choice->SetStringSelection(text)) << text;
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(choice->GetSelection());
        choice->GetEventHandler()->ProcessEvent(event);
    }

    const MemoryConfig config;
    long v1 = 0;
    long v2 = 0;
    wxFrame* frame = nullptr;
    wxCurvaChartEx* chart = nullptr;
    std::unique_ptr<wxStripDataProvider> provider;
    std::vector<wxString> listed;
};

TEST_F(TagSelectionTest, AddPicksTagsAsPlotsColouredFromThePlotCount)
{
    // Three plots are there first, so the picks become plots 3 and 4, labelled 4 and 5, and their
    // colours start at index 3 instead of 0.
    for (const char* name : {"A", "B", "C"})
        chart->AddPlot(wxCurvaPlotAttr(name, *wxBLACK_PEN), vData(2));
    wxCurvaWizardDlg wizard(chart, nullptr, provider.get(), frame, "Untitled");
    // Row 2 is V2 and row 1 is V1; the plots still come out as V1, V2, in list order rather than
    // the order of selecting.
    WhenPicking({2, 1});
    wizard.AddPlots();

    EXPECT_EQ(listed, (std::vector<wxString>{"P-3:Counter", "P-1:V1", "P-2:V2"}));
    wxCurvaBase& working = *wizard.GetChart();
    ASSERT_EQ(working.PlotNums(), 5u);
    struct Expected
    {
        long id;
        const char* text;
        const char* colour;
    };
    const Expected expected[] = {{v1, "4: P-1:V1 (mm/s)", "SIENNA"}, {v2, "5: P-2:V2 (mm/s)", "BROWN"}};
    for (unsigned i = 0; i < 2; ++i)
    {
        const wxCurvaPlotAttr& plot = working.Plot(3 + i);
        EXPECT_EQ(plot.GetID(), expected[i].id) << expected[i].text;
        EXPECT_EQ(wizard.GetPlotsList()->GetString(3 + i), expected[i].text);
        EXPECT_EQ(plot.Pen().GetColour(), wxTheColourDatabase->Find(expected[i].colour)) << expected[i].text;
        EXPECT_EQ(plot.Pen().GetWidth(), 2) << "the default PlotWidth";
    }
    // The axis without a unit took the first TAG's unit, quantity and range.
    EXPECT_EQ(working.AxisY(0).GetUnit(), "mm/s");
    EXPECT_EQ(working.AxisY(0).GetName(), "Velocity");
    EXPECT_EQ(working.AxisY(0).GetMax(), 20);
}

TEST_F(TagSelectionTest, CancelDropsTheSelectionAndTheFiltersComeBack)
{
    // This pick is never fetched with NextSelectedTag, so it would still be waiting if Cancel left
    // the selection alone.
    WhenPicking({0});
    ASSERT_EQ(provider->SelectTags(frame, 0), 1);

    // The filter is changed and the dialog then cancelled, which shows that filters are stored
    // without an OK.
    WhenPicking({}, [](SelectDlg& dialog) { Choose(dialog.GetEquipmentChoice(), "P-2"); });
    EXPECT_EQ(provider->SelectTags(frame, 0), 0);
    EXPECT_EQ(provider->NextSelectedTag(), nullptr) << "the earlier pick is gone";
    EXPECT_TRUE(config.Text().Contains("Equipment=P-2")) << config.Text();

    // Row 0 is now P-2:V2, since the stored filter leaves it as the only row; unfiltered, row 0
    // would be Counter.
    WhenPicking({0});
    ASSERT_EQ(provider->SelectTags(frame, 0), 1);
    EXPECT_EQ(listed, std::vector<wxString>{"P-2:V2"}) << "the equipment chosen last time";
    const wxCurvaPlotAttr* attr = provider->NextSelectedTag();
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->GetID(), v2);
}

TEST_F(TagSelectionTest, SingleTagOfASubTypeIsACopyForTheCaller)
{
    WhenPicking({1});
    // The caller owns the result, hence the unique_ptr; the 0 is the group type, so row 1 is
    // P-2:V2 here.
    const std::unique_ptr<wxCurvaPlotAttr> picked(provider->SelectTag(frame, 0));
    EXPECT_EQ(listed, (std::vector<wxString>{"P-1:V1", "P-2:V2"})) << "groups of Type 0 only";
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetID(), v2);
    EXPECT_EQ(picked->GetName(), "P-2:V2");
    EXPECT_EQ(picked->GetUnit(), "mm/s");

    WhenPicking({});
    EXPECT_EQ(provider->SelectTag(frame, 0), nullptr);
}
} // namespace
