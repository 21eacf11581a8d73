// The viewer's main frame: the ribbon, the tree of chart sets (groups and charts) beside the chart window
// of the selected chart, the time range of the charts, and the chart sets kept in the configuration group
// "PlotView".
#pragma once

#include "wxCurva/windows/advframe.h"
#include "wxCurva/windows/curvafactory.h"

#include <wx/ribbon/buttonbar.h>
#include <wx/treectrl.h>

class wxCurvaBaseUpdater;
class wxCurvaBaseWindow;
class wxDateTimePickerCtrlUniv;
class wxRibbonBar;
class wxSplitterWindow;
class wxTimePickerCtrl;

// Commands of the frame.
enum
{
    ID_VIEW_ADD_GROUP = 3301,
    ID_VIEW_ADD_CHART = 3302,
    ID_VIEW_DELETE = 3303,
    ID_VIEW_EDIT = 3304,
    ID_VIEW_COLLAPSE = 3305,
    ID_VIEW_EXPAND = 3306,
    ID_VIEW_TO_CHART = 3307,
    ID_VIEW_FROM_CHART = 3308,
    ID_VIEW_TREE = 3309,
    ID_VIEW_ABOUT = 5014
};

// The window class names of the two modes.
extern const char* const kStripWindowClass;
extern const char* const kChartWindowClass;

class wxMainFrame : public wxAdvFrame
{
public:
    // className is kStripWindowClass or kChartWindowClass; path the chart set to select ("group/chart"),
    // empty for the one selected last. The updater is not owned.
    wxMainFrame(wxCurvaBaseUpdater* updater, const wxString& className, const wxString& path);
    ~wxMainFrame() override;

    bool IsStripMode() const;
    wxTreeCtrl* GetTree() const { return m_tree; }
    wxRibbonButtonBar* GetChartsBar() const { return m_chartsBar; }
    // The chart window shown, null while the empty panel is shown.
    wxCurvaBaseWindow* GetShownWindow() const;
    wxTimePickerCtrl* GetSpanPicker() const { return m_span; }
    wxDateTimePickerCtrlUniv* GetStartPicker() const { return m_start; }
    wxDateTimePickerCtrlUniv* GetEndPicker() const { return m_end; }
    bool GetRewrite() const { return m_rewrite; }
    // Below access level 2 the tree's commands are disabled and do nothing.
    bool CanChangeTree() const { return m_access >= 2; }

    // The chart window of an item, null for a group.
    wxCurvaBaseWindow* ItemWindow(const wxTreeItemId& item) const;
    // Shows the item's chart window, attaching it on first show (the X range then follows the pickers).
    void ShowChart(const wxTreeItemId& item);
    // Frame geometry, the time range and the tree into "PlotView".
    void SaveState();

    // The time span of the span picker in seconds.
    long GetSpan() const;

    // Commands, public for the tests to drive them as the ribbon does.
    void OnAddGroup(wxRibbonButtonBarEvent& event);
    void OnAddChart(wxRibbonButtonBarEvent& event);
    void OnDeleteChart(wxRibbonButtonBarEvent& event);
    void OnEditChart(wxRibbonButtonBarEvent& event);
    void OnCollapse(wxRibbonButtonBarEvent& event);
    void OnExpand(wxRibbonButtonBarEvent& event);
    void OnToChart(wxRibbonButtonBarEvent& event);
    void OnFromChart(wxRibbonButtonBarEvent& event);
    void OnAbout(wxRibbonButtonBarEvent& event);
    // Moves the item (with its children) under target, or under target's group when target is a chart; a
    // target at or below the item itself is refused. Whether it moved.
    bool MoveItem(const wxTreeItemId& item, const wxTreeItemId& target);

    // A name may not hold the separator of stored groups.
    static bool IsValidName(const wxString& name);

private:
    void BuildRibbon();
    void LoadState(const wxString& path);
    // The parent of a new item: the selected group, the group of a selected chart, else the root.
    wxTreeItemId NewItemParent() const;
    // A new window of the mode's class with an empty name.
    wxCurvaBaseWindow* NewWindow();
    // Replaces the window shown by window (null: the empty panel).
    void ReplaceShown(wxWindow* window);
    // Copies item with its children under parent; the new item.
    wxTreeItemId CopyTreeItem(const wxTreeItemId& item, const wxTreeItemId& parent);
    bool IsAtOrBelow(const wxTreeItemId& item, const wxTreeItemId& top) const;
    void SetChartRange(wxCurvaBaseWindow* window);

    void OnSelChanged(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnToolTip(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnClose(wxCloseEvent& event);

    wxString m_className;
    wxCurvaFactory m_factory;
    wxCurvaBaseUpdater* m_updater;
    int m_access = 0;
    wxRibbonBar* m_ribbon = nullptr;
    wxRibbonButtonBar* m_chartsBar = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxWindow* m_empty = nullptr;
    wxTimePickerCtrl* m_span = nullptr;
    wxDateTimePickerCtrlUniv* m_start = nullptr;
    wxDateTimePickerCtrlUniv* m_end = nullptr;
    wxTreeItemId m_shownItem;
    wxTreeItemId m_dragged;
    bool m_rewrite = false;

    wxDECLARE_EVENT_TABLE();
};
