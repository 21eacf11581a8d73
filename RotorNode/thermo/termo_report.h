// The thermography report of a machine: for each chosen thermogram its values, its photo, its visual and
// thermal pictures with the markers drawn in, a table of its points, the histogram of the whole picture and
// a chart per line or region marker, all asked of the camera modules that imported the thermograms, from
// the template "Resource_Template_IRs" of the program's Report folder into the report viewer.
#pragma once

#include "RotorNode/thermo/termo_report_camera.h"
#include "wxUtils/htmlmaps.h"
#include "wxUtils/report_output.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/datetime.h>

#include <sql.h>

#include <vector>

class wxDb;
class wxDbMechanism;
class wxDbMechTermoConf;
class wxScalarStatesMap;
class wxTreeNodeBase;
class wxWindow;
struct sIRInfo;
struct sIRMarker;
struct TermoParams;

// The widest visual or thermal picture the report shows unless the thermal one is scaled up to the visual
// one's width.
constexpr int termoReportPictureWidth = 320;

class wxTermoReport
{
public:
    // The machine's node (its tree label, its ancestors, its connection) and record (its masters), the
    // page's viewing parameters and limit states (null: no limit colours); writes into reportDir (the
    // user's report folder when empty).
    wxTermoReport(wxTreeNodeBase& node, const wxDbMechanism& machine, const TermoParams& params,
                  wxScalarStatesMap* states, const wxString& reportDir = wxString());
    ~wxTermoReport();
    wxTermoReport(const wxTermoReport&) = delete;
    wxTermoReport& operator=(const wxTermoReport&) = delete;

    // The report of the thermograms ids (termodata IDs as text), each opened by the camera module of the
    // same position of drivers (module file names), under a busy cursor. A thermogram whose module does not
    // load, whose row or file cannot be read, or whose thermal picture has no pixel is left out; the others
    // keep their positions in the group names. False, nothing left behind, without the template or when the
    // report cannot be written. parent holds the chart windows while their pictures are drawn.
    bool Write(wxWindow* parent, const wxArrayString& ids, const wxArrayString& drivers);
    // The viewer of the written report, shown, with the top-level window of parent as its parent; from then
    // on it owns the report and its pictures.
    void Show(wxWindow* parent);

    const wxHTMLMaps& GetMaps() const { return m_maps; }
    // The report file, and the full paths of its pictures, once written.
    const wxString& GetReportFile() const { return m_output.GetFile(); }
    const wxArrayString& GetPictures() const { return m_output.GetPictures(); }

    // The thermal picture's zoom in percent: scaled to the width of the visual picture saved (0 without
    // one) when narrower, else down to termoReportPictureWidth when wider, else 100. width > 0.
    static int ThermalZoom(int width, int visualWidth);

private:
    // Everything of thermogram n read and drawn; false, nothing added, when it is left out.
    bool AddThermogram(wxWindow* parent, int n, const wxString& id, const wxString& driver);
    // The photo saved: its file name, empty without one.
    wxString SavePhoto(SQLUINTEGER id, const wxString& base);
    // The thermal picture with the automatic points and the stored markers drawn at zoom, their rows added
    // to the point group; the markers that chart, in order.
    std::vector<sIRMarker> DrawPoints(wxDeviceIRBase& camera, wxBitmap& thermal, int zoom,
                                      const sIRInfo& info, SQLUINTEGER id, const wxDbMechTermoConf* zone,
                                      const wxString& group);
    void AddPointColours(const wxString& group, const sIRMarker& marker, const wxDbMechTermoConf* zone,
                         bool automatic);
    // The histogram of the whole picture and the charts of markers into the chart group.
    void AddCharts(wxWindow* parent, wxDeviceIRBase& camera, const sIRInfo& info, const wxString& name,
                   const std::vector<sIRMarker>& markers, const wxString& base, const wxString& group);
    // Saves bitmap as the file base + suffix of type: its name relative to the report folder, empty when it
    // cannot be written. The file joins the report's pictures.
    wxString SavePicture(const wxBitmap& bitmap, const wxString& base, const wxString& suffix,
                         wxBitmapType type);

    wxTreeNodeBase& m_node;
    const wxDbMechanism& m_machine;
    const TermoParams& m_params;
    wxScalarStatesMap* m_states;
    wxDb* m_db;
    wxReportOutput m_output;
    wxDateTime m_start;
    wxTermoReportCamera m_camera;
    wxHTMLMaps m_maps;
};

// The page's report command: the report of ids and drivers written and shown over parent's top-level
// window; nothing opens when it cannot be written.
void MakeTermoReport(wxWindow* parent, wxTreeNodeBase& node, const wxDbMechanism& machine,
                     const TermoParams& params, wxScalarStatesMap* states, const wxArrayString& ids,
                     const wxArrayString& drivers);
