// The main frame's construction with its ribbon and pages, its state at start and at close, the data-file
// plug-ins of the program folder, the settings command and the about box.
#include "realtime/frame/vectorframe.h"

#include "platform/devnotify/uevent.h"
#include "realtime/acquisition/mythread.h"
#include "realtime/drivers/device_client.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/data_owners.h"
#include "realtime/frame/devchangenotifier.h"
#include "realtime/frame/mychart.h"
#include "realtime/frame/settings_resource.h"
#include "realtime/processing/block_chain.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/aboutdlg.h>
#include <wx/artprov.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/toolbar.h>
#include <wx/sizer.h>

namespace
{
// Builds the main window, keeps its command states and takes it down again. The constructor works
// in a fixed order: the ribbon, the devices, the settings, the pages, then the plug-ins and the
// device notifier, since later steps read what earlier ones made. Commands are tracked by id in
// two maps, one for the bar that holds the button and one for its state, and EnableCommand keeps
// the button in step with them. The unit tools stay outside these maps and are read straight from
// their toolbar. Closing stops the measurement and destroys the frame, and the destructor saves
// the state before it releases the drivers.
constexpr const char* kVersion = "1.0";
const wxArtClient kArtClient = wxART_MAKE_CLIENT_ID_FROM_STR("wxART_OTHER_C");

// The texts are stored untranslated and looked up when the ribbon is built, so the table can be
// written with plain literals.
struct Button
{
    int id;
    const char* label;
    const char* help;
    // An art id of the provider, or the name of a resource icon ("IDC_...").
    const char* picture;
    // Only the Load button differs: it is a hybrid with a drop-down part.
    wxRibbonButtonKind kind = wxRIBBON_BUTTON_NORMAL;
};

// A null label marks the place of the unit tools, which need a toolbar and not a button bar.
struct Panel
{
    const char* label;
    std::vector<Button> buttons;
};

// The "IDC_" prefix decides the source, so an art id must not begin with it. Both sources are
// asked for 16 pixels.
wxBitmap Picture(const char* name)
{
    if (wxString(name).StartsWith("IDC_"))
        return GetResourceBitmap(name, wxART_MISSING_IMAGE, 16);
    return wxArtProvider::GetBitmap(name, kArtClient, wxSize(16, 16));
}
} // namespace

// Both parts of the hybrid Load button lead to OnOpenMenu. The last id of a menu range is
// inclusive, hence the -1. The unit tools and the decibel switch share OnUnits, and the arrival
// and removal ids share OnDeviceADC.
wxBEGIN_EVENT_TABLE(wxVectorFrame, wxAdvFrame)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_START_ONCE, wxVectorFrame::OnStartOnce)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_START, wxVectorFrame::OnStart)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_STOP, wxVectorFrame::OnStop)
    EVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED(ID_RT_LOAD, wxVectorFrame::OnOpenMenu)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_LOAD, wxVectorFrame::OnOpenMenu)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_SAVE, wxVectorFrame::OnSave)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_ORBIT, wxVectorFrame::OnOrbit)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_FULL_SPECTRUM, wxVectorFrame::OnFullSpectrum)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_POLAR, wxVectorFrame::OnPolar)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_BODE, wxVectorFrame::OnBode)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_CORRELATION, wxVectorFrame::OnCorrelation)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_CEPSTRUM, wxVectorFrame::OnCepstrum)
    EVT_MENU_RANGE(ID_RT_OPEN_FILE, ID_RT_OPEN_FILE + kRtMenuRange - 1, wxVectorFrame::OnOpenFile)
    EVT_MENU_RANGE(ID_RT_OPEN_SET, ID_RT_OPEN_SET + kRtMenuRange - 1, wxVectorFrame::OnOpenMSFile)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_SETTINGS, wxVectorFrame::OnSettings)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_CALIBRATION, wxVectorFrame::OnCalibration)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_CHECKING, wxVectorFrame::OnChecking)
    EVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED(ID_RT_DEVICE, wxVectorFrame::OnDeviceMenu)
    EVT_MENU_RANGE(ID_RT_CHOOSE_DEVICE, ID_RT_CHOOSE_DEVICE + kRtMenuRange - 1, wxVectorFrame::OnChoiceADC)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_SETUP_DEVICE, wxVectorFrame::OnSetupADC)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_ADD_DEVICE, wxVectorFrame::OnAddADC)
    EVT_RIBBONBUTTONBAR_CLICKED(ID_RT_DELETE_DEVICE, wxVectorFrame::OnDeleteADC)
    EVT_MENU_RANGE(ID_RT_DEVICE_ARRIVAL, ID_RT_DEVICE_REMOVAL, wxVectorFrame::OnDeviceADC)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RT_UNIT_A, wxVectorFrame::OnUnits)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RT_UNIT_V, wxVectorFrame::OnUnits)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RT_UNIT_S, wxVectorFrame::OnUnits)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RT_DECIBEL, wxVectorFrame::OnUnits)
    EVT_RIBBONBAR_HELP_CLICK(wxID_ANY, wxVectorFrame::OnAbout)
    EVT_MENU(ID_RT_DATA_READY, wxVectorFrame::OnDataReady)
    EVT_IDLE(wxVectorFrame::OnIdle)
    EVT_CLOSE(wxVectorFrame::OnClose)
