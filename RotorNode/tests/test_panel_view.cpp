// The panel's context menu for each kind of data and outside the plot area, the unit, instance, pane,
// start-line, data-properties and chart-settings commands, the current plot chosen in the grid, and the hot
// keys read from the settings.

#include "RotorNode/tests/multivectpanel_case.h"
#include "testsupport/dialogs.h"
#include "testsupport/modal_driver.h"
#include "wxDbVibro/dialogs/vector_comp_dlg.h"
#include "wxDbVibro/dialogs/vector_option_dlg.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace
{
// Drives the panel as a user would and checks the chart, the tools and the menus afterwards.
// Commands are sent straight to the panel as events, and they are finished when the call returns,
// so a test can check at once. Menus are compared in two ways: built directly and flattened to
// ids, or really popped up by a right click, read as they open and closed again. Modal dialogs
// need their answer arranged before the command that opens them, and settings are written before
// the panel or the command that reads them.
class PanelView : public MultiVectPanel
{
protected:
    // ProcessEvent runs the handlers before it returns. The checked value stands for a toggle's
    // new state or a menu item's tick; commands without a state ignore it.
    void Fire(int id, wxEventType type = wxEVT_MENU, int checked = 1)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(panel);
        event.SetInt(checked);
        panel->GetEventHandler()->ProcessEvent(event);
    }
    // Submenu labels and, per submenu, the ids it holds ("|" a separator).
    static std::vector<std::string> Layout(wxMenu& menu)
    {
        std::vector<std::string> items;
        for (wxMenuItem* item : menu.GetMenuItems())
        {
            if (item->IsSeparator())
                items.push_back("|");
            else if (wxMenu* sub = item->GetSubMenu())
            {
                // A submenu becomes one string, its label followed by its ids, for example "Peaks:
                // 5403 5404 5402". A separator inside it appears as "|" in the same string.
                std::string text = item->GetItemLabelText().ToStdString() + ":";
                // Of this submenu only the label is compared; its entries are not listed.
                if (text != "Charts:")
                {
                    for (const std::string& id : Layout(*sub))
                        text += " " + id;
                }
                items.push_back(text);
            }
            else
                items.push_back(std::to_string(item->GetId()));
        }
        return items;
    }
};

// A panel that records the rotation frequencies handed to it for storing.
class F0Panel : public wxMultiVectPanel
{
public:
    explicit F0Panel(wxWindow* parent) : wxMultiVectPanel(parent, "P-101", nullptr) {}
    // Keeps the values in order, so a test can tell no call from one call and one call from
    // several.
    void SetF0(double f0) override { stored.push_back(f0); }
    std::vector<double> stored;
};

// The menus that right clicks on window pop up while this lives: each is read as it opens and closed at once.
class PoppedMenus
{
public:
    // The window must outlive this object, because the destructor unbinds from it.
    explicit PoppedMenus(wxWindow& window) : m_window(window)
    {
        m_window.Bind(wxEVT_MENU_OPEN, &PoppedMenus::OnOpen, this);
    }
    ~PoppedMenus() { m_window.Unbind(wxEVT_MENU_OPEN, &PoppedMenus::OnOpen, this); }
    // The binding holds this object's address; a copy would receive no events of its own.
    PoppedMenus(const PoppedMenus&) = delete;
    PoppedMenus& operator=(const PoppedMenus&) = delete;

