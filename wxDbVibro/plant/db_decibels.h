// Table vibrodbell: the zero levels of the decibel scales (row 1 acceleration, 2 velocity, 3 displacement).
#pragma once

#include "platform/odbc/table.h"

#include <cstddef>

class wxDbVibroDb : public wxDbTable
{
public:
    wxDbVibroDb(wxDb* db, bool updatable);
    ~wxDbVibroDb() override;

    // The zero level of the quantity ('S' displacement, 'V' velocity, any other letter acceleration);
    // 0.000001 when the row is missing or its level is not above 0.
    double GetZeroLevel(wxChar quantity);
    // out[i] = 20 log10(in[i] / zero level) for values at or above the level, else 0.
    bool ToDecibels(const double* in, size_t count, wxChar quantity, double* out);
    // out[i] = 10^(in[i] / 20) * zero level for i below n; in and out may be the same array. Always true.
    bool FromDecibels(const double* in, int n, wxChar quantity, double* out);

    SQLUINTEGER ID = 0;
    double ZeroLevel = 0;
};
