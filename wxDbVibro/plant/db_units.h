// Table units: the units of measured quantities.
#pragma once

#include "platform/odbc/table.h"

class wxDbVibroUn : public wxDbTable
{
public:
    wxDbVibroUn(wxDb* db, bool updatable);
    ~wxDbVibroUn() override;

    wxString GetShortName() const;
    wxString GetLongName() const;
    wxString GetQuantity() const;
    void SetShortName(const wxString& text);
    void SetLongName(const wxString& text);
    void SetQuantity(const wxString& text);

    SQLUINTEGER ID = 0;
    char ShortName[64] = {};
    char LongName[256] = {};
    char Quantity[64] = {};
};

// The row of a quantity's unit, which is also the row of its decibel zero level: 1 acceleration ('A'),
// 2 velocity ('V'), 3 displacement ('S'); the letter in either case, any other letter acceleration.
SQLUINTEGER QuantityUnitId(wxChar quantity);

// The units table as the parameter dialog keeps it: the same rows under a class of its own.
class wxDbVibroUnEx : public wxDbVibroUn
{
public:
    using wxDbVibroUn::wxDbVibroUn;
};
