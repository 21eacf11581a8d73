/*
 * Ties the eight columns of the nodetypes table to the record's own fields, so the text getters
 * answer for whatever row those fields currently hold. The constructor describes the columns and
 * only then opens the table. GetRow and SetRow copy the fields out and back as one value, which
 * lets several rows be kept while the single set of buffers is reused.
 */
#include "wxDbVibro/tree/db_nodetypes.h"

#include "wxDbVibro/connection/db_columns.h"
#include "wxUtils/dllfactory.h"

#include <cstring>

// The count of 8 must match the column definitions below, whose indexes run from 0 to 7.
wxDbVibroNT::wxDbVibroNT(wxDb* db, bool updatable) : wxDbTable(db, "nodetypes", 8, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "IconID", DB_DATA_TYPE_INTEGER, &IconID, SQL_C_ULONG, sizeof(IconID), false, false);
    SetColDefs(2, "TypeID", DB_DATA_TYPE_INTEGER, &TypeID, SQL_C_ULONG, sizeof(TypeID), false, false);
    SetColDefs(3, "ParentID", DB_DATA_TYPE_INTEGER, &ParentID, SQL_C_ULONG, sizeof(ParentID), false, false);
    SetColDefs(4, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName), false, false);
    SetColDefs(5, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName), false, false);
    SetColDefs(6, "TableName", DB_DATA_TYPE_VARCHAR, TableName, SQL_C_CHAR, sizeof(TableName), false, false);
    SetColDefs(7, "DllName", DB_DATA_TYPE_VARCHAR, DllName, SQL_C_CHAR, sizeof(DllName), false, false);
    OpenTable(*this, "NodeTypes");
}

wxDbVibroNT::~wxDbVibroNT() = default;

wxString wxDbVibroNT::GetDllFileName() const
{
    return wxString::FromUTF8(MakePluginFileName(DbCharToString(*this, DllName).utf8_string()));
}

wxString wxDbVibroNT::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroNT::GetTableName() const
{
    return DbCharToString(*this, TableName);
}

wxDbVibroNT::Row wxDbVibroNT::GetRow() const
{
    // The initialisers follow the order in which Row declares its members.
    Row row{ID, IconID, TypeID, ParentID, {}, {}, {}, {}};
    // Whole buffers are copied, so the array sizes in Row must stay equal to those of the fields.
    std::memcpy(row.ShortName, ShortName, sizeof(ShortName));
    std::memcpy(row.LongName, LongName, sizeof(LongName));
    std::memcpy(row.TableName, TableName, sizeof(TableName));
    std::memcpy(row.DllName, DllName, sizeof(DllName));
    return row;
}

// Changes only the fields in memory; nothing is written to the database here.
void wxDbVibroNT::SetRow(const Row& row)
{
    ID = row.ID;
    IconID = row.IconID;
    TypeID = row.TypeID;
    ParentID = row.ParentID;
    std::memcpy(ShortName, row.ShortName, sizeof(ShortName));
    std::memcpy(LongName, row.LongName, sizeof(LongName));
    std::memcpy(TableName, row.TableName, sizeof(TableName));
    std::memcpy(DllName, row.DllName, sizeof(DllName));
}
