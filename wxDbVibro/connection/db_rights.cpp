#include "wxDbVibro/connection/db_rights.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"

int ReadAccessLevel(wxDb& db)
{
    // The privilege views name the grantee as 'user'@'host'; CURRENT_USER() is the account the server
    // matched at log-in (user@host, the host part cannot hold '@'), so the rights read are exactly
    // those of this account, whatever its name holds. Grants on a database pattern count when the
    // database matches it; global grants count for every database.
    static const char* const sql =
        "SELECT COALESCE(MAX(CASE g.PRIVILEGE_TYPE WHEN 'SUPER' THEN 4 WHEN 'DELETE' THEN 3 WHEN 'UPDATE' "
        "THEN 2 "
        "ELSE 1 END), 1) "
        "FROM (SELECT GRANTEE, PRIVILEGE_TYPE FROM information_schema.USER_PRIVILEGES "
        "UNION ALL SELECT GRANTEE, PRIVILEGE_TYPE FROM information_schema.SCHEMA_PRIVILEGES "
        "WHERE ? LIKE TABLE_SCHEMA) AS g "
        "WHERE g.GRANTEE = CONCAT('''', "
        "LEFT(CURRENT_USER(), CHAR_LENGTH(CURRENT_USER()) - CHAR_LENGTH(SUBSTRING_INDEX(CURRENT_USER(), '@', "
        "-1)) - 1), "
        "'''@''', SUBSTRING_INDEX(CURRENT_USER(), '@', -1), '''')";
    wxDbStatement statement(db);
    SQLINTEGER level = 1;
    SQLLEN length = 0;
    if (!statement.ExecSql(sql, wxDbParams().AddText(db.GetDatabaseName())) || !statement.Fetch() ||
        !statement.GetData(1, SQL_C_SLONG, &level, sizeof(level), &length) || length == SQL_NULL_DATA)
        return 1;
    return level >= 1 && level <= 4 ? level : 1;
}
