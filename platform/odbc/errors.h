// The error history of a connection: the newest ODBC diagnostics, their SQL state and native error code.
#pragma once

#include <wx/string.h>

#include <sql.h>

#include <array>

constexpr int wxDB_MAX_ERROR_HISTORY = 5;

class wxDbErrorHistory
{
public:
    // Records every diagnostic record of the handle; the last one sets the SQL state and native error.
    void Record(SQLSMALLINT handleType, SQLHANDLE handle);
    // Records an error found by the library itself (not by the driver).
    void Record(const wxString& sqlState, const wxString& text);
    // A statement succeeded: the SQL state is empty again; the history keeps its texts.
    void ClearState();

    // Entry 0 is the oldest, entry wxDB_MAX_ERROR_HISTORY - 1 the newest; unused entries are empty.
    const wxString& GetText(int index) const { return m_texts[index]; }
    const wxString& GetSqlState() const { return m_sqlState; }
    long GetNativeError() const { return m_nativeError; }

private:
    void Push(const wxString& text);

    std::array<wxString, wxDB_MAX_ERROR_HISTORY> m_texts;
    wxString m_sqlState;
    long m_nativeError = 0;
};
