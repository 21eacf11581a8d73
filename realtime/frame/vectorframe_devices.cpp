// The main frame's device drivers: loading them from the configuration, choosing, setting up, adding and
// deleting one, and the arrival and removal notices of the selected device.
#include "realtime/frame/vectorframe.h"

#include "realtime/drivers/device_client.h"
#include "realtime/frame/mychart.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxUtils/program_folder.h"

#include <wx/busyinfo.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/toolbar.h>
#include <wx/utils.h>

namespace
{
// Used by OnAddADC when no other prompt was set; the empty string for Cancel ends that command
// without an error.
wxString DialogDriverPrompt(wxWindow* parent, const wxString& folder, const wxString& name,
                            const wxString& wildcard)
{
    wxFileDialog dialog(parent, _("Choose device driver module"), folder, name, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// The module file of a chosen path, empty unless the path lies in the program folder.
wxString ProgramFolderModule(const wxString& path)
{
    wxFileName file(path);
    wxFileName folder = wxFileName::DirName(GetProgramFolder());
    // Both paths are normalised alike, because the folders are compared as text. With the program
    // folder /opt/rt, a choice of /opt/rt/sub/../dev_a.so yields "dev_a.so", while
    // /opt/rt/sub/dev_a.so yields an empty string: subfolders do not count.
    file.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_SHORTCUT);
    folder.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_SHORTCUT);
    return file.GetPath() == folder.GetPath() ? file.GetFullName() : wxString();
}
} // namespace

void wxVectorFrame::LoadDevices(const wxString& device)
{
    const wxBusyInfo busy(GetTitle() + _(": Please wait, try up all drivers ..."), this);
    wxConfigBase* config = wxConfigBase::Get();
    // Without a configuration no driver is loaded, and the tools and the window size stay as they
    // are.
    if (!config)
        return;
    m_tabNumber = static_cast<int>(config->ReadLong("TabNumber", 0));
    const wxString unit = config->Read("AVS", "A");
    // Any stored text other than "V" or "S" selects unit A.
    m_units->ToggleTool(unit == "V" ? ID_RT_UNIT_V : unit == "S" ? ID_RT_UNIT_S : ID_RT_UNIT_A, true);
    if (config->ReadBool("InDB", false))
        m_units->ToggleTool(ID_RT_DECIBEL, true);

    {
        // Names without a leading slash are looked up below /Devices/ until this block ends. The
        // later read of "/ADC" is absolute, and the window position is read after the path has
        // been restored.
        const wxConfigPathChanger inDevices(config, "/Devices/");
        // The groups are listed first: loading a driver moves the configuration's path.
        wxArrayString groups;
        wxString group;
        long cookie = 0;
        for (bool more = config->GetFirstGroup(group, cookie); more;
             more = config->GetNextGroup(group, cookie))
            groups.Add(group);
        for (const wxString& name : groups)
        {
            // A missing key counts as active. DeleteDriver writes false here, which keeps a
            // deleted driver out of the next start.
            if (!config->ReadBool(name + "/Active", true))
                continue;
            const wxString dll = config->Read(name + "/Dll", wxString());
            // Each driver takes one menu id from ID_RT_CHOOSE_DEVICE on, so eleven drivers fill
            // 10022 to 10032; a twelfth would have an id outside the range.
            if (dll.empty() || m_drivers.size() >= kRtMenuRange)
                continue;
            auto driver =
                std::make_unique<wxDeviceClientData>(wxString(MakePluginFileName(dll.ToStdString())));
            // A module that yields no device is dropped with a trace message only, and loading
            // goes on with the next group.
            if (driver->GetDevice())
                m_drivers.push_back(std::move(driver));
            else
                wxLogTrace(kTracePlugins, "device driver %s left out: %s", dll, driver->GetError());
        }
    }

    m_selected = -1;
    if (!m_drivers.empty())
    {
        // A device given by the caller takes precedence over the one stored by the last run.
        const wxString name = device.empty() ? config->Read("/ADC", wxString()) : device;
        for (size_t i = 0; !name.empty() && i < m_drivers.size(); ++i)
        {
            if (m_drivers[i]->GetDevice()->GetName() == name)
            {
                // Queued rather than called, so that the device is opened from the event loop
                // after loading; until then m_selected stays -1. The id carries the index: driver
                // 2 is sent as 10024, and OnChoiceADC subtracts 10022 again. The first driver with
                // a matching name wins.
                wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ID_RT_CHOOSE_DEVICE + static_cast<int>(i)));
                break;
            }
        }
    }

    wxSize size(static_cast<int>(config->ReadLong("W", 400)), static_cast<int>(config->ReadLong("H", 400)));
    SetSize(static_cast<int>(config->ReadLong("X", 0)), static_cast<int>(config->ReadLong("Y", 0)), size.x,
            size.y, wxSIZE_AUTO);
}

