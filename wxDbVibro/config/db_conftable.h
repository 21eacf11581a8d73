// Tables userconf and rootconf: the lines of the configuration files kept in the database, one row a line.
#pragma once

#include "platform/odbc/table.h"

class wxDbTableConf : public wxDbTable
{
public:
    // tableName is "userconf" or "rootconf"; columns User and LineNo are bound where the table has them.
    wxDbTableConf(wxDb* db, const wxString& tableName, bool updatable);
    ~wxDbTableConf() override;

    bool HasUser() const { return m_hasUser; }
    // Whether the rows keep their place in the file; without the column the server's order is taken.
    bool HasLineNo() const { return m_hasLineNo; }

    char AppName[64] = {};
    char String[1024] = {};
    char User[64] = {};
    SQLINTEGER LineNo = 0;

private:
    bool m_hasUser;
    bool m_hasLineNo;
};