    // The labels of the menus that a right click at (client coordinates) pops up, one vector a menu. The
    // toolkit shows a pop-up menu only when it gets the display's pointer grab, and gives up without a word
    // while another program on the same display holds it (a test beside this one with a pop-up list open):
    // the click is sent again until a menu shows, for 20 s at most.
    std::vector<std::vector<std::string>> RightClick(const wxPoint& at)
    {
        // The steady clock does not jump when the system time is changed, so the limit really is
        // 20 s.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Drops what an earlier click recorded; otherwise the loop would end before sending
        // anything.
        m_menus.clear();
        while (m_menus.empty() && std::chrono::steady_clock::now() < until)
        {
            // A context menu event carries screen coordinates, so the client point is converted
            // first.
            wxContextMenuEvent event(wxEVT_CONTEXT_MENU, m_window.GetId(), m_window.ClientToScreen(at));
            event.SetEventObject(&m_window);
            // Popping up blocks until the menu is closed. When this returns, OnOpen has either
            // recorded the menu or none was shown.
            m_window.GetEventHandler()->ProcessEvent(event);
            if (m_menus.empty())
                wxMilliSleep(10);
        }
        // Empty after the time limit, which the caller has to check before it takes the first
        // menu.
        return m_menus;
    }

private:
    void OnOpen(wxMenuEvent& event)
    {
        wxMenu* menu = event.GetMenu();
        // Menus opened from a menu bar send the same event and are not counted.
        if (!menu || !event.IsPopup())
            return;
        std::vector<std::string> labels;
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            if (!item->IsSeparator())
                labels.push_back(item->GetItemLabelText().ToStdString());
        }
        // Recorded before closing is arranged, since the closed menu ends the wait in RightClick.
        m_menus.push_back(labels);
        // The pop-up runs a loop of its own until its menu hides, which GTK's own call does; it is looked up
        // in the toolkit that wxWidgets loaded, whose headers the build does not need otherwise.
        using Popdown = void (*)(GtkWidget*);
        // Looked up once and kept for later menus.
        static const auto popdown = reinterpret_cast<Popdown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
        ASSERT_NE(popdown, nullptr) << dlerror();
        GtkWidget* widget = menu->m_menu;
        // The menu is still opening while this handler runs, so the close is queued and carried
        // out by the pop-up's own loop. The widget pointer is captured by value because the local
        // variable is gone by then.
        wxTheApp->CallAfter([widget] { popdown(widget); });
    }

    wxWindow& m_window;
    std::vector<std::vector<std::string>> m_menus;
};
} // namespace

