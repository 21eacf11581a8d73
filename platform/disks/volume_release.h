// Giving an instrument its removable disk back: the written data flushed, the volume unmounted and the disk
// powered off, through udisksctl of DiskRoot() + "/usr/bin".
#pragma once

#include <string>

// Flushes the file system mounted at mountPoint to its disk; false when it cannot be opened or synced.
bool SyncVolume(const std::string& mountPoint);

// Syncs, then unmounts the volume (up to 20 attempts, waitMs / 20 apart, while it is busy) and with eject
// powers the disk off. False when mountPoint is not a removable USB volume, udisksctl is missing, or a
// step failed; the steps after a failure are skipped.
bool ReleaseRemovableVolume(const std::string& mountPoint, int waitMs, bool eject);
