// Table nodetypes: the kinds of tree node, each made by a node-type plug-in library.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroNT : public wxDbTable
{
public:
    wxDbVibroNT(wxDb* db, bool updatable);
    ~wxDbVibroNT() override;

    // The plug-in module of the current row's DllName, e.g. "PlantNodeu.so".
    wxString GetDllFileName() const;
    wxString GetShortName() const;
    // The node type's own data table, or "container" for grouping types.
    wxString GetTableName() const;

    // The values of every column, for keeping rows apart from the buffers (all types read at once).
    struct Row
    {
        SQLUINTEGER ID, IconID, TypeID, ParentID;
        char ShortName[84], LongName[128], TableName[30], DllName[30];
    };
    Row GetRow() const;
    void SetRow(const Row& row);

    SQLUINTEGER ID = 0;
    SQLUINTEGER IconID = 0;
    // The tree type in which the node type may appear.
    SQLUINTEGER TypeID = 0;
    // The node type allowed as parent; 0 at the top of a tree.
    SQLUINTEGER ParentID = 0;
    char ShortName[84] = {};
    char LongName[128] = {};
    char TableName[30] = {};
    // The plug-in's base name (see MakePluginFileName).
    char DllName[30] = {};
};
