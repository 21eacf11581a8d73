/*
 * Turns bearing marks into type codes, picture indices and GOST designations purely from their
 * characters and length. The conversion tables come in as lookup functions, so nothing here opens
 * a database. A negative number or an empty string means no answer and is passed on.
 */
#include "wxDbVibro/plant/bearing_marks.h"

wxString IsoPictureTypeCode(const wxString& mark)
{
    const size_t n = mark.length();
    if (n < 3)
        return wxString();
    if (n == 3)
        return mark.Left(1);
    if (n == 4)
        return mark[0] == '2' ? wxString("1") : mark.Left(1);
    return mark.Left(2);
}

int GostTypeOfMark(const wxString& mark, int standard, const GostTypeLookup& gostType)
{
    switch (standard)
    {
        case BEARING_ISO:
        {
            const wxString code = IsoPictureTypeCode(mark);
            return code.empty() ? -1 : gostType(code);
        }
        case BEARING_GOST:
        case BEARING_NO_STANDARD:
        {
            const size_t n = mark.length();
            if (n < 4)
                return 0;
            // Counted from the end, so prefixes do not shift it: 2205 gives 2, and a letter in
            // this place gives -1.
            const wxUniChar c = mark[n - 4];
            return c >= '0' && c <= '9' ? static_cast<int>(c.GetValue() - '0') : -1;
        }
        default:
            return -1;
    }
}

int BearingPictureIndex(int gostType)
{
    return gostType < 0 ? bearingUnknownPicture : gostType;
}

wxString IsoToGostMark(const wxString& iso, const GostTypeLookup& gostType,
                       const GostSeriesLookup& gostSeries)
{
    const size_t n = iso.length();
    if (n < 3)
        return wxString();
    wxString code;
    // A three-character mark has no type character of its own, so type code 6 stands in and the
    // series digit is its second character: 625 looks up series digit 2 and keeps the final 5.
    if (n == 3)
        code = "6";
    else if (n == 4)
        code = iso[0] == '2' ? wxString("1") : iso.Left(1);
    else
        code = iso.Left(2);
    const int type = gostType(code);
    if (type < 0)
        return wxString();
    const wxUniChar digit = n == 3 ? iso[1] : iso[n - 3];
    const int series = gostSeries(type, static_cast<int>(digit.GetValue()) - '0');
    if (series < 0)
        return wxString();
    wxString gost;
    // GOST type 0 is not written, which is why 6205 becomes 205 and not 0205.
    if (type > 0)
        gost << type;
    gost << series << iso.Right(n == 3 ? 1 : 2);
    return gost;
}
