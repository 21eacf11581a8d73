/*
 * Reads the current values of tags and fetches a tag's vector only on request. Each object owns a
 * second table object for invector, which GetCurrentVector directs by the TAGID of the row it
 * stands on.
 */
#include "wxDbVibro/archive/db_invalues.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_invector.h"
#include "wxDbVibro/connection/db_columns.h"

namespace
{
// The base class needs the count before any member exists, so it is asked for outside the class.
unsigned ColumnsOfInValues(wxDb* db)
{
    return TableColumnCount(db, "invalues");
}
} // namespace

wxDbVibroIn::wxDbVibroIn(wxDb* db, bool updatable)
    : wxDbTable(db, "invalues", ColumnsOfInValues(db), wxString(), !updatable)
{
    SetColDefs(0, "TAGID", DB_DATA_TYPE_INTEGER, &TAGID, SQL_C_ULONG, sizeof(TAGID), true, false);
    SetColDefs(1, "Time", DB_DATA_TYPE_DATE, &Time, SQL_C_TIMESTAMP, sizeof(Time));
    SetColDefs(2, "Value", DB_DATA_TYPE_FLOAT, &Value, SQL_C_DOUBLE, sizeof(Value));
    SetColDefs(3, "StateID", DB_DATA_TYPE_INTEGER, &StateID, SQL_C_ULONG, sizeof(StateID));
    if (GetNumberOfColumns() > 4)
        SetColDefs(4, "ms", DB_DATA_TYPE_INTEGER, &ms, SQL_C_SLONG, sizeof(ms));
    OpenTable(*this, "InValues");
    m_vector = std::make_unique<wxDbVibroVectIn>(db, updatable);
    m_vector->ClearMemberVars();
}

wxDbVibroIn::~wxDbVibroIn() = default;

const unsigned char* wxDbVibroIn::GetCurrentVector(int& size)
{
    size = 0;
    // Two calls on tag 7 cost one query; going to tag 8 and back to 7 costs two more, as only one
    // vector is held.
    if (!m_vectorRead || m_vector->TAGID != TAGID)
    {
        // Clearing comes first, since it would wipe the TAGID that QueryOnKeyFields selects by.
        m_vector->ClearMemberVars();
        m_vector->TAGID = TAGID;
        // A failed read is not kept: the next call asks again instead of handing out another tag's bytes.
        m_vectorRead = m_vector->QueryOnKeyFields() && m_vector->GetNext();
    }
    if (!m_vectorRead)
        return nullptr;
    size = static_cast<int>(m_vector->Size);
    return m_vector->GetValue();
}
