// The binding of one devices row to a live report reader: it loads the reader's module, makes the reader
// and restores its settings, and when it goes saves them and unloads the module. It rides on a choice
// entry as its client data and dies with it.
#pragma once

#include "devices/report/offroutedevice_factory.h"

#include <wx/clntdata.h>
#include <wx/config.h>
#include <wx/string.h>

#include <memory>

// Factory is the loader class of the module's export, Device the reader interface it makes.
template <class Factory, class Device>
class wxOffrouteClientDataBase : public wxClientData
{
public:
    // file is the module's file name in the program folder (wxDbDeviceM::GetPluginFileName). A module
    // that is missing, lacks the export or makes no reader leaves the device null and the configuration
    // untouched.
    explicit wxOffrouteClientDataBase(const wxString& file)
        : m_factory(std::make_unique<Factory>(std::string(file.mb_str(wxConvLibc))))
    {
        if (!m_factory->IsOk())
            return;
        m_device.reset(m_factory->CreateObject());
        if (!m_device)
            return;
        // Each reader keeps its settings in a group named after it, below the configuration's current path.
        const wxConfigPathChanger inGroup(Config(), m_device->GetName() + "/");
        m_device->LoadSettings();
        m_libraryPath = file;
    }

    // Saves the reader's settings, then deletes the reader before its module goes.
    ~wxOffrouteClientDataBase() override
    {
        if (m_device)
        {
            const wxConfigPathChanger inGroup(Config(), m_device->GetName() + "/");
            m_device->SaveSettings();
        }
        m_device.reset();
        m_factory.reset();
    }

    wxOffrouteClientDataBase(const wxOffrouteClientDataBase&) = delete;
    wxOffrouteClientDataBase& operator=(const wxOffrouteClientDataBase&) = delete;

    // Null when the reader is not available; owned by the binding.
    Device* GetDevice() const { return m_device.get(); }
    // The module's file name once the reader exists and its settings are loaded, else empty.
    const wxString& GetLibraryPath() const { return m_libraryPath; }

private:
    // The process configuration, made when there is none yet.
    static wxConfigBase* Config() { return wxConfigBase::Get(true); }

    wxString m_libraryPath;
    std::unique_ptr<Factory> m_factory;
    std::unique_ptr<Device> m_device;
};

using wxOffrouteClientData = wxOffrouteClientDataBase<wxDeviceOffrouteBaseFactory, wxDeviceOffrouteBase>;
using wxBalancingClientData = wxOffrouteClientDataBase<wxDeviceBalancingBaseFactory, wxDeviceBalancingBase>;
using wxCenteringClientData = wxOffrouteClientDataBase<wxDeviceCenteringBaseFactory, wxDeviceCenteringBase>;
