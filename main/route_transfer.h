// Routes on their way to a portable collector and measurements on their way back: the point records built
// from the routes' machines, and the storing of what the collector measured into the archives.
#pragma once

#include "devices/route/devicembase.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <sql.h>

#include <cstddef>
#include <functional>
#include <vector>

class wxDb;
class wxDbVibro;
class wxWindow;

// What an unload brought: the names of the known routes, the time of the first measured record and every
// record of every route in order, with its buffers.
struct sRouteUnload
{
    wxString names;
    wxDateTime time;
    std::vector<sRoutePointData> records;
};

class wxRouteTransfer
{
public:
    // Works on the current transaction of connection, which stays the caller's.
    explicit wxRouteTransfer(wxDbVibro* connection);

    // Hands the routes of routeIds (in that order) that belong to device deviceId to the collector: one
    // route record per route, or all points in one record for a collector that takes a single route.
    // Routes of other devices, machines that cannot be read and routes without points are left out.
    // The number of routes the collector holds afterwards.
    int HandOver(wxDeviceMBase& collector, const std::vector<SQLUINTEGER>& routeIds, SQLUINTEGER deviceId);

    // Takes every route the collector holds, in order, with the records' buffers.
    sRouteUnload TakeRoutes(wxDeviceMBase& collector);

    // Stores the measured records of records as measurements taken at time with comment, by the instrument
    // deviceName numbered deviceId, and commits: true when committed. A failed write stops the store and,
    // like a failed commit, rolls everything back and is logged with the number of records, so that the
    // instrument keeps what it measured and can be unloaded again. Records of machines that are not in the
    // plant are logged one by one and left out. The records lose their buffers.
    bool Store(std::vector<sRoutePointData>& records, const wxDateTime& time, const wxString& comment,
               const wxString& deviceName, SQLUINTEGER deviceId);

    // The end of an unload, once the collector holds what it read: nothing to store is logged; otherwise
    // the summary dialog (over parent) asks for the date and comment and the records are stored under
    // the collector's title and number. True when they were committed.
    bool StoreUnloaded(wxDeviceMBase& collector, wxWindow* parent);

    // Called after each record has been stored with the number of records done; the tests break the
    // connection there.
    void SetRecordHook(std::function<void(size_t)> hook) { m_recordHook = std::move(hook); }

private:
    wxDbVibro* m_connection;
    wxDb* m_db;
    std::function<void(size_t)> m_recordHook;
};
