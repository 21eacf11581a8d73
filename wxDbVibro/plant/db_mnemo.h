// The labels of a node's scheme picture (normally table mnemo): each shows a tag's value at a place of the
// picture. Labels are inserted and deleted, never changed in place.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroMnemo : public wxDbTable
{
public:
    // The row has one column fewer than the table: a trailing column of the table stays unbound.
    wxDbVibroMnemo(wxDb* db, const wxString& tableName, bool updatable);
    ~wxDbVibroMnemo() override;

    wxString GetShortName() const;
    wxString GetFormat() const;
    wxString GetFont() const;
    void SetShortName(const wxString& text);
    void SetFormat(const wxString& text);
    void SetFont(const wxString& text);

    // The tree node whose picture shows the label; a node has any number of labels.
    SQLUINTEGER ID = 0;
    SQLUINTEGER TagID = 0;
    char ShortName[240] = {};
    SQLINTEGER PosX = 0;
    SQLINTEGER PosY = 0;
    // The end of the label's pointer line.
    SQLINTEGER PtrX = 0;
    SQLINTEGER PtrY = 0;
    // The printf format of the value.
    char Format[30] = {};
    char Font[60] = {};
    // Red in bits 0 to 7, green in 8 to 15, blue in 16 to 23.
    SQLUINTEGER FgColor = 0;
    SQLUINTEGER BgColor = 0;
    SQLINTEGER Type = 0;
};
