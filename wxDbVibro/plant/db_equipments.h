// Table equipments: the equipment that tags belong to, with its short name and path.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroEq : public wxDbTable
{
public:
    wxDbVibroEq(wxDb* db, bool updatable);
    ~wxDbVibroEq() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    wxString GetPath() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);
    void SetPath(const wxString& text);

    SQLUINTEGER ID = 0;
    SQLUINTEGER DepartmentID = 0;
    SQLUINTEGER ServerID = 0;
    char ShortName[96] = {};
    char LongName[256] = {};
    char Path[80] = {};
    unsigned char Passive = 0;
};
