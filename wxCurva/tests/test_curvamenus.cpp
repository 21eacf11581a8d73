// The cursor chart's context menus and read-outs, and a chart window rebuilt from a stored group: menu ids
// in order with their check states, a pen-menu choice reaching the window as command 6000, the read-out
// fields following the cursor, shown whole and only for a cursor within the plot area, and the cursor
// commands, the last of a quick series of moves shown.

#include "chartfixture.h"
#include "windowfixture.h"

#include "testsupport/modal_answers.h"
#include "wxCurva/dialogs/curvapenmenu.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvatextctrl.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/stopwatch.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kSep = wxID_SEPARATOR;

// Lists the top level only: entries of submenus do not appear. Separators are kept, so the
// expected lists check the grouping as well.
std::vector<int> Ids(wxMenu& menu)
{
    std::vector<int> ids;
    for (wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->IsSeparator() ? kSep : item->GetId());
    return ids;
}

// Lets pending events and timers run for at least the given time. A plain sleep would block the
// event loop, and a delayed update would never arrive.
void Pump(int ms)
{
    for (int waited = 0; waited < ms; waited += 10)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

class ChartMenus : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since it makes the window that is bound to here.
        WindowTest::SetUp();
        window->Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event)
            {
                pens.push_back(event.GetInt());
                // Passes the event on. Without this the handler would use it up, and handlers
                // after it would not see the command.
                event.Skip();
            },
            wxID_CURVA_PEN_CHANGED);
    }

    // Sends a command as the toolkit does for a popup menu's item: to the menu that holds it, then up to
    // the window the menu was popped up over (the chart).
    void Choose(wxMenu& menu, int id)
    {
        // A menu that is really popped up gets its invoking window from the toolkit. Here it is
        // set by hand, since otherwise the command has no window to go to.
        menu.SetInvokingWindow(chart);
        wxMenu* holder = nullptr;
        // FindItem also searches submenus and stores the menu that directly holds the item, from
        // which the command must start. A failure leaves only this helper, not the calling test.
        ASSERT_NE(nullptr, menu.FindItem(id, &holder));
        holder->SendEvent(id);
        menu.SetInvokingWindow(nullptr);
    }

    std::vector<int> pens;
};

TEST_F(ChartMenus, ChartMenuInOrderWithTheCursorStates)
{
    chart->SetZoomXmode(true);
    chart->SetCursorBlock(true);
    chart->Cursor().SetStyle(wxCURSOR_STYLE_CROSS);
    // The caller owns the menu that is returned.
    const std::unique_ptr<wxMenu> menu(chart->MenuChart());
    const std::vector<int> expected = {9003, 9004, kSep, 9005, 9006, 9007, kSep, 9008, 9009, 9010, kSep,
                                       9011, kSep, 9012, 9013, 9014, 9015, kSep, 9016, 9017, kSep, 9018};
    EXPECT_EQ(expected, Ids(*menu));
    // 9011 shows the X zoom mode, 9012 a visible cursor, 9013 the block cursor, 9014 snapping and
    // 9015 the cross style.
    EXPECT_TRUE(menu->IsChecked(9011));
    EXPECT_TRUE(menu->IsChecked(9012));
    EXPECT_TRUE(menu->IsChecked(9013));
    EXPECT_FALSE(menu->IsChecked(9014));
    EXPECT_TRUE(menu->IsChecked(9015));
    EXPECT_EQ("Block Cursor\tCtrl-X", menu->FindItem(9013)->GetItemLabel());

    chart->SetZoomXmode(false);
    // A transparent pen counts as a hidden cursor, so 9012 loses its check.
    chart->Cursor().Pen().SetStyle(wxPENSTYLE_TRANSPARENT);
    chart->Cursor().SetSnap(true);
    // A new menu is built after the changes, as the check states come from the chart at the time
    // of the call.
    const std::unique_ptr<wxMenu> again(chart->MenuChart());
    EXPECT_FALSE(again->IsChecked(9011));
    EXPECT_FALSE(again->IsChecked(9012));
    EXPECT_TRUE(again->IsChecked(9014));
}

