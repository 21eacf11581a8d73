// The node-type plug-in interface: the node object of one tree item with its default behaviour, which every
// node type inherits for the operations it does not override. The host's tree reads and changes the public
// members directly; every write happens inside the host's transaction, which only the host ends.
#pragma once

#include "platform/odbc/connection.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <memory>

class wxDb;
class wxDbTable;
class wxMenu;
class wxWindow;

// The state of a node without data of its own.
constexpr int NODE_STATE_NO_DATA = 142;

// The base of the properties panels that node types put into the node dialog; the dialog's OK calls the
// panel's Validate and stays open when it fails.
class wxTreeNodePanelBase : public wxPanel
{
public:
    using wxPanel::wxPanel;
};

class wxTreeNodeBase
{
public:
    wxTreeNodeBase() = default;
    // A copy of the source's base part with a tree row of its own that has no ID yet.
    wxTreeNodeBase(const wxTreeNodeBase& source);
    wxTreeNodeBase& operator=(const wxTreeNodeBase&) = delete;

    // Declaration order is the slot order that host and plug-ins share.
    virtual ~wxTreeNodeBase();
    // id is the row's ID when a tree is filled and 0 for a new node; false makes the host drop the item.
    virtual bool Init(wxDbVibroNT* nodeType, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parent);
    virtual wxTreeNodeBase* Clone() = 0;
    virtual wxString GetShortName();
    virtual void SetShortName(const wxString& name);
    virtual wxString GetLongName();
    virtual void SetLongName(const wxString& name);
    virtual wxString GetDescription();
    virtual bool GetProperty(const wxString& name, wxVariant& value);
    // Null reads as empty text; the host copies the text at once.
    virtual const wchar_t* GetValue(const wxString& key);
    virtual bool RefreshState();
    virtual bool HasState();
    virtual int GetState();
    virtual bool IsMachinery();
    virtual double GetMaxValue();
    virtual wxString GetValueText();
    virtual wxString GetUnitText();
    virtual bool HasViewPanel();
    virtual wxWindow* CreateViewPanel(wxWindow* parent);
    virtual bool BuildContextMenu(wxMenu* menu);
    virtual void OnContextMenuCommand(wxWindow* parent, int id);
    virtual wxTreeNodePanelBase* CreatePropertiesPanel(wxWindow* parent);
    virtual bool ShowConfigDialog(wxWindow* parent, const wxIcon& icon);
    virtual bool Update();
    virtual bool SetState(int state);
    // 1 added, -1 left out without an error, any other code a failure.
    virtual int InsertCopy(const wxTreeNodeBase* source);
    // The database's insert code (1 success, 28 duplicate key, 0 failure) or -1 when the user cancelled.
    virtual int Insert();
    virtual bool Delete();
    virtual bool ReservedCheck(void* data);

    // Puts the shared node-type row on this node's type.
    bool RefreshNodeType();

    // Moves the node under parent (a top node of tree treeId without one) and stores the move when the
    // row is stored; false when that statement fails. Inline, so that it is the host's own code.
    bool SetParent(wxTreeNodeBase* parent, int treeId)
    {
        m_parent = parent;
        m_treeRow->ParentID = parent ? parent->m_treeRow->ID : 0;
        m_treeRow->TreeID = parent ? parent->m_treeRow->TreeID : static_cast<SQLUINTEGER>(treeId);
        if (m_treeRow->ID == 0)
            return true;
        return m_treeRow->GetDb()->ExecSql(
            wxString::Format("UPDATE treetable SET ParentID=%u,TreeID=%u WHERE ID=%u", m_treeRow->ParentID,
                             m_treeRow->TreeID, m_treeRow->ID));
    }

    wxDb* m_db = nullptr;
    wxDbVibroNT* m_nodeType = nullptr;
    std::unique_ptr<wxDbVibroTr> m_treeRow;
    bool m_isContainer = false;
    wxTreeNodeBase* m_parent = nullptr;
};
