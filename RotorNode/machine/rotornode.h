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
    // Until the machine's own menu comes: one submenu per vector kind ("Show spectrum", "Show envelope
    // spectrum", "Show waveform", "Show envelope waveform") of the points with such a tag, ids from 10020 up.
    bool BuildContextMenu(wxMenu* menu) override;
    // An item of those submenus opens the point's newest vector of that kind in a frame of its own.
    void OnContextMenuCommand(wxWindow* parent, int id) override;
    bool HasViewPanel() override { return true; }
    // No view of its own yet: the host shows none.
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
    // The latest measurement's time plus the control period; invalid without a measurement.
    wxDateTime GetControlDate() const;

    // The prompt that Insert asks a new text id through; a null function restores the text entry dialog.
    static void SetTextPrompt(wxTextPromptFunction prompt);

private:
    wxRotorNode(const wxRotorNode& source);
    bool CopyOwnTags(const wxRotorNode& source, int& result);
    void CopyLabels(const wxRotorNode& source);

    std::unique_ptr<wxDbMechanism> m_machine;
    // The tags of the items of the last context menu, in the order of their ids: the vector tags, then
    // from m_firstTrendItem on the points' value tags of the trend items.
    std::vector<SQLUINTEGER> m_vectorMenuTags;
    size_t m_firstTrendItem = 0;
    // The fill of the tree this node was made in, kept so that its machines go before the connection.
    std::shared_ptr<wxMachineFill> m_fill;
};