TEST_F(ChartMenus, AxisPlotAndTextMenus)
{
    // The two grids are set to opposite states, so that a menu reading the wrong axis would be
    // noticed.
    chart->AxisY(1).SetGridVisible(true);
    chart->AxisX().SetGridVisible(false);
    const std::unique_ptr<wxMenu> axisY(chart->MenuAxisY(1));
    EXPECT_EQ((std::vector<int>{9100, kSep, 9400, kSep, 9300}), Ids(*axisY));
    EXPECT_TRUE(axisY->IsChecked(9100));
    const std::unique_ptr<wxMenu> axisX(chart->MenuAxisX());
    EXPECT_EQ((std::vector<int>{9019, kSep, 9022, kSep, 9021}), Ids(*axisX));
    EXPECT_FALSE(axisX->IsChecked(9019));
    const std::unique_ptr<wxMenu> plot(chart->MenuPlot(2));
    EXPECT_EQ((std::vector<int>{1, 2, 3, kSep, 9501}), Ids(*plot));
    const std::unique_ptr<wxMenu> text(chart->MenuText(4));
    EXPECT_EQ((std::vector<int>{9603}), Ids(*text));
}

TEST_F(ChartMenus, PenChoicesReachTheWindowAsCommand6000)
{
    const std::unique_ptr<wxMenu> menu(chart->MenuPlot(1));
    Choose(*menu, 2);
    EXPECT_EQ(3, chart->Plot(1).Pen().GetWidth());
    Choose(*menu, 22 - 1);
    EXPECT_EQ(wxPENSTYLE_DOT_DASH, chart->Plot(1).Pen().GetStyle());
    {
        // Answers the modal colour dialog in place of a user, who would otherwise be waited for.
        ModalAnswers answers;
        answers.Answer<wxColourDialog>(wxID_CANCEL);
        Choose(*menu, wxID_PEN_MENU_CUSTOM);
    }
    EXPECT_EQ(*wxBLUE, chart->Plot(1).Pen().GetColour());
    // Each entry is the plot's number. The cancelled colour choice left the pen as it was but
    // still sent its command, hence three.
    EXPECT_EQ((std::vector<int>{1, 1, 1}), pens);
    // An id beyond the submenus goes nowhere.
    menu->SetInvokingWindow(chart);
    // Sent directly, because Choose asserts that the menu has an item with the id.
    menu->SendEvent(51);
    menu->SetInvokingWindow(nullptr);
    EXPECT_EQ(3u, pens.size());
}

class StoredWindow : public WindowTest
{
protected:
    // Built with the fixture, before SetUp makes the window, and destroyed after TearDown, so the
    // configuration is there for the window's whole life.
    ChartConfig config;
};

TEST_F(StoredWindow, ComesBackWithItsAxesPlotsAndSettings)
{
    chart->Title().SetText("Run-up");
    chart->Plot(2).SetStyle(wxCURVA_STYLE_STEPS);
    chart->AddLine(wxCurvaLine(1500, 0, wxPen(wxColour(255, 0, 0), 3), wxString()));
    // The axis number -1 has to survive the round trip beside the ordinary number 0 of the first
    // line.
    chart->AddLine(wxCurvaLine(2, -1, wxPen(wxColour(255, 255, 0), 3), wxString()));
    {
        // Enters the group and goes back to the earlier path at the end of the block.
        // CreateFromConf needs that, since it looks for "Stored" from the current path.
        const wxConfigPathChanger group(wxConfigBase::Get(), "Stored/");
        ASSERT_TRUE(window->Save());
    }
    // The new window belongs to the frame, which deletes its children, so the test does not delete
    // it.
    wxCurvaWindow* restored = wxCurvaWindow::CreateFromConf(m_frame, "Stored", 0);
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
    EXPECT_EQ("Stored", restored->GetName());
    wxCurvaChartEx& back = restored->ChartEx();
    ASSERT_EQ(2u, back.AxisYNums());
    ASSERT_EQ(3u, back.PlotNums());
    EXPECT_EQ("Run-up", back.Title().GetText());
    EXPECT_EQ("Right", back.AxisY(1).GetName());
    EXPECT_TRUE(back.AxisY(1).GetPosition());
    EXPECT_EQ("Torque", back.Plot(1).GetName());
    EXPECT_EQ(wxCURVA_STYLE_STEPS, back.Plot(2).GetStyle());
    // The third plot was on the second Y axis and has to be tied to it again, not to the first.
    EXPECT_EQ(1, back.GetPlotAxisNumber(2));
    ASSERT_EQ(2u, back.LineNums()) << "limit lines come back";
    EXPECT_EQ(1500, back.Line(0).GetVal());
    EXPECT_EQ(0, back.Line(0).GetAxis());
    EXPECT_EQ(wxColour(255, 0, 0), back.Line(0).Pen().GetColour());
    EXPECT_EQ(-1, back.Line(1).GetAxis());
    // One read-out field for each Y axis and, below, one grid row for each plot.
    EXPECT_EQ(2u, restored->ReadoutsY().size());
    EXPECT_EQ(1u, back.CursorNums());
    EXPECT_EQ(3, restored->Grid().GetNumberRows());

    // Its menus are those of the stored items.
    const std::unique_ptr<wxMenu> axis(back.MenuAxisY(1));
    EXPECT_EQ(9100, Ids(*axis).front());
    const std::unique_ptr<wxMenu> plot(back.MenuPlot(2));
    EXPECT_EQ(9501, Ids(*plot).back());
}

