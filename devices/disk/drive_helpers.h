// Finding an instrument's removable disk by the vendor and product text the USB disk reports, and giving
// the disk back to the instrument. Only mounted volumes of removable USB disks are ever considered.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// The drive type number of a removable disk, as the type filter of FindDriveById tests it.
constexpr std::uint16_t kDriveRemovable = 2;

// The first volume, in disk name order, whose text (vendor and model with their trailing blanks cut,
// joined by a blank; at most 128 characters) agrees with id in the first compareLength characters. The
// drive path written to drivePath is the mount point with a "/" appended. typeFilter 0 accepts every
// drive, another only when it shares a bit with kDriveRemovable. revision, when given, receives the
// product revision of every volume compared. An empty id or compareLength 0 matches nothing: a generic id
// would pick whichever disk answers first.
bool FindDriveById(const wxString& id, wxString& drivePath, std::size_t compareLength,
                   std::uint16_t typeFilter, wxString* revision);

// What FindDriveById compares, for each mounted removable USB volume: its text and mount point
// ("KESTRON QT-5810 at /media/user/QT5810"), joined by "; "; "none" without such a volume.
wxString DescribeRemovableDrives();

// Syncs, unmounts (trying for about waitMs while the volume is busy) and with eject powers off the disk
// of a drive path from FindDriveById. False when the drive is not a removable USB volume or a step failed.
bool ReleaseVolume(const wxString& drivePath, int waitMs, bool eject);

// Writes what the system still holds of the drive to the disk, leaving it mounted: an unmounted disk
// would not come back until it is plugged in again, while the instrument is used again right after.
bool FlushVolume(const wxString& drivePath);
