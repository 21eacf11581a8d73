// Table general: named values of the database; the row with ShortName "DBVersion" holds the schema version.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroGe : public wxDbTable
{
public:
    wxDbVibroGe(wxDb* db, bool updatable);
    ~wxDbVibroGe() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    wxString GetValue() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);
    void SetValue(const wxString& text);

    SQLUINTEGER ID = 0;
    char ShortName[30] = {};
    char LongName[254] = {};
    char Value[254] = {};
};
