/*
 * Switches a table's current cursor for one scope.
 */
#include "wxMsrConfig/cursor_restore.h"

#include "platform/odbc/table.h"

CursorRestore::CursorRestore(wxDbTable& table, wxDbStatement* saved)
    : m_table(table), m_saved(saved), m_temporary(table.GetNewCursor(true))
{
}

CursorRestore::~CursorRestore()
{
    // Restored first, so the table's current cursor is never the deleted one.
    m_table.SetCursor(m_saved);
    if (m_temporary)
        m_table.DeleteCursor(m_temporary);
}
