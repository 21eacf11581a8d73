// Date columns keep the millisecond count in the fraction field; the driver counts nanoseconds there.
#pragma once

#include <wx/datetime.h>

#include <sql.h>
#include <sqlext.h>

// A column buffer's timestamp (fraction in milliseconds) as the driver takes it (fraction in nanoseconds).
SQL_TIMESTAMP_STRUCT ToDriverTimestamp(const SQL_TIMESTAMP_STRUCT& column);

// A timestamp from the driver as a column buffer holds it; sub-millisecond digits are dropped.
SQL_TIMESTAMP_STRUCT FromDriverTimestamp(const SQL_TIMESTAMP_STRUCT& driver);

// A local time as a date column holds it (fraction = milliseconds); an invalid time gives all zeros.
SQL_TIMESTAMP_STRUCT DateTimeToColumn(const wxDateTime& time);
// A date column's value as local time; all zeros (a NULL date) and dates the calendar does not have
// (31 February, hour 24) give an invalid time.
wxDateTime DateTimeFromColumn(const SQL_TIMESTAMP_STRUCT& column);
