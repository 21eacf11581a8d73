/*
 * Binds an equipment row to members and converts its names and path between wxString and fixed
 * character buffers. A fetch fills the buffers and the getters decode them on demand. The setters
 * change the buffers alone, so the caller still has to store the row.
 */
#include "wxDbVibro/plant/db_equipments.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroEq::wxDbVibroEq(wxDb* db, bool updatable) : wxDbTable(db, "equipments", 7, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "DepartmentID", DB_DATA_TYPE_INTEGER, &DepartmentID, SQL_C_ULONG, sizeof(DepartmentID));
    SetColDefs(2, "ServerID", DB_DATA_TYPE_INTEGER, &ServerID, SQL_C_ULONG, sizeof(ServerID));
    SetColDefs(3, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(4, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(5, "Path", DB_DATA_TYPE_VARCHAR, Path, SQL_C_CHAR, sizeof(Path));
    // The member is a single byte, so the C type must be the one-byte one even though the column
    // is an integer: a four-byte transfer would run over the end of Passive.
    SetColDefs(6, "Passive", DB_DATA_TYPE_INTEGER, &Passive, SQL_C_UTINYINT, sizeof(Passive));
    OpenTable(*this, "Equipments");
}

wxDbVibroEq::~wxDbVibroEq() = default;

wxString wxDbVibroEq::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroEq::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxString wxDbVibroEq::GetPath() const
{
    return DbCharToString(*this, Path);
}

void wxDbVibroEq::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroEq::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}

void wxDbVibroEq::SetPath(const wxString& text)
{
    StringToDbBuffer(*this, text, Path);
}