wxEND_EVENT_TABLE()

wxVectorFrame::wxVectorFrame(const wxString& title, const wxString& device)
    : wxAdvFrame(nullptr, wxID_ANY, title)
{
    wxIconBundle icons;
    // Two sizes let the system choose one for the title bar and one for larger places without
    // scaling.
    for (int size : {16, 32})
    {
        wxIcon icon;
        icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_CHART", wxART_REPORT_VIEW, size));
        icons.AddIcon(icon);
    }
    SetIcons(icons);
    CreateStatusBar(1);

    // This has to precede BuildPages, which asks the unit tools for their state through m_units.
    BuildRibbon();
    LoadDevices(device);

    m_settings = std::make_unique<wxSettingsUIResource>(this, _("RealTime settings"),
                                                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_settings->BuildPage();
    m_settings->Load();

    // Realize() lays out the ribbon and so follows the creation of its pages, panels and buttons.
    m_ribbon->Realize();
    BuildPages();

    UpdateButtons(false);
    EnableCommand(ID_RT_SAVE, false);
    EnableCommand(ID_RT_LOAD, false);
    // The loop relies on the analysis ids being consecutive from ID_RT_ORBIT to ID_RT_CEPSTRUM. An
    // id inserted between them is disabled here as well.
    for (int id = ID_RT_ORBIT; id <= ID_RT_CEPSTRUM; ++id)
        EnableCommand(id, false);
    LoadDataPlugins();
    // Load was disabled above and comes back only when at least one plug-in was found, so its menu
    // is never empty.
    if (!m_dataPlugins.empty() || !m_setPlugins.empty())
        EnableCommand(ID_RT_LOAD, true);

    // The ribbon keeps its own height and the notebook takes the rest. The sizer can be filled
    // only now, as BuildPages creates the notebook.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(m_notebook, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    wxArrayString usbDevices;
    usbDevices.Add(kUsbDeviceClassId);
    // The notifier gets the two ids that the event table routes to OnDeviceADC. It is created
    // last, when the ribbon, the pages and the devices are in place.
    m_notifier = std::make_unique<DevChangeNotifier>(this, kNoticeInterface, ID_RT_DEVICE_ARRIVAL,
                                                     ID_RT_DEVICE_REMOVAL, usbDevices);
}

wxVectorFrame::~wxVectorFrame()
{
    // Device notices are cut off first, so none reaches a frame that is half taken down.
    m_notifier.reset();
    // A frame destroyed without its close event still ends the measurement first.
    Stop();
    // The child windows are still alive in this body, because wxWidgets destroys them in the base
    // class destructor. That is why m_comp, and later the notebook and toolbar, can still be used.
    m_comp->CloseTrends();
    m_average.reset();
    m_dataPlugins.clear();
    m_setPlugins.clear();
    // SaveState reads the notebook, the unit tools and the driver list, so it must run before
    // m_drivers is cleared.
    SaveState();
    // The settings are written before the object that holds them is released.
    m_settings->Save();
    m_settings.reset();
    m_drivers.clear();
    m_queue.Clear();
}

void wxVectorFrame::BuildRibbon()
{
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
                                   wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // wxTRANSLATE only marks a text for the catalogue; the translation happens through
    // wxGetTranslation when the button is added. The order of the entries is the order of the
    // panels on the page.
    const std::vector<Panel> measurements = {
        {wxTRANSLATE("Measurement"),
         {{ID_RT_START_ONCE, wxTRANSLATE("Run once"), wxTRANSLATE("Start One Measurement"), wxART_GO_FORWARD},
          {ID_RT_START, wxTRANSLATE("Continuous"), wxTRANSLATE("Start Series of Measurements"),
           wxART_GOTO_LAST},
          {ID_RT_STOP, wxTRANSLATE("Stop"), wxTRANSLATE("Stop Continuous Measurements"), wxART_ERROR}}},
        {wxTRANSLATE("File"),
         {{ID_RT_SAVE, wxTRANSLATE("Save"), wxTRANSLATE("Save measurement in a file"), wxART_FILE_SAVE_AS},
          {ID_RT_LOAD, wxTRANSLATE("Load"), wxTRANSLATE("Open measurement in a file"), wxART_FILE_OPEN,
           wxRIBBON_BUTTON_HYBRID}}},
        {nullptr, {}},
        {wxTRANSLATE("Analysis"),
         {{ID_RT_ORBIT, wxTRANSLATE("Orbit"), wxTRANSLATE("Orbit Y(X)"), "IDC_ICO_ORBIT"},
          {ID_RT_FULL_SPECTRUM, wxTRANSLATE("Full Spectrum"), wxTRANSLATE("Full Spectrum Y(X)"),
           "IDC_ICO_CEPSTR"},
          {ID_RT_POLAR, wxTRANSLATE("Polar"), wxTRANSLATE("Polar plot"), "IDC_ICO_POLAR"},
          {ID_RT_BODE, wxTRANSLATE("Bode"), wxTRANSLATE("Frequency response"), "IDC_ICO_BODE"},
          {ID_RT_CORRELATION, wxTRANSLATE("Correlation"), wxTRANSLATE("Correlation function"),
           "IDC_ICO_AUTOCORR"},
          {ID_RT_CEPSTRUM, wxTRANSLATE("Cepstrum"), wxTRANSLATE("Cepstral analysis"), "IDC_ICO_CEPSTR"}}},
        {wxTRANSLATE("Calibration"),
         {{ID_RT_CALIBRATION, wxTRANSLATE("Calibration"), wxTRANSLATE("Device calibration"),
           "IDC_ICO_CALIBR"},
          {ID_RT_CHECKING, wxTRANSLATE("Checking"), wxTRANSLATE("Device checking"), "IDC_ICO_CALIBR"}}},
        {wxTRANSLATE("Settings"),
         {{ID_RT_SETTINGS, wxTRANSLATE("Settings"), wxTRANSLATE("General parameters sets"),
           "IDC_ICO_PROPGRID"}}}};

    auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, _("Measurements"));
    for (const Panel& panel : measurements)
    {
        if (!panel.label)
        {
            // The unit tools: the decibel switch, then the three quantities as one radio group.
            auto* units = new wxRibbonPanel(page, wxID_ANY, _("Units"));
            m_units = new wxRibbonToolBar(units);
            m_units->AddToggleTool(ID_RT_DECIBEL, GetResourceBitmap("IDC_BMP_DB", wxART_MISSING_IMAGE, 16),
                                   _("In decibel"));
            m_units->AddSeparator();
            const struct
            {
                int id;
                char unit;
                const char* bitmap;
            } tools[] = {{ID_RT_UNIT_A, 'A', "IDC_BMP_A"},
                         {ID_RT_UNIT_V, 'V', "IDC_BMP_V"},
                         {ID_RT_UNIT_S, 'S', "IDC_BMP_S"}};
            // The help text comes from GetQuantityName, which also names the chart axes in
            // BuildPages, so tool and axis use the same words.
            for (const auto& tool : tools)
                m_units->AddToggleTool(tool.id, GetResourceBitmap(tool.bitmap, wxART_MISSING_IMAGE, 16),
                                       wxVectorData::GetQuantityName(tool.unit, 'R'));
            continue;
        }
        auto* ribbonPanel = new wxRibbonPanel(page, wxID_ANY, wxGetTranslation(panel.label));
        auto* bar = new wxRibbonButtonBar(ribbonPanel);
        for (const Button& button : panel.buttons)
        {
            bar->AddButton(button.id, wxGetTranslation(button.label), Picture(button.picture),
                           wxGetTranslation(button.help), button.kind);
            // Both maps are filled for each button. An id without an entry in m_bars is silently
            // ignored by EnableCommand.
            m_bars[button.id] = bar;
            // A new ribbon button is enabled, so the stored state starts as true.
            m_enabled[button.id] = true;
        }
    }

    auto* devices = new wxRibbonPage(m_ribbon, wxID_ANY, _("Devices"));
    auto* panel = new wxRibbonPanel(devices, wxID_ANY, _("Device"));
    m_deviceBar = new wxRibbonButtonBar(panel);
    m_deviceBitmap = Picture(wxART_HARDDISK);
    m_deviceBar->AddDropdownButton(ID_RT_DEVICE, wxString(), m_deviceBitmap, _("Select device"));
    m_deviceBar->AddButton(ID_RT_SETUP_DEVICE, _("Settings"), Picture("IDC_ICO_PROPGEN"),
                           _("Configure device"));
    m_deviceBar->AddButton(ID_RT_ADD_DEVICE, _("Add"), Picture(wxART_PLUS), _("Add new device"));
    m_deviceBar->AddButton(ID_RT_DELETE_DEVICE, _("Delete"), Picture(wxART_DELETE), _("Delete device"));
    // The device buttons are created by hand above and need the same entries as those from the
    // table.
    for (int id : {ID_RT_DEVICE, ID_RT_SETUP_DEVICE, ID_RT_ADD_DEVICE, ID_RT_DELETE_DEVICE})
    {
        m_bars[id] = m_deviceBar;
        m_enabled[id] = true;
    }
    // Nothing is running yet. The call works only after the loops above have registered the
    // button.
    EnableCommand(ID_RT_STOP, false);
}

