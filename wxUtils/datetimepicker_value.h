// The value rules of the date-and-time picker, apart from its windows: the moment that a date part and a
// time part read as together, and the limits that a date-only range puts on the date part.
#pragma once

#include <wx/datetime.h>

// The date of date with hour, minute and second of time; invalid when either is invalid.
wxDateTime CombineDateAndTime(const wxDateTime& date, const wxDateTime& time);

// The bound the date part gets for a limit of the range: the start of the limit's day for the lower
// limit, the end of it for the upper one, so that the time of day never pushes a date out of its range;
// an invalid limit stays invalid (no limit on that side).
wxDateTime DateRangeBound(const wxDateTime& limit, bool upper);
