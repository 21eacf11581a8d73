// The online device's setup dialog driven through OK and Cancel: what reaches the host's record and the
// device, the mode's own frequencies, and the lists that follow the mode and the inputs.

#include "devices/dev_qt5810/devqt5810.h"
#include "devices/dev_qt5810/devqt5810dlg.h"
#include "devices/serial/comportdlg.h"
#include "testsupport/modal_driver.h"
#include "testsupport/simulator_process.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace
{
// The record starts with one raw input whose gain, 19.9 dB, is no step of the gain list, so a test
// can tell whether the dialog wrote to it: OK stores the step, 18, and Cancel leaves 19.9. The
// device is not opened here and keeps its default port.
class SetupDialog : public ::testing::Test
{
protected:
    SetupDialog()
    {
        params.Mode = kModeRaw;
        params.Freq1 = 25600;
        params.Freq2 = 0;
        params.Length = 8192;
        params.AddChannel(0, 19.9, 'A');
    }

    // Chooses the signal entry as the user does.
    static void ChooseSignal(DevQT5810Dlg& dialog, int entry)
    {
        // Setting a selection from code sends no event in wxWidgets, so the click must follow for
        // the dialog's handler to run and refill the lists.
        dialog.GetSignalChoice()->SetSelection(entry);
        Click(dialog.GetSignalChoice(), wxEVT_CHOICE);
    }
    // As with the signal choice, SetValue alone would change the box but not the lists and the
    // other input that depend on it.
    static void Check(DevQT5810Dlg& dialog, int input, bool on)
    {
        dialog.GetInputCheck(input)->SetValue(on);
        Click(dialog.GetInputCheck(input), wxEVT_CHECKBOX);
    }
    // Goes through the OK button's handler, so the dialog can still refuse and stay open; EndModal
    // would pass over that check.
    static void PressOK(DevQT5810Dlg& dialog) { Click(dialog.FindWindow(wxID_OK), wxEVT_BUTTON); }

    cDeviceQT5810 device;
    sMeasParams params;
};

TEST_F(SetupDialog, InitialStateFromRecordAndClosedDevice)
{
    DevQT5810Dlg dialog(nullptr, &device, &params);
    EXPECT_EQ(dialog.GetTitle(), "KESTRON QT-5810 setup");
    EXPECT_EQ(dialog.GetPortText()->GetValue(), "COM1,19200,None,8,0");
    // 5102 and 5001 need an open device: the first shows the instrument's information and the
    // second closes the port. Both are enabled in the tests that run on the simulator.
    EXPECT_FALSE(dialog.FindWindow(5102)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(5001)->IsEnabled());
    EXPECT_EQ(dialog.GetSignalChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetFrequencyCombo()->GetValue(), "25600 Hz");
    EXPECT_EQ(dialog.GetFrequencyCombo()->GetCount(), 8u);
    // The band belongs to envelopes, so it is disabled for a raw signal and enabled once the
    // signal entry changes.
    EXPECT_FALSE(dialog.GetBandChoice()->IsEnabled());
    EXPECT_EQ(dialog.GetLengthChoice()->GetCount(), 7u);
    EXPECT_EQ(dialog.GetLengthChoice()->GetStringSelection(), "8192");
    // 19.9 dB shows as the step below it, "8 (18 dB)", but the record keeps its value until OK.
    EXPECT_EQ(dialog.GetGainChoice()->GetStringSelection(), "8 (18 dB)");
    EXPECT_EQ(params.Chans[0].Ampl, 19.9);
    EXPECT_TRUE(dialog.GetInputCheck(0)->GetValue());
    EXPECT_FALSE(dialog.GetInputCheck(1)->GetValue());
}

TEST_F(SetupDialog, OkInEnvelopeModeStoresItsFrequencyAndBand)
{
    DevQT5810Dlg dialog(nullptr, &device, &params);
    const int result = RunModal(dialog,
                                [&]
                                {
                                    ChooseSignal(dialog, 1);
                                    // Must come after the change of signal, which replaces the
                                    // eight raw frequencies with 512, 1280 and 2560 Hz; entry 1 is
                                    // then 1280.
                                    dialog.GetFrequencyCombo()->SetSelection(1);
                                    dialog.GetBandChoice()->SetStringSelection("6300 Hz");
                                    dialog.GetSyncCheck()->SetValue(true);
                                    PressOK(dialog);
                                });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(params.Mode, kModeEnvelope);
    EXPECT_EQ(params.Freq1, 1280.0);
    EXPECT_EQ(params.Freq2, 6300.0);
    // Nobody chose this length: envelopes offer 4096 alone, so the record's 8192 gives way to it.
    EXPECT_EQ(params.Length, 4096);
    EXPECT_TRUE(params.Sync);
    ASSERT_EQ(params.Chans.size(), 1u);
    EXPECT_EQ(params.Chans[0].ChNum, 0);
    // OK stores the step that the list showed, 18 dB for the record's 19.9, and the device gets
    // the same step as its gain code 5.
    EXPECT_EQ(params.Chans[0].Ampl, 18.0);
    EXPECT_EQ(params.Chans[0].AVS, 'A');
    EXPECT_EQ(device.GetGainCode(), 5);
    EXPECT_EQ(device.GetChannelMask(), 1);
    EXPECT_EQ(device.GetChannelCount(), 1);
}

// The signal, the gain and the inputs are all changed before Cancel, so a handler that wrote to
// the record or the device at once, rather than at OK, would show here.
TEST_F(SetupDialog, CancelLeavesRecordAndDeviceAsTheyWere)
{
    DevQT5810Dlg dialog(nullptr, &device, &params);
    const int result = RunModal(dialog,
                                [&]
                                {
                                    ChooseSignal(dialog, 1);
                                    dialog.GetGainChoice()->SetSelection(0);
                                    Check(dialog, 1, true);
                                    dialog.EndModal(wxID_CANCEL);
                                });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(params.Mode, kModeRaw);
    EXPECT_EQ(params.Freq1, 25600.0);
    EXPECT_EQ(params.Length, 8192);
    ASSERT_EQ(params.Chans.size(), 1u);
    EXPECT_EQ(params.Chans[0].Ampl, 19.9);
    // 0 is the mask of a device that has been given no inputs; OK with the record's single input
    // would have made it 1.
    EXPECT_EQ(device.GetChannelMask(), 0);
}

struct FrequencyCase
{
    const char* name;
    int signal;
    // As typed into the box: the number must come first and " Hz" after it is optional, so "1000"
    // and "64000 Hz" pass while "Hz 1000" does not.
    const char* text;
    bool accepted;
};

// Raw signals take any whole rate from 1000 to 64000 Hz, with both limits tried from either side;
// envelopes take their three rates alone, so 25600 Hz is accepted for one mode and refused for the
// other.
TEST_F(SetupDialog, FrequencyMustBeOneTheModeOffers)
{
    const std::vector<FrequencyCase> cases = {
        {"raw 999", 0, "999", false},
        {"raw 64001", 0, "64001 Hz", false},
        {"raw no number", 0, "Hz 1000", false},
        {"raw fraction", 0, "1000.5", false},
        {"raw 1000", 0, "1000", true},
        {"raw 64000 Hz", 0, "64000 Hz", true},
        {"raw typed 10000", 0, "10000 Hz", true},
        {"envelope 512 Hz", 1, "512 Hz", true},
        {"envelope 2560 Hz", 1, "2560 Hz", true},
        {"envelope 1000", 1, "1000", false},
        {"envelope 25600 Hz", 1, "25600 Hz", false},
    };
    for (const FrequencyCase& c : cases)
    {
        // Each case works on its own copy, since an accepted OK writes the mode and frequency into
        // the record and would change where the next case starts.
        sMeasParams record = params;
        DevQT5810Dlg dialog(nullptr, &device, &record);
        bool stayedOpen = false;
        const int result = RunModal(dialog,
                                    [&]
                                    {
                                        if (c.signal != 0)
                                            ChooseSignal(dialog, c.signal);
                                        dialog.GetFrequencyCombo()->SetValue(c.text);
                                        PressOK(dialog);
                                        // An accepted OK has ended the modal state by now. After a
                                        // refusal the dialog is still modal and has to be ended
                                        // here, or RunModal would not return.
                                        stayedOpen = dialog.IsModal();
                                        if (stayedOpen)
                                            dialog.EndModal(wxID_CANCEL);
                                    });
        EXPECT_EQ(result == wxID_OK, c.accepted) << c.name;
        EXPECT_EQ(stayedOpen, !c.accepted) << c.name;
        // A refused frequency changes nothing in the record, the mode included.
        if (!c.accepted)
        {
            EXPECT_EQ(record.Mode, kModeRaw) << c.name;
        }
    }
}

TEST_F(SetupDialog, ListsFollowModeAndInputs)
{
    // Two inputs share what the instrument can hold, so the longest lengths drop out of the list;
    // the count goes back and forth between 4 and 7 as the second input is switched.
    params.AddChannel(1, 19.9, 'A');
    DevQT5810Dlg dialog(nullptr, &device, &params);
    // Two inputs: the four shorter lengths, 8192 taken to the last of them.
    EXPECT_EQ(dialog.GetLengthChoice()->GetCount(), 4u);
    EXPECT_EQ(dialog.GetLengthChoice()->GetStringSelection(), "4096");
    Check(dialog, 1, false);
    EXPECT_EQ(dialog.GetLengthChoice()->GetCount(), 7u);
    Check(dialog, 1, true);
    EXPECT_EQ(dialog.GetLengthChoice()->GetCount(), 4u);

    ChooseSignal(dialog, 1);
    // Envelopes take one input, so the change of signal keeps input 1 and clears input 2. Checking
    // input 2 afterwards moves the choice to it instead of being refused.
    EXPECT_FALSE(dialog.GetInputCheck(1)->GetValue());
    EXPECT_EQ(dialog.GetLengthChoice()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetLengthChoice()->GetStringSelection(), "4096");
    EXPECT_TRUE(dialog.GetBandChoice()->IsEnabled());
    EXPECT_EQ(dialog.GetFrequencyCombo()->GetCount(), 3u);
    // One input at a time for envelopes.
    Check(dialog, 1, true);
    EXPECT_FALSE(dialog.GetInputCheck(0)->GetValue());
}

// OK accepts a set without inputs and leaves the record's channel list empty and the device's mask
// 0. Entry 0 of the gain list is the automatic gain: code 0 for the device and -1 for a channel of
// the record.
TEST_F(SetupDialog, NoInputAndAutomaticGain)
{
    DevQT5810Dlg dialog(nullptr, &device, &params);
    const int result = RunModal(dialog,
                                [&]
                                {
                                    Check(dialog, 0, false);
                                    dialog.GetGainChoice()->SetSelection(0);
                                    PressOK(dialog);
                                });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_TRUE(params.Chans.empty());
    EXPECT_EQ(device.GetChannelMask(), 0);
    EXPECT_EQ(device.GetGainCode(), 0);

    // The first OK left no channel to hold a gain, so one is added for the second dialog. Its gain
    // of 0 dB is an ordinary value, different from the -1 that marks automatic gain.
    params.AddChannel(1, 0, 'A');
    DevQT5810Dlg again(nullptr, &device, &params);
    ASSERT_EQ(RunModal(again,
                       [&]
                       {
                           again.GetGainChoice()->SetSelection(0);
                           PressOK(again);
                       }),
              wxID_OK);
    ASSERT_EQ(params.Chans.size(), 1u);
    EXPECT_EQ(params.Chans[0].ChNum, 1);
    EXPECT_EQ(params.Chans[0].Ampl, -1.0);
    EXPECT_EQ(device.GetChannelMask(), 2);
}
} // namespace

