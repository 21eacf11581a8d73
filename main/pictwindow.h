// The scheme view: a node's picture with one indicator label per child node over it. In navigate mode it
// is a way through the plant and forwards the tree's commands; in edit mode labels and pointer ends are
// dragged and their looks edited, and the layout goes back to the tree table.
#pragma once

#include <wx/bitmap.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/treebase.h>

#include <functional>
#include <memory>
#include <vector>

class wxDbTree;
class wxDbVibro;
class wxDbVibroGr;
class wxDbVibroImg;
class wxDbVibroTg;
class wxDbVibroTr;
class wxGCDC;
class wxIndicatorText;
class wxMemoryDC;
class wxMenu;
class wxScalarStatesMap;
class wxTreeNodeBase;

// Commands of the view's own menus.
enum
{
    ID_SCHEME_DELETE_INDICATOR = 4000,
    ID_SCHEME_EDIT_INDICATOR = 4003,
    ID_SCHEME_CHANGE_TAG = 4004,
    ID_SCHEME_REAL_TIME = 4005,
    ID_SCHEME_ARCHIVE = 4006
};

// What a label stands for: a child node (kind 0) or a tag.
struct wxPictMarker
{
    wxTreeNodeBase* node = nullptr;
    // The node's tree-table ID, kept apart from the node, which a deletion in the tree may take away
    // before the layout is written.
    unsigned nodeId = 0;
    int tagId = 0;
    // A tag label of kind 2 offers no archive graphics.
    int kind = 0;
    // The child's LongName, the first line of the tool tip.
    wxString text;
    // Empty when the node has no value.
    wxString unit;
};

class wxPictWindow : public wxScrolledWindow
{
public:
    // Shows a menu at the mouse; the tests replace it, since a shown menu waits for the user.
    using MenuFunction = std::function<void(wxWindow* window, wxMenu& menu)>;

    wxPictWindow(wxWindow* parent, wxWindowID id, wxDbVibro* connection);
    ~wxPictWindow() override;

    // Writes pending label changes, then shows item's node of tree; false (an empty scheme) without a tree
    // or item, or when the node's tree-table row cannot be read.
    bool ShowNode(wxDbTree* tree, const wxTreeItemId& item);
    // Writes the node labels' layout when it changed and the account may edit; commits in any case.
    void SaveLabels();
    // Drops picture, labels and markers; the selected index stays.
    void ClearScheme();
    // Removes label index and its marker; an invalid index does nothing.
    void DeleteIndicator(int index);
    // Re-reads the values and states of the labels and repaints when one changed.
    void Update() override;
    // The node of a node label, null for a tag label or an invalid index.
    wxTreeNodeBase* GetLabelNode(int index) const;

    // The main window's edit-mode toggle: the drag mode becomes the pencil (on) or the arrow (off).
    void SetEditMode(bool on);
    bool IsEditMode() const { return m_editMode; }
    // Whether the account may change the scheme (delete rights and above).
    bool CanEdit() const { return m_accessLevel >= 3; }
    bool IsModified() const { return m_modified; }

    int GetLabelCount() const { return static_cast<int>(m_labels.size()); }
    wxIndicatorText& GetLabel(int index) { return *m_labels.at(static_cast<size_t>(index)); }
    const wxPictMarker& GetMarker(int index) const { return m_markers.at(static_cast<size_t>(index)); }
    int GetNodeLabelCount() const { return m_nodeLabels; }
    int GetSelectedIndex() const { return m_selected; }
    int GetContextLabel() const { return m_contextLabel; }
    const wxBitmap& GetPicture() const { return m_picture; }
    unsigned char GetOpacity() const { return m_opacity; }

    // The first label whose box holds point (picture coordinates); -1 when none.
    int HitLabel(const wxPoint& point) const;
    // The first label whose pointer end lies within a squared distance below 5 of point; -1 when none.
    int HitPointer(const wxPoint& point) const;
    // The box and pointer end of a label, in picture coordinates.
    wxRect GetLabelRect(int index) const;

    // Draws what a paint of the client area shows onto dc, which stands for the client area.
    void PaintScheme(wxGCDC& dc);

    // The node menu for node (the node shown or a child's); editing entries are disabled below delete rights.
    std::unique_ptr<wxMenu> CreateNodeMenu(wxTreeNodeBase* node) const;
    std::unique_ptr<wxMenu> CreateTagMenu(const wxPictMarker& marker) const;
    // The edit-mode menu of label index.
    std::unique_ptr<wxMenu> CreateEditMenu(int index) const;
    void SetMenuFunction(MenuFunction show) { m_showMenu = std::move(show); }

private:
    void LoadLabels();
    // Stands the node labels that were never placed in columns from the top left.
    void LayOutUnplacedLabels();
    // Adds the label and marker of node, whose row the tree table holds, after the node labels; the new
    // number of labels.
    int AddIndicator(wxTreeNodeBase* node);
    // Value text, state colour, text and icon of label index from its node or tag; whether it changed.
    bool RefreshLabel(size_t index);
    void FitVirtualSize();
    void Select(int index);
    // Repaints the union of two picture rectangles.
    void RefreshUnion(const wxRect& before, const wxRect& after);
    void QueueToParent(int id, int number);
    void ShowMenu(wxMenu& menu);
    void UpdateToolTip(int index);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnNavigateMouse(wxMouseEvent& event, const wxPoint& point);
    void OnEditMouse(wxMouseEvent& event, const wxPoint& point);
    void OnEditIndicator(wxCommandEvent& event);
    void OnDeleteIndicator(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);

    wxDbVibro* m_connection;
    std::unique_ptr<wxDbVibroTr> m_treeTable;
    std::unique_ptr<wxDbVibroImg> m_images;
    std::unique_ptr<wxDbVibroTg> m_tags;
    std::unique_ptr<wxDbVibroGr> m_tagGroups;
    std::unique_ptr<wxScalarStatesMap> m_states;
    // Labels are measured on a context of their own, so that hit tests need no paint.
    std::unique_ptr<wxMemoryDC> m_measure;
    int m_accessLevel = 0;
    wxBitmap m_picture;
    // The picture as the drawing context keeps it, made at the first paint after the picture changed.
    wxGraphicsBitmap m_paintedPicture;
    std::vector<std::unique_ptr<wxIndicatorText>> m_labels;
    std::vector<wxPictMarker> m_markers;
    // The first labels, this many, stand for child nodes; the others for tags.
    int m_nodeLabels = 0;
    int m_selected = 0;
    wxDbTree* m_tree = nullptr;
    wxTreeItemId m_item;
    bool m_editMode = false;
    wxStockCursor m_dragMode = wxCURSOR_ARROW;
    bool m_modified = false;
    int m_contextLabel = -1;
    unsigned char m_opacity = 255;
    wxString m_toolTip;
    MenuFunction m_showMenu;

    // One drag at a time in the whole program: the dragged label and the press point minus its corner.
    static int s_dragged;
    static wxPoint s_dragOffset;

    wxDECLARE_EVENT_TABLE();
};
