// The owner of one plug-in object together with the library it came from: the loader of the plug-in
// protocol and the one object made through it. The object goes first, then the loader, which deletes the
// factory and frees the library.
#pragma once

#include "wxUtils/dllfactory.h"

#include <memory>
#include <string>

template <class I>
class PluginOwner
{
public:
    // Loads the module file (a bare module name of the program folder) and, when the loader has a factory,
    // makes the object.
    PluginOwner(const std::string& file, const char* exportName)
        : m_loader(std::make_unique<Loader>(file.c_str(), exportName))
    {
        if (m_loader->IsOk())
            m_object.reset(m_loader->CreateObject());
    }
    virtual ~PluginOwner() = default;
    PluginOwner(const PluginOwner&) = delete;
    PluginOwner& operator=(const PluginOwner&) = delete;

    // The object, null when the library, its export or the object is missing.
    I* Get() const { return m_object.get(); }
    // Why there is no object, empty when there is one.
    wxString GetError() const { return m_loader->GetError(); }

private:
    class Loader : public DLLFactory<FactoryBase<I>>
    {
    public:
        using DLLFactory<FactoryBase<I>>::DLLFactory;
        I* CreateObject() { return this->CreateFromFactory(); }
    };

    // Declared first, so the object, declared after it, is deleted before it.
    std::unique_ptr<Loader> m_loader;
    std::unique_ptr<I> m_object;
};
