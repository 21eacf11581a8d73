// The measurement-set archive: sets stored as zip archives (extension "dskz") of meta texts and records.
#pragma once

#include "DataFileMSPlugins/dlms_base.h"
#include "wxUtils/factorybase.h"

class DLMS_Pack : public DLMS_Base
{
public:
    ~DLMS_Pack() override;
    wxString GetExt() override;
    bool Create(const wxString& format) override;
    // The archive file at path ("\" read as "/"); false, without a set, when its meta does not load.
    bool Open(const wxString& path) override;
    // An archive held in a stream, copied into the memory file system under a name of its own.
    bool Open(wxInputStream& stream) override;
    // Written to a temporary file beside path, which replaces path only when the save succeeded.
    bool SaveAs(const wxString& path) override;
    bool Save(wxOutputStream& stream) override;
    wxString GetName() override;
    wxString GetDescription() override;
    wxString GetPath() override;

private:
    bool OpenLocation(const wxString& location);
    void ForgetMemoryCopy();

    wxString m_path;
};

class DLMS_PackFactory : public FactoryBase<DLMS_Base>
{
public:
    DLMS_Base* Create() override;
};
