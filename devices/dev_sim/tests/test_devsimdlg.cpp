// The simulator's setup dialog: what OK writes into the measurement parameters and what Cancel keeps.

#include "devices/dev_sim/devsimdlg.h"
#include "testsupport/modal_driver.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>

namespace
{
// Input 2 stands before input 0 and has a range and letter of its own, so a test can see both a
// change of order and a lost sensor setting.
sMeasParams TwoInputs()
{
    sMeasParams params;
    params.Freq1 = 10000;
    params.Length = 1024;
    params.AddChannel(2, 5.0, 'V');
    params.AddChannel(0, 0.0, 'A');
    return params;
}
} // namespace

TEST(DevSimDlg, OkWritesFrequencyLengthAndInputsKeepingTheirSensors)
{
    sMeasParams params = TwoInputs();
    DevSimDlg dialog(nullptr, &params);
    EXPECT_EQ(dialog.GetFrequencyChoice()->GetStringSelection(), "10000");
    EXPECT_EQ(dialog.GetLengthChoice()->GetStringSelection(), "1024");
    EXPECT_TRUE(dialog.GetInputList()->IsChecked(2));
    // The lambda plays the user while the dialog is modal; it has to end with a click that closes
    // the dialog, or RunModal would not return.
    const int result = RunModal(dialog,
                                [&]
                                {
                                    dialog.GetFrequencyChoice()->SetStringSelection("25600");
                                    dialog.GetLengthChoice()->SetStringSelection("8192");
                                    dialog.GetInputList()->Check(0, false);
                                    dialog.GetInputList()->Check(5, true);
                                    Click(dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
                                });
    // 5100 is the value of wxID_OK.
    EXPECT_EQ(result, 5100);
    EXPECT_EQ(params.Freq1, 25600.0);
    EXPECT_EQ(params.Length, 8192);
    // Fatal on a wrong count, because the lines below index both channels.
    ASSERT_EQ(params.Chans.size(), 2u);
    // In input order: input 2 kept its range and letter, input 5 is new.
    EXPECT_EQ(params.Chans[0].ChNum, 2);
    EXPECT_EQ(params.Chans[0].Ampl, 5.0);
    EXPECT_EQ(params.Chans[0].AVS, 'V');
    EXPECT_EQ(params.Chans[1].ChNum, 5);
    EXPECT_EQ(params.Chans[1].AVS, 'A');
}

TEST(DevSimDlg, CancelKeepsTheRecordAndAnUnlistedValueIsOffered)
{
    sMeasParams params = TwoInputs();
    // A frequency the dialog does not list by itself. It has to appear as the selection, as an
    // empty choice would hide the value in use.
    params.Freq1 = 3000;
    DevSimDlg dialog(nullptr, &params);
    EXPECT_EQ(dialog.GetFrequencyChoice()->GetStringSelection(), "3000");
    const int result = RunModal(dialog,
                                [&]
                                {
                                    // A change is made before cancelling, to show that ticks stay
                                    // in the dialog until OK and do not reach the record at once.
                                    dialog.GetInputList()->Check(2, false);
                                    Click(dialog.FindWindow(wxID_CANCEL), wxEVT_BUTTON);
                                });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(params.Chans.size(), 2u);
    EXPECT_EQ(params.Freq1, 3000.0);
}
