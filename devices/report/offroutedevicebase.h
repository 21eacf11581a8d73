// The report-reading instrument interface: an instrument that keeps off-route, balancing or alignment
// reports, lists them, hands each one over as a raw record and deletes them there. Readers are loaded at
// run time, so the order of the virtual operations is a contract between separately built libraries: new
// operations go after the last one. The host calls every operation on the user-interface thread.
#pragma once

#include "RotorNode/records/offroute_raw_base.h"

#include <wx/string.h>

class wxWindow;

// The factory export of each kind of reader module; one module may export several.
constexpr const char kOffrouteReaderExport[] = "wxDeviceOffrouteBaseFactory";
constexpr const char kBalancingReaderExport[] = "wxDeviceBalancingBaseFactory";
constexpr const char kCenteringReaderExport[] = "wxDeviceCenteringBaseFactory";

class OffrouteDeviceBase
{
public:
    // Releases everything the reader holds; the host deletes the reader before it unloads its module.
    virtual ~OffrouteDeviceBase() = default;
    // Short model name, also the name of the reader's configuration group.
    virtual wxString GetName() = 0;
    // Maker and model, translated.
    virtual wxString GetTitle() = 0;
    // One line describing the instrument: the title, " - " and the kind of instrument.
    virtual wxString GetDescription() = 0;
    // Where the reports are looked for, shown beside the device's name.
    virtual wxString GetLocation() = 0;
    // Empties the list and reads every report that can be found into it, in the order read; false when
    // nothing could be looked at (instrument missing, the user cancelled). The host calls nothing else
    // after false.
    virtual bool Load(wxWindow* parent) = 0;
    // Ends the use of the instrument after a Load or a deletion.
    virtual bool Release() = 0;
    virtual int GetCount() = 0;
    // The report id of record index; false when index is out of range.
    virtual bool GetRecordName(int index, wxString& name) = 0;
    // Copies record index of the list into the host's record, which is an sOffrouteData for
    // wxDeviceOffrouteBase, an sBalancingData for wxDeviceBalancingBase and an sCenteringData for
    // wxDeviceCenteringBase: the head member by member and the body as the record says; an off-route
    // record gets a new array of its own (new[]), which the host's record then owns. False, the record
    // untouched, when index is out of range.
    virtual bool GetRecord(int index, OffrouteRawDataBase& record) = 0;
    // A free text of record index; empty here.
    virtual wxString GetRecordText(int index);
    // An image the instrument holds; none here (false, the arguments untouched).
    virtual bool GetImage(void** buffer, int* width, int* height);
    // Deletes report index on the instrument and removes it from the list, later indices moving down by
    // one (the host deletes from the highest index down); false when the deletion failed or index is out
    // of range, the list unchanged.
    virtual bool DeleteRecord(int index) = 0;
    // Deletes every report on the instrument.
    virtual bool ClearDevice() = 0;
    // The reader's modal settings dialog; true when confirmed.
    virtual bool ShowOptions(wxWindow* parent, const wxString& title) = 0;
    // Read and write the settings in the current path of the process configuration, which the host sets
    // to GetName's group around the calls.
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
};

// One interface per kind of record; they add no operation.
class wxDeviceOffrouteBase : public OffrouteDeviceBase
{
};

class wxDeviceBalancingBase : public OffrouteDeviceBase
{
};

class wxDeviceCenteringBase : public OffrouteDeviceBase
{
};
