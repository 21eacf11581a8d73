/*
 * Gives a tree node its row in the tree table, the database operations on that row, and neutral
 * answers for what a node type leaves out. Init or the copy constructor builds the row object, so
 * one of them must have run before a method that uses the row. An ID of 0 marks a node that is not
 * stored yet: Insert gives it a number, while Update, SetState and Delete touch the database only
 * for a nonzero ID. The node-type row is shared by pointer and may stand on another type, which
 * RefreshNodeType corrects.
 */
#include "RotorNode/nodebase/treenodebase.h"

#include "RotorNode/nodebase/nodedlg.h"
#include "platform/odbc/identifier.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/ui/indicator_text.h"

#include <wx/font.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// The colour value of white in the row's colour columns.
constexpr SQLUINTEGER whiteColor = 16777215;

// The largest ID stored in table, 0 for an empty table; false when the name is no identifier or the query
// fails, so that a new row never takes an ID that was picked blindly.
bool GetLargestId(wxDb& db, const wxString& table, SQLUINTEGER& id)
{
    id = 0;
    // A table name cannot be bound as a statement parameter, so it is checked and quoted before it
    // becomes part of the SQL text.
    if (!IsValidSqlIdentifier(table))
    {
        wxLogError(_("The tree table name \"%s\" is not a valid table name."), table);
        return false;
    }
    if (!db.ExecSql("SELECT ID FROM " + QuoteSqlIdentifier(table) + " ORDER BY ID DESC LIMIT 1"))
        return false;
    // An empty table gives no row: id stays 0 and the first node gets ID 1.
    if (!db.GetNext())
        return true;
    SQLLEN length = 0;
    if (!db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length))
        return false;
    // ODBC reports a NULL through length, not through the return value of the read.
    if (length == SQL_NULL_DATA)
        id = 0;
    return true;
}

// The value of the tree table's TreeID column in its current row; 0 when it has none.
SQLUINTEGER CurrentTreeId(wxDbTable& table)
{
    const wxDbColDef* defs = table.GetColDefs();
    // The host's table is known here only as a wxDbTable, without a TreeID member, so the column
    // is looked up by name, ignoring case.
    for (unsigned i = 0; i < table.GetNumberOfColumns(); ++i)
    {
        if (defs[i].colName.IsSameAs("TreeID", false))
            return static_cast<SQLUINTEGER>(table.GetColumn(i).GetLong());
    }
    return 0;
}

SQLUINTEGER RowIdOf(const wxTreeNodeBase* node)
{
    // A top node has no parent and stores 0 as its ParentID.
    return node ? node->m_treeRow->ID : 0;
}
} // namespace

// The copy shares the source's parent, connection and node-type row, but gets a row object of its
// own. Row fields that are not assigned below keep their cleared values.
wxTreeNodeBase::wxTreeNodeBase(const wxTreeNodeBase& source)
    : m_db(source.m_db), m_nodeType(source.m_nodeType), m_isContainer(source.m_isContainer),
      m_parent(source.m_parent)
{
    const wxDbVibroTr& from = *source.m_treeRow;
    m_treeRow = std::make_unique<wxDbVibroTr>(from.GetDb(), from.GetTableName(), true);
    wxDbVibroTr& row = *m_treeRow;
    row.ClearMemberVars();
    row.ID = 0;
    row.ParentID = RowIdOf(m_parent);
    row.NodeTypeID = from.NodeTypeID;
    row.TreeID = from.TreeID;
    row.State = from.State;
    row.ImageID = from.ImageID;
    row.IconID = from.IconID;
    row.PosX = from.PosX;
    row.PosY = from.PosY;
    row.PtrX = from.PtrX;
    row.PtrY = from.PtrY;
    row.BgColor = from.BgColor;
    row.FgColor = from.FgColor;
    // Texts are decoded with the source row and encoded again for the new one instead of being
    // copied as bytes.
    StringToDbBuffer(row, DbCharToString(from, from.ShortName), row.ShortName);
    StringToDbBuffer(row, DbCharToString(from, from.LongName), row.LongName);
    StringToDbBuffer(row, from.GetFont().GetNativeFontInfoDesc(), row.Font);
    RefreshNodeType();
}

wxTreeNodeBase::~wxTreeNodeBase() = default;

// With id 0 the row is filled from the node type's defaults and nothing is read. With another id
// the stored row is loaded, and false means that it could not be read.
bool wxTreeNodeBase::Init(wxDbVibroNT* nodeType, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parent)
{
    m_db = nodeType->GetDb();
    m_nodeType = nodeType;
    m_treeRow = std::make_unique<wxDbVibroTr>(m_db, hostTreeTable->GetTableName(), true);
    m_parent = parent;
    m_isContainer = nodeType->GetTableName() == "container";

    wxDbVibroTr& row = *m_treeRow;
    // ID, ParentID and NodeTypeID are set before the read, since the host's row is compared with
    // them.
    row.ClearMemberVars();
    row.ID = static_cast<SQLUINTEGER>(id);
    row.ParentID = RowIdOf(parent);
    row.NodeTypeID = nodeType->ID;
    if (id != 0)
    {
        // A host that fills a tree reads all its rows at once and stands on this one: no second read.
        const auto* host = dynamic_cast<const wxDbVibroTr*>(hostTreeTable);
        // All three values must match. A host standing on another row, or a table of another
        // class, for which the cast gives null, leads to the query below.
        if (host && host->ID == row.ID && host->ParentID == row.ParentID &&
            host->NodeTypeID == row.NodeTypeID)
        {
            row.SetRow(host->GetRow());
            return true;
        }
        // The row object idles from here on, one per node of the tree: it keeps no driver handle.
        const bool read = row.QueryOnKeyFields() && row.GetNext();
        row.ReleaseCursor();
        return read;
    }

    row.State = NODE_STATE_NO_DATA;
    // A child belongs to its parent's tree; a new top node takes the tree of the host table's
    // current row.
    row.TreeID = parent ? parent->m_treeRow->TreeID : CurrentTreeId(*hostTreeTable);
    row.IconID = nodeType->IconID;
    StringToDbBuffer(row, nodeType->GetShortName(), row.ShortName);
    StringToDbBuffer(row, DbCharToString(*nodeType, nodeType->LongName), row.LongName);
    row.BgColor = whiteColor;
    return true;
}

