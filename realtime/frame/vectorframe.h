// The real-time program's main window: the ribbon with the measurement, unit and device commands, the
// pages of waveforms, spectra, octave bands and results, and the status field of the selected device. It
// owns the device drivers, the acquisition thread with the block queue, the data-file plug-ins and the
// processing that shows each block.
#pragma once

#include "realtime/acquisition/adcfifo.h"
#include "wxCurva/windows/advframe.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class AverageBuffers;
class DevChangeNotifier;
class DLMS_BaseImpl;
class DLMS_StreamBase;
struct FileBlock;
class DL_PluginImpl;
class MyChart;
class MyThread;
class cDeviceBase;
class wxCompPanel;
class wxCurvaBase;
class wxDeviceClientData;
class wxFrame;
class wxMemoryOutputStream;
class wxMenu;
class wxNotebook;
class wxRibbonBar;
class wxRibbonBarEvent;
class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;
class wxRibbonToolBar;
class wxRibbonToolBarEvent;
class wxSettingsUIResource;

enum
{
    ID_RT_START = 3301,
    ID_RT_START_ONCE = 3302,
    ID_RT_STOP = 3303,
    ID_RT_DEVICE = 3304,
    ID_RT_SETUP_DEVICE = 3305,
    ID_RT_ADD_DEVICE = 3306,
    ID_RT_DELETE_DEVICE = 3307,
    ID_RT_DEVICE_ARRIVAL = 3308,
    ID_RT_DEVICE_REMOVAL = 3309,
    ID_RT_UNIT_A = 3310,
    ID_RT_UNIT_V = 3311,
    ID_RT_UNIT_S = 3312,
    ID_RT_DECIBEL = 3313,
    ID_RT_ORBIT = 3314,
    ID_RT_FULL_SPECTRUM = 3315,
    ID_RT_POLAR = 3316,
    ID_RT_BODE = 3317,
    ID_RT_CORRELATION = 3318,
    ID_RT_CEPSTRUM = 3319,
    ID_RT_LOAD = 5000,
    ID_RT_SAVE = 5003,
    ID_RT_DATA_READY = 5109,
    ID_RT_SETTINGS = 5110,
    ID_RT_CHECKING = 5111,
    ID_RT_CALIBRATION = 5125,
    // Menu ranges of eleven ids each: data plug-ins, measurement-set plug-ins, devices.
    ID_RT_OPEN_FILE = 10000,
    ID_RT_OPEN_SET = 10011,
    ID_RT_CHOOSE_DEVICE = 10022,
    kRtMenuRange = 11
};

class wxVectorFrame : public wxAdvFrame
{
public:
    // device: the device to select at start (the command line's), else the one of the last run.
    wxVectorFrame(const wxString& title, const wxString& device);
    ~wxVectorFrame() override;

    // The current device's input names of the current channels, in order; empty without a device. While
    // a measurement runs, the names it started with (the device is the acquiring thread's).
    wxArrayString GetChannelNames();
    // The three pages' axis texts and plots after a unit, a set-up or a device change; Save and the
    // analysis commands wait for the next block.
    void UpdateAxes();
    // The commands of the idle or the running state.
    void UpdateButtons(bool running);

