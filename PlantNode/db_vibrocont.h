// The parameter table of equipment nodes: one row per name and value of a node, ID being the node's
// tree-table ID; the node type's TableName names the table.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroCont : public wxDbTable
{
public:
    // tableName passes the database layer's identifier rule or the table stays closed, reported once.
    wxDbVibroCont(wxDb* db, const wxString& tableName);
    ~wxDbVibroCont() override;

    SQLUINTEGER ID = 0;
    // At most 82 and 254 bytes of text in the connection's multibyte form.
    char Name[84] = {};
    char Value[256] = {};
};
