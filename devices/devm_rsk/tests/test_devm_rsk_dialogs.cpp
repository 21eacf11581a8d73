// The QT-5800 collector's windows on the display: two unload runs in one transfer dialog, each storing the
// points it read once, and the port dialog of Setup through OK and Cancel.

#include "devices/devm_rsk/tests/rsk_on_pty.h"
#include "devices/route/devicemdlg.h"
#include "devices/serial/comportdlg.h"

#include "testsupport/dialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

namespace
{
TEST(RskTransferDialog, TwoUnloadRunsStoreEachPointOnce)
{
    RskOnPty rsk;
    ASSERT_TRUE(rsk.Start());
    // What every store found: measured points by machine and point.
    std::map<std::string, int> stored;
    int stores = 0;
    rsk.Collector().SetRouteStore(
        [&](wxDeviceMBase& collector)
        {
            ++stores;
            for (const sRouteData& route : collector.Routes)
            {
                for (const sRoutePointData& point : route.Points)
                {
                    if (point.Status == routePointMeasured)
                        ++stored[(point.MachineText + "/" + point.PointText).utf8_string()];
                }
            }
            return true;
        });
    wxDeviceMDlg dialog(&rsk.Collector(), nullptr, wxString());
    ASSERT_FALSE(dialog.IsLoadMode());
    EXPECT_EQ(dialog.GetLocationField()->GetValue(), rsk.pty.SlavePath() + ",19200,None,8,0");
    ClickButton(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetStateField()->GetValue(), "By  Route: all 3");
    ClickButton(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetStateField()->GetValue(), "By  Route: all 3");
    EXPECT_EQ(stores, 2);
    const std::map<std::string, int> twice{{"P101/1V", 2}, {"P101/2V", 2}, {"P102/3V", 2}};
    EXPECT_EQ(stored, twice);
    // The host reads the last run's route, measured.
    ASSERT_EQ(rsk.Collector().Routes.size(), 1u);
    EXPECT_EQ(rsk.Collector().Routes[0].Points[2].Status, routePointMeasured);
    const std::string unload = "#9988\r\n#9904\r\nQT5800 v2.1\r\n#9906\r\n#99091\r\n#99092\r\n#99093\r\n";
    EXPECT_EQ(rsk.Commands(unload + unload), unload + unload);
}

TEST(RskPortDialog, OkTakesTheSettingsCancelKeepsThem)
{
    RskOnPty rsk;
    ASSERT_TRUE(rsk.Start());
    const wxString before = rsk.Collector().GetLocation();
    WhenModal<wxComPortDlg>(
        [](wxComPortDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            dialog->GetRateChoice()->SetStringSelection("115200");
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_TRUE(rsk.Collector().ShowOptions(nullptr, "Configure KESTRON QT-5800"));
    EXPECT_TRUE(rsk.Collector().GetLocation().Contains(",115200,None,8,0")) << rsk.Collector().GetLocation();
    EXPECT_NE(rsk.Collector().GetLocation(), before);

    const wxString taken = rsk.Collector().GetLocation();
    WhenModal<wxComPortDlg>([](wxComPortDlg* dialog)
                            { dialog->GetRateChoice()->SetStringSelection("9600"); });
    EXPECT_FALSE(rsk.Collector().ShowOptions(nullptr, "Configure KESTRON QT-5800"));
    EXPECT_EQ(rsk.Collector().GetLocation(), taken);
    // The transfer dialog keeps the settings in the collector's group.
    {
        const wxConfigPathChanger inGroup(wxConfigBase::Get(), "/RSK/");
        rsk.Collector().SaveSettings();
    }
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/RSK/Rate", 0), 115200);
}
} // namespace
