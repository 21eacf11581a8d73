/*
 * Reads the bearing catalogue and answers how an ISO code or series digit maps to GOST.
 * Constructors adapt their bindings to the columns the table has, so that older schemas still
 * open. A mark's GOST type is worked out by GostTypeOfMark, which gets the table access as a
 * function: either a query per code or a map read beforehand by ReadGostTypes. A missing row is
 * reported as -1 throughout.
 */
#include "wxDbVibro/plant/db_bearings.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/intl.h>
#include <wx/log.h>

wxDbVibroBearnM::wxDbVibroBearnM(wxDb* db, bool updatable)
    : wxDbTable(db, "bearnmarks", TableColumnCount(db, "BearnMarks", 9), wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "NameP", NameP);
    BindColumn(*this, 2, "Din", Din);
    BindColumn(*this, 3, "Dout", Dout);
    BindColumn(*this, 4, "Angl", Angl);
    BindColumn(*this, 5, "Drol", Drol);
    BindColumn(*this, 6, "Nrol", Nrol);
    BindColumn(*this, 7, "Dnrol", Dnrol);
    if (HasStandard())
    {
        // Set before binding, so a table that has the column starts from ISO, and
        // BEARING_NO_STANDARD is left to tables without it.
        gost_name = BEARING_ISO;
        BindColumn(*this, 8, "gost_name", gost_name);
    }
    OpenTable(*this, "BearnMarks");
}

wxDbVibroBearnM::~wxDbVibroBearnM() = default;

wxString wxDbVibroBearnM::GetName() const
{
    const wxString name(NameP, wxConvLibc);
    // Under the C locale the library's converter takes no letters beyond ASCII, which are then UTF-8.
    return name.empty() && NameP[0] ? wxString::FromUTF8(NameP) : name;
}

void wxDbVibroBearnM::SetName(const wxString& name)
{
    // The column holds two bytes less than the buffer, as every text column of the layer.
    StringToCharBuffer(name, NameP, sizeof(NameP) - 1);
}

int wxDbVibroBearnM::GetGostType()
{
    // Opened anew on each call, even for a GOST mark that needs no lookup; lists of many marks are
    // cheaper with the overload that takes a map. The lambda may hold a reference to this local
    // because it is used only during the call.
    wxDbBearnTypes types(GetDb(), false);
    return GostTypeOfMark(GetName(), gost_name,
                          [&types](const wxString& code) { return types.FindGostType(code); });
}

int wxDbVibroBearnM::GetGostType(const std::map<wxString, int>& gostTypes) const
{
    return GostTypeOfMark(GetName(), gost_name,
                          [&gostTypes](const wxString& code)
                          {
                              // Searched with find because the map is const and an unknown code
                              // must give -1, not a new entry of 0.
                              const auto found = gostTypes.find(code);
                              return found == gostTypes.end() ? -1 : found->second;
                          });
}

wxDbVibroBearnT::wxDbVibroBearnT(wxDb* db, bool updatable)
    : wxDbTable(db, "bearntypes", TableColumnCount(db, "BearnTypes", 5), wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "ShortName", ShortName);
    BindColumn(*this, 2, "LongName", LongName);
    // Size and Image are bound together or not at all. Without them Size stays 0, and
    // GetNextWithImage then sends no picture query.
    if (GetNumberOfColumns() >= 5)
    {
        BindColumn(*this, 3, "Size", Size);
        // The picture is read by a statement of its own.
        SetColDefs(4, "Image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    }
    OpenTable(*this, "BearnTypes");
}

wxDbVibroBearnT::~wxDbVibroBearnT() = default;

bool wxDbVibroBearnT::GetNextWithImage()
{
    // Cleared before the fetch, so that neither a row without a picture nor the end of the rows
    // leaves the previous row's picture behind.
    m_picture.clear();
    if (!GetNext())
        return false;
    // Read whole, whatever its size: a picture is never cut to a buffer, and one whose bytes disagree
    // with Size is reported and left out.
    if (Size > 0 && !ReadBlobById(*GetDb(), "SELECT Image FROM bearntypes WHERE ID = ?", ID, Size, m_picture))
        wxLogError(_("The picture of bearing type %u is left out."), ID);
    return true;
}

wxDbBearnSeries::wxDbBearnSeries(wxDb* db, bool updatable)
    : wxDbTable(db, "bearserbasetogost", TableColumnCount(db, "bearserbasetogost", 3), wxString(), !updatable)
{
    BindColumn(*this, 0, "BaseSer", BaseSer);
    BindColumn(*this, 1, "GostSer", GostSer);
    if (GetNumberOfColumns() >= 3)
        BindColumn(*this, 2, "GostType", GostType);
    // No column is bound as a key here, so the row mode is set to all columns before the table is
    // opened.
    SetRowMode(wxDB_ROW_MODE_ALL_COLUMNS);
    OpenTable(*this, "SerBaseToGost");
}

wxDbBearnSeries::~wxDbBearnSeries() = default;

wxDbBearnTypes::wxDbBearnTypes(wxDb* db, bool updatable)
    : wxDbTable(db, "beartypebasetogost", 2, wxString(), !updatable)
{
    BindColumn(*this, 0, "BaseType", BaseType, ColumnUse::Key);
    BindColumn(*this, 1, "GostType", GostType);
    OpenTable(*this, "TypeBaseToGost");
}

wxDbBearnTypes::~wxDbBearnTypes() = default;

int wxDbBearnTypes::FindGostType(const wxString& isoType)
{
    // The code travels as a parameter and not as SQL text, so quotes in a mark cannot break the
    // statement.
    SetWhereClause("BaseType=?", wxDbParams().AddText(isoType));
    if (Query() && GetNext())
        return GostType;
    return -1;
}

std::map<wxString, int> ReadGostTypes(wxDb* db)
{
    std::map<wxString, int> types;
    wxDbBearnTypes table(db, false);
    table.SetWhereClause(wxString());
    if (table.Query())
    {
        // The first row of a code wins: emplace leaves an existing entry as it is when the code
        // comes again.
        while (table.GetNext())
            types.emplace(wxString(table.BaseType, wxConvLibc), table.GostType);
    }
    return types;
}

// Up to two queries, from the specific to the general. For type 2 and digit 3 the row with
// GostType 2 and BaseSer 3 is sought first, then the one with GostType -1 and BaseSer 3. The
// caller's table object is reused, so its where clause and current row change.
int LookupGostSeries(wxDbBearnSeries& series, int gostType, int isoDigit)
{
    series.ClearMemberVars();
    if (series.GetNumberOfColumns() < 3)
        series.SetWhereClause("BaseSer=?", wxDbParams().AddLong(isoDigit));
    else
        series.SetWhereClause("GostType=? AND BaseSer=?", wxDbParams().AddLong(gostType).AddLong(isoDigit));
    if (series.Query() && series.GetNext())
        return series.GostSer;
    // Without a type column the first query already covered every row of the digit, and the second
    // would name a column that does not exist.
    if (series.GetNumberOfColumns() < 3)
        return -1;
    series.SetWhereClause("GostType=-1 AND BaseSer=?", wxDbParams().AddLong(isoDigit));
    if (series.Query() && series.GetNext())
        return series.GostSer;
    return -1;
}
