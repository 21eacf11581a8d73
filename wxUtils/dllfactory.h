// The plug-in loader: loads a plug-in module of the program folder, finds its factory export, keeps the
// factory object it returns and hands out objects of the plug-in's interface.
#pragma once

#include "wxUtils/factorybase.h"

#include <wx/dynlib.h>

#include <memory>
#include <string>

// The trace mask of the loader: a module that did not load is traced with its file and reason, off unless
// asked for (wxLog::AddTraceMask or WXTRACE=plugins).
extern const char* const kTracePlugins;

// The file name of the plug-in module for a base name read from a table: base + "u" + the module extension.
std::string MakePluginFileName(const std::string& base);
// Its inverse, the base name a configuration keeps: file without everything from its last dot on, then
// without one trailing "u" ("dev_xu.so" and "dev_x.so" both give "dev_x").
std::string StripPluginFileName(const std::string& file);

// The loaded module. A file name that is not a bare module name of the program folder is refused with
// "Error loading \"<file>\"!"; a file that does not load leaves no module and its reason in GetError, for
// the host to report.
class DLLManager
{
public:
    explicit DLLManager(const char* file);
    virtual ~DLLManager() = default;
    virtual bool IsOk() const;

    // Why there is no module or no object, empty while nothing failed: "file not found" (a refused name
    // too), "cannot load: " with the dynamic linker's text, and from the loaders below "no export <name>"
    // and "the factory made no object".
    const wxString& GetError() const { return m_error; }

    // The file name of the module held, in the program folder, as it was loaded (so another loader can load
    // the same module); empty without a module.
    std::string GetModuleFileName() const;

    // A module of the program folder and the file name it was loaded by.
    struct Module
    {
        wxDynamicLibrary library;
        std::string name;
    };

protected:
    // The address of name in the module, null without a module or export.
    void* FindExport(const char* name) const;
    // Keeps reason as GetError and traces it with the file name.
    void SetError(const wxString& reason);

private:
    // Frees the module when the last loader that holds it goes, after the factory object of a derived loader.
    std::shared_ptr<Module> m_module;
    wxString m_file;
    wxString m_error;
};

// The module and the address of its factory export.
class DLLFactoryBase : public DLLManager
{
public:
    // exportName null means "factory".
    DLLFactoryBase(const char* file, const char* exportName);
    bool IsOk() const override;

protected:
    void* GetExport() const { return m_export; }
    // "the factory made no object", translated.
    static wxString NoObjectText();

private:
    void* m_export = nullptr;
};

template <class F>
class DLLFactory;

// The module, its export and the factory object that the export made (owned, may be null).
template <class I>
class DLLFactory<FactoryBase<I>> : public DLLFactoryBase
{
public:
    DLLFactory(const char* file, const char* exportName) : DLLFactoryBase(file, exportName)
    {
        if (!GetExport())
            return;
        m_factory.reset(reinterpret_cast<FactoryExport>(GetExport())());
        if (!m_factory)
            SetError(NoObjectText());
    }

    // A loader whose export made no factory object cannot make objects: not ok either.
    bool IsOk() const override { return DLLFactoryBase::IsOk() && m_factory != nullptr; }

protected:
    // The factory object's Create, or null without a factory object or when Create made none (kept as the
    // error). Host classes offer it as CreateObject.
    I* CreateFromFactory()
    {
        if (!m_factory)
            return nullptr;
        I* object = m_factory->Create();
        if (!object)
            SetError(NoObjectText());
        return object;
    }

private:
    using FactoryExport = FactoryBase<I>* (*)();
    // Destroyed before the base frees the module, since its destructor is plug-in code.
    std::unique_ptr<FactoryBase<I>> m_factory;
};
