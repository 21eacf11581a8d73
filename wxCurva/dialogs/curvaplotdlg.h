// The plot attribute dialog: visibility, name, unit, description, style and pen of one plot, with a preview
// drawn by the plot's own drawing and read-only statistics of its data. The caller's plot changes only when
// it copies GetAttr after OK.
#pragma once

#include "wxCurva/objects/curvaplot.h"

#include <wx/brush.h>
#include <wx/dialog.h>

#include <memory>

// The preview: a clone of the plot, its data included, drawn from edge to edge.
class wxPlotAttrCtrl : public wxWindow
{
public:
    wxPlotAttrCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                   const wxCurvaPlotAttr& attr, const wxBrush& brush);

    wxCurvaPlotAttr& Attr() { return *m_attr; }

    void OnPaint(wxPaintEvent& event);
    // The preview as painted into a control of this size.
    void DrawSample(wxDC& dc, const wxSize& size);

private:
    std::unique_ptr<wxCurvaPlotAttr> m_attr;
    wxBrush m_brush;

    wxDECLARE_EVENT_TABLE();
};

enum
{
    wxID_PLOT_PEN = 3501,
    wxID_PLOT_STYLE = 3504,
    wxID_PLOT_VISIBLE = 3505,
    wxID_PLOT_NAME = 3506,
    wxID_PLOT_UNIT = 3507,
    wxID_PLOT_DESC = 3508
};

class wxPlotAttrDlg : public wxDialog
{
public:
    wxPlotAttrDlg(wxWindow* parent, const wxCurvaPlotAttr& attr, const wxString& title);

    // The preview's clone with the edits made so far; the texts and visibility join it on OK.
    wxCurvaPlotAttr& GetAttr() { return m_sample->Attr(); }

protected:
    void OnPen(wxCommandEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxPlotAttrCtrl* m_sample;

    wxDECLARE_EVENT_TABLE();
};
