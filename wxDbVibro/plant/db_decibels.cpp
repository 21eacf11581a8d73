/*
 * Converts arrays between linear values and decibels against a zero level read from the table,
 * once per call and not per value.
 */
#include "wxDbVibro/plant/db_decibels.h"

#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_units.h"

#include <cmath>

wxDbVibroDb::wxDbVibroDb(wxDb* db, bool updatable) : wxDbTable(db, "vibrodbell", 2, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    SetColDefs(1, "ZeroLevel", DB_DATA_TYPE_FLOAT, &ZeroLevel, SQL_C_DOUBLE, sizeof(ZeroLevel));
    OpenTable(*this, "VibroDBell");
}

wxDbVibroDb::~wxDbVibroDb() = default;

double wxDbVibroDb::GetZeroLevel(wxChar quantity)
{
    ClearMemberVars();
    ID = QuantityUnitId(quantity);
    // The check above 0 keeps the divisor and the logarithm's argument positive.
    if (QueryOnKeyFields() && GetNext() && ZeroLevel > 0)
        return ZeroLevel;
    return 0.000001;
}

bool wxDbVibroDb::ToDecibels(const double* in, size_t count, wxChar quantity, double* out)
{
    const double reference = GetZeroLevel(quantity);
    // With a level of 0.000001, 0.001 gives 60. Smaller values and NaN give 0, so converting back
    // yields the level itself and not the original value.
    for (size_t i = 0; i < count; ++i)
        out[i] = in[i] >= reference ? 20 * std::log10(in[i] / reference) : 0;
    return true;
}

bool wxDbVibroDb::FromDecibels(const double* in, int n, wxChar quantity, double* out)
{
    if (n <= 0)
        return true;
    const double reference = GetZeroLevel(quantity);
    for (int i = 0; i < n; ++i)
        out[i] = std::pow(10.0, in[i] / 20) * reference;
    return true;
}