TEST_F(PanelView, ContextMenuFollowsTheKindOfData)
{
    std::vector<double> lines(400, 0.01);
    const struct
    {
        const char* name;
        std::vector<wxVectorData> vectors;
        bool simultaneous;
        std::vector<std::string> menu;
        // False for the correlation, whose units and data properties are greyed out but remain in
        // the menu.
        bool unitsEnabled;
    } cases[] = {
        {"spectrum",
         {Spectrum()},
         false,
         {"Units: 4002 4003 4004 | 4001", "Tools: 4102 4103 5003",
          "Fault frequencies: 4400 4403 4401 4404 4402", "Peaks: 5403 5404 5402",
          "Cursors: 5500 5501 5502 5503 5119", "|", "Analysis: 4202", "|", "10999", "Charts:"},
         true},
        {"waveform",
         {Waveform()},
         false,
         {"Units: 4002 4003 4004 | 4001", "Tools: 4102 4103 5003",
          "Fault frequencies: 4400 4403 4401 4404 | 5137 5138 | 4402", "Cursors: 5119", "|",
          "Analysis: 4206 4201 4200", "|", "10999", "Charts:"},
         true},
        {"simultaneous pair",
         {Waveform(), Waveform()},
         true,
         {"Units: 4002 4003 4004 | 4001", "Tools: 4102 4103 5003",
          "Fault frequencies: 4400 4403 4401 4404 | 5137 5138 | 4402", "Cursors: 5119", "|",
          "Analysis: 4206 4201 4200 | 4203 4204", "|", "10999", "Charts:"},
         true},
        {"autocorrelation",
         {Waveform('A')},
         false,
         {"Units: 4002 4003 4004 | 4001", "Tools: 4102 4103 5003",
          "Fault frequencies: 4400 4403 4401 4404 4402", "Cursors: 5119", "|", "10999", "Charts:"},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A simultaneous set can only come from AddVectors, so this case goes through the steps
        // one by one. The pair gains 4203 and 4204 behind a separator in the analysis submenu.
        if (c.simultaneous)
        {
            MakePanel();
            ASSERT_TRUE(panel->AddVectors(c.vectors));
            panel->BuildTools();
        }
        else
            Show(c.vectors);
        // The caller owns the built menu, since it is never attached to a window here.
        const std::unique_ptr<wxMenu> menu(panel->BuildContextMenu());
        EXPECT_EQ(Layout(*menu), c.menu);
        EXPECT_EQ(menu->FindItem(ID_VECTOR_UNIT_V)->IsEnabled(), c.unitsEnabled);
        EXPECT_EQ(menu->FindItem(ID_VECTOR_PROPERTIES)->IsEnabled(), c.unitsEnabled);
        // Decibels are offered for spectra alone, so the expectation follows the kind of the first
        // vector instead of a column of its own.
        EXPECT_EQ(menu->FindItem(ID_VECTOR_DECIBEL)->IsEnabled(), c.vectors[0].GetBlock().kind == 'S');
        panel->Destroy();
    }
}

TEST_F(PanelView, UnitsFromTheMenuAndTheHotKeysSetTheButtons)
{
    Show({Spectrum()});
    // The command comes from the menu, yet the radio button in the tool row has to follow, so that
    // both show the same unit.
    Fire(ID_VECTOR_UNIT_V);
    EXPECT_TRUE(static_cast<wxRadioButton*>(Tool(ID_VECTOR_UNIT_V))->GetValue());
    EXPECT_EQ(Chart().AxisY(0).GetName(), "Velocity");
    // Built after the change, because the ticks are set from the state at the time of building.
    const std::unique_ptr<wxMenu> menu(panel->BuildContextMenu());
    EXPECT_TRUE(menu->IsChecked(ID_VECTOR_UNIT_V));

    // A hot key has a command id of its own, different from the button's, and must end in the same
    // state as a click on the button.
    Fire(ID_VECTOR_KEY_S);
    EXPECT_TRUE(static_cast<wxRadioButton*>(Tool(ID_VECTOR_UNIT_S))->GetValue());
    EXPECT_EQ(Chart().AxisY(0).GetName(), "Displacement");

    Fire(ID_VECTOR_DECIBEL, wxEVT_MENU, 1);
    EXPECT_EQ(Chart().AxisY(0).GetUnit(), "dB");
    EXPECT_TRUE(static_cast<wxToggleButtonBase*>(Tool(ID_VECTOR_DECIBEL))->GetValue());
}

TEST_F(PanelView, HotKeysComeFromTheSettings)
{
    // Written before Show, because the accelerator table is made from the settings when the panel
    // is set up.
    wxConfigBase::Get()->Write("/SettingsUI/Check Peaks", "Ctrl+/");
    wxConfigBase::Get()->Write("/SettingsUI/Prev Fault Frequency", "Shift+[");
    wxConfigBase::Get()->Write("/SettingsUI/Remove all Cursors", "");
    Show({Spectrum()});
    const wxAcceleratorTable* table = panel->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    const struct
    {
        // The key code as it arrives in the event, not as it is written in the setting: "Shift+["
        // arrives as the shifted character '{'.
        int code;
        bool ctrl;
        bool shift;
        // GetCommand returns -1 for a combination that the table does not hold.
        int command;
    } keys[] = {{'/', true, false, ID_VECTOR_CHECK_PEAKS},
                {'{', false, true, ID_VECTOR_PREV_FAULT},
                {WXK_DELETE, false, false, -1}};
    for (const auto& k : keys)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = k.code;
        key.SetControlDown(k.ctrl);
        key.SetShiftDown(k.shift);
        EXPECT_EQ(table->GetCommand(key), k.command) << k.code;
    }
    // A second call adds nothing.
    const size_t items = panel->FindWindow(ID_VECTOR_TOOLS)->GetSizer()->GetItemCount();
    panel->BuildTools();
    EXPECT_EQ(panel->FindWindow(ID_VECTOR_TOOLS)->GetSizer()->GetItemCount(), items);
}