void wxVectorFrame::SetDeviceButton(const wxString& label)
{
    // The label is changed by replacing the button, at position 0 so that it stays first. The bar
    // then has to be laid out again.
    m_deviceBar->DeleteButton(ID_RT_DEVICE);
    m_deviceBar->InsertDropdownButton(0, ID_RT_DEVICE, label, m_deviceBitmap, _("Select device"));
    m_ribbon->Realize();
    // The new button knows nothing of the state of the one it replaces, so the recorded state is
    // applied again.
    EnableCommand(ID_RT_DEVICE, IsCommandEnabled(ID_RT_DEVICE));
}

void wxVectorFrame::SetDeviceTexts()
{
    // Without a device the second text is emptied too, which clears the pages after the last
    // driver was deleted.
    const wxString info = m_device ? m_device->GetInfo() : wxString();
    for (MyChart* chart : {m_waveform, m_spectrum, m_octave})
    {
        wxCurvaBase& control = chart->Chart();
        if (control.TextNums() < 2)
            continue;
        control.Text(0).SetText(wxString());
        control.Text(1).SetText(info);
    }
}

MyChart* wxVectorFrame::GetShownChart() const
{
    // The case numbers are the positions of the pages in the notebook and must follow their order.
    // Any other page, or no selection, gives null, which callers have to test for.
    switch (m_notebook->GetSelection())
    {
        case 0:
            return m_waveform;
        case 1:
            return m_spectrum;
        case 2:
            return m_octave;
        default:
            return nullptr;
    }
}

void wxVectorFrame::OnDeviceMenu(wxRibbonButtonBarEvent& event)
{
    // The menu can live on the stack because PopupMenu returns only after it has closed. The ids
    // are list positions, so the menu is built anew each time.
    wxMenu menu;
    for (size_t i = 0; i < m_drivers.size(); ++i)
        menu.Append(ID_RT_CHOOSE_DEVICE + static_cast<int>(i), m_drivers[i]->GetDevice()->GetInfo());
    event.PopupMenu(&menu);
}

void wxVectorFrame::OnChoiceADC(wxCommandEvent& event)
{
    SelectDevice(event.GetId() - ID_RT_CHOOSE_DEVICE);
}

