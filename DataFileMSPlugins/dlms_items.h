// The items of a measurement set's meta: labels, tags of constants, of the argument and of stored values.
// Each reads and writes its keys at the current path of its container's configuration back-end.
//
// Members in declaration order and the virtual operations in slot order are shared with the hosts, which
// work on these objects directly.
#pragma once

#include "DataFileMSPlugins/wxconfbase.h"

#include <memory>
#include <vector>

class DLMS_Item
{
public:
    explicit DLMS_Item(wxConfBase* conf) : m_conf(conf) {}
    virtual ~DLMS_Item();
    virtual bool Load() = 0;
    virtual bool Save() = 0;

protected:
    DLMS_Item(const DLMS_Item&) = default;
    DLMS_Item& operator=(const DLMS_Item&) = default;
    wxConfigBase* Config() const { return m_conf->m_config; }

    wxConfBase* m_conf;
};

class DLMS_Label : public DLMS_Item
{
public:
    explicit DLMS_Label(wxConfBase* conf) : DLMS_Item(conf), Index(0) {}
    DLMS_Label(const DLMS_Label&) = default;
    DLMS_Label& operator=(const DLMS_Label&) = default;
    // Always succeeds.
    bool Load() override;
    // "Index" only when it is not 0.
    bool Save() override;

    wxString Text;
    int Index;
};

class DLMS_TagBase : public DLMS_Item
{
public:
    // conf null: a plain channel description, never loaded or saved.
    explicit DLMS_TagBase(wxConfBase* conf) : DLMS_Item(conf) {}
    // Succeeds when Name is not empty; an empty ID becomes Name.
    bool Load() override;
    // Each text only when it is not empty.
    bool Save() override;

    wxString GetID() const { return ID; }
    wxString GetName() const { return Name; }
    wxString GetDesc() const { return Desc; }
    wxString GetQuantity() const { return Quantity; }
    wxString GetUnit() const { return Unit; }
    wxString GetForm() const { return Form; }
    wxString GetFormula() const { return Formula; }

    wxString ID;
    wxString Name;
    wxString Desc;
    wxString Quantity;
    wxString Unit;
    wxString Form;
    wxString Formula;

protected:
    // ID, Name, Desc, Quantity, Unit and Form (not Formula) of other.
    void CopyDescription(const DLMS_TagBase& other);
};

class DLMS_TagConst : public DLMS_TagBase
{
public:
    explicit DLMS_TagConst(wxConfBase* conf) : DLMS_TagBase(conf), Value(0.0) {}
    bool Load() override;
    bool Save() override;

    double Value;
};

class DLMS_TagArg : public DLMS_TagBase
{
public:
    explicit DLMS_TagArg(wxConfBase* conf) : DLMS_TagBase(conf), Tag(-1), Start(0.0), Step(0.0) {}
    // Tag 0 or more: only "Tag" is read; otherwise Start, Step and the texts.
    bool Load() override;
    bool Save() override;
    void TakeDescription(const DLMS_TagBase& tag) { CopyDescription(tag); }

    int Tag; // the stream tag that is the argument, -1 for a regular argument
    double Start;
    double Step;
};

class DLMS_TagBin : public DLMS_TagBase
{
public:
    explicit DLMS_TagBin(wxConfBase* conf) : DLMS_TagBase(conf), StreamType(4), Type(4) {}
    ~DLMS_TagBin() override;
    // As in a DOUBLE stream.
    bool Load() override;
    // "Type" only when it differs from the stream's; the constant sub-tags under "Tags".
    bool Save() override;
    // An absent "Type", or the stream's, gives the stream's type; an unknown name gives -1.
    virtual bool Load(int streamType);

    std::vector<std::unique_ptr<DLMS_TagConst>> Tags;
    int StreamType;
    int Type;
};
