// The archived values that a thermography zone's tags keep of its thermograms, removed by the
// thermogram's date, and a thermogram deleted with its values.
#pragma once

#include "platform/odbc/connection.h"

class wxDbMechTermoConf;

// Deletes the archived values of the zone's three tags stored at time (to the second); false when the
// statement fails. Nothing is committed.
bool DeleteZoneValuesAt(const wxDbMechTermoConf& zone, const SQL_TIMESTAMP_STRUCT& time);

// Deletes the thermogram id with the values it archived in its zone (its photo and markers go with it);
// false when a statement fails, true also when the thermogram is gone already. Nothing is committed.
bool DeleteThermogram(wxDb* db, SQLUINTEGER id);

// Deletes every zone of the machine with DeleteZone, then its thermograms without zone; false at the first
// failure. Nothing is committed.
bool DeleteMachineThermography(wxDb* db, SQLUINTEGER machine);
