// The route collector of the QT-5810 vibrometer, which presents itself as a removable USB disk: a route
// load writes a folder per route with its description and one point file per point record; the unload
// reads the folders the instrument filled back and computes the spectra.
#pragma once

#include "devices/route/devicembase.h"

#include <wx/arrstr.h>

#include <vector>

class wxDeviceMQT5810 : public wxDeviceMBase
{
public:
    wxDeviceMQT5810();
    // Gives the instrument its disk back (released and powered off) when a drive was found.
    ~wxDeviceMQT5810() override;

    wxString GetName() override;
    wxString GetTitle() override;
    int GetDeviceId() override { return m_deviceId; }
    wxString GetDescription() override;
    wxString GetLocation() override;
    wxString GetHelpText() override;
    bool SupportsMultipleRoutes() override { return true; }
    bool HasEnvelope() override { return true; }
    int GetMaxMachinePoints() override { return 40; }
    int GetMaxPoints() override { return 1600; }
    // Finds the drive by the drive id setting; true when the route folder exists on it. A route folder
    // setting that would leave the drive, or a route folder that is a link off it, is refused.
    bool Open() override;
    bool CheckReady() override { return true; }
    bool Close() override;
    // Removes the route's folder inside the route folder; 0 removes the folder of every route of the list
    // (routes are numbered from 1). False when one could not be removed, no drive was found, or the id is
    // negative.
    bool DeleteRoutes(int routeId) override;
    bool BeforePut(int route) override;
    bool Put(int route, int point) override;
    // Reads the chosen numbered route folders, their point files sorted by machine folder and file number.
    bool BeforeGet() override;
    // Computes the spectra of a measured record; a record whose spectrum cannot be computed gets status 1.
    bool Get(int route, int point) override;
    bool ShowOptions(wxWindow* parent, const wxString& title) override;
    void LoadSettings() override;
    void SaveSettings() override;

    // The drive path Open found ("/media/user/QT5810/"), and the product revision the disk reported.
    const wxString& GetDrivePath() const { return m_drivePath; }
    const wxString& GetFirmware() const { return m_firmware; }

private:
    enum
    {
        kDriveId,
        kRouteFolder,
        kFileMask
    };

    // drive path + route folder setting, and the folder of one route in it.
    wxString RouteBase() const;
    wxString RouteFolder(int routeId) const;
    // Whether a drive was found and the route folder, links resolved, lies on it: checked before anything
    // on the disk is written, listed or removed.
    bool RouteBaseOnDrive() const;
    // The folder of one route with everything in it, kept inside the route folder.
    bool RemoveRouteFolder(int routeId);
    // The route folders (named by a number from 1, on the drive) with their description, sorted by number.
    void ListRoutes(std::vector<int>& numbers, wxArrayString& names);
    void ReadRoute(int number);

    // The machine numbers of the points of route m_machinesOf, for its uploads.
    std::vector<int> m_machines;
    int m_machinesOf = -1;
    std::vector<int> m_selected;
    wxString m_drivePath;
    wxString m_firmware;
    int m_deviceId = 0;
    // The three disk settings side by side, as the options dialog edits them: drive id, route folder, mask.
    wxString m_disk[3];
};
