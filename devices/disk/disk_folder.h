// The instrument's own folder on its disk: settings that could name a folder elsewhere are refused, and
// nothing outside that folder is ever deleted.
#pragma once

#include <wx/string.h>

// Whether setting (a folder or a file mask of the disk settings) stays below the drive it is joined to: not
// empty, not starting with "/" or "\", without a ".." part.
bool IsConfinedSetting(const wxString& setting);

// drivePath + setting when setting is confined and names a folder that, once links are resolved, lies on
// the drive (the drive itself included); empty otherwise, a setting that leaves the drive logged.
wxString FolderOnDrive(const wxString& drivePath, const wxString& setting);

// Whether path, once links are resolved, lies strictly inside folder; false when either cannot be resolved.
bool IsInsideFolder(const wxString& folder, const wxString& path);

// Removes target with everything in it when, once links are resolved, it lies strictly inside folder and
// folder inside drivePath; true when it was removed or did not exist. Anything else is refused and logged.
bool RemoveInsideFolder(const wxString& drivePath, const wxString& folder, const wxString& target);

// Whether path exists and, once links are resolved, is drivePath or lies below it.
bool LiesOnDrive(const wxString& drivePath, const wxString& path);
