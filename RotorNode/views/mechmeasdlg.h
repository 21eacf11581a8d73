// The dialog of one route measurement of a machine, new or stored: its date and time, operator, hours in
// service, comment, device, start mark, and one value per measurement point.
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxDateTimePickerCtrlUniv;
class wxDbMechMeas;
class wxGrid;
class wxRotorNode;
class wxTextCtrl;

class wxDbMechMeasDlg : public wxDialog
{
public:
    // Edits the current row of measures (not owned); a stored one shows the values archived at its time.
    wxDbMechMeasDlg(wxWindow* parent, wxRotorNode* node, wxDbMechMeas* measures, bool isNew);

    // OK's work without closing: the entries into the row and the values, one per point. A value cell the
    // user left as it was shown keeps the stored value, not the rounded text. False, with the focus on the
    // entry at fault (a value's cell editor open), when the hours are no integer or a value no number.
    bool TakeEntries();
    const std::vector<double>& GetValues() const { return m_values; }

    wxDateTimePickerCtrlUniv* GetDatePicker() const { return m_date; }
    wxTextCtrl* GetHoursCtrl() const { return m_hours; }
    wxTextCtrl* GetOperatorCtrl() const { return m_operator; }
    wxTextCtrl* GetCommentCtrl() const { return m_comment; }
    // Null on a table without the device columns.
    wxTextCtrl* GetDeviceCtrl() const { return m_device; }
    wxCheckBox* GetStartCheck() const { return m_start; }
    wxGrid* GetValuesGrid() const { return m_grid; }

private:
    void OnOK(wxCommandEvent& event);
    void BuildValuesGrid(wxWindow* parent);

    wxDateTimePickerCtrlUniv* m_date = nullptr;
    wxTextCtrl* m_hours = nullptr;
    wxTextCtrl* m_operator = nullptr;
    wxCheckBox* m_start = nullptr;
    wxTextCtrl* m_comment = nullptr;
    wxTextCtrl* m_device = nullptr;
    wxGrid* m_grid = nullptr;
    wxRotorNode* m_node;
    wxDbMechMeas* m_measures;
    bool m_isNew;
    std::vector<double> m_values;
    // The stored values of a stored measurement and the texts they were shown as.
    std::vector<double> m_stored;
    std::vector<wxString> m_shown;

    wxDECLARE_EVENT_TABLE();
};

// The letter of the machine's quantity ("A" acceleration for AVS 1, "S" displacement for 3, else "V"),
// ", " and its unit.
wxString MeasureQuantityLabel(int avs, const wxString& unit);
