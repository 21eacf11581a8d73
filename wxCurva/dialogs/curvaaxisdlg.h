// The axis attribute dialog: range, scale, side, band width, pens, grid, title and tick-label format of one
// axis, edited on a copy that a live sample draws. The caller's axis changes only when it copies GetAttr
// after OK.
#pragma once

#include "wxCurva/objects/curvaaxis.h"

#include <wx/brush.h>
#include <wx/dialog.h>

// The sample: the edited axis drawn along a plot rectangle that leaves it the band it asks for.
class wxAxisAttrCtrl : public wxWindow
{
public:
    wxAxisAttrCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   const wxCurvaAxis& axis, bool vertical, const wxBrush& background);

    wxCurvaAxis& Axis() { return m_axis; }

    virtual void OnPaint(wxPaintEvent& event);
    // The sample as painted into a control of this size.
    void DrawSample(wxDC& dc, const wxSize& size);

private:
    wxCurvaAxis m_axis;
    bool m_vertical;
    wxBrush m_background;

    wxDECLARE_EVENT_TABLE();
};

enum
{
    wxID_AXIS_PEN = 3601,
    wxID_AXIS_GRIDPEN = 3602,
    wxID_AXIS_DRAWGRID = 3603,
    wxID_AXIS_FIXEDW = 3604,
    wxID_AXIS_WIDTH = 3605,
    wxID_AXIS_MIN = 3606,
    wxID_AXIS_MAX = 3607,
    wxID_AXIS_POS = 3609,
    wxID_AXIS_LOG = 3610,
    wxID_AXIS_NAME = 3611,
    wxID_AXIS_UNIT = 3612,
    wxID_AXIS_FORMAT = 3613,
    wxID_AXIS_TITLE = 3614,
    wxID_AXIS_LABELS = 3615,
    wxID_AXIS_KIND = 3616,
    wxID_AXIS_TZONE = 3617
};

class wxAxisAttrDlg : public wxDialog
{
public:
    // vertical: the axis is a Y axis.
    wxAxisAttrDlg(wxWindow* parent, const wxCurvaAxis& axis, bool vertical, const wxString& title);

    // The sample's copy with every change made so far.
    wxCurvaAxis& GetAttr() { return m_sample->Axis(); }

protected:
    void OnRange(wxCommandEvent& event);
    void OnPos(wxCommandEvent& event);
    void OnLog(wxCommandEvent& event);
    void OnPen(wxCommandEvent& event);
    void OnFixedW(wxCommandEvent& event);
    void OnWidth(wxCommandEvent& event);
    void OnDrawGrid(wxCommandEvent& event);
    void OnGridPen(wxCommandEvent& event);
    void OnName(wxCommandEvent& event);
    void OnTitle(wxCommandEvent& event);
    void OnLabels(wxCommandEvent& event);
    void OnTZone(wxCommandEvent& event);

private:
    // Opens the pen dialog on one pen of the copy.
    void EditPen(wxPen& pen);
    void Redraw();

    wxAxisAttrCtrl* m_sample;
    bool m_ready = false;

    wxDECLARE_EVENT_TABLE();
};
