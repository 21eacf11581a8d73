// Table trees: the equipment trees of the plant, each shown on a page of its own.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroTrees : public wxDbTable
{
public:
    wxDbVibroTrees(wxDb* db, bool updatable);
    ~wxDbVibroTrees() override;

    wxString GetShortName() const;

    // Also the window id of the tree.
    SQLUINTEGER ID = 0;
    char ShortName[84] = {};
    char LongName[256] = {};
    // The tree table that holds the tree's nodes.
    char TableName[30] = {};
    SQLINTEGER HasState = 0;
    // The main window shows the trees of type 2.
    SQLINTEGER Type = 0;
};
