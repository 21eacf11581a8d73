#include "wxDbVibro/plant/db_mnemo.h"

#include "wxDbVibro/connection/db_columns.h"

namespace
{
unsigned DeclaredColumns(wxDb* db, const wxString& tableName)
{
    const int columns = db && db->IsOpen() ? db->GetColumnCount(tableName) : 0;
    return columns > 1 ? static_cast<unsigned>(columns - 1) : 0;
}

// Every column is written by Insert and none by Update.
void BindInteger(wxDbTable& table, unsigned index, const char* name, void* buffer, SQLSMALLINT cType,
                 bool key = false)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_INTEGER, buffer, cType, 4, key, false);
}

void BindText(wxDbTable& table, unsigned index, const char* name, char* buffer, SQLLEN size)
{
    table.SetColDefs(index, name, DB_DATA_TYPE_VARCHAR, buffer, SQL_C_CHAR, size, false, false);
}
} // namespace

wxDbVibroMnemo::wxDbVibroMnemo(wxDb* db, const wxString& tableName, bool updatable)
    : wxDbTable(db, tableName, DeclaredColumns(db, tableName), wxString(), !updatable)
{
    // SetColDefs refuses the indexes past the declared count, so those columns stay unbound.
    BindInteger(*this, 0, "ID", &ID, SQL_C_ULONG, true);
    BindInteger(*this, 1, "TagID", &TagID, SQL_C_ULONG);
    BindText(*this, 2, "ShortName", ShortName, sizeof(ShortName));
    BindInteger(*this, 3, "PosX", &PosX, SQL_C_SLONG);
    BindInteger(*this, 4, "PosY", &PosY, SQL_C_SLONG);
    BindInteger(*this, 5, "PtrX", &PtrX, SQL_C_SLONG);
    BindInteger(*this, 6, "PtrY", &PtrY, SQL_C_SLONG);
    BindText(*this, 7, "Format", Format, sizeof(Format));
    BindText(*this, 8, "Font", Font, sizeof(Font));
    BindInteger(*this, 9, "FgColor", &FgColor, SQL_C_ULONG);
    BindInteger(*this, 10, "BgColor", &BgColor, SQL_C_ULONG);
    BindInteger(*this, 11, "Type", &Type, SQL_C_SLONG);
    OpenTable(*this, "mnemo");
}

wxDbVibroMnemo::~wxDbVibroMnemo() = default;

wxString wxDbVibroMnemo::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroMnemo::GetFormat() const
{
    return DbCharToString(*this, Format);
}

wxString wxDbVibroMnemo::GetFont() const
{
    return DbCharToString(*this, Font);
}

void wxDbVibroMnemo::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroMnemo::SetFormat(const wxString& text)
{
    StringToDbBuffer(*this, text, Format);
}

void wxDbVibroMnemo::SetFont(const wxString& text)
{
    StringToDbBuffer(*this, text, Font);
}