void wxVectorFrame::BuildPages()
{
    m_notebook = new wxNotebook(this, wxID_ANY);
    const char unit = GetUnitLetter();
    // The parameters may be absent; the axis then gets the 'R' name, as in each mode other than
    // envelope.
    const char kind = m_params && m_params->Mode == kModeEnvelope ? 'E' : 'R';
    const wxString axis = wxVectorData::GetQuantityName(unit, kind);
    const wxString unitName = wxVectorData::GetUnitName(unit, 'R');
    // Decibels apply to the spectrum and octave pages; the time series keeps the physical unit
    // whatever the switch says.
    const wxString spectrumUnit = IsToolOn(ID_RT_DECIBEL) ? _("dB") : unitName;
    const wxArrayString names = GetChannelNames();
    m_waveform = new MyChart(m_notebook, "Time series", axis, unitName, names);
    m_spectrum = new MyChart(m_notebook, "Spectrum", axis, spectrumUnit, names);
    m_octave = new MyChart(m_notebook, "Octave", axis, spectrumUnit, names);
    m_notebook->AddPage(m_waveform, _("Waveforms"));
    m_notebook->AddPage(m_spectrum, _("Spectra"));
    m_notebook->AddPage(m_octave, _("Octave"));
    // The results panel receives pointers to the three charts, so it is made after them. All four
    // are children of the same notebook.
    m_comp =
        new wxCompPanel(m_notebook, names, &m_spectrum->Chart(), &m_waveform->Chart(), &m_octave->Chart());
    m_notebook->AddPage(m_comp, _("Results"));
    // A stored number outside the pages is ignored: with four pages, 0 to 3 are accepted, while 4
    // or the -1 of an empty selection leaves the first page in front.
    if (m_tabNumber >= 0 && m_tabNumber < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->SetSelection(static_cast<size_t>(m_tabNumber));
}

void wxVectorFrame::LoadDataPlugins()
{
    const wxString folder = GetProgramFolder();
    const struct
    {
        const char* pattern;
        // Chooses the owner type and the list for the files that match the pattern.
        bool set;
    } kinds[] = {{"DL_*", false}, {"DLMS_*", true}};
    // The two patterns do not overlap: "DL_*" needs an underscore where "DLMS_*" has an M, so no
    // module is loaded by both passes.
    for (const auto& kind : kinds)
    {
        wxDir dir(folder);
        wxString file;
        // An unreadable folder is no error; the lists stay empty and Load stays disabled.
        if (!dir.IsOpened())
            continue;
        for (bool found = dir.GetFirst(&file, MakePluginFileName(kind.pattern), wxDIR_FILES); found;
             found = dir.GetNext(&file))
        {
            if (kind.set)
            {
                auto plugin = std::make_unique<DLMS_BaseImpl>(file.ToStdString());
                // A module that yields no plug-in is unloaded again with its owner. The size limit
                // keeps base id plus index within the menu range of the event table. Every stored
                // entry has a non-null Get(), on which MakeOpenMenu relies.
                if (plugin->Get() && m_setPlugins.size() < kRtMenuRange)
                    m_setPlugins.push_back(std::move(plugin));
            }
            else
            {
                auto plugin = std::make_unique<DL_PluginImpl>(file.ToStdString());
                if (plugin->Get() && m_dataPlugins.size() < kRtMenuRange)
                    m_dataPlugins.push_back(std::move(plugin));
            }
        }
    }
}

std::unique_ptr<wxMenu> wxVectorFrame::MakeOpenMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    // The position in the list is coded in the id: the third data plug-in gets ID_RT_OPEN_FILE +
    // 2. The lists must therefore keep their order while a menu is open.
    for (size_t i = 0; i < m_dataPlugins.size(); ++i)
        menu->Append(ID_RT_OPEN_FILE + static_cast<int>(i), m_dataPlugins[i]->Get()->GetName());
    // The separator appears only between two groups that both have entries.
    if (!m_setPlugins.empty() && !m_dataPlugins.empty())
        menu->AppendSeparator();
    for (size_t i = 0; i < m_setPlugins.size(); ++i)
        menu->Append(ID_RT_OPEN_SET + static_cast<int>(i), m_setPlugins[i]->Get()->GetName());
    return menu;
}

