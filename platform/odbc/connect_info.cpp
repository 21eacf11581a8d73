/*
 * Settles which ODBC environment a log-in uses: the caller's, which the destructor leaves alone,
 * or one allocated here, which it frees.
 */
#include "platform/odbc/connect_info.h"

#include <sqlext.h>

wxDbConnectInf::wxDbConnectInf(SQLHENV henv, const wxString& dsn, const wxString& userID,
                               const wxString& password)
    : m_henv(henv), m_dsn(dsn), m_userID(userID), m_password(password)
{
    if (m_henv != SQL_NULL_HENV)
        return;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv)))
    {
        m_henv = SQL_NULL_HENV;
        return;
    }
    m_ownsHenv = true;
    if (!SQL_SUCCEEDED(
            SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
    {
        // The half-prepared environment is freed at once, and m_ownsHenv returns to false so that
        // the destructor does not free it again.
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
        m_henv = SQL_NULL_HENV;
        m_ownsHenv = false;
    }
}

wxDbConnectInf::~wxDbConnectInf()
{
    if (m_ownsHenv)
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
}
