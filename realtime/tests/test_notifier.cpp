// Device arrivals and removals as the notifier passes them on: the commands and texts for the kinds and
// classes watched, the descriptor shared by every notifier, and the main frame's answers to the notices of
// the QT-5810 on its simulated instrument and of another device.

#include "platform/devnotify/uevent.h"
#include "platform/serial/pseudo_terminal.h"
#include "realtime/frame/devchangenotifier.h"
#include "realtime/frame/mychart.h"
#include "realtime/tests/livemeter_case.h"
#include "testsupport/simulator_process.h"
#include "testsupport/uevent_feed.h"
#include "wxCurva/windows/curvachartex.h"

#include <wx/frame.h>

namespace
{
// The interface path expected for the datagrams of "4d8/57/100" with the serial QT0042. The vendor
// and product numbers appear as four upper-case hex digits (4d8 as 04D8, 57 as 0057), the serial
// follows them, and the third number, 100, is left out.
const std::string kQtPath = "\\\\?\\USB#VID_04D8&PID_0057#QT0042#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";

// The commands a window gets, with their texts.
struct Commands
{
    // The handler is bound without an id, so a command with an unexpected id is recorded too and
    // fails the comparison. It holds this object's address and is not unbound, so the object must
    // stay where it is while the window can still get menu events.
    explicit Commands(wxWindow* window)
    {
        window->Bind(wxEVT_MENU, [this](wxCommandEvent& event)
                     { received.emplace_back(event.GetId(), event.GetString().ToStdString()); });
    }
    std::vector<std::pair<int, std::string>> received;
};

// The notifier alone, with a window of its own as the owner.
class Notifier : public LiveMeterCase
{
};

wxArrayString UsbDevices()
{
    wxArrayString classes;
    classes.Add(kUsbDeviceClassId);
    return classes;
}
} // namespace

TEST_F(Notifier, PostsTheNoticesItWatches)
{
    const UEventFeed feed;
    const std::string port =
        UEventDatagram("add", "/devices/x/tty/ttyACM0", {"SUBSYSTEM=tty", "DEVNAME=ttyACM0"});
    // The removal id is 3309 in each row. An arrivalId of 0 asks for no arrivals, and registered
    // decides whether the class list holds the USB class or is empty. Rows that expect nothing
    // also expect a last kind of 0: a notice filtered out is not recorded either.
    const struct
    {
        const char* name;
        int kinds;
        int arrivalId;
        bool registered;
        std::string datagram;
        std::vector<std::pair<int, std::string>> expected;
        int lastKind;
    } cases[] = {
        {"arrival",
         kNoticeInterface,
         3308,
         true,
         UsbDeviceDatagram("add", "4d8/57/100", "QT0042"),
         {{3308, kQtPath}},
         kNoticeInterface},
        {"removal",
         kNoticeInterface,
         3308,
         true,
         UsbDeviceDatagram("remove", "4d8/57/100", "QT0042"),
         {{3309, kQtPath}},
         kNoticeInterface},
        {"arrivals not wanted", kNoticeInterface, 0, true, UsbDeviceDatagram("add", "4d8/57/100"), {}, 0},
        {"interfaces not watched", kNoticePort, 3308, true, UsbDeviceDatagram("add", "4d8/57/100"), {}, 0},
        {"class not registered",
         kNoticeInterface,
         3308,
         false,
         UsbDeviceDatagram("add", "4d8/57/100"),
         {},
         0},
        {"port", kNoticePort | kNoticeInterface, 3308, true, port, {{3308, "/dev/ttyACM0"}}, kNoticePort},
        {"ports not watched", kNoticeInterface, 3308, true, port, {}, 0},
    };
    for (const auto& c : cases)
    {
        auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
        Commands commands(owner);
        {
            // The inner block ends the notifier before the owner goes, so that the closing of the
            // descriptor can be checked after it.
            const DevChangeNotifier notifier(owner, c.kinds, c.arrivalId, 3309,
                                             c.registered ? UsbDevices() : wxArrayString());
            ASSERT_TRUE(IsDeviceWatchOpen()) << c.name;
            ASSERT_TRUE(feed.Send(c.datagram)) << c.name;
            // With nothing expected the condition should stay false, so the whole limit of 200
            // passes and gives a wrongly posted command time to arrive. Otherwise the wait ends at
            // the first command. Its result is not asserted because the comparison below fails on
            // a timeout as well.
            WaitFor([&] { return !commands.received.empty(); }, c.expected.empty() ? 200 : 5000);
            EXPECT_EQ(commands.received, c.expected) << c.name;
            EXPECT_EQ(notifier.GetLastKind(), c.lastKind) << c.name;
            if (!c.expected.empty())
            {
                EXPECT_EQ(notifier.GetLastName(), wxString(c.expected.back().second)) << c.name;
            }
            EXPECT_EQ(notifier.GetDriveLetter(), 0) << c.name;
        }
        // The last notifier closed the descriptor; the next one opens a new one.
        EXPECT_FALSE(IsDeviceWatchOpen()) << c.name;
        owner->Destroy();
    }
    // One opening for each of the seven rows; adding a row changes this number.
    EXPECT_EQ(feed.Opened(), 7);
}

