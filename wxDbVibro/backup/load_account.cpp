#include "wxDbVibro/backup/load_account.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/statement.h"
#include "wxDbVibro/connection/db_utils.h"

#include <wx/intl.h>

#include <random>

namespace
{
// Hexadecimal digits from the system's random source.
wxString RandomHex(int digits)
{
    std::random_device source;
    static const char hex[] = "0123456789abcdef";
    wxString text;
    for (int i = 0; i < digits; ++i)
        text += hex[source() % 16];
    return text;
}

// The host the server sees this program's connections come from, as USER() gives it after the '@': a
// host name or address, which then stands in SQL as a literal. Anything else is refused.
bool IsHostText(const wxString& host)
{
    if (host.empty() || host.length() > 255)
        return false;
    for (const wxUniChar c : host)
    {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_' || c == ':' || c == '%'))
            return false;
    }
    return true;
}
} // namespace

cLoadAccount::cLoadAccount(wxDb* db, const wxString& database) : m_db(db)
{
    m_ok = Make(database);
    if (!m_ok)
        MyHandleError(_("The account to load the DataBase with could not be made."), m_db);
}

cLoadAccount::~cLoadAccount()
{
    if (m_created && !m_db->ExecSql("DROP USER IF EXISTS " + Account()))
        MyHandleError(wxString::Format(_("The account %s could not be dropped."), Account()), m_db);
}

wxString cLoadAccount::Account() const
{
    return "'" + m_user + "'@'" + m_host + "'";
}

bool cLoadAccount::Make(const wxString& database)
{
    if (!m_db || !IsValidSqlIdentifier(database))
        return false;
    wxString seenAs;
    if (!m_db->ExecSql("SELECT USER()") || !m_db->GetNext() || !m_db->GetStatement().GetText(1, seenAs))
        return false;
    m_db->CommitTrans();
    m_host = seenAs.AfterLast('@');
    if (!IsHostText(m_host))
        return false;
    // Names and password are made here from letters and digits: they stand in SQL as they are.
    m_user = "kestron_load_" + RandomHex(12);
    m_password = RandomHex(32);
    if (!m_db->ExecSql("CREATE USER " + Account() + " IDENTIFIED BY '" + m_password + "'"))
        return false;
    // Dropped from here on, also when the grant fails.
    m_created = true;
    return m_db->ExecSql("GRANT ALL PRIVILEGES ON " + QuoteSqlIdentifier(database) + ".* TO " + Account());
}
