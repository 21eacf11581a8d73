// The frame "Archive of historical vector data": the archived spectra and waveforms of a set of vibration
// tags as a tree, one item per tag and under it one per vector, filtered by equipment, tag, state, type and
// a time range; the chosen vector shown in a point chart panel with its point's fault-frequency sets; the
// deletes, the drag of vectors and the chart of a list of vectors.
#pragma once

#include "RotorNode/vectors/archivetree.h"
#include "platform/odbc/parameters.h"
#include "wxCurva/windows/advframe.h"

#include <memory>

class wxChoice;
class wxDateEvent;
class wxDateTimePickerCtrlUniv;
class wxDb;
class wxDbMechanism;
class wxDbVibroAv;
class wxDbVibroEq;
class wxDbVibroGrEx;
class wxDbVibroSt;
class wxDbVibroTg;
class wxPanel;
class wxRibbonBar;
class wxRibbonBarEvent;
class wxRibbonButtonBarEvent;
class wxSplitterWindow;
class wxTagVectPanel;

enum
{
    ID_ARCHIVE_TREE = 30000,
    ID_ARCHIVE_STATE,
    ID_ARCHIVE_TYPE,
    ID_ARCHIVE_TAG,
    ID_ARCHIVE_EQUIPMENT,
    ID_ARCHIVE_START,
    ID_ARCHIVE_END,
    ID_ARCHIVE_DELETE,
    ID_ARCHIVE_SHOW_LIST,
    ID_ARCHIVE_DELETE_ALL,
    ID_ARCHIVE_DELETE_UNKNOWN,
    ID_ARCHIVE_COLLAPSE_ALL,
    ID_ARCHIVE_EXPAND_ALL,
    ID_ARCHIVE_UPDATE
};

// The access level that deletes need; below it the three delete commands are disabled.
constexpr int kArchiveDeleteLevel = 3;

class wxMainFrame : public wxAdvFrame
{
public:
    // tagId 0: every vector tag (of equipmentId, 0: of all equipment); a tag fixes both choices. Builds the
    // controls, loads the settings and fills the tree; the caller shows the frame.
    wxMainFrame(wxWindow* parent, const wxString& title, wxDb* db, int tagId, int equipmentId);
    ~wxMainFrame() override;

    // Empties and refills the tree; the number of vector items.
    int FillTree();
    // Refill, then the focused vector, or the empty pane when no vector is left.
    void UpdateTree();
    // The tag the tags table stands on with its vectors under top; the number of vectors.
    int AddTag(const wxTreeItemId& top);
    // The focused vector item in a new chart panel; a panel that cannot show its vector leaves the old pane
    // and the reason is logged.
    void ShowVector();
    void LoadSettings();
    void SaveSettings();

    wxArchiveTree* GetTree() const { return m_tree; }
    wxTagVectPanel* GetChartPanel() const { return m_chart; }
    wxChoice* GetStateChoice() const { return m_stateChoice; }
    wxChoice* GetTypeChoice() const { return m_typeChoice; }
    wxChoice* GetTagChoice() const { return m_tagChoice; }
    wxChoice* GetEquipmentChoice() const { return m_equipmentChoice; }
    wxDateTimePickerCtrlUniv* GetStartPicker() const { return m_start; }
    wxDateTimePickerCtrlUniv* GetEndPicker() const { return m_end; }
    wxRibbonBar* GetRibbon() const { return m_ribbon; }
    bool CanDelete() const { return m_accessLevel >= kArchiveDeleteLevel; }
    // The text of the vectors the tree's selection drags: "%d," per selected vector item.
    wxString DragText() const;

    void OnRibbonHelp(wxRibbonBarEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnGetToolTip(wxTreeEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEquipmentChoice(wxCommandEvent& event);
    void OnFilterChoice(wxCommandEvent& event);
    void OnStartChanged(wxDateEvent& event);
    void OnEndChanged(wxDateEvent& event);
    void OnUpdate(wxRibbonButtonBarEvent& event);
    void OnDeleteAll(wxRibbonButtonBarEvent& event);
    void OnDeleteUnk(wxRibbonButtonBarEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnShowList(wxCommandEvent& event);
    void OnCollapseAll(wxCommandEvent& event);
    void OnExpandAll(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

private:
    void BuildControls(int tagId, int equipmentId);
    void BuildRibbon();
    void BuildImages();
    // The tag choice; the equipment of a fixed tag.
    int FillTagChoice(int tagId, int equipmentId);
    void FillEquipmentChoice(int equipmentId);
    // Tags of vector groups, of equipment when above 0, into the tag choice after "All".
    void AppendVectorTags(int equipment, bool shortNameFallback);
    // The vector tags the tag choice lists: the scope of "All".
    wxString ChosenTagsClause(wxDbParams& params) const;
    // Asks, deletes the rows of where, commits or rolls back and logs error; whether rows went.
    bool DeleteRows(const wxString& question, const wxString& where, const wxDbParams& params,
                    const wxString& error);
    // The ID the selected entry of a filter choice carries: 0 for "All", -1 without a selection.
    static int ChoiceId(const wxChoice* choice);
    // The data of a valid item, else null.
    wxTAGItemData* ItemData(const wxTreeItemId& item) const;
    // Replaces the right pane by window and destroys the old one.
    void ReplacePane(wxWindow* window);

    wxSplitterWindow* m_splitter = nullptr;
    wxPanel* m_placeholder = nullptr;
    wxArchiveTree* m_tree = nullptr;
    wxTagVectPanel* m_chart = nullptr;
    wxRibbonBar* m_ribbon = nullptr;
    wxChoice* m_stateChoice = nullptr;
    wxChoice* m_typeChoice = nullptr;
    wxChoice* m_equipmentChoice = nullptr;
    wxChoice* m_tagChoice = nullptr;
    wxDateTimePickerCtrlUniv* m_start = nullptr;
    wxDateTimePickerCtrlUniv* m_end = nullptr;
    std::unique_ptr<wxDbVibroAv> m_archive;
    std::unique_ptr<wxDbVibroTg> m_tags;
    std::unique_ptr<wxDbVibroGrEx> m_groups;
    std::unique_ptr<wxDbVibroEq> m_equipments;
    std::unique_ptr<wxDbVibroSt> m_states;
    std::unique_ptr<wxDbMechanism> m_machine;
    bool m_treeReady = true;
    int m_accessLevel = 0;
    // Tree images of the four state looks (alarm, warning, normal, no levels) and of the kinds by SubType.
    int m_stateImages[4] = {};
    int m_kindImages[4] = {};

    wxDECLARE_EVENT_TABLE();
};