void wxVectorFrame::OnOpenMenu(wxRibbonButtonBarEvent& event)
{
    // The menu is made anew for each click and owned here. PopupMenu returns once the menu is
    // closed, so the local owner outlives its use.
    std::unique_ptr<wxMenu> menu = MakeOpenMenu();
    event.PopupMenu(menu.get());
}

void wxVectorFrame::SaveState()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    // Keys without a leading slash land in the config's current group.
    config->Write("TabNumber", m_notebook->GetSelection());
    config->Write("AVS", wxString(GetUnitLetter()));
    config->Write("InDB", IsToolOn(ID_RT_DECIBEL));
    {
        // The inner scope restores the path, so the position and size below go to the same group
        // as the tab number.
        const wxConfigPathChanger inDevices(config, "/Devices/");
        for (const std::unique_ptr<wxDeviceClientData>& driver : m_drivers)
        {
            driver->Save();
            // Gives "/Devices/<name>/Active", marking each driver present at the time of saving.
            config->Write(driver->GetDevice()->GetName() + "/Active", true);
        }
    }
    // The selected device is stored under an absolute key. Without a device an earlier value stays
    // untouched.
    if (!m_drivers.empty() && m_device)
        config->Write("/ADC", m_device->GetName());
    // For a minimised frame the position and size stored earlier are kept.
    if (!IsIconized())
    {
        const wxPoint position = GetPosition();
        const wxSize size = GetSize();
        config->Write("X", position.x);
        config->Write("Y", position.y);
        config->Write("W", size.x);
        config->Write("H", size.y);
    }
}

