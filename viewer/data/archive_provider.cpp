#include "viewer/data/archive_provider.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <cstdint>

namespace
{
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
    m_archive = std::make_unique<wxDbVibroAs>(m_db->GetDb(), false);
    m_ok = m_archive != nullptr;
}

wxCurvaDataProvider::~wxCurvaDataProvider() = default;

double wxCurvaDataProvider::GetPeriod()
{
    double period = 0;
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
    if (m_start.IsValid())
        where += m_start.Format(" AND Time>'%Y-%m-%d %H:%M:%S'");
    if (m_end.IsValid())
        where += m_end.Format(" AND Time<'%Y-%m-%d %H:%M:%S'");
    const unsigned long n = m_archive->Count(where);
    if (n < 1)
        return false;
    m_archive->SetWhereClause(where);
    m_archive->SetOrderByClause("Time, ID");
    if (!m_archive->Query())
        return false;
    values.reserve(2 * n);
    times.reserve(n);
    SQLUINTEGER largest = 0;
    // Rows of one second share its conversion to seconds since 1970.
    SQL_TIMESTAMP_STRUCT second{};
    double secondTicks = 0;
    bool haveSecond = false;
    while (m_archive->GetNext())
    {
        values.push_back(m_archive->Value);
        values.push_back(static_cast<double>(static_cast<std::uint32_t>(m_archive->StateID)));
        SQL_TIMESTAMP_STRUCT whole = m_archive->Time;
        whole.fraction = 0;
        if (!haveSecond || whole.second != second.second || whole.minute != second.minute ||
            whole.hour != second.hour || whole.day != second.day || whole.month != second.month ||
            whole.year != second.year)
        {
            const wxDateTime at = DateTimeFromColumn(whole);
            secondTicks = at.IsValid() ? static_cast<double>(at.GetTicks()) : 0.0;
            second = whole;
            haveSecond = true;
        }
        times.push_back(secondTicks);
        if (m_archive->ID > largest)
            largest = m_archive->ID;
        ++*count;
    }
    if (lastId && *count != 0)
        *lastId = static_cast<long>(largest);
    return *count != 0;
}
