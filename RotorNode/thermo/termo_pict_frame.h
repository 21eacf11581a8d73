// The viewer and editor of one stored thermogram: the picture in a palette with isotherm and dew-point
// colours, the thermogram's values, zoom, markers with their statistics and charts, the voice note, the
// visual picture and the text export. It stores nothing itself: Save hands the edited values and the
// markers to the page that opened it, which answers in the event whether it stored them.
#pragma once

#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/termo_block.h"
#include "RotorNode/thermo/termo_params.h"
#include "RotorNode/thermo/termo_temperatures.h"
#include "devices/camera/deviceir_factory.h"

#include <wx/frame.h>

#include <cstdint>
#include <memory>
#include <vector>

class HistChart;
class wxBitmapComboBox;
class wxCheckBox;
class wxColourPickerEvent;
class wxListCtrl;
class wxListEvent;
class wxRangeCtrl;
class wxSlider;
class wxSpinCtrl;
class wxSpinEvent;
class wxTermoPictPanel;
class wxTextCtrl;
class wxWindowDestroyEvent;
class vData;

// Ids of the viewer's commands and of the events it has its page process.
enum TermoViewerIds : int
{
    // To the page: client data the TermoBlock, extra long the thermogram ID.
    ID_TERMO_STORE_INFO = 5102,
    // To the page: client data the std::vector<sIRMarker>, extra long the thermogram ID.
    ID_TERMO_STORE_MARKERS = 5003,
    ID_TERMO_PICTURE = 5000,
    ID_TERMO_TO_FILE = 5003,
    ID_TERMO_HISTOGRAM = 5106,
    ID_TERMO_RESET_ZOOM = 5108,
    ID_TERMO_VOICE_RESUME = 5109,
    ID_TERMO_REAL_RANGE = 5110,
    ID_TERMO_PALETTE_RANGE = 5111,
    ID_TERMO_VOICE_PAUSE = 5115,
    ID_TERMO_VOICE_PLAY = 5116,
    ID_TERMO_VOICE_STOP = 5124,
    ID_TERMO_PALETTE_RANGE_CTRL = 6000,
    ID_TERMO_ISOTHERM_RANGE_CTRL = 6001,
    ID_TERMO_USE_ISOTHERM = 6002,
    ID_TERMO_ISOTHERM_COLOUR = 6003,
    ID_TERMO_USE_DEWPOINT = 6004,
    ID_TERMO_DEWPOINT_COLOUR = 6005,
    ID_TERMO_HIGH_QUALITY = 6006,
    ID_TERMO_SHOW_TEMPERATURE = 6007
};

// The page's answer to a store event, given in the event it handles: it stored what the event carried.
// Without this answer the viewer keeps its changes and its Save button.
inline void AnswerTermoStored(wxCommandEvent& event)
{
    event.SetInt(1);
}

class wxTermoPictFrame : public wxFrame
{
public:
    // Takes the camera, which has the thermogram open with its values and display settings applied, and
    // its loader. params and page stay the page's; the frame floats over the page's top-level window.
    wxTermoPictFrame(std::unique_ptr<wxDeviceIRBaseFactory> loader, std::unique_ptr<wxDeviceIRBase> device,
                     TermoParams* params, wxWindow* page, const wxString& title, const wxPoint& position,
                     std::int32_t thermogramId, const std::vector<sIRMarker>& markers);
    // Stores the position under "TermoPict", then deletes the camera before its loader.
    ~wxTermoPictFrame() override;

    // The viewers of page, closed as the page goes while it is still whole: each with changes asks whether
    // to store them (Yes stores, No discards), and none keeps a pointer to the page.
    static void CloseViewersOf(wxWindow* page);

    // Pushes the edited values to the camera and renders the picture again.
    void UpdateThermogram();
    // The open histogram and temperature-line windows computed again.
    void UpdateHistograms();
    void UpdateWholeHistogram();
    void UpdateMarkerChart(sIRMarker& marker);
    // The slider at the zoom and the panel at the picture's size.
    void ApplyZoom();
    // Hands the changed values and markers to the page; the flags clear for what the page stored.
    void SaveChanges();
    // The whole thermogram as text to path, cells followed by separator; false, logged, when the file
    // cannot be written.
    bool SaveAsText(const wxString& path, const wxString& separator, std::int32_t cellWidth,
                    std::int32_t precision, const wxPoint& first, const wxPoint& end);
    // The list row of marker index, inserted when the list has no such row yet.
    void UpdateMarkerRow(const sIRMarker& marker, std::int32_t index);
    void ShowMarkerDetails(const sIRMarker& marker);

