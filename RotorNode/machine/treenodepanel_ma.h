// The machine's page of the node dialog: identification, masters, standard, class and limits, turning
// speed, the measurement points with their vector kinds, bearings and factors, acquisition sets, control
// periods, service dates and the picture. Its handlers change only the page; Validate writes the record.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/arrstr.h>

#include <vector>

class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxGrid;
class wxGridEditorCreatedEvent;
class wxNotebook;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinEvent;
class wxStaticBitmap;
class wxTextCtrl;
class wxRotorNode;
class wxBitmap;

enum
{
    ID_MA_CLASS = 3000,
    ID_MA_AVS = 3001,
    ID_MA_POINTS_COUNT = 3002,
    ID_MA_POINT = 3003,
    ID_MA_TEMPLATE = 3004,
    ID_MA_IMAGE_FILE = 3005,
    ID_MA_SPEED_UNIT = 3006,
    ID_MA_STANDARD = 3007,
    ID_MA_IMAGE_DB = 3008,
    ID_MA_COPY_POINT = 3009,
    ID_MA_IMAGE_CLEAR = 5119
};

// The vector kinds in the order of the panel's kind lists.
enum
{
    KIND_SPECTRUM,
    KIND_WAVEFORM,
    KIND_ENVELOPE_SPECTRUM,
    KIND_ENVELOPE_WAVEFORM,
    KIND_COUNT
};

// Columns of the points grid.
enum
{
    POINT_COL_ID,
    POINT_COL_NAME,
    POINT_COL_BEARING,
    POINT_COL_FACTOR,
    POINT_COL_WAVEFORM,
    POINT_COL_SPECTRUM,
    POINT_COL_ENV_WAVEFORM,
    POINT_COL_ENV_SPECTRUM,
    POINT_COL_BEAR_ID,
    POINT_COL_OPT_FACTOR,
    POINT_COL_OPT_NAME,
    POINT_COL_RAW_SET,
    POINT_COL_ENV_SET,
    POINT_COL_COUNT
};

class wxTreeNodePanelMa : public wxTreeNodePanelBase
{
public:
    wxTreeNodePanelMa(wxWindow* parent, wxRotorNode* node);
    ~wxTreeNodePanelMa() override;

    // Checks the page and writes it into the node's machine record; false keeps the dialog open.
    bool Validate() override;

    // Names of a kind's list: entry 0 "Not use", then the vector groups that take the kind.
    const wxArrayString& GetKindNames(int kind) const { return m_kindNames[kind]; }
    // The list entry whose group is groupId; -1 when the group is not listed.
    int FindKindGroup(int kind, unsigned long groupId) const;

private:
    void BuildGeneralPage(wxNotebook* book);
    void BuildMastersPage(wxNotebook* book);
    void BuildLimitsPage(wxNotebook* book);
    void BuildPointsPage(wxNotebook* book);
    void BuildOrderPage(wxNotebook* book);
    void BuildServicePage(wxNotebook* book);
    void BuildImagePage(wxNotebook* book);

    void FillPointsGrid();
    void FillKindLists();
    void FillAcquisitionSets();
    void AppendPointRow(int row);
    void SetKindCells(int row, int kindColumn, int kind, const wxString& text);
    void SetBearingChoices(int row, const wxString& bearing);
    void UpdatePointButtons();
    void ShowPicture(const wxBitmap& bitmap);
    // The grid's current row, the first when the cursor is outside the rows; -1 without rows.
    int CurrentPointRow() const;
    // The group of a kind column's text; a stored point's group that its list does not show is kept
    // while the cell still shows "Not use".
    unsigned long KindGroupOfCell(int row, int kind) const;
    // Every archived vector of the stored points' tags that needs it gets its rotation frequency anew.
    bool RerateArchivedVectors(const std::vector<bool>& factorChanged, bool speedChanged);
    // Moves to the points page with the cursor in the text id cell of row.
    void ShowPointCell(int row);

    void OnStandard(wxCommandEvent& event);
    void OnAVS(wxCommandEvent& event);
    void OnClass(wxCommandEvent& event);
    void OnSpeedUnit(wxCommandEvent& event);
    void OnPointsCount(wxSpinEvent& event);
    void OnPoint(wxCommandEvent& event);
    void OnCopyPoint(wxCommandEvent& event);
    void OnTemplate(wxCommandEvent& event);
    void OnGridEditorCreated(wxGridEditorCreatedEvent& event);
    void OnBearingChoice(wxCommandEvent& event);
    void OnImageClear(wxCommandEvent& event);
    void OnImageF(wxCommandEvent& event);
    void OnImageDB(wxCommandEvent& event);

    // The speed in rpm that the speed control shows now.
    double GetSpeedRpm() const;
    // Whether the control shows the kept speed divided by factor (1 rpm, 60 Hz).
    bool ShowsKeptSpeed(double factor) const;
    void SelectStandard(int index);
    void SelectAVS(int index);
    void SelectClass(int index);
    long GetStandardId() const;

    wxRotorNode* m_node;
    wxNotebook* m_notebook = nullptr;
    std::vector<unsigned long> m_kindIds[KIND_COUNT];
    wxArrayString m_kindNames[KIND_COUNT];
    wxArrayString m_classNumbers;
    wxArrayString m_classDescriptions;
    std::vector<double> m_classHi;
    std::vector<double> m_classHiHi;
    std::vector<unsigned char> m_picture;
    wxString m_initialTextId;
    // The points as stored when the panel was built; a failed Validate leaves the record changed.
    std::vector<sMechPoint> m_storedPoints;
    // Per stored point and kind: the group of its tag when its list does not show it, else 0.
    std::vector<std::vector<unsigned long>> m_unlistedGroups;
    // The turning speed in rpm as stored or last typed: switching the unit shows it converted but never
    // rounds it, so that switching back and forth leaves the speed as it was.
    double m_speedRpm = 0;

    wxTextCtrl* m_textId = nullptr;
    wxTextCtrl* m_idNum = nullptr;
    wxTextCtrl* m_idFac = nullptr;
    wxTextCtrl* m_vendor = nullptr;
    wxTextCtrl* m_masters[5] = {};
    wxDatePickerCtrl* m_outputDate = nullptr;
    wxDatePickerCtrl* m_lastRepairDate = nullptr;
    wxTextCtrl* m_lifeTime = nullptr;
    wxTextCtrl* m_repairPeriod = nullptr;
    wxChoice* m_standard = nullptr;
    wxChoice* m_class = nullptr;
    wxTextCtrl* m_classDescription = nullptr;
    wxChoice* m_avs = nullptr;
    wxTextCtrl* m_warning = nullptr;
    wxTextCtrl* m_alarm = nullptr;
    wxSpinCtrlDouble* m_speed = nullptr;
    wxChoice* m_speedUnit = nullptr;
    wxSpinCtrl* m_pointsCount = nullptr;
    wxGrid* m_grid = nullptr;
    wxChoice* m_rawSet = nullptr;
    wxChoice* m_envSet = nullptr;
    wxTextCtrl* m_periods[4] = {};
    wxCheckBox* m_continuous = nullptr;
    wxStaticBitmap* m_pictureCtrl = nullptr;

    wxDECLARE_EVENT_TABLE();
};
