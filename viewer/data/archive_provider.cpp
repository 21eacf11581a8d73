/*
 * Builds a query for one TAG's archived rows from the stored time range and the last row ID seen,
 * then copies the result into flat vectors. The archive table object uses the base class's
 * connection and is created only when that has a database; otherwise ReadArchive returns false.
 * SetRange only stores the bounds, which take effect at the next ReadArchive. The provider keeps
 * no row position: the caller passes the last ID in and gets the new one back.
 */
#include "viewer/data/archive_provider.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <cstdint>

namespace
{
// Two invalid times count as equal, since both mean no bound. wxDateTime's comparison expects
// valid operands, so validity is settled first.
bool SameTime(const wxDateTime& a, const wxDateTime& b)
{
    if (!a.IsValid() || !b.IsValid())
        return a.IsValid() == b.IsValid();
    return a == b;
}
} // namespace

wxCurvaDataProvider::wxCurvaDataProvider(const wxString& dsn, const wxString& user, const wxString& password)
    : wxDbDataProvider(dsn, user, password, false)
{
    if (!m_ok)
        return;
    // The chart shows no reason: without it a TAG's rows come from its index alone.
    m_archive = std::make_unique<wxDbVibroAs>(m_db->GetDb(), false, false);
    m_ok = m_archive != nullptr;
}

wxCurvaDataProvider::~wxCurvaDataProvider() = default;

double wxCurvaDataProvider::GetPeriod()
{
    double period = 0;
    // Written as a negated comparison so that a NaN falls back to 60 as well.
    if (!m_db->GetGeneralValue("ArchivePeriod", "60.0").ToCDouble(&period) || !(period > 0))
        return 60.0;
    return period;
}

bool wxCurvaDataProvider::SetRange(const wxDateTime& start, const wxDateTime& end)
{
    bool changed = false;
    if (!SameTime(start, m_start))
    {
        m_start = start;
        changed = true;
    }
    if (!SameTime(end, m_end))
    {
        m_end = end;
        changed = true;
    }
    return changed;
}

bool wxCurvaDataProvider::ReadArchive(long tagId, std::vector<double>& values, std::vector<double>& times,
                                      int* count, long* lastId)
{
    values.clear();
    times.clear();
    *count = 0;
    if (!m_archive)
        return false;
    const long last = lastId ? *lastId : 0;
    wxString where = wxString::Format("TAGID=%ld AND ID>%ld", tagId, last);
    // Both bounds are exclusive: with a start of 10:00:00 a row stamped exactly 10:00:00 is left
    // out.
    if (m_start.IsValid())
        where += m_start.Format(" AND Time>'%Y-%m-%d %H:%M:%S'");
    if (m_end.IsValid())
        where += m_end.Format(" AND Time<'%Y-%m-%d %H:%M:%S'");
    const unsigned long n = m_archive->Count(where);
    if (n < 1)
        return false;
    m_archive->SetWhereClause(where);
    m_archive->SetOrderByClause("Time, ID");
    // Archives are long: their rows come a block at a time.
    if (!m_archive->QueryInBlocks())
        return false;
    // Each row puts two numbers into values and one into times: 3 rows give 6 and 3.
    values.reserve(2 * n);
    times.reserve(n);
    SQLUINTEGER largest = 0;
    // Rows of one hour share the conversion of its start to seconds since 1970: the local offset changes
    // only on whole hours.
    SQL_TIMESTAMP_STRUCT hour{};
    double hourTicks = 0;
    bool haveHour = false;
    while (m_archive->GetNext())
    {
        values.push_back(m_archive->Value);
        values.push_back(static_cast<double>(static_cast<std::uint32_t>(m_archive->StateID)));
        const SQL_TIMESTAMP_STRUCT& at = m_archive->Time;
        if (!haveHour || at.hour != hour.hour || at.day != hour.day || at.month != hour.month ||
            at.year != hour.year)
        {
            hour = at;
            hour.minute = 0;
            hour.second = 0;
            hour.fraction = 0;
            const wxDateTime start = DateTimeFromColumn(hour);
            hourTicks = start.IsValid() ? static_cast<double>(start.GetTicks()) : 0.0;
            haveHour = true;
        }
        // A row at 14:05:07 adds 307 seconds to the ticks of 14:00:00; fractions of a second are
        // dropped.
        times.push_back(hourTicks + at.minute * 60.0 + at.second);
        // Rows come in time order, so the largest ID need not be that of the last row.
        if (m_archive->ID > largest)
            largest = m_archive->ID;
        ++*count;
    }
    if (lastId && *count != 0)
        *lastId = static_cast<long>(largest);
    return *count != 0;
}