void wxVectorFrame::SelectDevice(int index)
{
    if (index < 0 || index >= static_cast<int>(m_drivers.size()) || m_running)
        return;
    // Choosing the current device again does nothing, even when it failed to open.
    if (index == m_selected && m_device)
        return;
    m_selected = index;
    wxDeviceClientData& driver = *m_drivers[static_cast<size_t>(index)];
    SetDeviceButton(driver.GetDevice()->GetName());
    // The previous device is closed before the new one is opened. m_device still points to the old
    // one here, so this must come before the assignment.
    if (m_device)
        m_device->Close();
    m_device = driver.GetDevice();
    // Points into the driver's own data. The list holds the drivers by unique_ptr, so the pointer
    // survives growth of the list, but not deletion of the driver.
    m_params = &driver.GetParams();
    {
        const wxBusyInfo busy(wxString("wxLiveMeter") + _(": Please wait, try to reconnect ..."), this);
        m_device->Open();
    }
    if (m_device->IsOpened())
    {
        SetStatus(_(": Ready!"));
    }
    else
    {
        SetStatus(_(": Fail!"));
        wxLogError("%s", m_device->GetLastMessage());
        m_device->Close();
    }
    // Measuring needs an open device, and calibration and checking also need an output. Set-up and
    // deletion stay enabled after a failure, so that the user can correct the settings or remove
    // the driver.
    const bool open = m_device->IsOpened();
    EnableCommand(ID_RT_CALIBRATION, open && m_device->GetOutputCount() > 0);
    EnableCommand(ID_RT_CHECKING, open && m_device->GetOutputCount() > 0);
    EnableCommand(ID_RT_START, open);
    EnableCommand(ID_RT_START_ONCE, open);
    EnableCommand(ID_RT_SETUP_DEVICE, true);
    EnableCommand(ID_RT_DELETE_DEVICE, true);
    SetDeviceTexts();
    UpdateAxes();
}

void wxVectorFrame::OnSetupADC(wxRibbonButtonBarEvent&)
{
    if (!m_device || m_running)
        return;
    // The dialog works on the current parameters; the texts, axes, status and start commands are
    // renewed only when it ends with OK.
    if (m_device->ShowSetup(this, m_params) == wxID_OK)
    {
        SetDeviceTexts();
        UpdateAxes();
        if (m_device->IsOpened())
        {
            SetStatus(_(": Ready!"));
        }
        else
        {
            SetStatus(_(": Fail!"));
            wxLogError("%s", m_device->GetLastMessage());
        }
        EnableCommand(ID_RT_START, m_device->IsOpened());
        EnableCommand(ID_RT_START_ONCE, m_device->IsOpened());
    }
    // Reached after Cancel as well, so a device that is not open is closed however the dialog
    // ended.
    if (!m_device->IsOpened())
        m_device->Close();
}

void wxVectorFrame::OnAddADC(wxRibbonButtonBarEvent&)
{
    if (m_running)
        return;
    const wxString path = m_driverPrompt
                              ? m_driverPrompt(GetProgramFolder(), MakePluginFileName("dev_*"),
                                               _("Plug-in modules (*.so)|*.so"))
                              : DialogDriverPrompt(this, GetProgramFolder(), MakePluginFileName("dev_*"),
                                                   _("Plug-in modules (*.so)|*.so"));
    if (path.empty())
        return;
    // Drivers are loaded from the program folder only, by their bare module name.
    const wxString module = ProgramFolderModule(path);
    std::unique_ptr<wxDeviceClientData> driver;
    if (!module.empty() && m_drivers.size() < kRtMenuRange)
    {
        const wxBusyInfo busy(GetTitle() + _(": Please wait, try up driver ..."), this);
        // The driver is constructed with the path at /Devices/, as in LoadDevices.
        const wxConfigPathChanger inDevices(wxConfigBase::Get(), "/Devices/");
        driver = std::make_unique<wxDeviceClientData>(module);
    }
    // One message covers three cases: a file outside the program folder, a full list, and a module
    // without a usable device. A driver object without a device is released on return.
    if (!driver || !driver->GetDevice())
    {
        wxLogError("%s", _("Invalid Device driver!"));
        return;
    }
    m_drivers.push_back(std::move(driver));
    if (m_drivers.size() == 1)
    {
        for (int id : {ID_RT_START_ONCE, ID_RT_START, ID_RT_SETUP_DEVICE, ID_RT_DELETE_DEVICE})
            EnableCommand(id, true);
    }
    // The new driver is the last in the list and becomes the current one; SelectDevice then sets
    // the commands by whether it opens.
    SelectDevice(static_cast<int>(m_drivers.size()) - 1);
}

