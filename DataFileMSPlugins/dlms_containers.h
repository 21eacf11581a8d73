// The containers of a measurement set: the root with its descriptive keys, constant tags, labels and
// streams, and the stream of fixed-size records with its tags, labels, argument and child streams. The
// archive implementation derives from them and supplies the record access.
//
// Members in declaration order and the virtual operations in slot order are shared with the hosts.
#pragma once

#include "DataFileMSPlugins/dlms_items.h"
#include "signal/vdata.h"

#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <vector>

class DLMS_ContBase
{
public:
    DLMS_ContBase() = default;
    DLMS_ContBase(const DLMS_ContBase&) = delete;
    DLMS_ContBase& operator=(const DLMS_ContBase&) = delete;
    virtual ~DLMS_ContBase();
    virtual bool Load() = 0;
    virtual bool Save(wxZipOutputStream& zip, const wxString& folder) = 0;

    // The back-end's format name; empty without a configuration.
    wxString GetFormat() const;
    // The back-end object, null without a configuration.
    wxConfBase* Conf() const { return configuration ? configuration->Get() : nullptr; }

    std::vector<std::unique_ptr<DLMS_TagBase>> tags;
    std::vector<DLMS_Label> labels;
    std::unique_ptr<wxConfBaseImpl> configuration;

protected:
    void LoadLabels();
    void SaveLabels();
};

class DLMS_StreamBase;

class DLMS_RootBase : public DLMS_ContBase
{
public:
    ~DLMS_RootBase() override;
    // Name, Desc, Version, Date (the current time when it does not parse), labels and constant tags; always
    // succeeds.
    bool Load() override;
    // Name, Desc, Version, Date ("YYYY-MM-DD hh:mm:ss", local time), labels and tags; zip and folder are not
    // used here.
    bool Save(wxZipOutputStream& zip, const wxString& folder) override;
    virtual int AddStream(const wxString& path, int type, int index) = 0;

    std::vector<std::unique_ptr<DLMS_StreamBase>> streams;
    wxDateTime Date;
    wxString Version;
    wxString Name;
    wxString Desc;
};

class DLMS_StreamBase : public DLMS_ContBase
{
public:
    DLMS_StreamBase() : Type(4), Index(0), Length(0) {}
    ~DLMS_StreamBase() override;
    // The common part: Name, Desc, BinPath, Length, labels and the argument; false without an "Argument"
    // group, without tags, or when the argument has neither a valid Tag nor a non-zero Step.
    bool Load() override;
    // The common part; false without an Argument (the keys before it are written).
    bool Save(wxZipOutputStream& zip, const wxString& folder) override;
    virtual int AddStream(const wxString& path, int type, int index) = 0;
    virtual int AddTag(const wxString& name, int type) = 0;
    virtual bool SetData(wxMemoryOutputStream& records, int count) = 0;
    virtual bool SetDataStream(wxMemoryInputStream* records, int count) = 0;
    // -1 here: the archive implementation adds computed tags.
    virtual int AddComputedTag(const wxString& name, const wxString& formula);
    virtual int GetPosition() = 0;
    virtual int Seek(int record) = 0;
    virtual bool ReadNext() = 0;
    virtual double GetValue(int tag) = 0;
    virtual double GetArgValue() = 0;
    virtual std::vector<double> GetValues(const std::vector<int>& tagList);
    // One series per tag (every tag but the argument's when tagList is empty), from record start on, count
    // records at most (0 or less: to the end), order records skipped after each one read, argTag the argument
    // tag (-1: the stream's argument). Without an Argument the argument is the record number.
    virtual std::vector<vData> ReadData(const std::vector<int>& tagList, unsigned start, int count, int order,
                                        int argTag);

    wxString GetPath() const { return Path; }
    wxString GetBinPath() const { return BinPath; }
    // A regular argument with empty texts.
    bool SetArgument(double step, double start);
    // Tag index becomes the argument; false for an index that names no tag.
    bool SetArgumentTag(int index);

    std::vector<std::unique_ptr<DLMS_StreamBase>> streams;
    std::unique_ptr<DLMS_TagArg> Argument;
    wxString Path;
    int Type;
    wxString BinPath;
    wxString Name;
    wxString Desc;
    int Index;
    int Length;
};
