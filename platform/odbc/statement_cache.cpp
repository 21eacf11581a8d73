/*
 * Prepared handles wait here in the order they were given back, the newest at the back. Take
 * removes the entry and so passes the handle to the caller, and one text may be kept several
 * times.
 */
#include "platform/odbc/statement_cache.h"

#include <algorithm>

wxDbStatementCache::~wxDbStatementCache()
{
    Clear();
}

SQLHSTMT wxDbStatementCache::Take(const wxString& sql)
{
    // The newest first: a statement given back is most often the one asked for next.
    const auto found =
        std::find_if(m_kept.rbegin(), m_kept.rend(),
                     [&sql](const std::pair<wxString, SQLHSTMT>& kept) { return kept.first == sql; });
    if (found == m_kept.rend())
        return SQL_NULL_HSTMT;
    const SQLHSTMT handle = found->second;
    // The base of a reverse iterator lies one past its element: with three entries and the last
    // one found, the next iterator's base is index 2.
    m_kept.erase(std::next(found).base());
    return handle;
}

void wxDbStatementCache::Give(const wxString& sql, SQLHSTMT handle)
{
    if (handle == SQL_NULL_HSTMT)
        return;
    if (m_kept.size() >= kCapacity)
    {
        SQLFreeHandle(SQL_HANDLE_STMT, m_kept.front().second);
        m_kept.pop_front();
    }
    m_kept.emplace_back(sql, handle);
}

void wxDbStatementCache::Clear()
{
    for (const auto& kept : m_kept)
        SQLFreeHandle(SQL_HANDLE_STMT, kept.second);
    m_kept.clear();
}
