/*
 * Fetches a row's plain columns and then reads its bytes into m_value by a second query on TAGID,
 * as Value is bound to no buffer.
 */
#include "wxDbVibro/archive/db_invector.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroVectIn::wxDbVibroVectIn(wxDb* db, bool updatable)
    : wxDbTable(db, "invector", 3, wxString(), !updatable)
{
    SetColDefs(0, "TAGID", DB_DATA_TYPE_INTEGER, &TAGID, SQL_C_ULONG, sizeof(TAGID), true, false);
    SetColDefs(1, "Size", DB_DATA_TYPE_INTEGER, &Size, SQL_C_ULONG, sizeof(Size));
    SetColDefs(2, "Value", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    OpenTable(*this, "invector");
}

wxDbVibroVectIn::~wxDbVibroVectIn() = default;

bool wxDbVibroVectIn::GetNext()
{
    if (!wxDbTable::GetNext())
        return false;
    // m_value is not touched here and can still hold an earlier row's bytes, so Size decides.
    if (Size == 0)
        return true;
    return ReadBlobById(*GetDb(), "SELECT Value FROM invector WHERE TAGID = ?", TAGID, Size, m_value);
}