TEST_F(PanelView, StartLineAndTheZoomsFromIt)
{
    Show({Waveform()});
    // The revolution lasts 1 / 25 = 0.04 s, so the first period from here runs to 0.24 s.
    Chart().Line(0).SetVal(0.2);
    Fire(wxID_VECTOR_START_LINE);
    ASSERT_NE(Chart().FindText(kStartLineTextId), wxNOT_FOUND);
    EXPECT_TRUE(Chart().Text(Chart().FindText(kStartLineTextId)).GetText().StartsWith("DC = "));
    Fire(ID_VECTOR_FIRST_PERIOD, wxEVT_BUTTON);
    EXPECT_NEAR(Chart().AxisX().GetMin(), 0.2, 1e-12);
    EXPECT_NEAR(Chart().AxisX().GetMax(), 0.24, 1e-12);
    Fire(ID_VECTOR_FROM_START);
    // From the start line to the end of the data: the last of 1024 samples, at 1023 x 0.001 =
    // 1.023 s.
    EXPECT_NEAR(Chart().AxisX().GetMax(), 1.023, 1e-9);
    Fire(ID_VECTOR_REMOVE_CURSORS);
    // Removing the cursors also takes away the start line's text and puts the line back to 0; the
    // line itself stays.
    EXPECT_EQ(Chart().FindText(kStartLineTextId), wxNOT_FOUND);
    EXPECT_EQ(Chart().Line(0).GetVal(), 0);
}

TEST_F(PanelView, AnalysisPaneAndChartSettings)
{
    Show({Spectrum()});
    wxWindow* pane = panel->FindWindow(ID_VECTOR_PANE);
    // A pressed button hides the pane and a released one shows it.
    Fire(ID_VECTOR_SHOW_PANE, wxEVT_TOGGLEBUTTON, 1);
    EXPECT_FALSE(pane->IsShown());
    Fire(ID_VECTOR_SHOW_PANE, wxEVT_TOGGLEBUTTON, 0);
    EXPECT_TRUE(pane->IsShown());

    // The parent reports OK: the settings are read again, so "Auto Peaks +" stops at the new maximum.
    int asked = 0;
    int answer = 5100;
    // The panel's command climbs to its parent, which stands in for the settings dialog here and
    // returns the answer in the event's integer. 5100 is wxID_OK and 5101 wxID_CANCEL.
    frame->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event)
        {
            ++asked;
            event.SetInt(answer);
        },
        ID_VECTOR_CHART_SETTINGS);
    wxSpinCtrl* spin = nullptr;
    for (wxWindow* child : panel->FindWindow(ID_VECTOR_TOOLS)->GetChildren())
    {
        // The spin control is found by its type among the row's children, not by an id.
        if (auto* s = dynamic_cast<wxSpinCtrl*>(child))
            spin = s;
    }
    ASSERT_NE(spin, nullptr);
    spin->SetValue(3);
    // Changing the setting alone has no effect yet: the panel goes on using the maximum it has
    // read until the parent reports OK.
    wxConfigBase::Get()->Write("/SettingsUI/Max peaks count", 3L);
    answer = 5101;
    Fire(ID_VECTOR_CHART_SETTINGS);
    Fire(ID_VECTOR_AUTO_PEAKS_MORE);
    // From 3 to 4, which the new maximum of 3 would have prevented.
    EXPECT_EQ(spin->GetValue(), 4) << "cancelled: the old maximum holds";
    // Back to the same start, so that the answer is the only difference between the two rounds.
    spin->SetValue(3);
    answer = 5100;
    Fire(ID_VECTOR_CHART_SETTINGS);
    Fire(ID_VECTOR_AUTO_PEAKS_MORE);
    EXPECT_EQ(spin->GetValue(), 3);
    // One question for each of the two settings commands; the peak commands between them ask
    // nothing.
    EXPECT_EQ(asked, 2);
}

