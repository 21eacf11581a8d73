// wxBookmarkCommands: a new equipment tree on a page of its own, and the delete and rename of the selected
// page's tree, each written in a transaction of its own.
#include "main/bookmark_commands.h"

#include "main/bookmarkdlg.h"
#include "main/dbconfigframe.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxMsrConfig/dbtree.h"

#include <wx/log.h>

namespace
{
// The highest ID of table trees; 0 when none can be read.
SQLUINTEGER HighestTreeId(wxDb& db, const wxString& table)
{
    // A failed statement, an empty table and a NULL ID all end in the same 0, which Add takes as
    // its reason to stop.
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    if (!db.ExecSql("SELECT ID FROM " + table + " ORDER BY ID DESC LIMIT 1") || !db.GetNext() ||
        !db.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length) || length == SQL_NULL_DATA)
        id = 0;
    // Nothing was written; the rollback only ends the transaction the read ran in, on the failure
    // path as well.
    db.RollbackTrans();
    return id;
}
} // namespace

wxBookmarkCommands::wxBookmarkCommands(wxDbConfigFrame& frame)
    : m_frame(frame), m_connection(frame.GetConnection()), m_notebook(frame.GetNotebook()),
      m_trees(frame.GetTreesTable())
{
}

void wxBookmarkCommands::Add()
{
    wxBookmarkDlg dialog(&m_frame, _("New bookmark"), wxString(), wxString());
    if (dialog.ShowModal() != wxID_OK || dialog.GetName().empty())
        return;
    wxDb* db = m_connection->GetDb();
    // Read only once the dialog has closed with a name. With 7 as the highest stored ID the new
    // tree gets 8.
    const SQLUINTEGER highest = HighestTreeId(*db, m_trees->GetTableName());
    if (highest == 0)
        return;
    // The members of m_trees are the row buffer: the insert writes them and AddTreePage then reads
    // the ID, names and table name from them, so nothing may query m_trees in between.
    m_trees->ID = highest + 1;
    StringToDbBuffer(*m_trees, dialog.GetName(), m_trees->ShortName);
    StringToDbBuffer(*m_trees, dialog.GetDescription(), m_trees->LongName);
    StringToCharBuffer("treetable", m_trees->TableName, sizeof(m_trees->TableName));
    m_trees->HasState = 1;
    // AddTrees selects the rows of this type at the start; with another value the new tree would
    // be missing from the next window.
    m_trees->Type = 2;
    if (InsertRow(*m_trees) != wxDB_SUCCESS)
    {
        db->RollbackTrans();
        wxLogError("%s", _("Error inserting row into trees table!"));
        return;
    }
    db->CommitTrans();
    m_notebook->SetSelection(m_frame.AddTreePage());
}

namespace
{
// Positions trees on the row of the tree with window id; false when there is none.
bool ReadTreeRow(wxDbVibroTrees& trees, int id)
{
    // AddTreePage gives each tree window the ID of its row, so the window id finds the row again.
    // The callers use m_trees->ID after the rollback has ended the read.
    trees.SetWhereClause("ID=?", wxDbParams().AddLong(id));
    const bool found = trees.Query() && trees.GetNext();
    trees.GetDb()->RollbackTrans();
    return found;
}
} // namespace

void wxBookmarkCommands::DoDelete()
{
    // Each page is one equipment tree. Without the last one the next start would find no tree, and
    // the main window would destroy itself.
    if (m_notebook->GetPageCount() <= 1)
    {
        wxLogError("%s", _("You can't delete last tree."));
        return;
    }
    wxDbTree* tree = m_frame.GetCurrentTree();
    if (!tree || !ReadTreeRow(*m_trees, tree->GetId()))
        return;
    if (tree->GetTopItem().IsOk())
    {
        wxLogError("%s", _("The tree isn`t empty. Delete all items before deleting the tree."));
        return;
    }
    wxDb* db = m_connection->GetDb();
    if (!m_trees->DeleteWhere("ID=?", wxDbParams().AddULong(m_trees->ID)))
    {
        db->RollbackTrans();
        wxLogError("%s", _("Error deleting row from trees table!"));
        return;
    }
    db->CommitTrans();
    // The page goes only after the commit, so a failed delete leaves the tree on the screen.
    m_notebook->DeletePage(m_notebook->GetSelection());
}

void wxBookmarkCommands::DoRename()
{
    wxDbTree* tree = m_frame.GetCurrentTree();
    if (!tree)
        return;
    const int page = m_notebook->GetSelection();
    wxBookmarkDlg dialog(&m_frame, _("Edit bookmark"), m_notebook->GetPageText(page),
                         m_notebook->GetPageToolTip(page));
    if (dialog.ShowModal() != wxID_OK || dialog.GetName().empty() || !ReadTreeRow(*m_trees, tree->GetId()))
        return;
    wxDb* db = m_connection->GetDb();
    const wxString sql =
        "UPDATE " + m_trees->GetTableName() + " SET ShortName = ?, LongName = ? WHERE ID = ?";
    if (!db->ExecSql(
            sql,
            wxDbParams().AddText(dialog.GetName()).AddText(dialog.GetDescription()).AddULong(m_trees->ID)))
    {
        db->RollbackTrans();
        wxLogError("%s", _("Error updatinging row in trees table!"));
        return;
    }
    db->CommitTrans();
    // The next rename takes its initial texts from the page, so the label and tooltip have to
    // follow the stored row.
    m_notebook->SetPageText(page, dialog.GetName());
    m_notebook->SetPageToolTip(page, dialog.GetDescription());
}
