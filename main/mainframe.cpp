/*
 * Builds a notebook with one page for each equipment tree in the database and refreshes the states
 * of the tree in front. AddTrees creates the shared node types and images first, since each tree
 * gets plain pointers to them, while its own tree table is handed over to it. Later page changes
 * go through the same refresh as the first page.
 */
#include "main/mainframe.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"

#include <wx/notebook.h>

namespace
{
// The trees of this type are the equipment trees of the main window.
constexpr int equipmentTreeType = 2;

// Does nothing when the book is empty or its page is not a tree.
void RefreshCurrentTree(wxNotebook& book)
{
    if (auto* tree = dynamic_cast<wxDbTree*>(book.GetCurrentPage()))
        tree->RefreshStates(0);
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxMainFrame, wxFrame)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, wxMainFrame::OnPageChanged)
wxEND_EVENT_TABLE()
// clang-format on

wxMainFrame::wxMainFrame(const wxString& title, wxDb* db, int iconSize)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 700))
{
    auto* book = new wxNotebook(this, wxID_ANY);
    if (db)
        AddTrees(*db, book, iconSize);
}

wxMainFrame::~wxMainFrame()
{
    // Left to the base class, the children would be destroyed after m_nodetypes and m_images.
    DestroyChildren();
}

void wxMainFrame::AddTrees(wxDb& db, wxNotebook* book, int iconSize)
{
    m_nodetypes = std::make_unique<wxDbVibroNT>(&db, false);
    m_images = std::make_unique<wxDbVibroImg>(&db, false);

    wxDbVibroTrees trees(&db, false);
    trees.SetWhereClause(wxString::Format("Type=%d", equipmentTreeType));
    trees.SetOrderByClause("ID");
    if (trees.Query())
    {
        while (trees.GetNext())
        {
            // Each row names the table that holds its tree's nodes, so each tree gets a table
            // object of its own.
            auto treeTable =
                std::make_unique<wxDbVibroTr>(&db, DbCharToString(trees, trees.TableName), false);
            auto* tree = new wxDbTree(&trees, m_nodetypes.get(), m_images.get(), std::move(treeTable), book,
                                      static_cast<wxWindowID>(trees.ID), iconSize, wxDefaultPosition,
                                      wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE);
            book->AddPage(tree, trees.GetShortName());
        }
    }
    // Ends the transaction of the reads above, also when the query failed.
    db.CommitTrans();
    RefreshCurrentTree(*book);
}

void wxMainFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    // Lets the notebook's own handling of the event go on.
    event.Skip();
    if (auto* book = dynamic_cast<wxNotebook*>(event.GetEventObject()))
        RefreshCurrentTree(*book);
}
