// "Port properties" driven through OK: the open port's entry, and stored values that the choices cannot show
// kept instead of lost.

#include "devices/serial/comport.h"
#include "devices/serial/comportdlg.h"
#include "platform/serial/pseudo_terminal.h"
#include "testsupport/modal_driver.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
// Runs the dialog modally, applies the actions and then clicks OK, so the values pass through the
// dialog's own OK handling. The result is a copy and stays valid after the dialog is gone.
ComPortSettings Confirm(wxComPortDlg& dialog, std::function<void()> actions = {})
{
    const int result = RunModal(dialog,
                                [&]
                                {
                                    // Calling an empty std::function would throw, and the default
                                    // argument is empty.
                                    if (actions)
                                        actions();
                                    Click(dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
                                });
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(result, wxID_OK);
    return dialog.GetSettings();
}

// The "  *" mark belongs to the list label only. If it reached the settings, the stored name would
// no longer open the port.
TEST(PortDialog, OpenPortListedWithStarAndStoredPlain)
{
    PseudoTerminal pty;
    ComPortSettings wanted;
    // Differs from the default 19200, so the rate check below proves that the dialog read the live
    // port.
    wanted.Rate = 57600;
    ComPort port(pty.SlavePath(), wanted);
    wxComPortDlg dialog(nullptr, &port, wxString(), "QT-5810");
    EXPECT_EQ(dialog.GetTitle(), "Port properties QT-5810");
    EXPECT_EQ(dialog.GetPortChoice()->GetStringSelection(), wxString(pty.SlavePath()) + "  *");
    EXPECT_EQ(dialog.GetRateChoice()->GetStringSelection(), "57600");
    const ComPortSettings settings = Confirm(dialog);
    EXPECT_EQ(settings.Port, wxString(pty.SlavePath()));
    EXPECT_EQ(settings.Rate, 57600);
}

// Confirming a dialog that cannot show a stored value must return that value, not a default or the
// first list entry.
TEST(PortDialog, StoredValuesWithoutEntryAreKept)
{
    ComPortSettings stored;
    stored.Port = "COM7";
    // 12345 is not among the offered rates, so the rate choice has no selection.
    stored.Rate = 12345;
    stored.Bits = 9;
    stored.Dtr = 2;
    stored.Rts = 3;
    wxComPortDlg dialog(nullptr, stored, wxString(), wxString());
    EXPECT_EQ(dialog.GetRateChoice()->GetSelection(), wxNOT_FOUND);
    // Codes 2 (handshake) and 3 (toggle) have no button and appear as Off. OK must still return 2
    // and 3, so a selected Off button does not by itself mean 0.
    EXPECT_TRUE(dialog.GetDtrOff()->GetValue());
    EXPECT_TRUE(dialog.GetRtsOff()->GetValue());
    // Clearing the port selection covers the case of no chosen port, where the stored "COM7" has
    // to survive.
    const ComPortSettings settings =
        Confirm(dialog, [&] { dialog.GetPortChoice()->SetSelection(wxNOT_FOUND); });
    EXPECT_EQ(settings.Port, "COM7");
    EXPECT_EQ(settings.Rate, 12345);
    EXPECT_EQ(settings.Bits, 9);
    EXPECT_EQ(settings.Dtr, 2);
    EXPECT_EQ(settings.Rts, 3);
}

// Goes through two dialogs, the second opened on the result of the first, so that codes are
// checked both when stored and when shown again.
TEST(PortDialog, ChoicesStoreTheirCodes)
{
    ComPortSettings stored;
    stored.Dtr = 2;
    wxComPortDlg dialog(nullptr, stored, "trace.log", wxString());
    // The stored Log is empty here, so this path can only come from the tracePath argument.
    EXPECT_EQ(dialog.GetLogPicker()->GetPath(), "trace.log");
    ComPortSettings settings = Confirm(dialog,
                                       [&]
                                       {
                                           dialog.GetParityChoice()->SetStringSelection("Even");
                                           dialog.GetStopChoice()->SetSelection(2);
                                           dialog.GetBitsChoice()->SetStringSelection("7");
                                           dialog.GetRateChoice()->SetStringSelection("115200");
                                           dialog.GetDtrOn()->SetValue(true);
                                           // The three fields are Ito, Cto and Mto in this order.
                                           // "12ms" gives 12 and "3" gives 3, while an emptied
                                           // field gives 0 and not its earlier 50.
                                           dialog.GetTimeoutField(0)->SetValue("12ms");
                                           dialog.GetTimeoutField(1)->SetValue("");
                                           dialog.GetTimeoutField(2)->SetValue("3");
                                           dialog.GetLogFormatChoice()->SetSelection(1);
                                       });
    EXPECT_EQ(settings.Parity, 2);
    // ParityCheck has no control in this test: it follows the parity, true for Even and false
    // again for None below.
    EXPECT_TRUE(settings.ParityCheck);
    // Leaves out the port name, which this test does not choose. The final 2 is the code for two
    // stop bits.
    EXPECT_EQ(settings.ToString().AfterFirst(','), "115200,Even,7,2");
    EXPECT_EQ(settings.Dtr, 1);
    EXPECT_EQ(settings.Ito, 12);
    EXPECT_EQ(settings.Cto, 0);
    EXPECT_EQ(settings.Mto, 3);
    EXPECT_EQ(settings.Log, "trace.log");
    EXPECT_TRUE(settings.LogBin);

    wxComPortDlg again(nullptr, settings, wxString(), wxString());
    EXPECT_EQ(again.GetParityChoice()->GetStringSelection(), "Even");
    settings = Confirm(again,
                       [&]
                       {
                           again.GetParityChoice()->SetStringSelection("None");
                           // DTR is 1 at this point, so Off is a real change and gives 0, unlike a
                           // stored 2 that already appears as Off.
                           again.GetDtrOff()->SetValue(true);
                       });
    EXPECT_EQ(settings.Parity, 0);
    EXPECT_FALSE(settings.ParityCheck);
    EXPECT_EQ(settings.Dtr, 0);
}
} // namespace

