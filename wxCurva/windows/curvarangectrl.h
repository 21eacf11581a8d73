// The in-place editor of one end of an axis range: opened by a double click near an axis end, it sends the
// typed value to the chart window and closes, or rings and stays open for a value it cannot take.
#pragma once

#include <wx/textctrl.h>

class wxCurvaAxis;
class wxCurvaBase;

// The command the editor sends: int = axis (-1 the X axis), extra long = 1 for the minimum end and 0 for the
// maximum, client data = a new double with the value, which the receiver frees.
constexpr int wxID_CURVA_RANGE = 9002;

class wxCurvaTextRangeCtrl : public wxTextCtrl
{
public:
    // A child of chart editing the minimum (min true) or maximum end of axis (index -1: the X axis).
    wxCurvaTextRangeCtrl(wxWindow* chart, int index, wxCurvaAxis* axis, bool min);

    // Opens the editor for the axis end near client point (x, y) of the chart: on a Y axis within a tenth of
    // the plot height of its bottom (minimum) or top (maximum) end, on the X axis within a tenth of the
    // plot width of its left or right end. Null where no end is near or where the axis's labels cannot be
    // read back; refused tells which (it ends the double click's handling at once).
    static wxCurvaTextRangeCtrl* Open(wxCurvaBase* chart, int x, int y, bool* refused = nullptr);

    // Takes the typed value when it parses and lies on its side of the other end: sends it and closes.
    // Rings in every case; false leaves the editor open.
    bool Apply();

protected:
    void OnEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    void Close();

    double m_min;
    double m_max;
    bool m_isMin;
    wxCurvaAxis* m_axis;
    int m_index;
    bool m_closing = false;

    wxDECLARE_EVENT_TABLE();
};