    ADCFifo& GetQueue() { return m_queue; }
    bool IsRunning() const { return m_running; }
    // Blocks processed since the last start.
    int GetBlockCount() const { return m_blocks; }
    // Hz, of the last block processed.
    double GetLastRotation() const { return m_lastRotation; }
    cDeviceBase* GetCurrentDevice() const { return m_device; }
    sMeasParams* GetCurrentParams() const { return m_params; }
    int GetSelectedIndex() const { return m_selected; }
    size_t GetDeviceCount() const { return m_drivers.size(); }
    wxDeviceClientData& GetDriver(size_t index) const { return *m_drivers[index]; }
    MyChart* GetWaveformChart() const { return m_waveform; }
    MyChart* GetSpectrumChart() const { return m_spectrum; }
    MyChart* GetOctaveChart() const { return m_octave; }
    DevChangeNotifier* GetNotifier() const { return m_notifier.get(); }
    wxCompPanel* GetCompPanel() const { return m_comp; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    size_t GetDataPluginCount() const { return m_dataPlugins.size(); }
    size_t GetSetPluginCount() const { return m_setPlugins.size(); }
    bool IsCommandEnabled(int id) const;
    // The state of a unit tool, 3310 to 3313.
    bool IsToolOn(int id) const;
    // The menu of the Load button: one entry per data plug-in, then the measurement-set plug-ins (after a
    // separator when data plug-ins precede them).
    std::unique_ptr<wxMenu> MakeOpenMenu() const;

    // Files. What the pages show written to path: as a .dsk descriptor with its data file when the extension
    // is exactly "dsk", else as a .dskz set, in the format of "DSKFormat"; false, with "Save file \"%s\"
    // Error!" logged, when it is not written whole.
    bool SaveTo(const wxString& path);
    // format: -1 text, 3 FLOAT, 4 DOUBLE; any other code the text form without line feeds. False when the
    // descriptor or the data file is not written whole (a written descriptor stays).
    bool SaveDsk(const wxString& path, int format);
    // Through the first measurement-set plug-in (false without one): the streams "Waveform" and "Spectrum"
    // in FLOAT for 3, DOUBLE for any other code. The plug-in holds a new empty set afterwards.
    bool SaveDskz(const wxString& path, int format);
    // The chart's argument and every plot described in the stream, the records written to out (FLOAT for 3,
    // DOUBLE otherwise); the record count, the first plot's rows.
    int ChartToStream(DLMS_StreamBase& stream, wxCurvaBase& chart, wxMemoryOutputStream& out, int format);
    // The file at path through data plug-in or measurement-set plug-in number plugin, shown as one block;
    // false, with the error logged, when it is not.
    bool OpenDataFile(size_t plugin, const wxString& path);
    bool OpenSetFile(size_t plugin, const wxString& path);

    // The orbit (false) or polar plot (true) of the channels picked from the waveform page, filtered by
    // "OrbitFilter" at "OrbitHarmonic" times the last block's rotation frequency.
    void ShowOrbit(bool polar);

    // What Add device asks the user: given the folder, the default file name and the file filter, the
    // chosen path, or empty for Cancel. A file dialog unless replaced.
    using DriverPrompt =
        std::function<wxString(const wxString& folder, const wxString& name, const wxString& wildcard)>;
    void SetDriverPrompt(DriverPrompt prompt) { m_driverPrompt = std::move(prompt); }

private:
    // Construction.
    void BuildRibbon();
    void BuildPages();
    void LoadDataPlugins();
    void LoadDevices(const wxString& device);
    void SaveState();
    // Commands record their enabled state here.
    void EnableCommand(int id, bool enable);
    void SetDeviceButton(const wxString& label);
    void SetStatus(const wxString& suffix);
    // Text 0 emptied, text 1 the device's information, on all three pages.
    void SetDeviceTexts();
    char GetUnitLetter() const;
    // 'E' when the current parameters measure the envelope, else 'R'.
    char GetKindLetter() const;
    bool ShowFileBlock(FileBlock& made, const wxString& path, const wxString& error);
    // The channels X and Y picked from the waveform page's plots, then the frame make opens on them shown;
    // nothing for Cancel.
    void OpenTwoChannelFrame(const std::function<wxFrame*(wxCurvaBase& chart, unsigned x, unsigned y)>& make);
    MyChart* GetShownChart() const;

    // Devices.
    void SelectDevice(int index);
    // The selected driver's group and the rest of the list written, then the driver deleted.
    void DeleteDriver();
    // Measurements. The steps both start with: the queue emptied, the averages dropped, the device checked
    // (its last message logged when it is not open) and the pages given the channels; false, nothing
    // started, when the device is not open or has no channels.
    bool BeginMeasurement();
    void Stop();
    // One block through the processing chain onto the pages, drawn at the next idle time; false for a
    // block no page can show.
    bool ShowBlock(ADCData& block);
    void ShowOctaves(ADCData& block, int octaveType, int windowType, bool decibels, double base);

    void OnStartOnce(wxRibbonButtonBarEvent& event);
    void OnStart(wxRibbonButtonBarEvent& event);
    void OnStop(wxRibbonButtonBarEvent& event);
    void OnOpenMenu(wxRibbonButtonBarEvent& event);
    void OnSave(wxRibbonButtonBarEvent& event);
    void OnOrbit(wxRibbonButtonBarEvent& event);
    void OnFullSpectrum(wxRibbonButtonBarEvent& event);
    void OnPolar(wxRibbonButtonBarEvent& event);
    void OnBode(wxRibbonButtonBarEvent& event);
    void OnCorrelation(wxRibbonButtonBarEvent& event);
    void OnCepstrum(wxRibbonButtonBarEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void OnOpenMSFile(wxCommandEvent& event);
    void OnSettings(wxRibbonButtonBarEvent& event);
    // The calibration and check dialogs on the selected device, which has a generator output.
    void OnCalibration(wxRibbonButtonBarEvent& event);
    void OnChecking(wxRibbonButtonBarEvent& event);
    void OnDeviceMenu(wxRibbonButtonBarEvent& event);
    void OnChoiceADC(wxCommandEvent& event);
    void OnSetupADC(wxRibbonButtonBarEvent& event);
    void OnAddADC(wxRibbonButtonBarEvent& event);
    void OnDeleteADC(wxRibbonButtonBarEvent& event);
    // 3308 arrival, 3309 removal, posted by the notifier; the event's string is the device-interface path of
    // the notice.
    void OnDeviceADC(wxCommandEvent& event);
    void OnUnits(wxRibbonToolBarEvent& event);
    void OnAbout(wxRibbonBarEvent& event);
    void OnDataReady(wxCommandEvent& event);
    // Draws the pages when blocks were put on them since the last drawing.
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);

    wxRibbonBar* m_ribbon = nullptr;
    wxRibbonButtonBar* m_deviceBar = nullptr;
    wxRibbonToolBar* m_units = nullptr;
    std::map<int, wxRibbonButtonBar*> m_bars;
    std::map<int, bool> m_enabled;
    wxBitmap m_deviceBitmap;
    wxNotebook* m_notebook = nullptr;
    MyChart* m_waveform = nullptr;
    MyChart* m_spectrum = nullptr;
    MyChart* m_octave = nullptr;
    wxCompPanel* m_comp = nullptr;
    int m_tabNumber = 0;
    std::unique_ptr<wxSettingsUIResource> m_settings;

    int m_blocks = 0;
    bool m_running = false;
    // Continuous averages; the buffers take the shape of the first block and of every block of another
    // shape, which restarts the average (m_averaged counts its blocks).
    bool m_averaging = false;
    std::unique_ptr<AverageBuffers> m_average;
    int m_averaged = 0;
    std::unique_ptr<MyThread> m_thread;
    ADCFifo m_queue;
    double m_lastRotation = 0.0;
    bool m_drawPending = false;
    wxArrayString m_runNames;

    std::vector<std::unique_ptr<wxDeviceClientData>> m_drivers;
    int m_selected = -1;
    cDeviceBase* m_device = nullptr;
    sMeasParams* m_params = nullptr;
    std::vector<std::unique_ptr<DL_PluginImpl>> m_dataPlugins;
    std::vector<std::unique_ptr<DLMS_BaseImpl>> m_setPlugins;
    DriverPrompt m_driverPrompt;
    // Last: made at the end of construction, deleted first.
    std::unique_ptr<DevChangeNotifier> m_notifier;

    wxDECLARE_EVENT_TABLE();
};
