/*
 * Keeps a fixed window of error texts beside the state and native code of the latest error. Both
 * Record overloads overwrite that pair and push a text, so the window shifts once for each
 * diagnostic.
 */
#include "platform/odbc/errors.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>

void wxDbErrorHistory::Record(SQLSMALLINT handleType, SQLHANDLE handle)
{
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {};
        SQLCHAR text[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRecA(handleType, handle, record, state, &native, text, sizeof(text), &length);
        if (!SQL_SUCCEEDED(rc))
        {
            if (record == 1)
                Record("HY000", "The ODBC driver gave no details of the error");
            return;
        }
        m_sqlState = wxString::FromUTF8(reinterpret_cast<const char*>(state));
        m_nativeError = native;
        Push(wxString::FromUTF8(reinterpret_cast<const char*>(text)));
    }
}

void wxDbErrorHistory::Record(const wxString& sqlState, const wxString& text)
{
    m_sqlState = sqlState;
    m_nativeError = 0;
    Push(text);
}

void wxDbErrorHistory::ClearState()
{
    m_sqlState.clear();
    m_nativeError = 0;
}

void wxDbErrorHistory::Push(const wxString& text)
{
    // Rotating left by one brings the oldest text to the end, where it is overwritten: a b c d e
    // becomes b c d e f.
    std::rotate(m_texts.begin(), m_texts.begin() + 1, m_texts.end());
    m_texts.back() = text;
}
