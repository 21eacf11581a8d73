// Table acquisitionsets: the parameter sets with which raw signals (Type 3) and envelope signals (Type 1)
// are acquired at points and machines. Older schemas lack the window column.
#pragma once

#include "platform/odbc/table.h"

enum
{
    ACQ_SET_ENVELOPE = 1,
    ACQ_SET_RAW = 3
};

class wxDbVibroAcqset : public wxDbTable
{
public:
    wxDbVibroAcqset(wxDb* db, bool updatable);
    ~wxDbVibroAcqset() override;

    wxString GetShortName() const;
    wxString GetLongName() const;

    SQLUINTEGER ID = 0;
    char ShortName[128] = {};
    char LongName[256] = {};
    SQLINTEGER Type = 0;
    SQLINTEGER Sync = 0;
    SQLINTEGER Freq1 = 0;
    SQLINTEGER Freq2 = 0;
    SQLINTEGER Length = 0;
    SQLINTEGER AvgNum = 0;
    // The window code; 3 in tables without the column.
    SQLINTEGER Window = 3;
};
