#include "platform/odbc/batch.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"

#include <charconv>
#include <string>

namespace
{
// A number of the program written without the locale: a statement of a large tree holds tens of thousands.
void AppendNumber(std::string& text, SQLUINTEGER number)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
    text.append(digits, end);
}

void AppendListed(std::string& list, SQLUINTEGER number)
{
    if (!list.empty())
        list += ',';
    AppendNumber(list, number);
}
} // namespace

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
    Updates::value_type*& last = first.m_lastUpdates;
    if (!last || std::get<0>(last->first) != table || std::get<1>(last->first) != column ||
        std::get<2>(last->first) != key)
        last = &*first.m_updates.try_emplace({table, column, key}).first;
    last->second[id] = value;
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
        // in a list by a search, where a case per row would be compared with every row. The values and keys
        // are integers of the program's rows: they stand in the statement as they are.
        std::map<SQLUINTEGER, std::string> keysOfValue;
        std::string keys;
        for (const auto& [id, value] : values)
        {
            std::string& list = keysOfValue[value];
            AppendListed(list, id);
            AppendListed(keys, id);
        }
        const std::string quotedKey = QuoteSqlIdentifier(key).utf8_string();
        std::string sql = "UPDATE " + QuoteSqlIdentifier(table).utf8_string() + " SET " +
                          QuoteSqlIdentifier(column).utf8_string() + "=CASE";
        for (const auto& [value, list] : keysOfValue)
        {
            sql += " WHEN " + quotedKey + " IN (" + list + ") THEN ";
            AppendNumber(sql, value);
        }
        sql += " END WHERE " + quotedKey + " IN (" + keys + ")";
        written = m_db.ExecSql(wxString::FromUTF8(sql)) && written;
    }
    m_updates.clear();
    m_lastUpdates = nullptr;
    return written;
}
