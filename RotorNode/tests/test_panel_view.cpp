// The panel's context menu for each kind of data, the unit, pane, start-line and chart-settings commands,
// the current plot chosen in the grid, and the hot keys read from the settings.

#include "RotorNode/tests/multivectpanel_case.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include <memory>

namespace
{
class PanelView : public MultiVectPanel
{
protected:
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
                std::string text = item->GetItemLabelText().ToStdString() + ":";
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
        if (c.simultaneous)
        {
            MakePanel();
            ASSERT_TRUE(panel->AddVectors(c.vectors));
            panel->BuildTools();
        }
        else
            Show(c.vectors);
        const std::unique_ptr<wxMenu> menu(panel->BuildContextMenu());
        EXPECT_EQ(Layout(*menu), c.menu);
        EXPECT_EQ(menu->FindItem(ID_VECTOR_UNIT_V)->IsEnabled(), c.unitsEnabled);
        EXPECT_EQ(menu->FindItem(ID_VECTOR_PROPERTIES)->IsEnabled(), c.unitsEnabled);
        EXPECT_EQ(menu->FindItem(ID_VECTOR_DECIBEL)->IsEnabled(), c.vectors[0].GetBlock().kind == 'S');
        panel->Destroy();
    }
}

TEST_F(PanelView, UnitsFromTheMenuAndTheHotKeysSetTheButtons)
{
    Show({Spectrum()});
    Fire(ID_VECTOR_UNIT_V);
    EXPECT_TRUE(static_cast<wxRadioButton*>(Tool(ID_VECTOR_UNIT_V))->GetValue());
    EXPECT_EQ(Chart().AxisY(0).GetName(), "Velocity");
    const std::unique_ptr<wxMenu> menu(panel->BuildContextMenu());
    EXPECT_TRUE(menu->IsChecked(ID_VECTOR_UNIT_V));

    Fire(ID_VECTOR_KEY_S);
    EXPECT_TRUE(static_cast<wxRadioButton*>(Tool(ID_VECTOR_UNIT_S))->GetValue());
    EXPECT_EQ(Chart().AxisY(0).GetName(), "Displacement");

    Fire(ID_VECTOR_DECIBEL, wxEVT_MENU, 1);
    EXPECT_EQ(Chart().AxisY(0).GetUnit(), "dB");
    EXPECT_TRUE(static_cast<wxToggleButtonBase*>(Tool(ID_VECTOR_DECIBEL))->GetValue());
}

TEST_F(PanelView, HotKeysComeFromTheSettings)
{
    wxConfigBase::Get()->Write("/SettingsUI/Check Peaks", "Ctrl+/");
    wxConfigBase::Get()->Write("/SettingsUI/Prev Fault Frequency", "Shift+[");
    wxConfigBase::Get()->Write("/SettingsUI/Remove all Cursors", "");
    Show({Spectrum()});
    const wxAcceleratorTable* table = panel->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    const struct
    {
        int code;
        bool ctrl;
        bool shift;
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
    Chart().Line(0).SetVal(0.2);
    Fire(wxID_VECTOR_START_LINE);
    ASSERT_NE(Chart().FindText(kStartLineTextId), wxNOT_FOUND);
    EXPECT_TRUE(Chart().Text(Chart().FindText(kStartLineTextId)).GetText().StartsWith("DC = "));
    Fire(ID_VECTOR_FIRST_PERIOD, wxEVT_BUTTON);
    EXPECT_NEAR(Chart().AxisX().GetMin(), 0.2, 1e-12);
    EXPECT_NEAR(Chart().AxisX().GetMax(), 0.24, 1e-12);
    Fire(ID_VECTOR_FROM_START);
    EXPECT_NEAR(Chart().AxisX().GetMax(), 1.023, 1e-9);
    Fire(ID_VECTOR_REMOVE_CURSORS);
    EXPECT_EQ(Chart().FindText(kStartLineTextId), wxNOT_FOUND);
    EXPECT_EQ(Chart().Line(0).GetVal(), 0);
}

TEST_F(PanelView, AnalysisPaneAndChartSettings)
{
    Show({Spectrum()});
    wxWindow* pane = panel->FindWindow(ID_VECTOR_PANE);
    Fire(ID_VECTOR_SHOW_PANE, wxEVT_TOGGLEBUTTON, 1);
    EXPECT_FALSE(pane->IsShown());
    Fire(ID_VECTOR_SHOW_PANE, wxEVT_TOGGLEBUTTON, 0);
    EXPECT_TRUE(pane->IsShown());

    // The parent reports OK: the settings are read again, so "Auto Peaks +" stops at the new maximum.
    int asked = 0;
    int answer = 5100;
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
        if (auto* s = dynamic_cast<wxSpinCtrl*>(child))
            spin = s;
    }
    ASSERT_NE(spin, nullptr);
    spin->SetValue(3);
    wxConfigBase::Get()->Write("/SettingsUI/Max peaks count", 3L);
    answer = 5101;
    Fire(ID_VECTOR_CHART_SETTINGS);
    Fire(ID_VECTOR_AUTO_PEAKS_MORE);
    EXPECT_EQ(spin->GetValue(), 4) << "cancelled: the old maximum holds";
    spin->SetValue(3);
    answer = 5100;
    Fire(ID_VECTOR_CHART_SETTINGS);
    Fire(ID_VECTOR_AUTO_PEAKS_MORE);
    EXPECT_EQ(spin->GetValue(), 3);
    EXPECT_EQ(asked, 2);
}

TEST_F(PanelView, CurrentPlotChosenInTheGrid)
{
    wxVectorData second = Spectrum(30);
    second.m_time = wxDateTime(2, wxDateTime::Mar, 2026, 11, 0);
    Show({Spectrum(), second});
    Chart().SetActivePlot(1);
    wxGridEvent select(wxID_ANY, wxEVT_GRID_SELECT_CELL, panel, 1, 0);
    select.SetExtraLong(0);
    panel->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(Chart().Text(1).GetText(), second.m_time.Format("%x %X"));
    EXPECT_TRUE(Chart().Text(3).GetText().StartsWith("Rpm = 1800.0")) << Chart().Text(3).GetText();
}
