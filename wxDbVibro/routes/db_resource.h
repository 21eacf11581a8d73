// The resource tables of routes: instruments (devices), measurements of machines (mechmeasures), their
// measurement points (mechpoints), the routes (routs) and the machines on each route (routmechs).
#pragma once

#include "platform/odbc/table.h"

#include <wx/datetime.h>

#include <memory>

// Kinds of instrument in devices.Type.
enum
{
    DEVICE_ROUTE_COLLECTOR = 0,
    DEVICE_BALANCING = 1,
    DEVICE_ALIGNMENT = 2,
    DEVICE_THERMAL_IMAGER = 3,
    DEVICE_OFFROUTE = 4
};

class wxDbDeviceM : public wxDbTable
{
public:
    wxDbDeviceM(wxDb* db, bool updatable);
    ~wxDbDeviceM() override;

    // The next row, with the plug-in file name of its Driver; false at the end.
    bool GetNext();
    // The row of ID into the buffers; false when there is none.
    bool Find(SQLUINTEGER id);

    wxString GetShortName() const;
    wxString GetLongName() const;
    const wxString& GetPluginFileName() const { return m_pluginFileName; }

    SQLUINTEGER ID = 0;
    char ShortName[64] = {};
    char LongName[256] = {};
    // Base name of the instrument's plug-in library.
    char Driver[40] = {};
    SQLINTEGER Type = 0;

private:
    wxString m_pluginFileName;
};

class wxDbMechMeas : public wxDbTable
{
public:
    wxDbMechMeas(wxDb* db, bool updatable);
    ~wxDbMechMeas() override;

    wxString GetComment() const;
    void SetComment(const wxString& text);
    // Time in local time, the milliseconds from the fraction column.
    wxDateTime GetTime() const;
    wxString GetMaster() const;
    // Empty in a table without the column.
    wxString GetDeviceName() const;
    // Whether the table has DeviceName and DeviceID.
    bool HasDevice() const { return GetNumberOfColumns() >= 10; }

    SQLUINTEGER ID = 0;
    SQLUINTEGER MechID = 0;
    SQL_TIMESTAMP_STRUCT Time{};
    char master[240] = {};
    SQLINTEGER ResourceAt = 0;
    // The largest point value and its state.
    double MaxVal = 0;
    SQLUINTEGER StateID = 0;
    SQLINTEGER IsFirst = 0;
    // Also the Reason of the measurement's scalar rows.
    char Comment[240] = {};
    char DeviceName[64] = {};
    SQLUINTEGER DeviceID = 0;
};

// Columns that older schemas lack keep the defaults given here.
class wxDbMechPoints : public wxDbTable
{
public:
    wxDbMechPoints(wxDb* db, bool updatable);
    ~wxDbMechPoints() override;

    wxString GetName() const;
    wxString GetTextID() const;
    wxString GetOptName() const;

    SQLUINTEGER ID = 0;
    SQLUINTEGER mech_id = 0;
    // Tags of the overall value, the raw waveform and spectrum and their envelope forms; 0 none.
    SQLUINTEGER tag_id = 0;
    char Name[240] = {};
    char TextID[32] = {};
    SQLUINTEGER tr_tag_id = 0;
    SQLUINTEGER sp_tag_id = 0;
    SQLUINTEGER etr_tag_id = 0;
    SQLUINTEGER esp_tag_id = 0;
    SQLUINTEGER bear_id = 0;
    double rot_factor = 1.0;
    double opt_factor = 0;
    char opt_name[32] = {};
    // Acquisition sets; 0 takes the machine's.
    SQLUINTEGER raw_acq_set_id = 0;
    SQLUINTEGER env_acq_set_id = 0;
};

class wxDbRouteMechs : public wxDbTable
{
public:
    wxDbRouteMechs(wxDb* db, bool updatable);
    ~wxDbRouteMechs() override;

    SQLUINTEGER ID = 0;
    SQLUINTEGER rout_id = 0;
    SQLUINTEGER mech_id = 0;
};

// Routes, each read together with its route collector's devices row.
class wxDbRoutes : public wxDbTable
{
public:
    wxDbRoutes(wxDb* db, bool updatable);
    ~wxDbRoutes() override;

    // The next route and its device; false at the end and for a route whose device row is missing.
    bool GetNext();
    int Insert();
    bool Update();

    wxString GetShortName() const;
    wxString GetLongName() const;
    // Null when the table did not open.
    wxDbDeviceM* GetDevice() const { return m_device.get(); }

    SQLUINTEGER ID = 0;
    SQLUINTEGER dev_id = 0;
    char ShortName[64] = {};
    char LongName[256] = {};
    SQLINTEGER Points = 0;

private:
    bool FindDevice();

    std::unique_ptr<wxDbDeviceM> m_device;
};
