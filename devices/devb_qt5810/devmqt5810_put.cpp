// The route load of the QT-5810 collector: the route folder with its description, then one point file
// per point record.

#include "devices/devb_qt5810/descript.h"
#include "devices/devb_qt5810/devmqt5810.h"
#include "devices/devb_qt5810/pnt_file.h"
#include "devices/disk/disk_folder.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <filesystem>
#include <system_error>

namespace
{
// A file is never written through a link: it would lead off the disk.
bool WriteFile(const wxString& path, const void* bytes, size_t size)
{
    std::error_code error;
    // A path that does not exist yet gives false here, and the error_code form does not throw, so
    // a new file goes on to the open.
    if (std::filesystem::is_symlink(std::filesystem::path(path.utf8_string()), error))
        return false;
    wxFFile file(path, "wb");
    // Close counts towards the result because buffered bytes may fail to reach the disk only when
    // they are flushed.
    return file.IsOpened() && file.Write(bytes, size) == size && file.Close();
}
} // namespace

bool wxDeviceMQT5810::BeforePut(int route)
{
    if (route < 0 || route >= static_cast<int>(Routes.size()))
        return false;
    const sRouteData& record = Routes[route];
    if (record.ID <= 0 || !RouteBaseOnDrive())
        return false;
    const wxString folder = RouteFolder(record.ID);
    // A route loaded again replaces the earlier copy with whatever the instrument measured into it.
    if (wxFileName::Exists(folder, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) &&
        !RemoveRouteFolder(record.ID))
        return false;
    // The drive check follows the creation and comes before the first write, so no description
    // goes into a folder that fails it.
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) || !LiesOnDrive(m_drivePath, folder))
        return false;
    const std::string description = EncodeDescription(record, m_firmware);
    if (!WriteFile(folder + "/descript.ini", description.data(), description.size()))
        return false;
    // A route with too many points is still accepted; the user just gets a warning.
    if (m_firmware == "0001" && static_cast<int>(record.Points.size()) > GetMaxPoints())
        wxLogWarning(_("Too many points for the route!!!\nUpdate device firmware"));
    return true;
}

// Expects BeforePut to have made the route folder: without the machine level nothing here creates
// it, and the write would fail.
bool wxDeviceMQT5810::Put(int route, int point)
{
    if (route < 0 || route >= static_cast<int>(Routes.size()) || point < 0 ||
        point >= static_cast<int>(Routes[route].Points.size()))
        return false;
    const sRouteData& record = Routes[route];
    PointHeaderBytes header;
    if (record.ID <= 0 || !RouteBaseOnDrive() || !EncodePointHeader(record.Points[point], m_firmware, header))
        return false;
    wxString folder = RouteFolder(record.ID);
    if (!LiesOnDrive(m_drivePath, folder))
        return false;
    if (FirmwareAtLeast(m_firmware, "0002"))
    {
        // The numbers cover the whole route, so they are worked out at its first point and reused
        // until a point of another route comes.
        if (m_machinesOf != route)
        {
            m_machines = MachineNumbers(record);
            m_machinesOf = route;
        }
        folder += wxString::Format("/%d", m_machines[point]);
        if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            return false;
    }
    if (!LiesOnDrive(m_drivePath, folder))
        return false;
    // File names count from 1: point 0 becomes 001.pnt and point 11 becomes 012.pnt, inside a
    // machine folder or not.
    return WriteFile(folder + wxString::Format("/%03d.pnt", point + 1), header.data(), header.size());
}
