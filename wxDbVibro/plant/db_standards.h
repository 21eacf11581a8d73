// The vibration standards and the classes of machines each defines, with the quantity a class is rated in
// and its warning and alarm limits: the reference tables from which a machine takes its limits.
#pragma once

#include "platform/odbc/table.h"

class wxDbMechClasses : public wxDbTable
{
public:
    wxDbMechClasses(wxDb* db, bool updatable);
    ~wxDbMechClasses() override;

    wxString GetLongName() const;

    SQLUINTEGER ID = 0;
    // The class's number within its standard.
    SQLINTEGER ClassID = 0;
    SQLINTEGER StandID = 0;
    char LongName[240] = {};
    // 1 acceleration, 2 velocity, 3 displacement.
    SQLINTEGER AVS = 0;
    double Hi = 0;
    double HiHi = 0;
};

class wxDbVibroStandards : public wxDbTable
{
public:
    wxDbVibroStandards(wxDb* db, bool updatable);
    ~wxDbVibroStandards() override;

    wxString GetShortName() const;

    SQLUINTEGER ID = 0;
    char Name[240] = {};
};
