// The database connection of a program: the log-in to the plant database, its table of general values
// and the access level of the logged-in account.
#pragma once

#include <wx/string.h>

#include <memory>

class wxDb;
class wxDbConnectInf;
class wxDbVibroGe;

class wxDbVibro
{
public:
    // Connects; never throws. After a failure GetDb() is null and the access level 0.
    wxDbVibro(const wxString& dsn, const wxString& user, const wxString& password);
    virtual ~wxDbVibro();
    wxDbVibro(const wxDbVibro&) = delete;
    wxDbVibro& operator=(const wxDbVibro&) = delete;

    // The newest non-empty text of the connection's error history, else empty.
    wxString GetLastError() const;

    wxDb* GetDb() const { return m_db.get(); }
    wxDbConnectInf* GetConnectInf() const { return m_connectInf.get(); }
    // 0 not connected, 1 connected, 2 may update the database, 3 may delete in it, 4 server super user.
    int GetAccessLevel() const { return m_accessLevel; }
    wxDbVibroGe* GetGeneral() const { return m_general.get(); }
    // The Value of the general row named name, else defaultValue.
    wxString GetGeneralValue(const wxString& name, const wxString& defaultValue) const;

private:
    std::unique_ptr<wxDbConnectInf> m_connectInf;
    std::unique_ptr<wxDb> m_db;
    int m_accessLevel = 0;
    std::unique_ptr<wxDbVibroGe> m_general;
};
