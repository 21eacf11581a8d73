/*
 * Maps one row of a tree table onto the object's members and works on the stored tree with
 * statements of its own. The constructor takes the table's name, so one class serves tables of the
 * same sixteen columns. An inherited fetch fills the members, and GetRow and SetRow carry them to
 * and from a plain Row. UpdateState and FindStoredAncestor address nodes by ID alone, outside the
 * bound columns.
 */
#include "wxDbVibro/tree/db_treetable.h"

#include "platform/odbc/batch.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/statement.h"
#include "wxDbVibro/connection/db_columns.h"

#include <atomic>
#include <cstring>
#include <set>
#include <vector>

wxDbVibroTr::wxDbVibroTr(wxDb* db, const wxString& tableName, bool updatable)
    : wxDbTable(db, tableName, 16, wxString(), !updatable)
{
    // One ID may have several rows, each naming another parent, so the key needs ParentID and
    // NodeTypeID as well. The indexes run from 0 to 15 and must agree with the 16 given to the
    // base class.
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "ParentID", ParentID, ColumnUse::Key);
    BindColumn(*this, 2, "NodeTypeID", NodeTypeID, ColumnUse::Key);
    BindColumn(*this, 3, "ShortName", ShortName);
    BindColumn(*this, 4, "LongName", LongName);
    BindColumn(*this, 5, "State", State, ColumnUse::Fixed);
    BindColumn(*this, 6, "TreeID", TreeID, ColumnUse::Fixed);
    BindColumn(*this, 7, "ImageID", ImageID);
    BindColumn(*this, 8, "IconID", IconID);
    BindColumn(*this, 9, "PosX", PosX, ColumnUse::Fixed);
    BindColumn(*this, 10, "PosY", PosY, ColumnUse::Fixed);
    BindColumn(*this, 11, "PtrX", PtrX, ColumnUse::Fixed);
    BindColumn(*this, 12, "PtrY", PtrY, ColumnUse::Fixed);
    BindColumn(*this, 13, "Font", Font, ColumnUse::Fixed);
    BindColumn(*this, 14, "FgColor", FgColor, ColumnUse::Fixed);
    BindColumn(*this, 15, "BgColor", BgColor, ColumnUse::Fixed);
    OpenTable(*this, "Tree");
}

wxDbVibroTr::~wxDbVibroTr() = default;

bool wxDbVibroTr::Query(bool forUpdate, bool distinct)
{
    // One counter for all objects, atomic so that queries on different threads get different
    // numbers. The first query gets 1, which leaves 0 to mean that none was made.
    static std::atomic<unsigned long> queries{0};
    m_queryNumber = ++queries;
    return wxDbTable::Query(forUpdate, distinct);
}

wxString wxDbVibroTr::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

bool wxDbVibroTr::UpdateState()
{
    // In a batch, true means only that the write is queued. Either way the state goes to every row
    // with this ID, whichever parent the row names.
    if (wxDbBatch* batch = wxDbBatch::Of(*GetDb()))
    {
        // Written row after row by a roll-up: the names are made once.
        static const wxString column = "State";
        static const wxString key = "id";
        batch->DeferUpdate(GetTableName(), column, key, ID, State);
        return true;
    }
    return GetDb()->ExecSql("UPDATE " + QuoteSqlIdentifier(GetTableName()) + " SET State=? WHERE id=?",
                            wxDbParams().AddULong(State).AddULong(ID));
}

bool wxDbVibroTr::FindStoredAncestor(SQLUINTEGER ancestorId, SQLUINTEGER nodeId, bool& inside)
{
    inside = false;
    wxDbStatement parents(*GetDb());
    const wxString sql =
        "SELECT ParentID FROM " + QuoteSqlIdentifier(GetTableName()) + " WHERE ID=? FOR UPDATE";
    // Each ID once: a stored cycle ends the walk as well as the top of the tree does.
    std::set<SQLUINTEGER> seen = {nodeId};
    std::vector<SQLUINTEGER> next = {nodeId};
    // A depth-first walk upwards. For node 7 with parents 3 and 5, 7 is popped first, then 5 and
    // what stands above it, then 3.
    while (!next.empty())
    {
        const SQLUINTEGER id = next.back();
        next.pop_back();
        // Tested before the read, so a node asked about itself is found without reading a row.
        if (id == ancestorId)
        {
            inside = true;
            return true;
        }
        if (!parents.ExecSql(sql, wxDbParams().AddULong(id)))
            return false;
        SQLUINTEGER parent = 0;
        SQLLEN length = 0;
        while (parents.Fetch())
        {
            // Parent 0 marks the top and is not followed. All rows are fetched before the
            // statement runs again for the next ID.
            if (parents.GetData(1, SQL_C_ULONG, &parent, sizeof(parent), &length) && parent != 0 &&
                seen.insert(parent).second)
                next.push_back(parent);
        }
    }
    return true;
}

wxDbVibroTr::Row wxDbVibroTr::GetRow() const
{
    // The values follow the order of Row's members. Arrays cannot be copied in an initializer, so
    // the three texts start zeroed and are copied below.
    Row row{ID,     ParentID, NodeTypeID, {},   {},   State, TreeID,  ImageID,
            IconID, PosX,     PosY,       PtrX, PtrY, {},    FgColor, BgColor};
    std::memcpy(row.ShortName, ShortName, sizeof(ShortName));
    std::memcpy(row.LongName, LongName, sizeof(LongName));
    std::memcpy(row.Font, Font, sizeof(Font));
    return row;
}

void wxDbVibroTr::SetRow(const Row& row)
{
    // Changes only the buffers: nothing is stored and the query number stays.
    ID = row.ID;
    ParentID = row.ParentID;
    NodeTypeID = row.NodeTypeID;
    std::memcpy(ShortName, row.ShortName, sizeof(ShortName));
    std::memcpy(LongName, row.LongName, sizeof(LongName));
    State = row.State;
    TreeID = row.TreeID;
    ImageID = row.ImageID;
    IconID = row.IconID;
    PosX = row.PosX;
    PosY = row.PosY;
    PtrX = row.PtrX;
    PtrY = row.PtrY;
    std::memcpy(Font, row.Font, sizeof(Font));
    FgColor = row.FgColor;
    BgColor = row.BgColor;
}
