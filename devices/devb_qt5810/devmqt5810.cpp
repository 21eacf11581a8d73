#include "devices/devb_qt5810/devmqt5810.h"

#include "devices/disk/devoptionsdlg.h"
#include "devices/disk/disk_folder.h"
#include "devices/disk/drive_helpers.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// How long a release waits for a volume that another program still uses.
constexpr int kReleaseWaitMs = 600;
} // namespace

wxDeviceMQT5810::wxDeviceMQT5810()
{
    m_disk[kDriveId] = "KESTRON QT-5810";
    m_disk[kRouteFolder] = "reports";
    m_disk[kFileMask] = "*.*";
}

wxDeviceMQT5810::~wxDeviceMQT5810()
{
    if (!m_drivePath.empty())
        ReleaseVolume(m_drivePath, kReleaseWaitMs, true);
}

wxString wxDeviceMQT5810::GetName()
{
    return "QT-5810";
}

wxString wxDeviceMQT5810::GetTitle()
{
    return _("KESTRON QT-5810");
}

wxString wxDeviceMQT5810::GetDescription()
{
    return GetTitle() + " - " + _("vibrometer-balancer");
}

wxString wxDeviceMQT5810::GetLocation()
{
    return m_disk[kDriveId] + ":" + m_disk[kRouteFolder] + "/" + m_disk[kFileMask];
}

wxString wxDeviceMQT5810::GetHelpText()
{
    return _(
        "1. Turn on the device\n2. Set mode \"Connection with PC\"\n\nIf there are some error, check:\n  "
        "1. Device is ON\n  2. Mode is \"Connection with PC\"\n  3. Connection cable\nRetry.\n");
}

wxString wxDeviceMQT5810::RouteBase() const
{
    return m_drivePath + m_disk[kRouteFolder];
}

wxString wxDeviceMQT5810::RouteFolder(int routeId) const
{
    return RouteBase() + wxString::Format("/%d", routeId);
}

bool wxDeviceMQT5810::RouteBaseOnDrive() const
{
    return !m_drivePath.empty() && IsConfinedSetting(m_disk[kRouteFolder]) &&
           LiesOnDrive(m_drivePath, RouteBase());
}

bool wxDeviceMQT5810::Open()
{
    if (!IsConfinedSetting(m_disk[kRouteFolder]))
    {
        wxLogError("The route folder \"%s\" does not lie on the instrument's disk", m_disk[kRouteFolder]);
        return false;
    }
    wxString path;
    wxString revision;
    // The transfer dialog says only that the device did not open: the log says why, so that a disk not
    // plugged in or not mounted can be told from a setting that names another disk or folder.
    if (!FindDriveById(m_disk[kDriveId], path, m_disk[kDriveId].length(), 0, &revision))
    {
        wxLogError(
            "No mounted removable USB disk reports itself as \"%s\" (the instrument's disk); disks seen: %s",
            m_disk[kDriveId], DescribeRemovableDrives());
        return false;
    }
    m_drivePath = path;
    m_firmware = revision;
    if (!wxFileName::DirExists(RouteBase()))
    {
        wxLogError("The instrument's disk at %s has no route folder \"%s\"", m_drivePath,
                   m_disk[kRouteFolder]);
        return false;
    }
    if (!RouteBaseOnDrive())
    {
        wxLogError("The route folder %s leads off the instrument's disk", RouteBase());
        return false;
    }
    return true;
}

bool wxDeviceMQT5810::Close()
{
    // The disk stays mounted between uses; it is only flushed, and released when the collector goes.
    return m_drivePath.empty() || FlushVolume(m_drivePath);
}

bool wxDeviceMQT5810::DeleteRoutes(int routeId)
{
    if (routeId < 0)
        return false;
    if (routeId > 0)
        return RemoveRouteFolder(routeId);
    // Every route of the list; a route numbered 0 or less has no folder of its own.
    bool removed = true;
    for (const sRouteData& route : Routes)
    {
        if (route.ID > 0)
            removed = RemoveRouteFolder(route.ID) && removed;
    }
    return removed;
}

bool wxDeviceMQT5810::RemoveRouteFolder(int routeId)
{
    if (!RouteBaseOnDrive())
        return false;
    return RemoveInsideFolder(m_drivePath, RouteBase(), RouteFolder(routeId));
}

bool wxDeviceMQT5810::ShowOptions(wxWindow* parent, const wxString& title)
{
    DevOptionsDlg dialog(parent, title, m_disk);
    return dialog.ShowModal() == wxID_OK;
}

void wxDeviceMQT5810::LoadSettings()
{
    const wxConfigBase* config = wxConfigBase::Get();
    m_disk[kDriveId] = config->Read("DriveID", "KESTRON QT-5810");
    m_disk[kRouteFolder] = config->Read("RoutsDir", "reports");
    m_disk[kFileMask] = config->Read("FileMask", "*.*");
}

void wxDeviceMQT5810::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("DriveID", m_disk[kDriveId]);
    config->Write("RoutsDir", m_disk[kRouteFolder]);
    config->Write("FileMask", m_disk[kFileMask]);
}
