// The zone and thermogram dialogs of the thermography page on real windows: what an untouched new zone
// stores, how the limit controls follow each other, texts cut to their columns at whole characters, and
// the thermogram's zone choice with its cell colours.

#include "RotorNode/tests/thermography_case.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/mechtermodlg.h"
#include "RotorNode/thermo/termoconfdlg.h"
#include "RotorNode/views/rangectrl.h"
#include "testsupport/dialogs.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <cstring>

namespace
{
class ThermographyDialogs : public ThermographyCase
{
protected:
    // The tests' zone, stored when store is set.
    void MakeZone(wxDbMechTermoConf& zone, const wxString& location, bool store)
    {
        FillZone(zone, location);
        if (store)
        {
            ASSERT_EQ(zone.CreateZoneTags(), wxDB_SUCCESS);
            ASSERT_TRUE(db->CommitTrans());
        }
    }

    // Runs dialog modally, steps run on it inside its loop, and confirms it; its result.
    template <class Dialog>
    int RunAndConfirm(Dialog& dialog, std::function<void(Dialog&)> steps = nullptr)
    {
        WhenModal<Dialog>(
            [steps](Dialog* open)
            {
                if (!open)
                    return;
                if (steps)
                    steps(*open);
                ClickButton(*open, wxID_OK);
            });
        return dialog.ShowModal();
    }