TEST_F(Notifier, OneDescriptorServesEveryNotifierAndAGoneOwnerGetsNothing)
{
    const UEventFeed feed;
    auto* first = new wxFrame(nullptr, wxID_ANY, "first");
    auto* second = new wxFrame(nullptr, wxID_ANY, "second");
    Commands one(first);
    Commands two(second);
    DevChangeNotifier a(first, kNoticeInterface, 3308, 3309, UsbDevices());
    {
        // The ids differ from those of the first notifier, so the command each window gets shows
        // which notifier posted it: one datagram gives 3309 to the first window and 3311 to the
        // second.
        DevChangeNotifier b(second, kNoticeInterface, 3310, 3311, UsbDevices());
        ASSERT_TRUE(feed.Send(UsbDeviceDatagram("remove", "4d8/57/100", "QT0042")));
        ASSERT_TRUE(WaitFor([&] { return !one.received.empty() && !two.received.empty(); }));
        EXPECT_EQ(one.received.front().first, 3309);
        EXPECT_EQ(two.received.front().first, 3311);
    }
    // Two notifiers made one opening, and the end of the second leaves the descriptor open for the
    // first.
    EXPECT_EQ(feed.Opened(), 1);
    EXPECT_TRUE(IsDeviceWatchOpen());
    // Destroy() on a frame only schedules its deletion; the events are worked off so that the
    // owner is really gone before the next datagram.
    first->Destroy();
    Pump();
    // Posting to an owner that is gone fails without effect; the notice is still kept.
    ASSERT_TRUE(feed.Send(UsbDeviceDatagram("add", "4d8/57/100", "QT0042")));
    // No window is left to show this notice, so the wait is on the notifier's own state. The
    // notice before was a removal, so this turns true only with the new arrival.
    ASSERT_TRUE(WaitFor([&] { return a.WasArrival(); }));
    EXPECT_EQ(a.GetLastName(), wxString(kQtPath));
    second->Destroy();
}

class Notices : public LiveMeterCase
{
};

TEST_F(Notices, TheQt5810PulledOutAndPluggedInAgainAndAnotherDevice)
{
    // The feed has to exist before Start(), because the frame's notifier opens the descriptor
    // during the start; the count of 1 below confirms it.
    const UEventFeed feed;
    Link("dev_qt5810u.so");
    PseudoTerminal pty;
    SimulatorProcess instrument(QT5810_SIMULATOR, pty);
    ASSERT_TRUE(instrument.Running());
    WriteBytes(bin + "/test.ini", "ADC=QT-5810\n[Devices/QT-5810]\nDll=dev_qt5810\nFreq1=25600\nLength=1024\n"
                                  "[Devices/QT-5810/Chan1]\nChNum=0\n[Devices/QT-5810/PortSetting]\nPort=" +
                                      pty.SlavePath() + "\n");
    ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    ASSERT_EQ(Status(), "QT-5810: Ready!");
    ASSERT_EQ(feed.Opened(), 1);
    wxCurvaChartEx& waveform = frame->GetWaveformChart()->ChartEx();

    // Another device only renews the chart texts.
    waveform.Text(1).SetText("stale");
    ASSERT_TRUE(feed.Send(UsbDeviceDatagram("remove", "1234/5678/1")));
    // The changed text is the sign that the notice was handled. Without this wait the checks that
    // nothing else changed could pass before the datagram was even read.
    ASSERT_TRUE(WaitFor([&] { return waveform.Text(1).GetText() != "stale"; }));
    EXPECT_EQ(Status(), "QT-5810: Ready!");
    EXPECT_TRUE(frame->GetCurrentDevice()->IsOpened());
    EXPECT_TRUE(log.Errors().empty());

    ASSERT_TRUE(feed.Send(UsbDeviceDatagram("remove", "4d8/57/100", "QT0042")));
    ASSERT_TRUE(WaitFor([&] { return Status() == "QT-5810: Fail!"; }));
    EXPECT_TRUE(log.HasErrorContaining("Device \"QT-5810\" was removed!"));
    EXPECT_FALSE(frame->IsCommandEnabled(ID_RT_START_ONCE));
    EXPECT_EQ(frame->GetNotifier()->GetLastName(), wxString(kQtPath));

    // The pseudo terminal and the simulated instrument keep running through the removal, so the
    // arrival finds the same port answering when the device is opened again.
    ASSERT_TRUE(feed.Send(UsbDeviceDatagram("add", "4d8/57/100", "QT0042")));
    ASSERT_TRUE(WaitFor([&] { return Status() == "QT-5810: Ready!"; }));
    EXPECT_TRUE(frame->GetCurrentDevice()->IsOpened());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RT_START_ONCE));
}
