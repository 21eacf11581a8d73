/*
 * Holds one module and its camera at a time, and lets both go before another driver is loaded.
 */
#include "RotorNode/thermo/termo_report_camera.h"

#include <wx/log.h>

wxTermoReportCamera::~wxTermoReportCamera()
{
    Release();
}

void wxTermoReportCamera::Release()
{
    m_camera.reset();
    m_loader.reset();
    m_driver.clear();
}

wxDeviceIRBase* wxTermoReportCamera::Use(const wxString& driver)
{
    if (m_camera && driver == m_driver)
        return m_camera.get();
    Release();
    wxLogTrace(kTracePlugins, "\"%s\": loaded for the thermography report", driver);
    m_loader = std::make_unique<wxDeviceIRBaseFactory>(std::string(driver.mb_str(wxConvLibc)));
    if (m_loader->IsOk())
        m_camera.reset(m_loader->CreateObject());
    if (!m_camera)
    {
        // Nothing is kept of a failed load, so the same name asked again is tried again.
        m_loader.reset();
        return nullptr;
    }
    m_driver = driver;
    return m_camera.get();
}
