// The measurement-set plug-in interface: an object that creates, opens and saves one set, whose root the
// host then works on directly.
//
// The order of the virtual operations is part of the plug-in interface.
//
// Threads: only the host's user-interface thread calls a set and works on its root; nothing is locked.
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
    // Both Opens drop the set held before, also when they fail: a failed Open leaves no set (IsOpen false,
    // root null), GetPath already names what it tried; the archive itself is only read. An archive opened
    // from a stream stays copied in memory until the next Open or the object's end.
    virtual bool Open(const wxString& path) = 0;
    virtual bool Open(wxInputStream& stream) = 0;
    // SaveAs writes beside path and renames over it only when the archive is complete, so a failed SaveAs
    // leaves the file that was at path as it was; a failed Save leaves in stream what it wrote so far.
    // Either way the set is kept.
    virtual bool SaveAs(const wxString& path) = 0;
    virtual bool Save(wxOutputStream& stream) = 0;
    virtual wxString GetName();
    virtual wxString GetDescription();
    virtual wxString GetVersion();
    virtual wxString GetPath() = 0;

    std::unique_ptr<DLMS_RootBase> root;
};
