// The rules of bearing designations: the GOST type that gives a mark its picture, and the conversion of an
// ISO designation into the GOST one. The lookups of the conversion tables are the caller's.
#pragma once

#include <wx/string.h>

#include <functional>

// Standards of a designation (bearnmarks.gost_name); -1 where the table has no such column.
enum
{
    BEARING_ISO = 0,
    BEARING_GOST = 1,
    BEARING_UNSPECIFIED = 2,
    BEARING_NO_STANDARD = -1
};

// The picture shown for a mark whose GOST type is not known.
constexpr int bearingUnknownPicture = 9;

// The GostType of an ISO type code (beartypebasetogost), negative when there is none.
using GostTypeLookup = std::function<int(const wxString& isoType)>;
// The GOST series of an ISO series digit for a GOST type (LookupGostSeries), negative when there is none.
using GostSeriesLookup = std::function<int(int gostType, int isoDigit)>;

// The ISO type code by which a mark finds its picture: the first character of 3, the first of 4 (a
// leading 2 reads as 1), the first two of 5 or more; empty for shorter marks.
wxString IsoPictureTypeCode(const wxString& mark);
// The GOST type of the mark under its standard: ISO marks by their type code, GOST marks (and marks without
// a standard) by the 4th character from the end (0 for shorter marks); negative when not known.
int GostTypeOfMark(const wxString& mark, int standard, const GostTypeLookup& gostType);
// The picture index of a GOST type: the type itself, bearingUnknownPicture when it is negative.
int BearingPictureIndex(int gostType);
// The GOST designation of an ISO one (6205 gives 205, NU205 with GOST type 2 gives 2205); empty when the
// text is shorter than 3 characters or a table has no answer.
wxString IsoToGostMark(const wxString& iso, const GostTypeLookup& gostType,
                       const GostSeriesLookup& gostSeries);
