/*
 * Binds the tags table to a record whose width follows the connected database, so that older and
 * newer schemas work with one class. The constructor declares as many columns as the table has and
 * binds the two trailing ones only when they exist. The full name and full path are put together
 * on demand from the tag's own text and that of its equipment row, which is looked up anew at each
 * call that needs it.
 */
#include "wxDbVibro/plant/db_tags.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_equipments.h"

namespace
{
unsigned ColumnsOfTags(wxDb* db)
{
    return TableColumnCount(db, "tags");
}
} // namespace

wxDbVibroTg::wxDbVibroTg(wxDb* db, bool updatable)
    : wxDbTable(db, "tags", ColumnsOfTags(db), wxString(), !updatable)
{
    const unsigned columns = GetNumberOfColumns();
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "EquipmentID", DB_DATA_TYPE_INTEGER, &EquipmentID, SQL_C_ULONG, sizeof(EquipmentID));
    SetColDefs(2, "GroupID", DB_DATA_TYPE_INTEGER, &GroupID, SQL_C_ULONG, sizeof(GroupID));
    SetColDefs(3, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(4, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(5, "Path", DB_DATA_TYPE_VARCHAR, Path, SQL_C_CHAR, sizeof(Path));
    SetColDefs(6, "Mask", DB_DATA_TYPE_INTEGER, &Mask, SQL_C_ULONG, sizeof(Mask));
    // Columns are recognised by position, not by name: an eighth column is taken to be Formula and
    // a ninth IsArchive. With 8 columns Formula is bound and IsArchive is not.
    if (columns > 7)
        SetColDefs(7, "Formula", DB_DATA_TYPE_VARCHAR, Formula, SQL_C_CHAR, sizeof(Formula));
    if (columns > 8)
    {
        // Replaces the in-class default of 1, which is meant for tables without the column; from
        // here the row supplies the value.
        IsArchive = 0;
        SetColDefs(8, "IsArchive", DB_DATA_TYPE_INTEGER, &IsArchive, SQL_C_UTINYINT, sizeof(IsArchive));
    }
    OpenTable(*this, "TAGs");
}

wxDbVibroTg::~wxDbVibroTg() = default;

wxString wxDbVibroTg::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroTg::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxString wxDbVibroTg::GetPath() const
{
    return DbCharToString(*this, Path);
}

wxString wxDbVibroTg::GetFormula() const
{
    return DbCharToString(*this, Formula);
}

void wxDbVibroTg::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroTg::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}

void wxDbVibroTg::SetPath(const wxString& text)
{
    StringToDbBuffer(*this, text, Path);
}

void wxDbVibroTg::SetFormula(const wxString& text)
{
    StringToDbBuffer(*this, text, Formula);
}

namespace
{
// The equipment row of id in a query-only instance; false when it is not there.
bool ReadEquipment(wxDbVibroEq& equipment, SQLUINTEGER id)
{
    // The key is assigned after the clearing, which would otherwise reset it, and QueryOnKeyFields
    // then selects by it.
    equipment.ClearMemberVars();
    equipment.ID = id;
    return equipment.QueryOnKeyFields() && equipment.GetNext();
}
} // namespace

wxString wxDbVibroTg::GetFullName()
{
    const wxString name = GetShortName();
    // Without an equipments table the plain name is returned before an equipment record is built.
    if (!GetDb()->TableExists("equipments"))
        return name;
    wxDbVibroEq equipment(GetDb(), false);
    if (!ReadEquipment(equipment, EquipmentID) || equipment.GetShortName().empty())
        return name;
    // A tag "Vib" of equipment "Pump" gives "Pump:Vib".
    return equipment.GetShortName() + ":" + name;
}

wxString wxDbVibroTg::GetFullPath()
{
    const wxString path = GetPath();
    // An empty path ends here, saving the equipment lookup.
    if (path.empty())
        return path;
    wxDbVibroEq equipment(GetDb(), false);
    if (!ReadEquipment(equipment, EquipmentID) || equipment.GetPath().empty())
        return path;
    // Equipment path "A.B" and tag path "C" give "A.B.C".
    return equipment.GetPath() + "." + path;
}
