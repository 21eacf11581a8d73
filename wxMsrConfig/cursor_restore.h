// A guard that lets a table run a query of its own inside a loop over the rows of another query: it makes
// a temporary cursor current and, on leaving its scope, puts the saved cursor back and deletes the
// temporary one.
#pragma once

class wxDbStatement;
class wxDbTable;

class CursorRestore
{
public:
    // saved is the cursor current before (null: the table's own cursor).
    CursorRestore(wxDbTable& table, wxDbStatement* saved);
    ~CursorRestore();
    CursorRestore(const CursorRestore&) = delete;
    CursorRestore& operator=(const CursorRestore&) = delete;

    // The temporary cursor, the one to save for a nested guard.
    wxDbStatement* GetCursor() const { return m_temporary; }

private:
    wxDbTable& m_table;
    wxDbStatement* m_saved;
    wxDbStatement* m_temporary;
};