namespace
{
// The dialog over a device that the simulated instrument answers.
class SetupDialogOnInstrument : public SetupDialog
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(simulator.Running());
        ComPortSettings settings;
        settings.Port = pty.SlavePath();
        device.SetPortSettings(settings);
        ASSERT_TRUE(device.Open()) << device.GetLastMessage();
    }
    // The simulator and the terminal are members of this class and are destroyed before the base's
    // device, so the device is closed here, while the instrument can still answer.
    void TearDown() override { device.Close(); }

    PseudoTerminal pty;
    // Declared after the terminal it is attached to, so it is started after it and stopped before
    // it.
    SimulatorProcess simulator{QT5810_SIMULATOR, pty};
};

// The port dialog opens inside the setup dialog, and its OK takes effect at once: the device is
// reopened with the new settings, which stay even though the setup dialog is then cancelled.
TEST_F(SetupDialogOnInstrument, PortPropertiesReopenTheDeviceWhateverTheDialogsEnd)
{
    DevQT5810Dlg dialog(nullptr, &device, &params);
    EXPECT_TRUE(dialog.FindWindow(5102)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(5001)->IsEnabled());
    wxString listed;
    bool reopened = false;
    const int result = RunModal(dialog,
                                [&]
                                {
                                    // Runs inside the port dialog's own modal loop.
                                    wxTheApp->CallAfter(
                                        [&]
                                        {
                                            // The setup dialog is modal too at this moment, so the
                                            // port dialog is picked out by its type. The call had
                                            // to be queued before the click on 5110, because that
                                            // click does not return until the port dialog has
                                            // closed.
                                            for (wxWindow* window : wxTopLevelWindows)
                                            {
                                                auto* port = dynamic_cast<wxComPortDlg*>(window);
                                                if (!port || !port->IsModal())
                                                    continue;
                                                listed = port->GetPortChoice()->GetStringSelection();
                                                port->GetRateChoice()->SetStringSelection("57600");
                                                Click(port->FindWindow(wxID_OK), wxEVT_BUTTON);
                                            }
                                        });
                                    Click(dialog.FindWindow(5110), wxEVT_BUTTON);
                                    // Taken right after the port dialog closes, before the setup
                                    // dialog ends, so it shows that the reopening does not wait
                                    // for OK or Cancel.
                                    reopened = device.IsOpened();
                                    dialog.EndModal(wxID_CANCEL);
                                });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(listed, wxString(pty.SlavePath()) + "  *");
    EXPECT_TRUE(reopened);
    EXPECT_EQ(device.GetPortSettings().Rate, 57600);
    EXPECT_EQ(dialog.GetPortText()->GetValue(), wxString(pty.SlavePath()) + ",57600,None,8,0");
    // The record is the dialog's to change, and it was cancelled.
    EXPECT_EQ(params.Chans[0].Ampl, 19.9);
}

TEST_F(SetupDialogOnInstrument, ClosePortDisablesInfoAndClose)
{
    DevQT5810Dlg dialog(nullptr, &device, &params);
    // The dialog is not run modally here; the click alone reaches its handler, which closes the
    // device, releases the port and then disables the two buttons that need it.
    Click(dialog.FindWindow(5001), wxEVT_BUTTON);
    EXPECT_FALSE(device.IsOpened());
    EXPECT_EQ(device.GetPort(), nullptr);
    EXPECT_FALSE(dialog.FindWindow(5102)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(5001)->IsEnabled());
}
} // namespace
