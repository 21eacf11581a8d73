// The configuration back-ends that hold a measurement set's meta: the interface of a back-end object, the
// owner of one object with the library it came from, and the choice of a back-end by format name.
//
// The order of the virtual operations and the first data member are part of the plug-in interface: the
// set's classes and their hosts reach the keys through m_config directly.
#pragma once

#include "wxUtils/dllfactory.h"

#include <wx/confbase.h>
#include <wx/strconv.h>
#include <wx/stream.h>

#include <cstddef>
#include <memory>
#include <string>

class wxConfBase
{
public:
    wxConfBase() = default;
    wxConfBase(const wxConfBase&) = delete;
    wxConfBase& operator=(const wxConfBase&) = delete;
    virtual ~wxConfBase();
    // Not called by the system; kept for the order of the operations.
    virtual wxString GetDescription() const;
    // "json", "xml" or "ini": the extension of the meta entries this back-end writes.
    virtual wxString GetFormat() const = 0;
    // Replaces the keys by those of the text in stream.
    virtual bool Load(wxInputStream& stream, const wxMBConv& conv) = 0;
    // Starts an empty configuration.
    virtual bool New() = 0;
    // Writes every key of the tree, those a host added of its own accord included.
    virtual bool Save(wxOutputStream& stream, const wxMBConv& conv) = 0;

    wxConfigBase* m_config = nullptr;
};

// The loader of a back-end library, bound to its export "wxConfBaseFactory".
class wxConfBaseFactory : public DLLFactory<FactoryBase<wxConfBase>>
{
public:
    explicit wxConfBaseFactory(const char* file) : DLLFactory(file, "wxConfBaseFactory") {}
    wxConfBase* CreateObject() { return CreateFromFactory(); }
};

// One back-end object with its library: the object goes first, then the factory, then the library.
class wxConfBaseImpl
{
public:
    wxConfBaseImpl(std::unique_ptr<wxConfBaseFactory> library, std::unique_ptr<wxConfBase> object);
    virtual ~wxConfBaseImpl();
    wxConfBaseImpl(const wxConfBaseImpl&) = delete;
    wxConfBaseImpl& operator=(const wxConfBaseImpl&) = delete;

    wxConfBase* Get() const { return m_object.get(); }

private:
    std::unique_ptr<wxConfBaseFactory> m_library;
    std::unique_ptr<wxConfBase> m_object;
};

// The largest meta text a back-end reads: a meta is a few KiB, so anything far beyond is no meta.
constexpr std::size_t kMaxMetaBytes = 1 << 20;

// The whole text of a meta from stream into bytes; false when the stream states a size above kMaxMetaBytes,
// gives more than that, or fails.
bool ReadMetaBytes(wxInputStream& stream, std::string& bytes);

// "ini" and "conf": "wxConfIni"; "xml": "wxConfXml"; anything else "wxConfJson".
wxString ConfLibraryName(const wxString& format);

// The back-end of the library base name (a module of the program folder), null when the library, its
// export or the object is missing.
std::unique_ptr<wxConfBaseImpl> CreateConfBase(const wxString& base);
