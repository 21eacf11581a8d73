// The prepared statements a connection keeps after their results were read to the end, by SQL text, so a
// statement that runs again (the next machine's points, the next tag's values) is not prepared anew. The
// number kept is bounded: the driver manager checks every call against all handles of the process.
#pragma once

#include <wx/string.h>

#include <sql.h>

#include <deque>
#include <utility>

class wxDbStatementCache
{
public:
    static constexpr size_t kCapacity = 32;

    wxDbStatementCache() = default;
    ~wxDbStatementCache();
    wxDbStatementCache(const wxDbStatementCache&) = delete;
    wxDbStatementCache& operator=(const wxDbStatementCache&) = delete;

    // The handle prepared with sql, taken out of the cache; SQL_NULL_HSTMT when none is kept.
    SQLHSTMT Take(const wxString& sql);
    // Keeps a handle prepared with sql whose cursor is closed; the oldest kept handle is freed when the
    // cache is full.
    void Give(const wxString& sql, SQLHSTMT handle);
    // Frees every kept handle (before the connection disconnects).
    void Clear();
    size_t size() const { return m_kept.size(); }

private:
    std::deque<std::pair<wxString, SQLHSTMT>> m_kept;
};
