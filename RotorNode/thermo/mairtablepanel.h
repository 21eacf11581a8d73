// The thermography page of a machine: the camera that imports thermograms, the machine's thermograms in a
// grid with a preview of the one under the mouse, its zones in a choice, and the commands on them. Every
// command that writes ends with one commit or one rollback of the machine's connection.
#pragma once

#include "RotorNode/thermo/termo_params.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <sql.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxBitmapPopup;
class wxDeviceIRBase;
class wxDeviceIRBaseFactory;
struct sIRMarker;
class wxChoice;
class wxDbDeviceM;
class wxDbMechTermoConf;
class wxDbMechTermoData;
class wxDbMechTermoPhoto;
class wxGrid;
class wxGridEvent;
class wxRotorNode;
class wxScalarStatesMap;

// Ids of the page's controls and menus; its viewers send theirs (termo_pict_frame.h).
enum
{
    ID_IR_GRID = 6000,
    ID_IR_ZONES = 6001,
    ID_IR_ADD = 6002,
    ID_IR_DELETE = 6003,
    ID_IR_CHANGE = 6004,
    ID_IR_OPEN = 6005,
    ID_IR_REPORT = 6006,
    ID_IR_PHOTO = 6050,
    ID_IR_PHOTO_SHOW = 6051,
    ID_IR_PHOTO_REPLACE = 6052,
    ID_IR_PHOTO_DELETE = 6053,
    ID_IR_TREND = 6100,
    ID_IR_TREND_MIN = 6100,
    ID_IR_TREND_MAX = 6101,
    ID_IR_TREND_MEAN = 6102,
    ID_IR_DEVICE_LABEL = 9999,
    // The notebook's refresh of the machine after a change.
    ID_IR_REFRESH = 10101
};

// Grid columns: date, T min, T max, zone, comment; hidden the thermogram ID, its date as an SQL literal
// and the camera module's file name.
enum
{
    IR_COLUMN_COMMENT = 4,
    IR_COLUMN_ID = 5,
    IR_COLUMN_DATE = 6,
    IR_COLUMN_MODULE = 7
};

// Asks the user for a picture file with parent as the dialog's parent; the path, empty when none is chosen.
using wxPhotoPromptFunction = std::function<wxString(wxWindow* parent)>;

class MaIRTablePanel : public wxPanel
{
public:
    // Lists the machine's thermograms and zones on the machine's connection; the page does not own machine.
    MaIRTablePanel(wxWindow* parent, wxRotorNode* machine);
    ~MaIRTablePanel() override;

    wxGrid* GetGrid() const { return m_grid; }
    wxChoice* GetZoneChoice() const { return m_zones; }
    // The block that the viewers change in place.
    TermoParams* GetParams() { return &m_params; }
    // Null while no preview is shown.
    wxBitmapPopup* GetPreview() const { return m_popup; }
    // The row of a pending or shown preview, -1 for none.
    int GetHoveredRow() const { return m_hoveredRow; }

    // Refills the grid with the machine's thermograms by date; without any, the thermogram buttons go off.
    void RefreshGrid();
    // Writes row from the thermogram row object; first sets the cells' read-only and alignment. Reads its
    // zone and camera row when they are not at hand, leaving the read's transaction to the caller.
    void FillRow(int row, bool firstTime);
    void LoadParams();
    void SaveParams();
    // The report of the thermograms ids (grid column 5) with their camera modules (column 7).
    void MakeReport(const wxArrayString& ids, const wxArrayString& modules);

    // The preview of the hovered row, as its timer shows it.
    void ShowPreview();

    // Stores each file of paths that camera (of the devices row) reads as a thermogram of the machine in
    // the chosen zone, each in a transaction of its own, and lists it; a file it does not read is logged
    // and passed over. The import runs it on the files the user chooses through the camera.
    void ImportFiles(wxDeviceIRBase& camera, const wxDbDeviceM& devices, const wxArrayString& paths);
    // The question that the photo commands ask their file through; a null function restores the file
    // dialog.
    static void SetPhotoPrompt(wxPhotoPromptFunction prompt);

    // The progress text after the last file of the last import ("Done 3 from 3").
    const wxString& GetLastProgress() const { return m_lastProgress; }

private:
    // The header's camera label: " " + ShortName of the page's camera, with ", SDK " and the version when
    // its module makes a camera.
    wxString DeviceLabel();
    // The devices row of the page's camera: "Default IR" when set, else the first Type 3 row; false when
    // there is none.
    bool FindCamera(wxDbDeviceM& devices);
    // The thermogram whose ID row keeps, read with its camera file; false when it is gone.
    bool ReadThermogram(int row);
    // The thermogram of ID into the thermogram row object; false when it is gone.
    bool ReadThermogram(SQLUINTEGER id);
    // The zone of id into the zone row object; false, the object cleared, when there is none. The read's
    // transaction is the caller's.
    bool ReadZone(SQLUINTEGER id);
    void EnableThermogramButtons(bool enable);
    void EnableZoneButtons(bool enable);
    void RefreshMachine();
    // The viewer of the thermogram id, titled title, on camera with the thermogram open (its display
    // settings and values set) and its module loader, with its markers (the automatic Tmin and Tmax
    // first); the viewer owns camera and loader.
    void ShowViewer(std::unique_ptr<wxDeviceIRBaseFactory> loader, std::unique_ptr<wxDeviceIRBase> camera,
                    const wxString& title, SQLUINTEGER id, std::vector<sIRMarker> markers);
    // The photo in a window titled "Photo: ", the machine and the zone of its thermogram; nothing when it
    // does not decode.
    void ShowPhoto(const wxDbMechTermoPhoto& photo);
    void DestroyPreview();

    void OnAddZone(wxCommandEvent& event);
    void OnDeleteZone(wxCommandEvent& event);
    void OnEditZone(wxCommandEvent& event);
    void OnZoneChoice(wxCommandEvent& event);
    void OnAddData(wxCommandEvent& event);
    void OnDeleteData(wxCommandEvent& event);
    void OnEditData(wxCommandEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OpenThermogram(wxCommandEvent& event);
    void OnReport(wxCommandEvent& event);
    void OnTrendButton(wxCommandEvent& event);
    void OnTrendMenu(wxCommandEvent& event);
    void OnPhoto(wxCommandEvent& event);
    void OnSavePoints(wxCommandEvent& event);
    void OnUpdateInfo(wxCommandEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPreviewTimer(wxTimerEvent& event);
    void OnGridMouse(wxMouseEvent& event);

    wxRotorNode* m_machine;
    wxGrid* m_grid = nullptr;
    wxChoice* m_zones = nullptr;
    std::unique_ptr<wxDbMechTermoConf> m_zone;
    std::unique_ptr<wxDbMechTermoData> m_data;
    std::unique_ptr<wxDbDeviceM> m_devices;
    std::unique_ptr<wxScalarStatesMap> m_states;
    TermoParams m_params;
    wxBitmapPopup* m_popup = nullptr;
    int m_hoveredRow = -1;
    wxTimer m_previewTimer;
    wxString m_lastProgress;
    // The camera module of each devices row the grid met, empty for a row that is gone; read anew with
    // the grid.
    std::map<SQLUINTEGER, wxString> m_modules;

    wxDECLARE_EVENT_TABLE();
};
