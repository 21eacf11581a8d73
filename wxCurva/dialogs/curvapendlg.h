// The pen attribute dialog: colour, style, width, cap and join of one pen with a live sample. The caller's
// pen changes only when it copies GetPen after OK.
#pragma once

#include <wx/brush.h>
#include <wx/dialog.h>
#include <wx/pen.h>

class wxChoiceLineStyle;

// The sample: a frame in the brush and a line across in the pen.
class wxPenAttrCtrl : public wxWindow
{
public:
    wxPenAttrCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, const wxPen& pen,
                  const wxBrush& brush);

    wxPen& Pen() { return m_pen; }

private:
    void OnPaint(wxPaintEvent& event);

    wxPen m_pen;
    wxBrush m_brush;

    wxDECLARE_EVENT_TABLE();
};

enum
{
    wxID_PEN_CAP = 3401,
    wxID_PEN_JOIN = 3402,
    wxID_PEN_COLOUR = 3403,
    wxID_PEN_STYLE = 3404,
    wxID_PEN_WIDTH = 3405
};

class wxPenAttrDlg : public wxDialog
{
public:
    wxPenAttrDlg(wxWindow* parent, const wxPen& pen, const wxString& title);

    wxPen& GetPen() { return m_sample->Pen(); }

    void OnCap(wxCommandEvent& event);
    void OnJoin(wxCommandEvent& event);
    void OnPen(wxCommandEvent& event);

private:
    wxPenAttrCtrl* m_sample;

    wxDECLARE_EVENT_TABLE();
};
