/*
 * Computes on copies, so the arguments stay unchanged, and tests validity before any field is read
 * or set.
 */
#include "wxUtils/datetimepicker_value.h"

wxDateTime CombineDateAndTime(const wxDateTime& date, const wxDateTime& time)
{
    if (!date.IsValid() || !time.IsValid())
        return wxDateTime();
    wxDateTime combined = date;
    combined.SetHour(time.GetHour());
    combined.SetMinute(time.GetMinute());
    combined.SetSecond(time.GetSecond());
    combined.SetMillisecond(0);
    return combined;
}

wxDateTime DateRangeBound(const wxDateTime& limit, bool upper)
{
    if (!limit.IsValid())
        return wxDateTime();
    // With a limit of 10 May 08:00, the lower bound is 10 May 00:00 and the upper 10 May
    // 23:59:59.999.
    wxDateTime bound = limit.GetDateOnly();
    if (upper)
        bound.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return bound;
}
