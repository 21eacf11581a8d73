#include "wxDbVibro/connection/db_utils.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/error_message.h"
#include "platform/odbc/statement.h"

#include <wx/config.h>
#include <wx/log.h>

bool MyHandleError(const wxString& message, wxDb* db)
{
    const wxString text = db ? wxDbLogExtendedErrorMsg(message, db) : message;
    wxLogError("%s", text);
    return true;
}

wxString DbGetServerName(wxDb* db)
{
    return db ? db->GetServerName() : wxString();
}

wxString DbGetDatabaseName(wxDb* db)
{
    return db ? db->GetDatabaseName() : wxString();
}

wxArrayString GetDatabaseList(wxDb* db)
{
    wxArrayString names;
    if (!db || !db->ExecSql("SHOW DATABASES"))
        return names;
    wxString name;
    while (db->GetNext() && db->GetStatement().GetText(1, name))
        names.Add(name);
    return names;
}

bool DatabaseExists(wxDb* db, const wxString& name)
{
    for (const wxString& listed : GetDatabaseList(db))
    {
        if (listed.IsSameAs(name, false))
            return true;
    }
    return false;
}

namespace
{
const char kDsnGroup[] = "DSNs";

// A configuration entry name is a path to wxConfig: a data source with a slash would land elsewhere.
bool IsEntryName(const wxString& dsn)
{
    return !dsn.empty() && !dsn.Contains("/");
}
} // namespace

wxArrayString GetConfigDSNList()
{
    wxConfigBase* config = wxConfigBase::Get();
    wxArrayString list;
    // Entering a group creates it: a missing one is not entered.
    if (!config->HasGroup(kDsnGroup))
        return list;
    const wxConfigPathChanger inGroup(config, wxString(kDsnGroup) + "/");
    wxString name;
    long index = 0;
    for (bool more = config->GetFirstEntry(name, index); more; more = config->GetNextEntry(name, index))
        list.Add(name);
    return list;
}

wxString GetConfigDSN()
{
    return wxConfigBase::Get()->Read("DSN", wxString());
}

wxString GetConfigUser()
{
    return wxConfigBase::Get()->Read("Username", wxString());
}

bool AddConfigDSN(const wxString& dsn)
{
    if (!IsEntryName(dsn))
        return false;
    wxConfigBase* config = wxConfigBase::Get();
    const wxConfigPathChanger inGroup(config, wxString(kDsnGroup) + "/");
    return config->Write(dsn, wxString());
}

bool DeleteConfigDSN(const wxString& dsn)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!IsEntryName(dsn) || !config->HasGroup(kDsnGroup))
        return false;
    // Deleting the last entry leaves the emptied group by itself: the path is restored, not stepped up.
    const wxConfigPathChanger inGroup(config, wxString(kDsnGroup) + "/");
    return config->DeleteEntry(dsn, true);
}
