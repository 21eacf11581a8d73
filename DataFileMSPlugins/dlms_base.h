// The measurement-set plug-in interface: an object that creates, opens and saves one set, whose root the
// host then works on directly.
//
// The order of the virtual operations is part of the plug-in interface.
#pragma once

#include "DataFileMSPlugins/dlms_containers.h"

#include <wx/stream.h>

#include <memory>

class DLMS_Base
{
public:
    DLMS_Base() = default;
    DLMS_Base(const DLMS_Base&) = delete;
    DLMS_Base& operator=(const DLMS_Base&) = delete;
    virtual ~DLMS_Base();
    // A set exists and has its configuration.
    virtual bool IsOpen();
    virtual wxString GetExt() = 0;
    // A new empty set whose meta is kept in the back-end of format ("json", "xml", "ini").
    virtual bool Create(const wxString& format) = 0;
    virtual bool Open(const wxString& path) = 0;
    virtual bool Open(wxInputStream& stream) = 0;
    virtual bool SaveAs(const wxString& path) = 0;
    virtual bool Save(wxOutputStream& stream) = 0;
    virtual wxString GetName();
    virtual wxString GetDescription();
    virtual wxString GetVersion();
    virtual wxString GetPath() = 0;

    std::unique_ptr<DLMS_RootBase> root;
};
