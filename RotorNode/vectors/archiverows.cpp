#include "RotorNode/vectors/archiverows.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/row_block.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/vector_zip.h"

#include <cstdint>

namespace
{
// The cell of an archived vector: the zipped spectra and waveforms of usual lengths fit, a longer one is
// read whole after its row.
constexpr SQLLEN kArchiveCell = 64 << 10;

// Local times of rows read in time order. The calendar converts each time through mktime, which looks the
// time zone file up on disk at every call; a row in the hour of the last converted one is that time moved
// by the difference, kept only when it reads back as the row's own clock time (so never across a change of
// the zone's offset).
class cRowTimes
{
public:
    wxDateTime From(const SQL_TIMESTAMP_STRUCT& column)
    {
        if (m_base.IsValid() && column.year == m_column.year && column.month == m_column.month &&
            column.day == m_column.day && column.hour == m_column.hour && column.minute <= 59 &&
            column.second <= 59)
        {
            const wxDateTime moved =
                m_base + wxTimeSpan(0, static_cast<long>(column.minute) - m_column.minute,
                                    static_cast<long>(column.second) - m_column.second,
                                    static_cast<long>(column.fraction % 1000) - m_column.fraction % 1000);
            const wxDateTime::Tm tm = moved.GetTm();
            if (tm.mday == column.day && tm.hour == column.hour && tm.min == column.minute &&
                tm.sec == column.second)
                return moved;
        }
        m_column = column;
        m_base = DateTimeFromColumn(column);
        return m_base;
    }

private:
    SQL_TIMESTAMP_STRUCT m_column{};
    wxDateTime m_base;
};
} // namespace

bool ReadArchiveRows(wxDb& db, const wxString& where, const wxDbParams& params,
                     const sArchiveStateImages& images, bool hasLevels, std::vector<sArchiveRow>& rows)
{
    // One statement with the blobs: the archive table's row reader fetches each row's blob by a query of
    // its own, a round trip per vector that a tree of many thousands cannot afford.
    if (!db.ExecSql("SELECT ID, Time, StateID, Type, Size, Value FROM archivevector WHERE " + where +
                        " ORDER BY Time",
                    params))
        return false;
    wxDbRowBlock block;
    block.Add(SQL_C_ULONG)
        .Add(SQL_C_TYPE_TIMESTAMP)
        .Add(SQL_C_ULONG)
        .Add(SQL_C_ULONG)
        .Add(SQL_C_ULONG)
        .Add(SQL_C_BINARY, kArchiveCell);
    cRowTimes times;
    while (db.GetStatement().Fetch(block))
    {
        // A blob that is not what its Size says is no vector.
        size_t size = 0;
        const unsigned char* blob = block.GetBytes(6, size);
        sCompBlock head;
        if (size == 0 || size != block.Get<SQLUINTEGER>(5) || !ReadVectorHead(blob, size, head))
            continue;
        sArchiveRow row;
        row.id = block.Get<SQLUINTEGER>(1);
        row.time = times.From(block.GetTimestamp(2));
        row.head = sArchivedHead(head);
        row.type = block.Get<SQLUINTEGER>(4);
        // Compared unsigned, as stored: any state of 4 or more is an alarm.
        const SQLUINTEGER state = block.Get<SQLUINTEGER>(3);
        row.image = state >= 4   ? images.alarm
                    : state >= 1 ? images.warning
                    : hasLevels  ? images.normal
                                 : images.unknown;
        row.state = static_cast<std::int8_t>(head.rangeUse) < 100 ? 1 : 2;
        rows.push_back(row);
    }
    return true;
}
