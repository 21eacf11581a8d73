// The camera module a thermography report holds while it goes through its thermograms: consecutive
// thermograms of one driver share the module and its camera, another driver replaces both.
#pragma once

#include "devices/camera/deviceir_factory.h"

#include <wx/string.h>

#include <memory>

class wxTermoReportCamera
{
public:
    wxTermoReportCamera() = default;
    // The camera before the module that frees it.
    ~wxTermoReportCamera();
    wxTermoReportCamera(const wxTermoReportCamera&) = delete;
    wxTermoReportCamera& operator=(const wxTermoReportCamera&) = delete;

    // The camera of the module file driver (a bare module name of the program folder, as the page's grid
    // lists it): the one held when it was loaded by the same name (case counts), else the held one goes and
    // a new one is made. Null when the module does not load or makes no camera; each load is traced under
    // kTracePlugins. Owned here.
    wxDeviceIRBase* Use(const wxString& driver);
    // The camera and its module go.
    void Release();

private:
    wxString m_driver;
    std::unique_ptr<wxDeviceIRBaseFactory> m_loader;
    std::unique_ptr<wxDeviceIRBase> m_camera;
};