wxString wxTreeNodeBase::GetShortName()
{
    return m_treeRow->GetShortName();
}

void wxTreeNodeBase::SetShortName(const wxString& name)
{
    StringToDbBuffer(*m_treeRow, name, m_treeRow->ShortName);
}

wxString wxTreeNodeBase::GetLongName()
{
    return DbCharToString(*m_treeRow, m_treeRow->LongName);
}

void wxTreeNodeBase::SetLongName(const wxString& name)
{
    StringToDbBuffer(*m_treeRow, name, m_treeRow->LongName);
}

// Goes through the virtual GetLongName, so a node type that overrides the long name changes the
// description too.
wxString wxTreeNodeBase::GetDescription()
{
    return GetLongName();
}

bool wxTreeNodeBase::GetProperty(const wxString&, wxVariant&)
{
    return false;
}

const wchar_t* wxTreeNodeBase::GetValue(const wxString&)
{
    return nullptr;
}

bool wxTreeNodeBase::RefreshState()
{
    return false;
}

bool wxTreeNodeBase::HasState()
{
    return false;
}

int wxTreeNodeBase::GetState()
{
    return static_cast<int>(m_treeRow->State);
}

bool wxTreeNodeBase::IsMachinery()
{
    return false;
}

double wxTreeNodeBase::GetMaxValue()
{
    return 0.0;
}

wxString wxTreeNodeBase::GetValueText()
{
    return wxString();
}

wxString wxTreeNodeBase::GetUnitText()
{
    return wxString();
}

bool wxTreeNodeBase::HasViewPanel()
{
    return false;
}

wxWindow* wxTreeNodeBase::CreateViewPanel(wxWindow*)
{
    return nullptr;
}

bool wxTreeNodeBase::BuildContextMenu(wxMenu*)
{
    return false;
}

void wxTreeNodeBase::OnContextMenuCommand(wxWindow*, int)
{
}

wxTreeNodePanelBase* wxTreeNodeBase::CreatePropertiesPanel(wxWindow*)
{
    return nullptr;
}

bool wxTreeNodeBase::ShowConfigDialog(wxWindow* parent, const wxIcon& icon)
{
    // Another node may have moved the shared node-type row; without this the title could name the
    // wrong type.
    RefreshNodeType();
    const wxString title =
        (m_treeRow->ID != 0 ? _("Configure ") : _("Create ")) + "\"" + m_nodeType->GetShortName() + "\"";
    wxNodeDlg dialog(parent, wxID_ANY, title, this);
    if (icon.IsOk())
        dialog.SetIcon(icon);
    return dialog.ShowModal() == wxID_OK;
}

bool wxTreeNodeBase::Update()
{
    return m_treeRow->ID != 0 && m_treeRow->Update();
}

// True means that a changed state was stored. An unchanged state gives false, and so does a node
// without an ID, which keeps the new state in memory only.
bool wxTreeNodeBase::SetState(int state)
{
    if (static_cast<SQLUINTEGER>(state) == m_treeRow->State)
        return false;
    m_treeRow->State = static_cast<SQLUINTEGER>(state);
    return m_treeRow->ID != 0 && m_treeRow->UpdateState();
}

// The base has no data besides its tree row, so the source is ignored and the node is inserted
// like any other.
int wxTreeNodeBase::InsertCopy(const wxTreeNodeBase*)
{
    return Insert();
}

int wxTreeNodeBase::Insert()
{
    if (m_treeRow->ID == 0)
    {
        SQLUINTEGER largest = 0;
        if (!GetLargestId(*m_db, m_treeRow->GetTableName(), largest))
            return wxDB_FAILURE;
        // With 57 as the largest stored ID the new node gets 58.
        m_treeRow->ID = largest + 1;
        const int result = m_treeRow->Insert();
        // After the host's rollback the node is new again.
        if (result != wxDB_SUCCESS)
            m_treeRow->ID = 0;
        return result;
    }
    // A node that already has an ID is inserted under that ID.
    return m_treeRow->Insert();
}

bool wxTreeNodeBase::Delete()
{
    if (m_treeRow->ID == 0)
        return false;
    // Labels left behind would turn up on the scheme of a later node that is given this ID.
    if (!wxIndicatorText::DeleteNodeLabels(m_db, m_treeRow->ID))
        return false;
    // The row goes last: when the labels cannot be deleted, the node stays in the table.
    return m_treeRow->Delete();
}

bool wxTreeNodeBase::ReservedCheck(void*)
{
    return false;
}

bool wxTreeNodeBase::RefreshNodeType()
{
    // Saves the query when the shared row already stands on the right type. Otherwise the row
    // moves for every node that shares it.
    if (m_nodeType->ID == m_treeRow->NodeTypeID)
        return true;
    m_nodeType->SetWhereClause("ID=?", wxDbParams().AddULong(m_treeRow->NodeTypeID));
    return m_nodeType->Query() && m_nodeType->GetNext();
}
