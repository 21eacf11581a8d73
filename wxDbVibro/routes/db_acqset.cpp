/*
 * Maps rows of acquisitionsets to the public buffers of wxDbVibroAcqset. The constructor settles
 * on 9 or 10 columns, binds each by position and then opens the table. A new set starts with
 * SetNewSetValues, which fills the buffers, and InsertNew, which writes them and stores the
 * server's number in ID. InsertNew leaves a successful insert uncommitted, so the caller has to
 * commit it.
 */
#include "wxDbVibro/routes/db_acqset.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/intl.h>

#include <algorithm>

namespace
{
const char kTable[] = "acquisitionsets";

// Clamps the count to 9 or 10: a null connection counts as 0 and gives 9, and a table of 12
// columns gives 10.
unsigned AcqsetColumns(wxDb* db)
{
    return static_cast<unsigned>(std::max(9, std::min(10, db ? db->GetColumnCount(kTable) : 0)));
}
} // namespace

wxDbVibroAcqset::wxDbVibroAcqset(wxDb* db, bool updatable)
    : wxDbTable(db, kTable, AcqsetColumns(db), wxString(), !updatable)
{
    // The server numbers new sets, so two workstations adding at once never take the same ID.
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false, false);
    SetColDefs(1, "ShortName", DB_DATA_TYPE_VARCHAR, ShortName, SQL_C_CHAR, sizeof(ShortName));
    SetColDefs(2, "LongName", DB_DATA_TYPE_VARCHAR, LongName, SQL_C_CHAR, sizeof(LongName));
    SetColDefs(3, "Type", DB_DATA_TYPE_INTEGER, &Type, SQL_C_SLONG, sizeof(Type));
    SetColDefs(4, "Sync", DB_DATA_TYPE_INTEGER, &Sync, SQL_C_SLONG, sizeof(Sync));
    SetColDefs(5, "Freq1", DB_DATA_TYPE_INTEGER, &Freq1, SQL_C_SLONG, sizeof(Freq1));
    SetColDefs(6, "Freq2", DB_DATA_TYPE_INTEGER, &Freq2, SQL_C_SLONG, sizeof(Freq2));
    SetColDefs(7, "Length", DB_DATA_TYPE_INTEGER, &Length, SQL_C_SLONG, sizeof(Length));
    SetColDefs(8, "AvgNum", DB_DATA_TYPE_INTEGER, &AvgNum, SQL_C_SLONG, sizeof(AvgNum));
    m_hasWindow = AcqsetColumns(db) >= 10;
    if (m_hasWindow)
    {
        // db cannot be null here, since a null connection yields 9 columns.
        const char* name = db->ColumnExists(kTable, "window") ? "window" : "windows";
        SetColDefs(9, name, DB_DATA_TYPE_INTEGER, &window, SQL_C_SLONG, sizeof(window));
    }
    OpenTable(*this, "acquisitionset");
}

wxDbVibroAcqset::~wxDbVibroAcqset() = default;

wxString wxDbVibroAcqset::GetShortName() const
{
    return DbCharToString(*this, ShortName);
}

wxString wxDbVibroAcqset::GetLongName() const
{
    return DbCharToString(*this, LongName);
}

void wxDbVibroAcqset::SetShortName(const wxString& text)
{
    StringToDbBuffer(*this, text, ShortName);
}

void wxDbVibroAcqset::SetLongName(const wxString& text)
{
    StringToDbBuffer(*this, text, LongName);
}

void wxDbVibroAcqset::SetNewSetValues(const wxString& name)
{
    // Has to come first, or it would wipe the values set below. Sync and Freq2 are not assigned
    // here and keep what the clearing leaves.
    ClearMemberVars();
    SetShortName(name);
    Type = 3;
    Freq1 = 2560;
    Length = 4096;
    AvgNum = 1;
    window = 3;
}

bool wxDbVibroAcqset::InsertNew()
{
    if (Insert() != wxDB_SUCCESS)
    {
        // This ends the connection's whole open transaction, including earlier uncommitted work of
        // the caller.
        GetDb()->RollbackTrans();
        return false;
    }
    ID = GetLastInsertedId(this);
    return true;
}

wxString AcqsetInputName(int index)
{
    return index == 1 ? _("Envelope") : _("Raw signal");
}
