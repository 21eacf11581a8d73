/*
 * Binds the four columns of table general to fixed buffers and opens the table during
 * construction. Texts pass through the connection's converter in both directions, so getters and
 * setters need a table with a connection. The setters fill the buffers and send nothing; the row
 * changes when the table is written afterwards.
 */
#include "wxDbVibro/connection/db_general.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroGe::wxDbVibroGe(wxDb* db, bool updatable) : wxDbTable(db, "general", 4, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    // ShortName is neither key nor updatable: a changed name goes out with Insert, not with
    // Update.
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName), false, false);
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(3, "Value", DB_DATA_TYPE_VARCHAR, Value, SQL_C_CHAR, sizeof(Value));
    OpenTable(*this, "General");
}

wxDbVibroGe::~wxDbVibroGe() = default;

wxString wxDbVibroGe::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroGe::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxString wxDbVibroGe::GetValue() const
{
    return DbCharToString(*this, Value);
}

void wxDbVibroGe::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroGe::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}

void wxDbVibroGe::SetValue(const wxString& text)
{
    StringToDbBuffer(*this, text, Value);
}
