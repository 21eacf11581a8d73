#include "wxDbVibro/tree/db_treetable.h"

#include "wxDbVibro/connection/db_columns.h"

#include <cstring>

namespace
{
void SetFixedInteger(wxDbTable& table, unsigned index, const wxString& name, void* data, SQLSMALLINT cType,
                     SQLLEN size, bool key = false)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_INTEGER, data, cType, size, key, false);
}
} // namespace

wxDbVibroTr::wxDbVibroTr(wxDb* db, const wxString& tableName, bool updatable)
    : wxDbTable(db, tableName, 16, wxString(), !updatable)
{
    SetFixedInteger(*this, 0, "ID", &ID, SQL_C_ULONG, sizeof(ID), true);
    SetFixedInteger(*this, 1, "ParentID", &ParentID, SQL_C_ULONG, sizeof(ParentID), true);
    SetFixedInteger(*this, 2, "NodeTypeID", &NodeTypeID, SQL_C_ULONG, sizeof(NodeTypeID), true);
    SetColDefs(3, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(4, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetFixedInteger(*this, 5, "State", &State, SQL_C_ULONG, sizeof(State));
    SetFixedInteger(*this, 6, "TreeID", &TreeID, SQL_C_ULONG, sizeof(TreeID));
    SetColDefs(7, "ImageID", DB_DATA_TYPE_INTEGER, &ImageID, SQL_C_ULONG, sizeof(ImageID));
    SetColDefs(8, "IconID", DB_DATA_TYPE_INTEGER, &IconID, SQL_C_ULONG, sizeof(IconID));
    SetFixedInteger(*this, 9, "PosX", &PosX, SQL_C_SLONG, sizeof(PosX));
    SetFixedInteger(*this, 10, "PosY", &PosY, SQL_C_SLONG, sizeof(PosY));
    SetFixedInteger(*this, 11, "PtrX", &PtrX, SQL_C_SLONG, sizeof(PtrX));
    SetFixedInteger(*this, 12, "PtrY", &PtrY, SQL_C_SLONG, sizeof(PtrY));
    SetColDefs(13, "Font", DB_DATA_TYPE_VARCHAR, Font, SQL_C_CHAR, sizeof(Font), false, false);
    SetFixedInteger(*this, 14, "FgColor", &FgColor, SQL_C_ULONG, sizeof(FgColor));
    SetFixedInteger(*this, 15, "BgColor", &BgColor, SQL_C_ULONG, sizeof(BgColor));
    OpenTable(*this, "Tree");
}

wxDbVibroTr::~wxDbVibroTr() = default;

wxString wxDbVibroTr::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

bool wxDbVibroTr::UpdateState()
{
    return GetDb()->ExecSql(wxString::Format("UPDATE treetable SET State=%u WHERE id=%u", State, ID));
}

wxDbVibroTr::Row wxDbVibroTr::GetRow() const
{
    Row row{ID,     ParentID, NodeTypeID, {},   {},   State, TreeID,  ImageID,
            IconID, PosX,     PosY,       PtrX, PtrY, {},    FgColor, BgColor};
    std::memcpy(row.ShortName, ShortName, sizeof(ShortName));
    std::memcpy(row.LongName, LongName, sizeof(LongName));
    std::memcpy(row.Font, Font, sizeof(Font));
    return row;
}

void wxDbVibroTr::SetRow(const Row& row)
{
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