namespace
{
// With the working folder "/w", the choice "/w/logs/port.log" becomes "logs/port.log". The test
// does not switch relative naming on, so this is how a new dialog behaves.
TEST(PortDialog, ChosenTraceFileMadeRelativeToWorkingFolder)
{
    wxComPortDlg dialog(nullptr, ComPortSettings(), wxString(), wxString());
    wxFilePickerCtrl* picker = dialog.GetLogPicker();
    const wxString chosen = wxGetCwd() + "/logs/port.log";
    picker->SetPath(chosen); // the picker's file
    // Sends the change event that a user's choice would cause, since the dialog shortens the path
    // in its handler.
    wxFileDirPickerEvent event(wxEVT_FILEPICKER_CHANGED, picker, picker->GetId(), chosen);
    picker->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(picker->GetPath(), "logs/port.log");
}
} // namespace

namespace
{
// Every rate the dialog offers is one the port sets; the rates this system cannot set are not offered.
TEST(PortDialog, OffersOnlyRatesThePortSets)
{
    wxComPortDlg dialog(nullptr, ComPortSettings(), wxString(), wxString());
    const wxArrayString rates = dialog.GetRateChoice()->GetStrings();
    // Compares the whole list in order, so adding or removing a rate means changing this text too.
    EXPECT_EQ(wxJoin(rates, ','), "110,300,600,1200,2400,4800,9600,19200,38400,57600,115200,230400");
    PseudoTerminal pty;
    ComPort port(pty.SlavePath(), ComPortSettings());
    for (const wxString& rate : rates)
    {
        // Fresh settings for each rate leave the rate as the only difference, so a refusal points
        // to it.
        ComPortSettings settings;
        settings.Rate = wxAtoi(rate);
        EXPECT_TRUE(port.SetParams(settings)) << rate;
    }
}
} // namespace
