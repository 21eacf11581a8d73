#include "setup/driver_check.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace
{
// An environment handle freed when its owner ends.
class cOdbcEnvironment
{
public:
    cOdbcEnvironment()
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv)))
            m_henv = SQL_NULL_HENV;
        else if (!SQL_SUCCEEDED(SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION,
                                              reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
            Free();
    }
    ~cOdbcEnvironment() { Free(); }
    cOdbcEnvironment(const cOdbcEnvironment&) = delete;
    cOdbcEnvironment& operator=(const cOdbcEnvironment&) = delete;
    SQLHENV Get() const { return m_henv; }

private:
    void Free()
    {
        if (m_henv != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
        m_henv = SQL_NULL_HENV;
    }
    SQLHENV m_henv = SQL_NULL_HENV;
};
} // namespace

int CheckOdbcDriver()
{
    const cOdbcEnvironment environment;
    if (environment.Get() == SQL_NULL_HENV)
        return 2;
    SQLCHAR description[261];
    SQLCHAR attributes[261];
    SQLSMALLINT descriptionLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // A description too long for the buffer comes with information and cannot be the one looked for; the
    // list goes on after it.
    while (SQL_SUCCEEDED(SQLDrivers(environment.Get(), direction, description, sizeof description,
                                    &descriptionLength, attributes, sizeof attributes, &attributesLength)))
    {
        direction = SQL_FETCH_NEXT;
        if (std::strcmp(reinterpret_cast<const char*>(description), kOdbcDriverName) == 0)
            return 0;
    }
    return 1;
}
