// Camera modules as the machine node binds them: loaded through the plug-in loader by the export
// "wxDeviceIRBaseFactory", one camera made, its settings read from the configuration group of its name,
// and the camera deleted before its module.
#pragma once

#include "devices/camera/deviceir_factory.h"
#include "wxUtils/program_folder.h"

#include <wx/confbase.h>
#include <wx/config.h>

#include <memory>
#include <string>

class LoadedCamera
{
public:
    // The module of base (a devices row's Driver) in folder.
    LoadedCamera(const char* folder, const char* base) : m_loader(Prepare(folder, base)), m_camera(Make()) {}

    bool IsOk() const { return m_loader.IsOk() && m_camera != nullptr; }
    const wxDeviceIRBaseFactory& Loader() const { return m_loader; }
    wxDeviceIRBase* operator->() const { return m_camera.get(); }
    wxDeviceIRBase& operator*() const { return *m_camera; }

    // The host's side of the settings: the configuration path set to the camera's name around the call.
    void LoadSettings()
    {
        InGroup(*m_camera, [this] { m_camera->LoadSettings(); });
    }
    void SaveSettings()
    {
        InGroup(*m_camera, [this] { m_camera->SaveSettings(); });
    }

private:
    static std::string Prepare(const char* folder, const char* base)
    {
        SetProgramFolder(folder);
        return MakePluginFileName(base);
    }

    std::unique_ptr<wxDeviceIRBase> Make()
    {
        std::unique_ptr<wxDeviceIRBase> camera(m_loader.CreateObject());
        if (camera)
            InGroup(*camera, [&camera] { camera->LoadSettings(); });
        return camera;
    }

    template <class F>
    static void InGroup(wxDeviceIRBase& camera, F call)
    {
        const wxConfigPathChanger inGroup(wxConfigBase::Get(), "/" + camera.GetName() + "/");
        call();
    }

    // The camera is deleted before the loader that frees its module.
    wxDeviceIRBaseFactory m_loader;
    std::unique_ptr<wxDeviceIRBase> m_camera;
};
