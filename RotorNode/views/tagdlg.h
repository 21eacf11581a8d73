// The dialog of one parameter of a machine: name, description, quantity and unit, display format, range
// and limits, and, for a parameter computed from the vibration data, its point (or, for a new one, its
// points), algorithm, quantity and the algorithm's values. It edits the caller's tag and group records and
// writes only table units itself (a typed quantity, a renamed unit); the caller stores the records.
#pragma once

#include <wx/dialog.h>

#include <memory>

class wxChoice;
class wxCollapsiblePane;
class wxComboBox;
class wxDbMechanism;
class wxDbVibroCalcType;
class wxDbVibroGrEx;
class wxDbVibroTg;
class wxDbVibroUnEx;
class wxGrid;
class wxTextCtrl;

enum
{
    ID_TAGDLG_ALGORITHM = 6000,
    ID_TAGDLG_POINT = 6001,
    ID_TAGDLG_QUANTITY = 5125
};

class wxDbTAGDlg : public wxDialog
{
public:
    // The records stay the caller's and must outlive the dialog; a tag ID of 0 is a new parameter.
    wxDbTAGDlg(wxWindow* parent, wxDbVibroGrEx* group, wxDbVibroTg* tag, wxDbMechanism* machine);
    ~wxDbTAGDlg() override;

    // OK's checks and work without closing; false, with a bell and the focus on the field at fault.
    bool TakeEntries();

    wxTextCtrl* GetNameCtrl() const { return m_name; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_description; }
    wxComboBox* GetQuantityCtrl() const { return m_quantity; }
    wxTextCtrl* GetUnitCtrl() const { return m_unit; }
    wxTextCtrl* GetFormatCtrl() const { return m_format; }
    // Limits in the order Max, HiHi, Hi, Lo, LoLo, Min.
    wxTextCtrl* GetLimitCtrl(int index) const { return m_limits[index]; }
    wxCollapsiblePane* GetPane() const { return m_pane; }
    wxChoice* GetPointCtrl() const { return m_point; }
    wxChoice* GetAlgorithmCtrl() const { return m_algorithm; }
    wxChoice* GetAvsCtrl() const { return m_avs; }
    wxGrid* GetParametersGrid() const { return m_parameters; }

private:
    void BuildGeneral(wxWindow* parent, wxSizer* sizer);
    void BuildLimits(wxWindow* parent, wxSizer* sizer);
    void BuildPane();
    // The stored computation of the tag into the pane; whether its algorithm was found.
    bool ShowFormula();
    // The rows of the selected algorithm's parameters, each with "0"; false when its row is not found.
    bool FillParameters();
    // Positions the calculation types on the Algorithm choice's row.
    bool FindSelectedAlgorithm();
    void OnQuantity(wxCommandEvent& event);
    void OnAlgorithm(wxCommandEvent& event);
    void OnPoint(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    bool Refuse(wxWindow* field);
    bool TakeUnit();
    bool TakeComputation();

    wxDbVibroTg* m_tag;
    wxDbVibroGrEx* m_group;
    std::unique_ptr<wxDbVibroUnEx> m_units;
    wxDbMechanism* m_machine;
    std::unique_ptr<wxDbVibroCalcType> m_calcTypes;
    bool m_isNew;

    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxComboBox* m_quantity = nullptr;
    wxTextCtrl* m_unit = nullptr;
    wxTextCtrl* m_format = nullptr;
    wxTextCtrl* m_limits[6] = {};
    wxCollapsiblePane* m_pane = nullptr;
    wxChoice* m_point = nullptr;
    wxChoice* m_algorithm = nullptr;
    wxChoice* m_avs = nullptr;
    wxGrid* m_parameters = nullptr;

    wxDECLARE_EVENT_TABLE();
};
