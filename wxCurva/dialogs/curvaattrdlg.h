// The chart attribute dialog: title, colours, plot-area fill and pen, axes, plots, comments, drawing engine
// and legend of a whole chart, edited on a clone that the dialog shows as a live sample. The caller's chart
// changes only when it takes GetAttr back after OK.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

class wxCurvaBase;
class wxButton;
class wxChoice;
class wxTextCtrl;

enum
{
    wxID_CHART_AXES = 3801,
    wxID_CHART_AXIS_CHANGE = 3802,
    wxID_CHART_PLOTS = 3803,
    wxID_CHART_PLOT_CHANGE = 3804,
    wxID_CHART_TEXTS = 3805,
    wxID_CHART_TEXT_CHANGE = 3806,
    wxID_CHART_TITLE = 3807,
    wxID_CHART_TITLE_CHANGE = 3808,
    wxID_CHART_BACKGROUND = 3809,
    wxID_CHART_FILL = 3810,
    wxID_CHART_BRUSH = 3811,
    wxID_CHART_PEN = 3812,
    wxID_CHART_ENGINE = 3813,
    wxID_CHART_BUFFERED = 3814,
    wxID_CHART_LEGEND_VISIBLE = 3815,
    wxID_CHART_LEGEND_CHANGE = 3816,
    wxID_CHART_LEGEND_POS = 3817
};

class wxCurvaAttrDlg : public wxDialog
{
public:
    // The chart is only read: its clone, a child of the dialog, takes every edit.
    wxCurvaAttrDlg(wxWindow* parent, wxCurvaBase& chart, const wxString& title);

    wxCurvaBase& GetAttr() { return *m_clone; }
    // The "Attributes" group, to which a derived dialog appends its rows.
    wxBoxSizer& GetAttrSizer() { return *m_attributes; }

protected:
    void OnText(wxCommandEvent& event);
    void OnTitle(wxCommandEvent& event);
    void OnWColor(wxCommandEvent& event);
    void OnTransparent(wxCommandEvent& event);
    void OnPColor(wxCommandEvent& event);
    void OnPen(wxCommandEvent& event);
    void OnAxisChange(wxCommandEvent& event);
    void OnPlotChange(wxCommandEvent& event);
    void OnTextChange(wxCommandEvent& event);
    void OnDrawEngine(wxCommandEvent& event);
    void OnDrawBuff(wxCommandEvent& event);
    void OnLegendVisible(wxCommandEvent& event);
    void OnLegendPos(wxCommandEvent& event);
    void OnLegendChange(wxCommandEvent& event);

private:
    // The list entry of axis k (0 the X axis) and of plot i, from what they hold now.
    wxString AxisEntry(unsigned k);
    wxString PlotEntry(unsigned i);
    wxChoice* Choice(int id);
    // A colour chosen in the colour dialog, starting from colour; false on Cancel.
    bool ChooseColour(wxColour& colour);

    wxCurvaBase* m_clone;
    wxBoxSizer* m_attributes;

    wxDECLARE_EVENT_TABLE();
};
