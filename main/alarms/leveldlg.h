// The dialog "Alarm set": edits one alarm set in the caller's record. Band edges come from a frequency
// range and a quantizing rule, base levels from the mean band RMS of chosen stored measurements, scaled by
// a warning and an alarm factor; edges and levels are corrected in a grid and shown over a spectrum.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxCurvaWindow;
class wxDbVectorData;
class wxDbVibroAv;
class wxDbVibroDb;
class wxDbVibroGrEx;
class wxDbVibroTg;
class wxDbVibroVL;
class wxGrid;
class wxGridEvent;
class wxSpinCtrl;
class wxTextCtrl;

enum
{
    ID_LEVELDLG_NAME = 5000,
    ID_LEVELDLG_QUANTIZING = 5002,
    ID_LEVELDLG_FMIN = 5003,
    ID_LEVELDLG_FMAX = 5004,
    ID_LEVELDLG_OCTAVE = 5005,
    ID_LEVELDLG_BANDS = 5006,
    ID_LEVELDLG_AVS = 5007,
    ID_LEVELDLG_BYMAX = 5008,
    ID_LEVELDLG_INDB = 5009,
    ID_LEVELDLG_WARNING_DB = 5010,
    ID_LEVELDLG_ALARM_DB = 5011,
    ID_LEVELDLG_WARNING_PERCENT = 5012,
    ID_LEVELDLG_ALARM_PERCENT = 5013,
    ID_LEVELDLG_MEASUREMENTS = 5014,
    ID_LEVELDLG_RESULTS = 5015,
    ID_LEVELDLG_OK = 5100,
    ID_LEVELDLG_RECALC = 5102,
    ID_LEVELDLG_UNDO = 5108,
    ID_LEVELDLG_APPLY = 5116
};

// Columns of the measurements grid; the last, hidden, holds the archivevector ID.
enum
{
    LEVELDLG_COL_USE,
    LEVELDLG_COL_TAG,
    LEVELDLG_COL_DATE,
    LEVELDLG_COL_DESCRIPTION,
    LEVELDLG_COL_ID
};

// The topic of the help book that the dialog asks for.
constexpr long kAlarmSetHelpTopic = 100721;

class wxLevelDlg : public wxDialog
{
public:
    // set: the record edited in place (not owned); its connection serves the measurements.
    wxLevelDlg(wxWindow* parent, wxDbVibroVL* set, const wxString& description);
    // Keeps the factors, the size and the chart's settings.
    ~wxLevelDlg() override;

    wxString GetDescription() const;

    // Derives the bands from the range fields and the levels from the ticked measurements into the
    // record; false, the record unchanged, for a range or division that makes no set.
    bool ComputeBaseLevel();
    // The grid's edges pass when each one after the first is above the first.
    bool CheckEdges() const;
    void FillResults();
    void ReadResults();
    void UpdateChart();

    double GetWarningFactor() const { return m_warningFactor; }
    double GetAlarmFactor() const { return m_alarmFactor; }
    wxGrid* GetMeasurements() const { return m_measurements; }
    wxGrid* GetResults() const { return m_results; }
    wxCurvaWindow* GetChart() const { return m_chart; }

    void OnMeasurementSelect(wxGridEvent& event);
    void OnQuantizing(wxCommandEvent& event);
    void OnLevelChange(wxCommandEvent& event);
    void OnRecalc(wxCommandEvent& event);
    void OnResultChanged(wxGridEvent& event);
    void OnShowChart(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    void BuildLayout(const wxString& description);
    void InitChart();
    void LoadSettings();
    void SaveSettings();
    void FillMeasurements();
    void InitControls();
    void SetEdgeRow(int row, double edge);
    void SetBandRow(int row, int band, double warning, double alarm);
    // The level as the grid shows it (dB against the quantity's zero level when the set is in dB).
    double ShownLevel(double level);
    char GetSetLetter() const;
    void EnableEdits(bool enable);
    // The vector of measurements row with the record's bands and levels; false when it does not load.
    bool LoadRowVector(int row);
    // The shown vector's spectrum and band values into plots 0 and 1.
    void ShowVectorPlots();

    wxDbVibroVL* m_set;
    std::unique_ptr<wxDbVibroAv> m_archive;
    std::unique_ptr<wxDbVibroTg> m_tags;
    std::unique_ptr<wxDbVibroGrEx> m_groups;
    std::unique_ptr<wxDbVibroDb> m_decibels;
    std::unique_ptr<wxDbVectorData> m_vector;
    unsigned m_groupId = 0;
    int m_shownRow = 0;
    double m_warningFactor = 3;
    double m_alarmFactor = 6;

    wxGrid* m_measurements = nullptr;
    wxGrid* m_results = nullptr;
    wxCurvaWindow* m_chart = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxChoice* m_quantizing = nullptr;
    wxSpinCtrl* m_bands = nullptr;
    wxChoice* m_octave = nullptr;
    wxTextCtrl* m_fMin = nullptr;
    wxTextCtrl* m_fMax = nullptr;
    wxChoice* m_avs = nullptr;
    wxCheckBox* m_byMax = nullptr;
    wxCheckBox* m_inDb = nullptr;
    wxTextCtrl* m_warningDb = nullptr;
    wxTextCtrl* m_warningPercent = nullptr;
    wxTextCtrl* m_alarmDb = nullptr;
    wxTextCtrl* m_alarmPercent = nullptr;
    wxButton* m_apply = nullptr;
    wxButton* m_undo = nullptr;

    wxDECLARE_EVENT_TABLE();
};
