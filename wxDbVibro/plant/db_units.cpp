/*
 * Binds the four columns of the units table to a record with text accessors, and maps a quantity
 * letter to the ID of its unit row.
 */
#include "wxDbVibro/plant/db_units.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroUn::wxDbVibroUn(wxDb* db, bool updatable) : wxDbTable(db, "units", 4, wxString(), !updatable)
{
    // The two trailing arguments mark ID as the key and keep it out of updates; the text columns
    // rely on the defaults.
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(3, "Quantity", DB_DATA_TYPE_VARCHAR, Quantity, SQL_C_CHAR, sizeof(Quantity));
    OpenTable(*this, "Units");
}

wxDbVibroUn::~wxDbVibroUn() = default;

wxString wxDbVibroUn::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroUn::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

wxString wxDbVibroUn::GetQuantity() const
{
    return DbCharToString(*this, Quantity);
}

void wxDbVibroUn::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroUn::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}

void wxDbVibroUn::SetQuantity(const wxString& text)
{
    StringToDbBuffer(*this, text, Quantity);
}

// The results are row IDs, so the units table must hold the matching units under 1, 2 and 3.
// UpdateAnalogLimits stores the result as UnitID and then loads that row: 'v' gives 2, hence row
// 2.
SQLUINTEGER QuantityUnitId(wxChar quantity)
{
    switch (quantity)
    {
        case 'V':
        case 'v':
            return 2;
        case 'S':
        case 's':
            return 3;
        default:
            return 1;
    }
}