void wxVectorFrame::DeleteDriver()
{
    wxConfigBase* config = wxConfigBase::Get();
    // m_selected must be a valid index here; OnDeleteADC checks it.
    wxDeviceClientData& driver = *m_drivers[static_cast<size_t>(m_selected)];
    if (config)
    {
        const wxConfigPathChanger inDevices(config, "/Devices/");
        driver.Save();
        // Written after Save, so that false is the value that remains. The group itself stays in
        // the configuration.
        config->Write(driver.GetDevice()->GetName() + "/Active", false);
    }
    m_drivers.erase(m_drivers.begin() + m_selected);
    // Both pointers led into the driver just destroyed. Cleared, they also keep SelectDevice from
    // closing a device that no longer exists. The caller resets m_selected.
    m_device = nullptr;
    m_params = nullptr;
}

void wxVectorFrame::OnDeleteADC(wxRibbonButtonBarEvent&)
{
    if (m_selected < 0 || m_running)
        return;
    DeleteDriver();
    m_selected = -1;
    if (!m_drivers.empty())
    {
        // The first remaining driver takes over and is opened; the steps below are for an empty
        // list.
        SelectDevice(0);
        return;
    }
    for (int id : {ID_RT_CALIBRATION, ID_RT_CHECKING, ID_RT_START_ONCE, ID_RT_START, ID_RT_SETUP_DEVICE,
                   ID_RT_DELETE_DEVICE})
        EnableCommand(id, false);
    SetDeviceButton(wxString());
    SetDeviceTexts();
}

void wxVectorFrame::OnDeviceADC(wxCommandEvent& event)
{
    if (!m_device)
        return;
    const bool arrival = event.GetId() == ID_RT_DEVICE_ARRIVAL;
    // While a measurement runs the device is the acquiring thread's: an arrival finds it open anyway, and
    // a removal ends the measurement first, as Stop does, before the device is asked about it.
    if (m_running)
    {
        if (arrival)
            return;
        // After this the device belongs to this thread again and can be queried.
        Stop();
    }
    const wxString path = event.GetString();
    if (arrival)
    {
        if (!m_device->IsOpened() && m_device->IsMyDevice(path))
        {
            {
                const wxBusyInfo busy(wxString("wxLiveMeter") + _(": Please wait, try to reconnect ..."),
                                      this);
                // The window is blocked for this half second. Open is tried once; if it fails, the
                // device is closed again, without an error in the log, and waits for the next
                // arrival.
                wxMilliSleep(500);
                m_device->Open();
            }
            if (m_device->IsOpened())
            {
                SetStatus(_(": Ready!"));
                const bool outputs = m_device->GetOutputCount() > 0;
                for (int id : {ID_RT_START_ONCE, ID_RT_START})
                    EnableCommand(id, true);
                EnableCommand(ID_RT_CALIBRATION, outputs);
                EnableCommand(ID_RT_CHECKING, outputs);
            }
            else
            {
                m_device->Close();
            }
        }
    }
    else if (m_device->IsOpened() && m_device->IsMyDevice(path))
    {
        // The driver stays in the list and selected, so an arrival notice for the same device can
        // open it again.
        m_device->Disconnect();
        wxLogError(_("Device \"%s\" was removed!"), m_device->GetInfo());
        SetStatus(_(": Fail!"));
        for (int id : {ID_RT_START_ONCE, ID_RT_START, ID_RT_CALIBRATION, ID_RT_CHECKING})
            EnableCommand(id, false);
    }
    // Also reached for notices about other devices, where it only writes the same information
    // again. The texts of three charts are set, but only the one on the visible page needs
    // repainting now.
    SetDeviceTexts();
    if (MyChart* shown = GetShownChart())
        shown->Chart().Refresh();
}
