// A run of work over many rows of one connection that its callers ask for row by row (a tree's state
// roll-up): while a batch is open, readers may read what the rows need for all of them at once, once per
// batch, and writes of one column by key wait for the batch's close, where each column's are written in
// one statement. A batch opened while another is open on the connection joins it. User-interface thread
// only, as the connection.
#pragma once

#include <wx/string.h>

#include <sql.h>

#include <map>
#include <tuple>

class wxDb;

class wxDbBatch
{
public:
    explicit wxDbBatch(wxDb& db);
    // Closes the batch.
    ~wxDbBatch();
    wxDbBatch(const wxDbBatch&) = delete;
    wxDbBatch& operator=(const wxDbBatch&) = delete;

    // Writes what waits and ends the batch; false when a statement failed (its error is the connection's).
    // A batch that joined another writes nothing: the first one writes at its close.
    bool Close();

    // The batch open on db, null when none is.
    static wxDbBatch* Of(wxDb& db);
    // A number no other batch of the connection had.
    unsigned long GetNumber() const { return m_number; }

    // "UPDATE table SET column=value WHERE key=id", written at the close; a later value for the same row
    // replaces an earlier one. table, column and key are identifiers of the program.
    void DeferUpdate(const wxString& table, const wxString& column, const wxString& key, SQLUINTEGER id,
                     SQLUINTEGER value);

private:
    wxDb& m_db;
    // The batch this one joined, or null for the first.
    wxDbBatch* m_joined;
    unsigned long m_number;
    bool m_open = true;
    // Values by row key, by table, column and key column; the entry of the last write, which a walk over
    // many rows of one table writes again and again.
    using Updates = std::map<std::tuple<wxString, wxString, wxString>, std::map<SQLUINTEGER, SQLUINTEGER>>;
    Updates m_updates;
    Updates::value_type* m_lastUpdates = nullptr;
};