TEST_F(PanelView, CurrentPlotChosenInTheGrid)
{
    // Speed and time both differ from the first vector's, so the texts show which plot is the
    // current one. 30 Hz x 60 = 1800 revolutions a minute.
    wxVectorData second = Spectrum(30);
    second.m_time = wxDateTime(2, wxDateTime::Mar, 2026, 11, 0);
    Show({Spectrum(), second});
    // The active plot and the row in the grid event both name index 1, the second vector.
    Chart().SetActivePlot(1);
    wxGridEvent select(wxID_ANY, wxEVT_GRID_SELECT_CELL, panel, 1, 0);
    select.SetExtraLong(0);
    panel->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(Chart().Text(1).GetText(), second.m_time.Format("%x %X"));
    EXPECT_TRUE(Chart().Text(3).GetText().StartsWith("Rpm = 1800.0")) << Chart().Text(3).GetText();
}

TEST_F(PanelView, RightClickOutsideThePlotAreaShowsTheChartsOwnMenu)
{
    Show({Spectrum()});
    wxDataViewChartEx& chart = Chart();
    const wxSize size = chart.GetClientSize();
    // Starts in the middle of the chart and goes down pixel by pixel until the X axis is hit, so
    // the test does not depend on fonts or margins.
    wxPoint onAxis(size.x / 2, size.y / 2);
    while (onAxis.y < size.y && !chart.IsInsideAxisX(onAxis.x, onAxis.y))
        ++onAxis.y;
    // If no axis was found, the loop ended at the lower edge, and a click there would prove
    // nothing.
    ASSERT_LT(onAxis.y, size.y) << "the X axis lies below the plot area's middle";
    PoppedMenus popped(chart);
    const struct
    {
        const char* name;
        wxPoint at;
        bool panelMenu;
    } clicks[] = {
        {"inside the plot area", wxPoint(size.x / 2, size.y / 2), true},
        {"on the X axis", onAxis, false},
    };
    for (const auto& click : clicks)
    {
        SCOPED_TRACE(click.name);
        // Confirms where the point lies before the menu is judged; a changed layout then fails
        // here and not as a wrong menu.
        ASSERT_EQ(chart.IsInsidePlotArea(click.at.x, click.at.y), click.panelMenu);
        const std::vector<std::vector<std::string>> menus = popped.RightClick(click.at);
        // Exactly one: the panel's menu and the chart's own menu must not both answer the same
        // click.
        ASSERT_EQ(menus.size(), 1u) << "one menu pops up";
        const std::vector<std::string>& labels = menus.front();
        // The "Tools" submenu tells the panel's menu from the chart's own.
        const bool panelMenu = std::find(labels.begin(), labels.end(), "Tools") != labels.end();
        EXPECT_EQ(panelMenu, click.panelMenu) << (labels.empty() ? "" : labels.front());
    }
}

TEST_F(PanelView, InstanceChoiceShowsTheChosenInstanceInTheSelectedUnit)
{
    // Three instances of 400 lines: 1, 2 and 6 on every line; their average 3.
    std::vector<double> values(400, 1.0);
    // The instances lie one after another in a single list of 1200 values. Their mean is (1 + 2 +
    // 6) / 3 = 3, whereas a root mean square would give about 3.7.
    values.insert(values.end(), 400, 2.0);
    values.insert(values.end(), 400, 6.0);
    Show({Vector('S', 'R', values, 2.5, 25, 3)});
    auto* choice = static_cast<wxChoice*>(Tool(ID_VECTOR_INSTANCE));
    ASSERT_NE(choice, nullptr);
    auto shownAt = [&](int selection)
    {
        // Setting the selection in code sends no event, so the choice event is sent separately
        // afterwards.
        choice->SetSelection(selection);
        Click(choice, wxEVT_CHOICE);
        // Row 40 stands at 40 x 2.5 = 100 Hz. Any instance is read at the same row, so a
        // conversion that depends on frequency applies one factor to them all.
        return Chart().wxCurvaBase::Plot(0).Data().GetValue(40);
    };
    const struct
    {
        int selection;
        double value;
    } instances[] = {{0, 1}, {1, 2}, {2, 6}, {3, 3}};
    for (const auto& instance : instances)
        EXPECT_DOUBLE_EQ(shownAt(instance.selection), instance.value) << "selection " << instance.selection;

    // In velocity the instances keep their proportions and the axis its quantity.
    Fire(ID_VECTOR_UNIT_V);
    const double first = shownAt(0);
    // Shows that the conversion took place; without it the ratio below would hold for the
    // unconverted values 1 and 6 as well.
    EXPECT_NE(first, 1);
    EXPECT_DOUBLE_EQ(shownAt(2), 6 * first);
    EXPECT_EQ(Chart().AxisY(0).GetName(), "Velocity");
}

