/*
 * Ties the columns of an archivescalar row to members, so a fetch fills them and an insert sends
 * them. AddValue and InsertValue each set every member before Insert, so nothing of a row read
 * earlier gets into the new one. They differ in the form of the time they take and in how they
 * report the result.
 */
#include "wxDbVibro/archive/db_archivescalar.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbVibroAs::wxDbVibroAs(wxDb* db, bool updatable, bool withReason)
    : wxDbTable(db, "archivescalar", withReason ? 6 : 5, wxString(), !updatable)
{
    SetColDefs(0, "Time", DB_DATA_TYPE_DATE, &Time, SQL_C_TIMESTAMP, sizeof(Time));
    SetColDefs(1, "TAGID", DB_DATA_TYPE_INTEGER, &TAGID, SQL_C_ULONG, sizeof(TAGID));
    SetColDefs(2, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(3, "Value", DB_DATA_TYPE_FLOAT, &Value, SQL_C_DOUBLE, sizeof(Value));
    SetColDefs(4, "StateID", DB_DATA_TYPE_INTEGER, &StateID, SQL_C_ULONG, sizeof(StateID));
    // The column count given to the base class follows the same flag, 6 or 5, and has to match the
    // definitions made here.
    if (withReason)
        SetColDefs(5, "Reason", DB_DATA_TYPE_VARCHAR, Reason, SQL_C_CHAR, sizeof(Reason));
    OpenTable(*this, "ArchiveScalar");
}

wxDbVibroAs::~wxDbVibroAs() = default;

void wxDbVibroAs::SetTime(const wxDateTime& time)
{
    SetTimeColumn(Time, time);
}

bool wxDbVibroAs::AddValue(SQLUINTEGER tagId, const SQL_TIMESTAMP_STRUCT& time, SQLUINTEGER state,
                           double value, const wxString& reason)
{
    ID = 0;
    TAGID = tagId;
    Time = time;
    StateID = state;
    Value = value;
    SetReason(reason);
    return Insert() == wxDB_SUCCESS;
}

int wxDbVibroAs::InsertValue(SQLUINTEGER tagId, const wxDateTime& time, SQLUINTEGER state, double value,
                             const wxString& comment)
{
    ID = 0;
    SetReason(comment);
    SetTime(time);
    TAGID = tagId;
    StateID = state;
    Value = value;
    return Insert();
}

wxString wxDbVibroAs::GetReason() const
{
    return DbCharToString(*this, Reason);
}

void wxDbVibroAs::SetReason(const wxString& text)
{
    // Reason is passed as an array, so its 128 bytes bound the text.
    StringToDbBuffer(*this, text, Reason);
}