TEST_F(StoredWindow, AGroupWithoutAxesLoadsNothing)
{
    const ChartConfig stored("[Chart/Bare/Title]\nText=Stored title\n[Chart/Bare/Plots/0]\nName=P\n");
    wxCurvaChartEx* restored = wxCurvaChartEx::CreateFromConf(m_frame, "Bare", 0);
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ(0u, restored->AxisYNums());
    EXPECT_EQ(0u, restored->PlotNums());
    // The stored title is not taken over either: without Y axes the rest of the group is left
    // unread.
    EXPECT_EQ("", restored->Title().GetText());
    EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
}

TEST_F(StoredWindow, AnEmptyNameGivesAnEmptyChart)
{
    wxCurvaWindow* empty = wxCurvaWindow::CreateFromConf(m_frame, wxString(), 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->ChartEx().AxisYNums());
    EXPECT_EQ(1u, empty->ChartEx().CursorNums());
    // Its visible cursor is not placed yet: no read-out.
    EXPECT_FALSE(empty->ReadoutX()->IsShown());
}

class Readouts : public WindowTest
{
protected:
    void MoveTo(double x, int y)
    {
        // X is given in data units and converted to a pixel, while Y is already a pixel counted
        // from the top of the plot area.
        chart->CursorGoToXY(chart->D2P_X(x), y);
        // The test sends the command that tells the window of the move; the window updates its
        // read-outs on it.
        wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
        window->GetEventHandler()->ProcessEvent(moved);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window->GetEventHandler()->ProcessEvent(event);
    }
    wxString Val(int row) { return window->Grid().GetCellValue(row, 5); }
};

TEST_F(Readouts, FieldsBesideTheAxesFollowTheCursor)
{
    // The fields of the Y axes show only with the cross style, which this command switches on.
    Command(9015);
    // Longer than the 40 ms between updates, so the move that follows is shown at once.
    wxMilliSleep(50);
    MoveTo(2.0, 150);
    const wxRect area = chart->PlotArea().GetBounds();
    wxCurvaTextCtrl* x = window->ReadoutX();
    EXPECT_TRUE(x->IsShown());
    EXPECT_EQ(chart->AxisX().TickLabels().Format(2.0), x->GetText());
    // D2P_X counts from the left edge of the plot area, so the area's own offset is added to get
    // the position in the chart.
    EXPECT_EQ(area.x + chart->D2P_X(2.0), x->GetPosition().x);
    EXPECT_EQ(area.y + area.height + 1, x->GetPosition().y);
    const auto& y = window->ReadoutsY();
    ASSERT_EQ(2u, y.size());
    EXPECT_TRUE(y[0]->IsShown());
    // Left axis: the field ends at the plot area; right axis: it starts just after it.
    EXPECT_EQ(area.x, y[0]->GetPosition().x + y[0]->GetSize().x);
    EXPECT_EQ(area.x + area.width + 1, y[1]->GetPosition().x);
    EXPECT_EQ(area.y + 150, y[0]->GetPosition().y);
    // The text is the axis value at the cursor's height, pixel 150, and not the value of a plot.
    EXPECT_EQ(chart->AxisY(0).TickLabels().Format(chart->P2D_Y(150, 0)), y[0]->GetText());
}

