/*
 * Logs database errors and answers questions about a connection: its server, its database and the
 * databases beside it. A null connection is accepted throughout and gives empty answers.
 */
#include "wxDbVibro/db_utils.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/error_message.h"
#include "platform/odbc/statement.h"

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
    // This runs on the connection's own statement, so a result still being read there is lost.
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
    // A failed statement ends here too, through the empty list.
    return false;
}
