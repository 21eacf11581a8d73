// The text attribute dialog: font, colours, background and angle of a chart text, and, as far as what is
// edited has them, its string, alignment, justification and placement in the chart, with a live sample.
// The caller's text changes only when it copies GetAttr after OK.
#pragma once

#include "wxCurva/objects/curvaobjects.h"

#include <wx/brush.h>
#include <wx/button.h>
#include <wx/dialog.h>

// The sample: the edited text drawn in a plot-area frame at its binding, with its box and its anchor.
class wxCurvaTextAttrCtrl : public wxWindow
{
public:
    wxCurvaTextAttrCtrl(wxWindow* parent, const wxCurvaTextObj& text);

    wxCurvaTextObj& Text() { return m_text; }

    void OnPaint(wxPaintEvent& event);
    // The sample as painted into a control of this size.
    void DrawSample(wxDC& dc, const wxSize& size);

private:
    wxCurvaTextObj m_text;
    wxBrush m_brush;

    wxDECLARE_EVENT_TABLE();
};

enum
{
    wxID_TEXT_FONT = 3301,
    wxID_TEXT_BACKMODE = 3302,
    wxID_TEXT_BACKCOLOUR = 3303,
    wxID_TEXT_STRING = 3304,
    wxID_TEXT_BINDH = 3305,
    wxID_TEXT_BINDV = 3306,
    wxID_TEXT_ALIGNH = 3307,
    wxID_TEXT_ALIGNV = 3308,
    wxID_TEXT_JUSTIFH = 3309,
    wxID_TEXT_JUSTIFV = 3310,
    wxID_TEXT_ANGLE = 3311,
    wxID_TEXT_XLABEL = 3312,
    wxID_TEXT_YLABEL = 3313,
    wxID_TEXT_X = 3412,
    wxID_TEXT_Y = 3413
};

class wxTextAttrDlg : public wxDialog
{
public:
    // The text style is the string field's window style; chart, when a chart control, offers its axes for
    // binding.
    wxTextAttrDlg(wxWindow* parent, const wxCurvaTextAttr& attr, long textStyle, const wxString& title,
                  wxWindow* chart);

    // The edited text object seen as attributes; a text or text object caller casts it back.
    wxCurvaTextAttr& GetAttr() { return m_sample->Text(); }

    // Reads a position typed for the binding of the given choice; false when it does not read.
    bool DoParse(int choiceId, const wxString& text, double& value);

protected:
    void OnFont(wxCommandEvent& event);
    void OnBackMode(wxCommandEvent& event);
    void OnBackColor(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnBindH(wxCommandEvent& event);
    void OnBindV(wxCommandEvent& event);
    void OnAlignH(wxCommandEvent& event);
    void OnAlignV(wxCommandEvent& event);
    void OnJustifH(wxCommandEvent& event);
    void OnJustifV(wxCommandEvent& event);
    void OnAngle(wxCommandEvent& event);

private:
    // Shows a layout position in its field for the binding chosen in choiceId.
    void ShowPosition(int choiceId, int fieldId, int labelId, double value, bool units);
    // Replaces the bits of mask in the alignment with the item's bit (item 1 or 2).
    void SetAlignmentBits(int mask, int first, int second, int item);

    wxCurvaTextAttrCtrl* m_sample;
    wxButton* m_backColour;

    wxDECLARE_EVENT_TABLE();
};
