// The route collector interface: a portable data collector that takes routes from the main program and
// brings their measurements back. Collectors are loaded at run time and the host counts Routes without a
// call, so the order of the virtual operations and the data members are part of the contract: new
// operations go after the last one.
#pragma once

#include "wxDbVibro/route_records/route_data.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

class wxDeviceMBase
{
public:
    virtual ~wxDeviceMBase() = default;
    // Short model name, also the collector's configuration group.
    virtual wxString GetName() = 0;
    // Maker and model, translated; stored with each unloaded measurement as the device name.
    virtual wxString GetTitle() = 0;
    // The instrument's own number, known after an unload.
    virtual int GetDeviceId() { return 0; }
    virtual wxString GetDescription() = 0;
    // Where the instrument is reached, shown read-only in the transfer dialog.
    virtual wxString GetLocation() = 0;
    // Operator instructions of the transfer dialog.
    virtual wxString GetHelpText() = 0;
    // true: each selected route comes as a route record of its own; false: the points of all selected
    // routes come joined in one.
    virtual bool SupportsMultipleRoutes() { return false; }
    // true: each point with envelope tags brings an envelope record after its raw-signal record.
    virtual bool HasEnvelope() { return false; }
    // The most point records one machine may bring into a route, and one route may hold.
    virtual int GetMaxMachinePoints() = 0;
    virtual int GetMaxPoints() = 0;
    // Open finds the instrument; Close is called after every Open, whatever happened in between.
    virtual bool Open() = 0;
    virtual bool CheckReady() = 0;
    virtual bool Close() = 0;
    // Removes the route with that id from the instrument; 0 removes every route of Routes.
    virtual bool DeleteRoutes(int routeId) = 0;
    // Upload of Routes[route]: false from BeforePut skips the route.
    virtual bool BeforePut(int route);
    virtual bool Put(int route, int point) = 0;
    virtual bool AfterPut(int route);
    // Unload: BeforeGet reads what was measured into Routes (false: nothing to unload), Get completes one
    // point record with its data (false when an index is out of range or the data cannot be read).
    virtual bool BeforeGet();
    virtual bool Get(int route, int point) = 0;
    virtual bool AfterGet();
    // Appends route, taking its buffers; returns the number of routes held.
    virtual int AddRoute(sRouteData& route);
    // Moves the held route's buffers into out with its id, names and records; false and out untouched when
    // index is out of range.
    virtual bool GetRoute(int index, sRouteData& out);
    // Over every point record held: all of them, those of status 0 and those of status 1. Always true.
    virtual bool GetCounts(int* all, int* ok, int* failed);
    // The collector's settings dialog; true when confirmed.
    virtual bool ShowOptions(wxWindow* parent, const wxString& title) = 0;
    // The modal transfer dialog over this collector; always true.
    virtual bool ShowTransferDialog(wxWindow* parent, const wxString& text);
    // The process configuration stands on the collector's group (GetName) when these are called.
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;

    // The host's store of the unloaded measurements of Routes: true once they are committed. The transfer
    // dialog clears the instrument only after a store succeeded, so a failed store loses nothing.
    using RouteStore = std::function<bool(wxDeviceMBase&)>;
    void SetRouteStore(RouteStore store) { m_store = std::move(store); }
    // false without a store.
    bool StoreRoutes() { return m_store && m_store(*this); }

    // The routes held, in the order they were added.
    std::vector<sRouteData> Routes;

private:
    RouteStore m_store;
};