// The map and the button change together, so IsCommandEnabled can answer without asking the
// ribbon. Code that called EnableButton directly would break this.
void wxVectorFrame::EnableCommand(int id, bool enable)
{
    const auto bar = m_bars.find(id);
    if (bar == m_bars.end())
        return;
    m_enabled[id] = enable;
    bar->second->EnableButton(id, m_enabled[id]);
}

bool wxVectorFrame::IsCommandEnabled(int id) const
{
    const auto found = m_enabled.find(id);
    // An id that was never registered counts as disabled.
    return found != m_enabled.end() && found->second;
}

bool wxVectorFrame::IsToolOn(int id) const
{
    return m_units->GetToolState(id);
}

// The tools are tested in the order V, S, and A is the answer when neither is on, so a valid
// letter comes back even with no tool pressed.
char wxVectorFrame::GetUnitLetter() const
{
    if (IsToolOn(ID_RT_UNIT_V))
        return 'V';
    return IsToolOn(ID_RT_UNIT_S) ? 'S' : 'A';
}

void wxVectorFrame::SetStatus(const wxString& suffix)
{
    // With a device the suffix follows its name directly, so a caller that wants a space has to
    // include it. Without one the suffix stands alone.
    SetStatusText(m_device ? m_device->GetName() + suffix : suffix);
}

void wxVectorFrame::OnSettings(wxRibbonButtonBarEvent&)
{
    m_settings->ShowDialog(this, nullptr, wxString());
}

void wxVectorFrame::OnAbout(wxRibbonBarEvent&)
{
    wxAboutDialogInfo info;
    // The icon comes from the bundle set in the constructor.
    info.SetIcon(GetIcon());
    info.SetName("wxLiveMeter");
    info.SetVersion(kVersion);
    info.SetWebSite(_("https://www.kestron.example/"), "KESTRON");
    info.SetCopyright("(C) KESTRON");
    info.SetDescription(_("Real time analyzer") + "\n\n" + "Based on " + wxVERSION_STRING + ", " +
                        wxGetOsDescription());
    wxAboutBox(info, this);
}

void wxVectorFrame::OnClose(wxCloseEvent&)
{
    // The measurement ends while the frame is still whole. Destroy() defers the deletion, and the
    // destructor then calls Stop() once more, so Stop() has to accept a measurement that has
    // already ended. The event is not vetoed, so a close request is carried out.
    Stop();
    Destroy();
}
