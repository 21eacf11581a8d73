// What a connection needs to log in: the ODBC environment, the data source, the user and the password.
#pragma once

#include <wx/string.h>

#include <sql.h>

class wxDbConnectInf
{
public:
    // With a null environment the object allocates its own (ODBC 3) and frees it when deleted; GetHenv
    // is null when that allocation failed.
    wxDbConnectInf(SQLHENV henv, const wxString& dsn, const wxString& userID, const wxString& password);
    ~wxDbConnectInf();
    wxDbConnectInf(const wxDbConnectInf&) = delete;
    wxDbConnectInf& operator=(const wxDbConnectInf&) = delete;

    SQLHENV GetHenv() const { return m_henv; }
    const wxString& GetDsn() const { return m_dsn; }
    const wxString& GetUserID() const { return m_userID; }
    const wxString& GetPassword() const { return m_password; }

private:
    SQLHENV m_henv = SQL_NULL_HENV;
    bool m_ownsHenv = false;
    wxString m_dsn;
    wxString m_userID;
    wxString m_password;
};