    std::int32_t GetZoom() const { return m_zoom; }
    bool InfoChanged() const { return m_infoChanged; }
    bool MarkersChanged() const { return m_markersChanged; }
    const std::vector<sIRMarker>& Markers() const { return m_markers; }
    const TermoBlock& Block() const { return m_block; }
    wxTermoPictPanel* Panel() const { return m_panel; }
    HistChart* WholeHistogram() const { return m_histogram; }

private:
    // Construction.
    wxWindow* BuildLeftColumn(wxWindow* parent);
    wxWindow* BuildMiddle(wxWindow* parent);
    wxWindow* BuildRightColumn(wxWindow* parent);
    void FillPalettes();
    // The page is gone before its viewer was closed: nothing of it is reached again.
    void OnPageDestroyed(wxWindowDestroyEvent& event);
    void DetachFromPage();
    // Sends a store event to the page; true when the page answered that it stored.
    bool StoreThroughPage(int id, void* data);
    void SetInfoChanged();
    void SetMarkersChanged(bool enableSave);
    // The histogram windows' texts: the title after its first blank, extra, a line break and the date.
    wxString ChartTitle(const wxString& extra) const;
    void OptionsFromControls();
    // The histogram of a region or the whole picture into a vector; false when it has no bins.
    bool HistogramData(const wxRegion* region, double emissivity, vData& data, wxString& stats);
    void MarkerLine(sIRMarker& marker, vData& data);

    // Event handlers: the thermogram's values, view options and zoom.
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnPalette(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnUseColour(wxCommandEvent& event);
    void OnHighQuality(wxCommandEvent& event);
    void OnShowTemperature(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnRangeButton(wxCommandEvent& event);
    void OnResetZoom(wxCommandEvent& event);
    void OnPicture(wxCommandEvent& event);
    void OnHistogram(wxCommandEvent& event);
    void OnSaveAsText(wxCommandEvent& event);
    // Range events of the two range controls (wxRangeEvent).
    void OnPaletteRange(wxEvent& event);
    void OnIsothermRange(wxEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnVoice(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    // A distance or ambient temperature taken: the camera, every marker and the charts follow.
    void ValuesChanged();

    // Markers.
    void OnAddMarkerButton(wxCommandEvent& event);
    void OnMarkerFocused(wxListEvent& event);
    void MarkerFocused();
    void OnMarkerActivated(wxListEvent& event);
    void OnEditMarker(wxCommandEvent& event);
    void OnDeleteMarker(wxCommandEvent& event);
    void OnDeleteAllMarkers(wxCommandEvent& event);
    void OnShowMarkerHistogram(wxCommandEvent& event);
    void OnMarkerIndex(wxCommandEvent& event);
    void OnMarkerEmissivity();
    long SelectedRow() const;
    void SelectRow(long row);
    void DestroyChart(sIRMarker& marker);

    wxSpinCtrl* m_emissivity = nullptr;
    wxTextCtrl* m_distance = nullptr;
    wxSpinCtrl* m_humidity = nullptr;
    wxTextCtrl* m_ambient = nullptr;
    wxTextCtrl* m_dewPoint = nullptr;
    wxTextCtrl* m_comment = nullptr;
    wxRangeCtrl* m_paletteRange = nullptr;
    wxRangeCtrl* m_isothermRange = nullptr;
    wxBitmapComboBox* m_palettes = nullptr;
    wxSlider* m_zoomSlider = nullptr;
    wxCheckBox* m_highQuality = nullptr;
    wxSpinCtrl* m_alpha = nullptr;
    wxSpinCtrl* m_histSize = nullptr;
    wxCheckBox* m_fusion = nullptr;
    wxCheckBox* m_gradient = nullptr;
    wxCheckBox* m_percent = nullptr;
    wxCheckBox* m_showTemperature = nullptr;
    wxListCtrl* m_markerList = nullptr;
    wxSpinCtrl* m_markerEmissivity = nullptr;
    wxTextCtrl* m_markerComment = nullptr;
    wxTextCtrl* m_markerDetails = nullptr;
    wxWindow* m_middle = nullptr;
    HistChart* m_histogram = nullptr;
    wxWindow* m_page;
    TermoParams* m_params;
    // The parameters kept once the page is gone.
    TermoParams m_ownParams;
    std::vector<sIRMarker> m_markers;
    std::int32_t m_thermogramId;
    wxTermoPictPanel* m_panel = nullptr;
    std::int32_t m_width = 1;
    std::int32_t m_height = 1;
    float m_tmin = 0;
    float m_tmax = 0;
    float m_openLow = 0;
    float m_openHigh = 0;
    // The camera goes before its loader.
    std::unique_ptr<wxDeviceIRBaseFactory> m_loader;
    std::unique_ptr<wxDeviceIRBase> m_device;
    // What the markers' statistics and the charts read: each pixel asked of the camera once until a value
    // the temperatures depend on changes.
    TermoTemperatures m_temperatures;
    wxBitmap m_thermal;
    std::int32_t m_zoom = 100;
    std::int32_t m_fittedZoom = 100;
    int m_sideWidth = 0;
    int m_paletteCount = 0;
    TermoBlock m_block;
    bool m_infoChanged = false;
    bool m_markersChanged = false;

    wxDECLARE_EVENT_TABLE();
};
