#include "platform/odbc/timestamp.h"

namespace
{
constexpr SQLUINTEGER nanosecondsPerMillisecond = 1000000;
} // namespace

SQL_TIMESTAMP_STRUCT ToDriverTimestamp(const SQL_TIMESTAMP_STRUCT& column)
{
    SQL_TIMESTAMP_STRUCT driver = column;
    driver.fraction = (column.fraction % 1000) * nanosecondsPerMillisecond;
    return driver;
}

SQL_TIMESTAMP_STRUCT FromDriverTimestamp(const SQL_TIMESTAMP_STRUCT& driver)
{
    SQL_TIMESTAMP_STRUCT column = driver;
    column.fraction = driver.fraction / nanosecondsPerMillisecond;
    return column;
}

SQL_TIMESTAMP_STRUCT DateTimeToColumn(const wxDateTime& time)
{
    SQL_TIMESTAMP_STRUCT column{};
    if (!time.IsValid())
        return column;
    const wxDateTime::Tm tm = time.GetTm();
    column.year = static_cast<SQLSMALLINT>(tm.year);
    column.month = static_cast<SQLUSMALLINT>(tm.mon + 1);
    column.day = tm.mday;
    column.hour = tm.hour;
    column.minute = tm.min;
    column.second = tm.sec;
    column.fraction = tm.msec;
    return column;
}

wxDateTime DateTimeFromColumn(const SQL_TIMESTAMP_STRUCT& column)
{
    // A server that allowed invalid dates may hold 31 February or a 25th hour: such a value is no time, as
    // the zero date is none, and never reaches the calendar's own checks.
    if (column.year < 1 || column.month < 1 || column.month > 12 || column.day < 1 ||
        column.day >
            wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(column.month - 1), column.year) ||
        column.hour > 23 || column.minute > 59 || column.second > 59)
        return wxDateTime();
    return wxDateTime(column.day, static_cast<wxDateTime::Month>(column.month - 1), column.year, column.hour,
                      column.minute, column.second,
                      static_cast<wxDateTime::wxDateTime_t>(column.fraction % 1000));
}
