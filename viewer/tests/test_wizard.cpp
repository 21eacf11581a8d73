/*
 * Drives the set-up dialog without a database: PickedTags takes the data provider's place and
 * hands out prepared plot attributes and one TAG record. The tests call the dialog's methods
 * directly instead of pressing its buttons, then read the chart from GetChart and the texts and
 * selections of the two list boxes. Where a call ends in a message box, a ModalAnswers object must
 * be in place beforehand to answer it and keep its text.
 */
#include "viewer/data/base_provider.h"
#include "viewer/wizard/wizarddlg.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvastripex.h"

#include "testsupport/modal_answers.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A provider whose selection is the attributes given, and whose TAG attributes are one record for all.
class PickedTags : public wxBaseDataProvider
{
public:
    double GetPeriod() override { return 1; }
    // Starts the walk again at the first pick, so a second AddPlots gets the same picks unless the
    // test replaces them.
    int SelectTags(wxWindow*, int firstColour) override
    {
        firstColourAsked = firstColour;
        walk = 0;
        return static_cast<int>(picked.size());
    }
    // Hands out pointers into picked, which stay good only until picked is assigned anew; null
    // ends the walk.
    wxCurvaPlotAttr* NextSelectedTag() override { return walk < picked.size() ? &picked[walk++] : nullptr; }
    long FindTag(const wxString&) override { return 0; }
    bool GetTagAttr(long, wxTagAttrEx& out) override
    {
        if (!known)
            return false;
        out = attr;
        return true;
    }

    std::vector<wxCurvaPlotAttr> picked;
    size_t walk = 0;
    // Starts at -1 so that a request for colour 0 differs from no request at all.
    int firstColourAsked = -1;
    bool known = true;
    wxTagAttrEx attr;
};

wxCurvaPlotAttr Tag(long id, const wxString& name, const wxString& unit)
{
    wxCurvaPlotAttr attr(name, wxPen(*wxRED, 2));
    attr.SetID(id);
    attr.SetUnit(unit);
    return attr;
}

class WizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(800, 600));
        chart = new wxCurvaChartEx(frame, wxID_ANY);
        chart->AddAxisY(wxCurvaWizardDlg::NewAxisY());
        provider.picked = {Tag(11, "P-1:V1", "mm/s"), Tag(12, "P-1:V2", "mm/s")};
        provider.attr.text = "Velocity";
        provider.attr.min = 0;
        provider.attr.max = 20;
        // Equal to min, as hiHi below equals max; only lo 2 and hi 7.1 lie inside the range and
        // give limit lines.
        provider.attr.loLo = 0;
        provider.attr.lo = 2;
        provider.attr.hi = 7.1;
        provider.attr.hiHi = 20;
    }
    void TearDown() override { frame->Destroy(); }

    // Works on the fixture's chart and refers to provider, so a test may change the picks after
    // the dialog is made.
    std::unique_ptr<wxCurvaWizardDlg> Dialog()
    {
        return std::make_unique<wxCurvaWizardDlg>(chart, nullptr, &provider, frame, "Untitled");
    }

    std::vector<std::pair<double, wxColour>> Lines(wxCurvaBase& working)
    {
        std::vector<std::pair<double, wxColour>> lines;
        for (unsigned i = 0; i < working.LineNums(); ++i)
            lines.emplace_back(working.Line(i).GetVal(), working.Line(i).Pen().GetColour());
        return lines;
    }

    wxFrame* frame = nullptr;
    wxCurvaChartEx* chart = nullptr;
    PickedTags provider;
};

TEST_F(WizardTest, AddedTagsSetUpAnAxisWithoutUnit)
{
    auto dialog = Dialog();
    dialog->AddPlots();
    wxCurvaBase& working = *dialog->GetChart();
    EXPECT_EQ(provider.firstColourAsked, 0);
    ASSERT_EQ(working.PlotNums(), 2u);
    EXPECT_EQ(working.Plot(1).GetID(), 12);
    EXPECT_EQ(working.Plot(1).Pen().GetColour(), *wxRED);
    EXPECT_EQ(working.Plot(1).Data().GetSize(), 0u) << "a chart plot without data";
    EXPECT_EQ(dialog->GetPlotsList()->GetString(1), "2: P-1:V2 (mm/s)");
    EXPECT_EQ(dialog->GetPlotsList()->GetSelection(), 1);
    wxCurvaAxis& axis = working.AxisY(0);
    EXPECT_EQ(axis.GetUnit(), "mm/s");
    EXPECT_EQ(axis.GetName(), "Velocity");
    EXPECT_EQ(axis.GetMin(), 0);
    EXPECT_EQ(axis.GetMax(), 20);
    // Lo above the minimum and Hi below the maximum; LoLo and HiHi at the range ends add none.
    EXPECT_EQ(Lines(working), (std::vector<std::pair<double, wxColour>>{{2, wxColour(255, 255, 0)},
                                                                        {7.1, wxColour(255, 255, 0)}}));
    EXPECT_EQ(dialog->GetAxesList()->GetString(0), "1: Velocity");

    // The unit differs from the axis's on purpose, and the attributes still carry limits: neither
    // the unit nor the two lines may change. The first colour asked for is now 2, the number of
    // plots already there.
    provider.picked = {Tag(13, "P-2:V1", "g")};
    dialog->AddPlots();
    EXPECT_EQ(provider.firstColourAsked, 2);
    EXPECT_EQ(axis.GetUnit(), "mm/s") << "an axis with a unit stays";
    EXPECT_EQ(working.LineNums(), 2u);
}

