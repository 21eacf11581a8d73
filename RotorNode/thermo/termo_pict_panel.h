// The drawing area of the thermogram viewer: the thermal picture the viewer rendered, the markers on it,
// the temperature under the mouse in the viewer's status bar, and the mouse gestures that create, select,
// move and reshape markers. It tells the viewer what happened through command events.
#pragma once

#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/termo_params.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <cstdint>
#include <vector>

class wxDeviceIRBase;

// Command ids the panel sends to the viewer and the commands of its context menu.
enum TermoPanelIds : int
{
    ID_TERMO_MARKER_INDEX = 5125, // int: marker index; extra long 0 selected by a press, else changed
    ID_TERMO_EDIT_MARKER = 5030,
    ID_TERMO_DELETE_MARKER = 5038,
    ID_TERMO_DELETE_ALL = 5037,
    ID_TERMO_MARKER_HISTOGRAM = 5013,
    ID_TERMO_ADD_POINT = 6099, // 6099 to 6103: the add mode id - 6099
    ID_TERMO_ADD_POLYGON = 6103
};

class wxTermoPictPanel : public wxPanel
{
public:
    // None of the pointers is owned; the viewer keeps them alive as long as the panel.
    wxTermoPictPanel(wxWindow* parent, wxDeviceIRBase* device, const wxBitmap* picture, TermoParams* settings,
                     std::int32_t zoom, std::vector<sIRMarker>* markers);

    // A new rendering at zoom percent; the caller repaints.
    void SetPicture(const wxBitmap* picture, std::int32_t zoom);
    // The viewing parameters read by the painting; not owned.
    void SetSettings(TermoParams* settings) { m_settings = settings; }
    // Draws the old selected marker plain and marker index selected.
    void SetSelected(std::int32_t index);
    std::int32_t GetSelected() const { return m_selected; }
    // -1 none, else the shape (0 point ... 4 polygon) that the next left press creates.
    void SetAddMode(std::int32_t mode) { m_addMode = mode; }
    std::int32_t GetAddMode() const { return m_addMode; }
    // The marker under a point of the panel, -1 for none; part gets what of it lies there.
    std::int32_t HitMarker(const wxPoint& point, std::int32_t* part) const;
    // The markers' rectangles as the last painting drew them, in marker order.
    const std::vector<wxRect>& MarkerRects() const { return m_rects; }
    // The marker being drawn or dragged, -1 for none.
    std::int32_t GetEditIndex() const { return m_editIndex; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddMode(wxCommandEvent& event);
    void OnDeleteAll(wxCommandEvent& event);
    void OnMarkerCommand(wxCommandEvent& event);

    // The steps of a mouse event while an add mode is armed.
    void AddModeMouse(wxMouseEvent& event, const wxPoint& pixel, double temperature);
    void StartNewMarker(const wxPoint& mouse, const wxPoint& pixel, double temperature);
    void StartGesture(std::int32_t index, std::int32_t part, const wxPoint& mouse);
    void EndGesture();
    // Tells the viewer that marker index was drawn, moved or reshaped.
    void SendChanged(std::int32_t index);
    // The dragged marker follows the mouse at mouse; the screen area to repaint.
    wxRect FollowMouse(const wxPoint& mouse);
    void MoveWhole(sIRMarker& marker, wxPoint anchor);
    void ResizeEdges(sIRMarker& marker, const wxPoint& mouse, wxRect& repaint);
    // The read-out of the status bar's fields.
    void ShowStatus(std::int32_t hit, const wxPoint& pixel, double temperature);
    void SetStatus(const wxString& text, int field);
    // The temperature of a pixel for the read-out; false outside the thermogram.
    bool ReadTemperature(const wxPoint& pixel, std::int32_t hit, double& temperature) const;
    sIRMarker* EditedMarker();

    wxDeviceIRBase* m_device;
    const wxBitmap* m_picture;
    std::vector<sIRMarker>* m_markers;
    std::int32_t m_selected = 0;
    std::vector<wxRect> m_rects;
    std::int32_t m_zoom;
    wxPoint m_contextPoint;
    std::int32_t m_addMode = -1;
    TermoParams* m_settings;

    // The gesture in progress.
    std::int32_t m_editIndex = -1;
    bool m_drawingPolygon = false;
    bool m_created = false;
    std::int32_t m_vertexIndex = 0;
    std::int32_t m_part = 0;
    wxPoint m_lastMouse;
    wxPoint m_grab;
    double m_gx = 0;
    double m_gy = 0;
    double m_gw = 0;
    double m_gh = 0;
    wxRect m_press;

    wxDECLARE_EVENT_TABLE();
};
