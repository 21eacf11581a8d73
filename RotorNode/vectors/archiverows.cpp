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
// time zone file up on disk at every call. A day whose first and last instants lie a day less a millisecond
// apart keeps one offset all day: its rows are its midnight moved by their clock time, which costs two
// conversions at the day's second row. On a day that changes the offset, a row in the hour of the last
// converted one is that time moved by the difference, kept only when it reads back as the row's own clock
// time (so never across the change).
class cRowTimes
{
public:
    wxDateTime From(const SQL_TIMESTAMP_STRUCT& column)
    {
        const bool clock = column.hour <= 23 && column.minute <= 59 && column.second <= 59;
        if (m_base.IsValid() && clock && column.year == m_column.year && column.month == m_column.month &&
            column.day == m_column.day)
        {
            if (m_steadyDay < 0)
                m_steadyDay = FindMidnight() ? 1 : 0;
            if (m_steadyDay > 0)
                return m_midnight + ClockTime(column);
            if (column.hour == m_column.hour)
            {
                const wxDateTime moved = m_base + ClockTime(column) - ClockTime(m_column);
                const wxDateTime::Tm tm = moved.GetTm();
                if (tm.mday == column.day && tm.hour == column.hour && tm.min == column.minute &&
                    tm.sec == column.second)
                    return moved;
            }
        }
        else
            m_steadyDay = -1;
        m_column = column;
        m_base = DateTimeFromColumn(column);
        return m_base;
    }

private:
    // The time of day of a row's clock, with its milliseconds.
    static wxTimeSpan ClockTime(const SQL_TIMESTAMP_STRUCT& column)
    {
        return wxTimeSpan(column.hour, column.minute, column.second, column.fraction % 1000);
    }

    // Sets m_midnight to the local start of m_column's day; false unless the day keeps one offset.
    bool FindMidnight()
    {
        SQL_TIMESTAMP_STRUCT first = m_column;
        first.hour = first.minute = first.second = 0;
        first.fraction = 0;
        SQL_TIMESTAMP_STRUCT last = first;
        last.hour = 23;
        last.minute = last.second = 59;
        last.fraction = 999;
        m_midnight = DateTimeFromColumn(first);
        const wxDateTime end = DateTimeFromColumn(last);
        return m_midnight.IsValid() && end.IsValid() && end - m_midnight == ClockTime(last);
    }

    SQL_TIMESTAMP_STRUCT m_column{};
    wxDateTime m_base;
    // m_column's day: -1 not looked at, 0 it changes the offset, 1 it keeps one from m_midnight on.
    int m_steadyDay = -1;
    wxDateTime m_midnight;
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