TEST_F(WizardTest, StripChartGetsStripPlots)
{
    auto* strip = new wxStripChartEx(frame, wxID_ANY);
    strip->AddAxisY(wxCurvaWizardDlg::NewAxisY());
    // GetTagAttr now fails, so the axis gets no name and no limit lines, but the plots are added
    // all the same.
    provider.known = false;
    wxCurvaWizardDlg dialog(strip, nullptr, &provider, frame, "Untitled");
    dialog.AddPlots();
    ASSERT_EQ(dialog.GetChart()->PlotNums(), 2u);
    EXPECT_NE(dynamic_cast<wxStripPlot*>(&dialog.GetChart()->Plot(0)), nullptr);
    EXPECT_EQ(dialog.GetChart()->AxisY(0).GetName(), "") << "unknown TAG attributes leave the name";
    EXPECT_EQ(dialog.GetChart()->LineNums(), 0u);
}

TEST_F(WizardTest, AxesRemovedOnlyWithoutPlots)
{
    auto dialog = Dialog();
    dialog->AddPlots();
    dialog->AddAxis();
    EXPECT_EQ(dialog->GetAxesList()->GetString(1), "2: ");
    // Axis 0 carries both plots added above, while the new axis at index 1 has none, so only the
    // second can be removed.
    dialog->GetAxesList()->SetSelection(0);
    ModalAnswers answers;
    answers.Answer<wxDialog>(wxID_OK);
    dialog->RemoveAxis();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0], "You cannot remove the Axis. Unbind all plots before.");
    EXPECT_EQ(dialog->GetChart()->AxisYNums(), 2u);
    dialog->GetAxesList()->SetSelection(1);
    dialog->RemoveAxis();
    EXPECT_EQ(dialog->GetChart()->AxisYNums(), 1u);
    EXPECT_EQ(dialog->GetAxesList()->GetSelection(), 0);
    dialog->RemoveAxis();
    EXPECT_EQ(dialog->GetChart()->AxisYNums(), 1u) << "the last axis stays";
}

TEST_F(WizardTest, PlotsMoveWithinTheList)
{
    auto dialog = Dialog();
    dialog->AddPlots();
    dialog->GetPlotsList()->SetSelection(0);
    // -1 is up and 1 is down; at either end of the list the call changes nothing.
    dialog->MovePlot(-1);
    EXPECT_EQ(dialog->GetChart()->Plot(0).GetID(), 11) << "the first plot does not move up";
    dialog->MovePlot(1);
    EXPECT_EQ(dialog->GetChart()->Plot(0).GetID(), 12);
    EXPECT_EQ(dialog->GetChart()->Plot(1).GetID(), 11);
    // The number is the place in the list and is written anew after a move: TAG 11 was "1:" before
    // and is "2:" now.
    EXPECT_EQ(dialog->GetPlotsList()->GetString(1), "2: P-1:V1 (mm/s)");
    EXPECT_EQ(dialog->GetPlotsList()->GetSelection(), 1);
    // The selection went along to row 1, so this asks the same plot to move past the end.
    dialog->MovePlot(1);
    EXPECT_EQ(dialog->GetChart()->Plot(1).GetID(), 11) << "the last plot does not move down";
    dialog->RemovePlot();
    EXPECT_EQ(dialog->GetChart()->PlotNums(), 1u);
    EXPECT_EQ(dialog->GetPlotsList()->GetSelection(), 0);
}

TEST_F(WizardTest, AcceptNeedsPlotsAndAStorableName)
{
    struct Case
    {
        const char* name;
        bool plots;
        const char* title;
        bool accepted;
    };
    const Case cases[] = {{"no plot", false, "Pumps", false},
                          {"slash", true, "Pumps/P-1", false},
                          {"empty", true, "", false},
                          {"plain", true, "P-1", true}};
    for (const Case& c : cases)
    {
        // Each case gets a new dialog, whose set name is Untitled at first; a refusal must give a
        // message and leave that name, while acceptance is silent and takes the title.
        auto dialog = Dialog();
        if (c.plots)
            dialog->AddPlots();
        dialog->GetTitleField()->SetValue(c.title);
        ModalAnswers answers;
        answers.Answer<wxDialog>(wxID_OK);
        EXPECT_EQ(dialog->Accept(), c.accepted) << c.name;
        EXPECT_EQ(answers.Messages().empty(), c.accepted) << c.name;
        EXPECT_EQ(dialog->GetSetName(), c.accepted ? wxString(c.title) : wxString("Untitled")) << c.name;
    }
}
} // namespace