TEST_F(PanelView, DataPropertiesRedrawOnlyForAChangeAboveAThousandth)
{
    const struct
    {
        const char* name;
        const char* typed;
        bool ok;
        // The F0 expected in the vector afterwards. An accepted value is kept even when the change
        // is too small for a redraw.
        double f0;
        bool redrawn;
    } cases[] = {
        {"a change of 0.0005", "24.9505", true, 24.9505, false},
        {"a change of 0.5", "25.45", true, 25.45, true},
        {"cancelled", "25.45", false, 24.95, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The frame owns the panel. The fixture's pointer is set to it as well, so that Chart,
        // Lines and Fire work on this panel.
        auto* recorder = new F0Panel(frame);
        panel = recorder;
        frame->Layout();
        ASSERT_TRUE(panel->AddVector(Spectrum(24.95)));
        panel->BuildTools();
        // Taken before the dialog, as the reference for the two cases that must leave the drawing
        // untouched.
        const std::vector<double> before = Lines(1);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(before.front(), 24.95);
        const wxString info = Chart().Text(3).GetText();

        // Arranged before the command, because the modal dialog holds up Fire until it is closed.
        WhenModal<wxVectorOptionDlg>(
            [&](wxVectorOptionDlg* dialog)
            {
                ASSERT_NE(dialog, nullptr);
                dialog->GetSpeedControl()->SetValue(c.typed);
                // In the cancelled case the value is typed but OK is not pressed, so it must not
                // reach the vector.
                if (c.ok)
                    ClickButton(*dialog, ID_VECTOROPTION_OK);
            });
        Fire(ID_VECTOR_PROPERTIES, wxEVT_BUTTON);

        // The change of 0.0005 arrives here although nothing is redrawn: the threshold of a
        // thousandth governs the drawing and storing, not the value itself.
        EXPECT_DOUBLE_EQ(panel->GetVectors()[0].GetBlock().F0, c.f0);
        if (c.redrawn)
        {
            // Comparing the whole list also checks that the frequency is handed over once only.
            EXPECT_EQ(recorder->stored, std::vector<double>{25.45});
            EXPECT_DOUBLE_EQ(Lines(1).front(), 25.45);
            // 25.45 Hz x 60 = 1527 revolutions a minute.
            EXPECT_TRUE(Chart().Text(3).GetText().StartsWith("Rpm = 1527.0")) << Chart().Text(3).GetText();
        }
        else
        {
            EXPECT_TRUE(recorder->stored.empty());
            EXPECT_EQ(Lines(1), before);
            EXPECT_EQ(Chart().Text(3).GetText(), info);
        }
        panel->Destroy();
    }
}

TEST_F(PanelView, AdvancedComputingNeedsADatabase)
{
    Show({Spectrum()});
    bool opened = false;
    // The callback accepts a null pointer, so a dialog that never appears leaves the flag false.
    WhenModal<wxVectorCompDlg>([&](wxVectorCompDlg* dialog) { opened = dialog != nullptr; });
    Fire(ID_VECTOR_COMPUTING, wxEVT_BUTTON);
    // Runs what the command may have queued, so that a dialog opened with a delay would be noticed
    // too.
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(opened);
}
