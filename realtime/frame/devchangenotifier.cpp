/*
 * Shares one uevent socket among all notifiers: the first one added opens it and the last one
 * removed closes it. The event loop calls OnReadWaiting, which turns datagrams into notices and
 * offers them to the registered notifiers. Deliver then filters by kind, remembers the notice and
 * queues a menu command to the owner window. The list of notifiers has no lock, so notifiers must
 * be made and destroyed on the user-interface thread that delivers to them.
 */
#include "realtime/frame/devchangenotifier.h"

#include "platform/devnotify/uevent.h"
#include "platform/devnotify/uevent_socket.h"
#include "platform/devnotify/volume_text.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// A new volume's disk is asked this often for its name, this far apart, before the notice goes out.
constexpr int kVolumeTries = 100;
// With 100 tries the pauses add up to about 3 seconds.
constexpr int kVolumePauseMs = 30;
// A uevent is a few hundred bytes; the kernel sends at most a page.
constexpr size_t kDatagramBytes = 8192;

// The watcher of the one descriptor, on the user-interface loop.
class DeviceWatch : public wxEventLoopSourceHandler
{
public:
    static DeviceWatch& Get()
    {
        static DeviceWatch watch;
        return watch;
    }

    void Add(DevChangeNotifier* notifier)
    {
        // Opening is tied to an empty list, so after a failed open further notifiers do not retry
        // until all are gone and a new one comes.
        if (m_notifiers.empty())
            Open();
        m_notifiers.push_back(notifier);
    }

    void Remove(DevChangeNotifier* notifier)
    {
        m_notifiers.erase(std::remove(m_notifiers.begin(), m_notifiers.end(), notifier), m_notifiers.end());
        if (m_notifiers.empty())
            CloseDescriptor();
    }

    bool IsOpen() const { return m_fd >= 0; }

    void OnReadWaiting() override
    {
        std::vector<char> bytes(kDatagramBytes);
        for (;;)
        {
            // Several datagrams may wait behind one wake-up, so reading goes on until nothing more
            // is returned.
            const long n = ReadUEvent(m_fd, bytes.data(), bytes.size());
            if (n <= 0)
                break;
            UEvent event;
            DeviceNotice notice;
            if (!ParseUEvent(bytes.data(), static_cast<size_t>(n), event) || !DescribeNotice(event, notice))
                continue;
            // A notifier may be deleted by what an earlier one's command does: each is looked up again.
            const std::vector<DevChangeNotifier*> notifiers = m_notifiers;
            // The loop runs over a copy because Remove erases from m_notifiers, which would
            // invalidate the iteration.
            for (DevChangeNotifier* notifier : notifiers)
            {
                if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end())
                    notifier->Deliver(notice.arrival, notice.kind, wxString::FromUTF8(notice.name));
            }
        }
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    void Open()
    {
        m_fd = OpenUEventSocket();
        if (m_fd >= 0)
            m_source.reset(wxEventLoopBase::AddSourceForFD(m_fd, this, wxEVENT_SOURCE_INPUT));
        // Without a watch the notifiers stay inert.
        if (!m_source)
            CloseDescriptor();
    }

    void CloseDescriptor()
    {
        // The loop must stop watching before the descriptor is closed, since the system may give
        // the same number to another file.
        m_source.reset();
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    std::unique_ptr<wxEventLoopSource> m_source;
    std::vector<DevChangeNotifier*> m_notifiers;
};
} // namespace

DevChangeNotifier::DevChangeNotifier(wxWindow* owner, int kinds, int arrivalId, int removalId,
                                     const wxArrayString& classes)
    : m_owner(owner), m_kinds(kinds), m_arrivalId(arrivalId), m_removalId(removalId)
{
    for (const wxString& id : classes)
    {
        // Other class ids are passed over. The id given twice counts 2, and any count above zero
        // lets interface notices through in Deliver.
        if (id.CmpNoCase(kUsbDeviceClassId) == 0)
            ++m_registrations;
    }
    DeviceWatch::Get().Add(this);
}

DevChangeNotifier::~DevChangeNotifier()
{
    DeviceWatch::Get().Remove(this);
}

void DevChangeNotifier::Deliver(bool arrival, int kind, const wxString& name)
{
    // The kinds are bits: a notifier made with 3 (ports and volumes) drops an interface notice of
    // kind 4, as 3 & 4 is 0.
    if (!(m_kinds & kind) || (kind == kNoticeInterface && m_registrations == 0))
        return;
    const int id = arrival ? m_arrivalId : m_removalId;
    wxString text = name;
    if (kind == kNoticeVolume && arrival)
        text = wxString::FromUTF8(VolumeText(name.ToStdString(), kVolumeTries, kVolumePauseMs));
    if (id == 0)
        return;
    // Stored before the command is queued, so its handler finds the notice in the getters. When
    // several commands wait, the getters tell the newest notice while each command carries its own
    // text.
    m_arrived = arrival;
    m_lastKind = kind;
    m_driveLetter = 0;
    m_lastName = text.Left(kNoticeNameChars);
    if (!m_owner)
        return;
    // wxQueueEvent takes ownership of the command and runs its handler later from the event loop,
    // not inside the socket read.
    auto* command = new wxCommandEvent(wxEVT_MENU, id);
    command->SetString(m_lastName);
    wxQueueEvent(m_owner.get(), command);
}

bool IsDeviceWatchOpen()
{
    return DeviceWatch::Get().IsOpen();
}
