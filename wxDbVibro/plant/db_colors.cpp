/*
 * Binds a named colour's row to members and converts its two names between wxString and the
 * character buffers. The setters change only those buffers; storing the row is left to the caller.
 */
#include "wxDbVibro/plant/db_colors.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroCl::wxDbVibroCl(wxDb* db, bool updatable) : wxDbTable(db, "colors", 4, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName), false, false);
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName), false, false);
    SetColDefs(3, "RGB", DB_DATA_TYPE_INTEGER, &RGB, SQL_C_ULONG, sizeof(RGB), false, false);
    OpenTable(*this, "Colors");
}

wxDbVibroCl::~wxDbVibroCl() = default;

wxString wxDbVibroCl::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroCl::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

void wxDbVibroCl::SetShortName(const wxString& text)
{
    // The table object goes along with the text because the helper converts in the context of that
    // table, as the getters do.
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroCl::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}
