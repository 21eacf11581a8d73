/*
 * Matches an instrument's id against the text of the listed removable volumes and hands the mount
 * point on as a drive path. That path is what the release and flush calls take back to address the
 * same volume.
 */
#include "devices/disk/drive_helpers.h"

#include "platform/disks/removable_disks.h"
#include "platform/disks/volume_release.h"

namespace
{
// The text the drive reports of itself: vendor and product joined by a blank, either alone when the other
// is missing, trailing white space cut.
wxString DriveText(const RemovableVolume& volume)
{
    wxString vendor = wxString::FromUTF8(volume.Vendor);
    wxString product = wxString::FromUTF8(volume.Model);
    vendor.Trim(true);
    product.Trim(true);
    wxString text = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
    text.Trim(true);
    return text.Left(128);
}
} // namespace

bool FindDriveById(const wxString& id, wxString& drivePath, std::size_t compareLength,
                   std::uint16_t typeFilter, wxString* revision)
{
    if (id.empty() || compareLength == 0)
        return false;
    // A filter of 4 shares no bit with 2, so it fails before the volumes are listed.
    if (typeFilter != 0 && (typeFilter & kDriveRemovable) == 0)
        return false;
    for (const RemovableVolume& volume : ListRemovableVolumes())
    {
        // Written before the comparison: after a match it holds that volume's revision, after a
        // miss the last one listed.
        if (revision)
            *revision = wxString::FromUTF8(volume.Revision).Trim(true);
        // Both sides are cut alike, so a 13-character "KESTRON QT-58" takes the first of two
        // similar disks, while an id longer than the text cannot match.
        if (DriveText(volume).Left(compareLength) == id.Left(compareLength))
        {
            drivePath = wxString::FromUTF8(volume.MountPoint);
            if (!drivePath.EndsWith("/"))
                drivePath += "/";
            return true;
        }
    }
    return false;
}

wxString DescribeRemovableDrives()
{
    wxString seen;
    for (const RemovableVolume& volume : ListRemovableVolumes())
    {
        if (!seen.empty())
            seen += "; ";
        seen += "\"" + DriveText(volume) + "\" at " + wxString::FromUTF8(volume.MountPoint);
    }
    return seen.empty() ? wxString("none") : seen;
}

bool ReleaseVolume(const wxString& drivePath, int waitMs, bool eject)
{
    return ReleaseRemovableVolume(drivePath.utf8_string(), waitMs, eject);
}

bool FlushVolume(const wxString& drivePath)
{
    RemovableVolume volume;
    // The sync gets the mount point found, not the drive path with its trailing "/".
    return FindRemovableVolume(drivePath.utf8_string(), volume) && SyncVolume(volume.MountPoint);
}
