// The account a restore loads its script under: rights on the new database only, no right on files or on
// any other database, a password of its own, made for the load and dropped after it. Whatever a script
// holds (another database's name, a file to read or write) the server refuses it, and the live plant
// stays as it is.
#pragma once

#include <wx/string.h>

class wxDb;

class cLoadAccount
{
public:
    // Made through db, whose login needs the rights to make accounts and to grant on database; database is
    // a plain name (letters, digits, '_'). Failures are logged.
    cLoadAccount(wxDb* db, const wxString& database);
    // Drops the account.
    ~cLoadAccount();
    cLoadAccount(const cLoadAccount&) = delete;
    cLoadAccount& operator=(const cLoadAccount&) = delete;

    bool IsOk() const { return m_ok; }
    const wxString& GetUser() const { return m_user; }
    const wxString& GetPassword() const { return m_password; }

private:
    bool Make(const wxString& database);
    // The account as SQL names it: 'user'@'host'.
    wxString Account() const;

    wxDb* m_db;
    wxString m_user;
    wxString m_host;
    wxString m_password;
    bool m_created = false;
    bool m_ok = false;
};
