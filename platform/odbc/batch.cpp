#include "platform/odbc/batch.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"

wxDbBatch::wxDbBatch(wxDb& db) : m_db(db), m_joined(db.m_batch), m_number(++db.m_batches)
{
    if (!m_joined)
        db.m_batch = this;
}

wxDbBatch::~wxDbBatch()
{
    Close();
}

wxDbBatch* wxDbBatch::Of(wxDb& db)
{
    return db.m_batch;
}

void wxDbBatch::DeferUpdate(const wxString& table, const wxString& column, const wxString& key,
                            SQLUINTEGER id, SQLUINTEGER value)
{
    wxDbBatch& first = m_joined ? *m_joined : *this;
    first.m_updates[{table, column, key}][id] = value;
}

bool wxDbBatch::Close()
{
    if (!m_open)
        return true;
    m_open = false;
    if (m_joined)
        return true;
    m_db.m_batch = nullptr;
    bool written = true;
    for (const auto& [names, values] : m_updates)
    {
        const auto& [table, column, key] = names;
        // The rows by value, whose few kinds (states) make one list of keys each: the server finds a key
        // in a list by a search, where a case per row would be compared with every row.
        std::map<SQLUINTEGER, wxString> keysOfValue;
        wxString keys;
        for (const auto& [id, value] : values)
        {
            wxString& list = keysOfValue[value];
            list << (list.empty() ? "" : ",") << id;
            keys << (keys.empty() ? "" : ",") << id;
        }
        // The values and keys are integers of the program's rows: they stand in the statement as they are.
        const wxString quotedKey = QuoteSqlIdentifier(key);
        wxString cases;
        for (const auto& [value, list] : keysOfValue)
            cases << " WHEN " << quotedKey << " IN (" << list << ") THEN " << value;
        written = m_db.ExecSql("UPDATE " + QuoteSqlIdentifier(table) + " SET " + QuoteSqlIdentifier(column) +
                               "=CASE" + cases + " END WHERE " + quotedKey + " IN (" + keys + ")") &&
                  written;
    }
    m_updates.clear();
    return written;
}
