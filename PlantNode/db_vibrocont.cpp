#include "PlantNode/db_vibrocont.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroCont::wxDbVibroCont(wxDb* db, const wxString& tableName) : wxDbTable(db, tableName, 3)
{
    // Rows are only ever deleted and inserted whole: no column is updated.
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "Name", DB_DATA_TYPE_VARCHAR, Name, SQL_C_CHAR, sizeof(Name), false, false);
    SetColDefs(2, "Value", DB_DATA_TYPE_VARCHAR, Value, SQL_C_CHAR, sizeof(Value), false, false);
    OpenTable(*this, "container");
}

wxDbVibroCont::~wxDbVibroCont() = default;
