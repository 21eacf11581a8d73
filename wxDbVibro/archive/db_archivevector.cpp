/*
 * Reads and writes archive rows whose Value is handled apart from the other columns, being bound
 * to no buffer at construction. GetNext fetches the plain columns first and then uses their ID and
 * Size to read the bytes into m_value. Writing runs the other way: PackValue zips the stream, sets
 * Size, copies the archive into m_value and points the column at it, and then Insert or Update
 * sends the row.
 */
#include "wxDbVibro/archive/db_archivevector.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/connection/db_columns.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cstring>

namespace
{
constexpr unsigned valueColumn = 5;
} // namespace

wxDbVibroAv::wxDbVibroAv(wxDb* db, bool updatable)
    : wxDbTable(db, "archivevector", 8, wxString(), !updatable), m_value(131072)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, true);
    SetColDefs(1, "TAGID", DB_DATA_TYPE_INTEGER, &TAGID, SQL_C_ULONG, sizeof(TAGID));
    SetColDefs(2, "Time", DB_DATA_TYPE_DATE, &Time, SQL_C_TIMESTAMP, sizeof(Time));
    SetColDefs(3, "StateID", DB_DATA_TYPE_INTEGER, &StateID, SQL_C_ULONG, sizeof(StateID));
    SetColDefs(4, "Size", DB_DATA_TYPE_INTEGER, &Size, SQL_C_ULONG, sizeof(Size));
    SetColDefs(valueColumn, "Value", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    SetColDefs(6, "Reason", DB_DATA_TYPE_VARCHAR, Reason, SQL_C_CHAR, sizeof(Reason));
    SetColDefs(7, "Type", DB_DATA_TYPE_INTEGER, &Type, SQL_C_ULONG, sizeof(Type));
    OpenTable(*this, "ArchiveVector");
}

wxDbVibroAv::~wxDbVibroAv() = default;

// The column's length is taken from the member Size, not from the argument, so Size must be set
// before this call. After an archive of 200000 bytes the buffer stays that large, and a following
// one of 5000 bytes only sets the length to 5000.
void wxDbVibroAv::Reserve(size_t size)
{
    if (size > m_value.size())
        m_value.resize(size);
    // The pointer is renewed each time because a resize can move the buffer.
    wxDbColDef& def = GetColDefs()[valueColumn];
    def.ptrDataObj = m_value.data();
    def.szDataObj = static_cast<SQLLEN>(Size);
    def.null = false;
}

bool wxDbVibroAv::GetNext()
{
    GetColDefs()[valueColumn].szDataObj = 0;
    if (!wxDbTable::GetNext() || Size == 0)
        return false;
    if (ReadBlobById(*GetDb(), "SELECT Value FROM archivevector WHERE ID = ?", ID, Size, m_value))
    {
        Reserve(Size);
        return true;
    }
    GetColDefs()[valueColumn].szDataObj = 0;
    return false;
}

bool wxDbVibroAv::PackValue(wxInputStream& in)
{
    std::vector<unsigned char> archive;
    if (!ZipVectorStream(in, archive))
    {
        wxLogError(_("The vector could not be packed for the archive."));
        return false;
    }
    Size = static_cast<SQLUINTEGER>(archive.size());
    Reserve(archive.size());
    std::memcpy(m_value.data(), archive.data(), archive.size());
    return true;
}

int wxDbVibroAv::InsertZipped(SQLUINTEGER tagId, const wxDateTime& time, SQLUINTEGER stateId,
                              wxInputStream& in, const wxString& reason)
{
    ID = 0;
    Type = 0;
    SetReason(reason);
    SetTimeColumn(Time, time);
    TAGID = tagId;
    StateID = stateId;
    // A packing failure returns before anything is sent, but the members already describe the new
    // row by then.
    if (!PackValue(in))
        return wxDB_FAILURE;
    return Insert();
}

bool wxDbVibroAv::UpdateZipped(wxInputStream& in)
{
    return PackValue(in) && Update();
}

wxString wxDbVibroAv::GetReason() const
{
    return DbCharToString(*this, Reason);
}

void wxDbVibroAv::SetReason(const wxString& text)
{
    StringToDbBuffer(*this, text, Reason);
}