    static void SendRange(wxRangeCtrl& range, double low, double high) { range.SetValues(low, high, true); }
};

TEST_F(ThermographyDialogs, AnUntouchedNewZoneStoresTheDefaults)
{
    wxDbMechTermoConf zone(db, true);
    MakeZone(zone, "old", false);
    zone.palette = 5;
    zone.UseDewpoint = 1;
    wxTermoConfDlg dialog(parent, &zone, true);
    EXPECT_EQ(dialog.GetTitle(), "New thermography zone");
    EXPECT_EQ(dialog.GetLocationCtrl()->GetValue(), "");
    ASSERT_EQ(RunAndConfirm(dialog), wxID_OK);
    EXPECT_EQ(zone.GetLocation(), "");
    EXPECT_EQ(zone.palette, 0u);
    const double expected[] = {-40, 1200, -40, -40, 1200, 1200, -40, 1200};
    const double stored[] = {zone.Tmin, zone.Tmax, zone.LoLo,    zone.Lo,
                             zone.Hi,   zone.HiHi, zone.IsoTmin, zone.IsoTmax};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(stored[i], expected[i]) << i;
    EXPECT_EQ(zone.UseIsotermic, 0u);
    EXPECT_EQ(zone.IsotermColor, 0x0000FFu);
    EXPECT_EQ(zone.UseDewpoint, 0u);
    EXPECT_EQ(zone.DewpointColor, 0xFF0000u);
}

TEST_F(ThermographyDialogs, LimitsFollowTheScaleAndEachOther)
{
    wxDbMechTermoConf zone(db, true);
    MakeZone(zone, "Motor NDE", false);
    // A palette number of no palette reads as the first.
    zone.palette = 15;
    wxTermoConfDlg dialog(parent, &zone, false);
    EXPECT_EQ(dialog.GetTitle(), "Edit thermography zone");
    wxRangeCtrl& scale = *dialog.GetScaleCtrl();
    wxRangeCtrl& low = *dialog.GetLowLimitsCtrl();
    wxRangeCtrl& high = *dialog.GetHighLimitsCtrl();
    EXPECT_EQ(std::make_pair(low.m_min, low.m_max), std::make_pair(20.0, 80.0));
    EXPECT_EQ(std::make_pair(high.m_min, high.m_max), std::make_pair(30.0, 120.0));

    // The scale's low end above Lo raises the high limits' minimum to it; its high end below Hi lowers
    // the low limits' maximum.
    SendRange(scale, 40, 70);
    EXPECT_EQ(std::make_pair(low.m_min, low.m_max), std::make_pair(40.0, 70.0));
    EXPECT_EQ(std::make_pair(high.m_min, high.m_max), std::make_pair(40.0, 70.0));
    // Lo at 50 is the least the high limits take; Hi at 60 the most the low limits take.
    SendRange(low, 40, 50);
    EXPECT_EQ(high.m_min, 50.0);
    SendRange(high, 60, 70);
    EXPECT_EQ(low.m_max, 60.0);
    ASSERT_EQ(RunAndConfirm(dialog), wxID_OK);
    EXPECT_EQ(zone.Tmin, 40);
    EXPECT_EQ(zone.Tmax, 70);
    EXPECT_EQ(zone.Lo, 50);
    EXPECT_EQ(zone.Hi, 60);
    EXPECT_EQ(zone.palette, 0u);
}

TEST_F(ThermographyDialogs, LongTextsAreCutAtWholeCharacters)
{
    // A character of two bytes in UTF-8, 300 of them, with one byte in front or not.
    const wxString even = wxString(wxUniChar(0x436), 300);
    const wxString odd = "x" + even;
    wxDbMechTermoConf zone(db, true);
    MakeZone(zone, "", false);
    wxTermoConfDlg zoneDialog(parent, &zone, true);
    ASSERT_EQ(RunAndConfirm<wxTermoConfDlg>(zoneDialog,
                                            [&](wxTermoConfDlg& d)
                                            {
                                                d.GetLocationCtrl()->SetValue(odd);
                                                d.GetDescriptionCtrl()->SetValue(even);
                                            }),
              wxID_OK);
    // 252 bytes at most: the odd text stops at 251, as the 252nd would split a character.
    EXPECT_EQ(std::strlen(zone.location), 251u);
    EXPECT_EQ(std::strlen(zone.description), 252u);

    wxDbMechTermoData thermogram(db, true);
    thermogram.ClearMemberVars();
    wxDbMechTermoConf zones(db, true);
    wxScalarStatesMap states(db, 16);
    wxDbMechTermoDlg dialog(parent, &Node(), &thermogram, &zones, &states);
    ASSERT_EQ(RunAndConfirm<wxDbMechTermoDlg>(dialog,
                                              [&](wxDbMechTermoDlg& d)
                                              {
                                                  d.GetOperatorCtrl()->SetValue(even);
                                                  d.GetCommentCtrl()->SetValue(odd);
                                              }),
              wxID_OK);
    EXPECT_EQ(std::strlen(thermogram.master), 238u);
    EXPECT_EQ(std::strlen(thermogram.comment), 237u);
}

TEST_F(ThermographyDialogs, ThermogramWithoutZoneKeepsItAndShowsWhiteCellsWhenChosen)
{
    wxDbMechTermoConf stored(db, true);
    MakeZone(stored, "Motor NDE", true);
    wxDbMechTermoData thermogram(db, true);
    thermogram.ClearMemberVars();
    thermogram.Tmin = 25;
    thermogram.Tmax = 90;
    thermogram.Tmean = 50;
    wxDbMechTermoConf zones(db, true);
    wxScalarStatesMap states(db, 16);
    {
        wxDbMechTermoDlg dialog(parent, &Node(), &thermogram, &zones, &states);
        ASSERT_EQ(dialog.GetZoneChoice()->GetCount(), 2u);
        EXPECT_EQ(dialog.GetZoneChoice()->GetSelection(), 0);
        EXPECT_EQ(dialog.GetTemperatureGrid()->GetCellValue(0, 1), "90.0");
        ASSERT_EQ(RunAndConfirm(dialog), wxID_OK);
        EXPECT_EQ(thermogram.conf_id, 0u);
    }
    // Into the zone: Tmax 90 is in Hi (yellow, "W"), Tmean 50 normal (green); back out: white.
    thermogram.conf_id = stored.ID;
    wxDbMechTermoDlg dialog(parent, &Node(), &thermogram, &zones, &states);
    wxGrid& grid = *dialog.GetTemperatureGrid();
    EXPECT_EQ(dialog.GetZoneChoice()->GetSelection(), 1);
    EXPECT_EQ(grid.GetCellBackgroundColour(0, 1), wxColour(255, 255, 0));
    EXPECT_EQ(grid.GetCellBackgroundColour(0, 2), wxColour(0, 255, 0));
    dialog.GetZoneChoice()->SetSelection(0);
    wxCommandEvent choice(wxEVT_CHOICE, ID_TERMODLG_ZONE);
    choice.SetEventObject(dialog.GetZoneChoice());
    dialog.GetZoneChoice()->GetEventHandler()->ProcessEvent(choice);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.GetCellBackgroundColour(0, c), *wxWHITE) << c;
    ASSERT_EQ(RunAndConfirm(dialog), wxID_OK);
    EXPECT_EQ(thermogram.conf_id, 0u);
}
} // namespace
