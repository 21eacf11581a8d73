/*
 * Ties one row of the table named by the caller to the public fields of a record object. The
 * constructor takes the declared width from the live table, binds the fields by column index and
 * opens the table last. The text accessors convert between the fixed char buffers and wxString, so
 * callers need not handle the buffers themselves.
 */
#include "wxDbVibro/plant/db_mnemo.h"

#include "wxDbVibro/connection/db_columns.h"

namespace
{
// Runs while the base class is being built, so it needs only the connection and the name. A table
// of 13 columns gives 12, just enough for indexes 0 to 11 bound in the constructor.
unsigned DeclaredColumns(wxDb* db, const wxString& tableName)
{
    const unsigned columns = TableColumnCount(db, tableName);
    // The test keeps the unsigned subtraction from wrapping: a count of 0 or 1 gives 0.
    return columns > 1 ? columns - 1 : 0;
}

} // namespace

wxDbVibroMnemo::wxDbVibroMnemo(wxDb* db, const wxString& tableName, bool updatable)
    : wxDbTable(db, tableName, DeclaredColumns(db, tableName), wxString(), !updatable)
{
    // Every column is written by Insert and none by Update; indexes past the declared count stay unbound.
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "TagID", TagID, ColumnUse::Fixed);
    BindColumn(*this, 2, "ShortName", ShortName, ColumnUse::Fixed);
    BindColumn(*this, 3, "PosX", PosX, ColumnUse::Fixed);
    BindColumn(*this, 4, "PosY", PosY, ColumnUse::Fixed);
    BindColumn(*this, 5, "PtrX", PtrX, ColumnUse::Fixed);
    BindColumn(*this, 6, "PtrY", PtrY, ColumnUse::Fixed);
    BindColumn(*this, 7, "Format", Format, ColumnUse::Fixed);
    BindColumn(*this, 8, "Font", Font, ColumnUse::Fixed);
    BindColumn(*this, 9, "FgColor", FgColor, ColumnUse::Fixed);
    BindColumn(*this, 10, "BgColor", BgColor, ColumnUse::Fixed);
    BindColumn(*this, 11, "Type", Type, ColumnUse::Fixed);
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
