/*
 * Ties the six columns of the trees table to the record's fields and opens the table once they are
 * described, so GetShortName converts the name of the row the buffers currently hold.
 */
#include "wxDbVibro/tree/db_trees.h"

#include "wxDbVibro/connection/db_columns.h"

// A new column needs a higher count here as well as its own definition at the next index.
wxDbVibroTrees::wxDbVibroTrees(wxDb* db, bool updatable) : wxDbTable(db, "trees", 6, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName), false, false);
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName), false, false);
    SetColDefs(3, "TableName", DB_DATA_TYPE_VARCHAR, TableName, SQL_C_CHAR, sizeof(TableName), false, false);
    SetColDefs(4, "HasState", DB_DATA_TYPE_INTEGER, &HasState, SQL_C_SLONG, sizeof(HasState), false, false);
    SetColDefs(5, "Type", DB_DATA_TYPE_INTEGER, &Type, SQL_C_SLONG, sizeof(Type), false, false);
    OpenTable(*this, "Trees");
}

wxDbVibroTrees::~wxDbVibroTrees() = default;

wxString wxDbVibroTrees::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}
