// The machine node of the equipment tree: a tree node with its machine row, measurement points and their
// tags, vibration group, equipments row, measurements, state and control dates.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"

#include <wx/colour.h>
#include <wx/datetime.h>

#include <functional>
#include <memory>
#include <vector>

class wxDbMechanism;
class wxMachineFill;

// Asks the user for a text: caption, message, the text shown first (and the answer), its longest length.
// False when the user gave up.
using wxTextPromptFunction =
    std::function<bool(const wxString& caption, const wxString& message, wxString& text, int maxLength)>;

// The machine's commands of its tree menu (the host passes 10001 to 10100 on to the node).
enum
{
    ID_MACHINE_REPORT_CURRENT = 10001,
    ID_MACHINE_REPORT_DATE = 10002,
    ID_MACHINE_REPORT_HISTORY = 10003,
    ID_MACHINE_CHART_SETS = 10005,
    ID_MACHINE_TREND_MAX = 10006,
    ID_MACHINE_VECTORS_ARCHIVE = 10007
};

// The colour of a control date: yellow when it falls on the day of now, red when earlier, white else.
wxColour ControlDateColour(const wxDateTime& controlDate, const wxDateTime& now);

class wxRotorNode : public wxTreeNodeBase
{
public:
    wxRotorNode();
    ~wxRotorNode() override;

    // The base's Init, then the machine row with its points, picture, state and unit; a new machine gets
    // velocity, no class, today's dates and periods of 30 and 7 days, 200 and 50 hours.
    bool Init(wxDbVibroNT* nodeType, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parent) override;
    // A copy whose points keep the groups of the source's tags, to be written by InsertCopy.
    wxTreeNodeBase* Clone() override;
    // "PointsCount": the number of points as a long.
    bool GetProperty(const wxString& name, wxVariant& value) override;
    // "TablePtr" gives the machine record's address in place of a text. The text lives in one object of
    // the process that the next call on any machine node overwrites; never null.
    const wchar_t* GetValue(const wxString& key) override;
    bool RefreshState() override;
    bool HasState() override { return true; }
    int GetState() override;
    bool IsMachinery() override { return true; }
    double GetMaxValue() override;
    // "%.1lf" of the latest measurement's largest value; empty without a measurement.
    wxString GetValueText() override;
    wxString GetUnitText() override;
    // The submenu "Custom reports" (current state, selected date, all list; disabled without a
    // measurement), "Chart sets", "Trend of the max" (with more than one point; disabled without a
    // measurement) and "Vectors archive" (when a point keeps vectors).
    bool BuildContextMenu(wxMenu* menu) override;
    // Carries out one of those commands with windows above parent; other ids do nothing.
    void OnContextMenuCommand(wxWindow* parent, int id) override;
    bool HasViewPanel() override { return true; }
    // The machine's view notebook with its picture at its own size.
    wxWindow* CreateViewPanel(wxWindow* parent) override;
    wxTreeNodePanelBase* CreatePropertiesPanel(wxWindow* parent) override;
    // The tree row, then the machine with its points; false when either fails.
    bool Update() override;
    // Insert, then the source machine's own tags (re-prefixed paths) and its picture labels.
    int InsertCopy(const wxTreeNodeBase* source) override;
    // The tree row, then the machine with its points; a text id that is taken is asked for again until
    // it is unique or the user gives up (-1).
    int Insert() override;
    // Every row of the machine: zones, labels, tree row, archived values, points, tags, groups,
    // measurements, equipments row, route memberships and the machine row. False at the first failure,
    // for the host to roll back.
    bool Delete() override;

    wxDbMechanism* GetMachine() const { return m_machine.get(); }

    // The report of the measurement at when (invalid: the latest one) in a report viewer; nothing without
    // that measurement or the template.
    void CreateReport(wxWindow* parent, const wxDateTime& when);
    // The history report from the day of from (invalid: from the first measurement) in a report viewer.
    void CreateHistoryReport(wxWindow* parent, const wxDateTime& from);
    // The time of a measurement the user picks from the machine's measurements; invalid when there is none
    // or the user cancels.
    wxDateTime SelectMeasDate(wxWindow* parent, const wxString& title);
    // The latest measurement's time plus the control period; invalid without a measurement.
    wxDateTime GetControlDate() const;

    // The prompt that Insert asks a new text id through; a null function restores the text entry dialog.
    static void SetTextPrompt(wxTextPromptFunction prompt);

private:
    wxRotorNode(const wxRotorNode& source);
    bool CopyOwnTags(const wxRotorNode& source, int& result);
    void CopyLabels(const wxRotorNode& source);

    std::unique_ptr<wxDbMechanism> m_machine;
    // The fill of the tree this node was made in, kept so that its machines go before the connection.
    std::shared_ptr<wxMachineFill> m_fill;
};