TEST_F(Readouts, CursorCommandsShowAndHideTheFields)
{
    wxMilliSleep(50);
    MoveTo(1.0, 10);
    const auto& y = window->ReadoutsY();
    EXPECT_TRUE(window->ReadoutX()->IsShown());
    // The cursor starts with the vertical style, which has no reading on the Y axes.
    EXPECT_FALSE(y[0]->IsShown());
    Command(9015);
    EXPECT_EQ(wxCURSOR_STYLE_CROSS, chart->Cursor().GetStyle());
    EXPECT_TRUE(y[0]->IsShown() && y[1]->IsShown());
    Command(9012);
    EXPECT_FALSE(window->ReadoutX()->IsShown());
    EXPECT_FALSE(y[0]->IsShown());
    Command(9012);
    // Hiding the cursor does not forget its style: the cross returns with its Y fields as well.
    EXPECT_TRUE(window->ReadoutX()->IsShown());
    EXPECT_TRUE(y[1]->IsShown());
    Command(9015);
    EXPECT_EQ(wxCURSOR_STYLE_VERTICAL, chart->Cursor().GetStyle());
    EXPECT_FALSE(y[0]->IsShown() || y[1]->IsShown());
    EXPECT_TRUE(window->ReadoutX()->IsShown());
}

// A cursor not placed yet, or moved off the plot area along an axis, shows no read-out on that axis; a
// placed one shows its whole text inside the chart.
TEST_F(Readouts, FieldsShowACursorWithinThePlotAreaWithTheirWholeText)
{
    Command(9015);
    wxCurvaTextCtrl* x = window->ReadoutX();
    const auto& y = window->ReadoutsY();
    ASSERT_EQ(2u, y.size());
    EXPECT_FALSE(x->IsShown());
    EXPECT_FALSE(y[0]->IsShown());
    wxMilliSleep(50);
    MoveTo(2.0, 150);
    EXPECT_TRUE(x->IsShown());
    EXPECT_TRUE(y[0]->IsShown());
    for (wxCurvaTextCtrl* field : {x, y[0], y[1]})
    {
        const wxSize text = field->GetTextExtent(field->GetText());
        // The text is measured in the field's own font, and the borders are added to get the
        // smallest width that shows all of it.
        EXPECT_GE(field->GetSize().x, field->GetSizeFromTextSize(text.x).x) << field->GetText();
        EXPECT_GE(field->GetSize().y, text.y) << field->GetText();
        EXPECT_TRUE(wxRect(chart->GetClientSize()).Contains(field->GetRect())) << field->GetText();
    }
    wxMilliSleep(50);
    // Pixel -5 lies left of the plot area while 150 is still within it, so only the X field may
    // disappear. MoveTo is of no use here, as it takes a data X.
    chart->CursorGoToXY(-5, 150);
    Command(wxID_CURVA_CURSOR_MOVED);
    EXPECT_FALSE(x->IsShown());
    EXPECT_TRUE(y[0]->IsShown());
}

// A move within 40 ms of the last update is not shown at once, but once the period is over.
TEST_F(Readouts, TheLastOfQuickMovesIsShown)
{
    wxMilliSleep(50);
    // Started before the first move, so the time it shows is never shorter than the time since
    // that update.
    const wxStopWatch watch;
    MoveTo(1.0, 10);
    EXPECT_EQ("1000.0", Val(0));
    MoveTo(3.0, 10);
    // On a slow machine the period may already be over and the second move rightly shown, so the
    // old value is checked only while the period surely lasts.
    if (WithinReadoutPeriod(watch))
    {
        EXPECT_EQ("1000.0", Val(0));
    }
    // Well beyond the period, with events running, so that the held-back update can take place
    // without another move.
    Pump(150);
    EXPECT_EQ("1500.0", Val(0));
    EXPECT_EQ(chart->AxisX().TickLabels().Format(3.0), window->ReadoutX()->GetText());
}
} // namespace
