// The binding of one devices row to a live instrument or camera: it loads the module, makes the device and
// restores its settings, and when it goes saves them and unloads the module. It rides on a choice entry as
// its client data and dies with it.
#pragma once

#include <wx/clntdata.h>
#include <wx/config.h>
#include <wx/string.h>

#include <memory>

// Factory is the loader class of the module's export (IsOk, CreateObject), Device the interface it makes
// (GetName, LoadSettings, SaveSettings).
template <class Factory, class Device>
class wxOffrouteClientDataBase : public wxClientData
{
public:
    // file is the module's file name in the program folder (wxDbDeviceM::GetPluginFileName). A module
    // that is missing, lacks the export or makes no device leaves the device null and the configuration
    // untouched.
    explicit wxOffrouteClientDataBase(const wxString& file)
        : m_factory(std::make_unique<Factory>(std::string(file.mb_str(wxConvLibc))))
    {
        if (!m_factory->IsOk())
            return;
        m_device.reset(m_factory->CreateObject());
        if (!m_device)
            return;
        // Each device keeps its settings in a group named after it, below the configuration's current path.
        const wxConfigPathChanger inGroup(Config(), m_device->GetName() + "/");
        m_device->LoadSettings();
        m_libraryPath = file;
    }

    // Saves the device's settings, then deletes the device before its module goes.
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

    // Null when the device is not available; owned by the binding.
    Device* GetDevice() const { return m_device.get(); }
    // The module's file name once the device exists and its settings are loaded, else empty.
    const wxString& GetLibraryPath() const { return m_libraryPath; }

private:
    // The process configuration, made when there is none yet.
    static wxConfigBase* Config() { return wxConfigBase::Get(true); }

    wxString m_libraryPath;
    std::unique_ptr<Factory> m_factory;
    std::unique_ptr<Device> m_device;
};
