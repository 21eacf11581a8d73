#include "realtime/computed/comp_format.h"

#include <wx/crt.h>

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Width and precision of two digits at most: a number is shown in a grid cell, and a width of millions
// would make a text of megabytes for every cell of every block.
constexpr size_t kMaxDigits = 2;

// Skips the digits at i, at most kMaxDigits of them; false for more.
bool SkipDigits(const wxString& format, size_t& i)
{
    const size_t start = i;
    while (i < format.length() && IsDigit(format[i]))
        ++i;
    return i - start <= kMaxDigits;
}

// Skips the conversion that starts after the '%' at i; false when it is none that takes one double. Each
// flag may stand once.
bool SkipConversion(const wxString& format, size_t& i)
{
    const size_t n = format.length();
    wxString flags;
    while (i < n && wxString("-+ #0").Find(format[i]) != wxNOT_FOUND)
    {
        if (flags.Find(format[i]) != wxNOT_FOUND)
            return false;
        flags += format[i++];
    }
    if (!SkipDigits(format, i))
        return false;
    if (i < n && format[i] == '.')
    {
        ++i;
        if (!SkipDigits(format, i))
            return false;
    }
    if (i < n && format[i] == 'l')
        ++i;
    if (i >= n || wxString("eEfFgG").Find(format[i]) == wxNOT_FOUND)
        return false;
    ++i;
    return true;
}

// The number of conversions of a format that IsValueFormat takes, -1 for any other.
int CountConversions(const wxString& format)
{
    int conversions = 0;
    const size_t n = format.length();
    for (size_t i = 0; i < n;)
    {
        if (format[i] != '%')
        {
            ++i;
            continue;
        }
        ++i;
        if (i < n && format[i] == '%')
        {
            ++i;
            continue;
        }
        if (!SkipConversion(format, i) || ++conversions > 1)
            return -1;
    }
    return conversions;
}
} // namespace

bool IsValueFormat(const wxString& format)
{
    return CountConversions(format) >= 0;
}

wxString FormatValue(const wxString& format, double value)
{
    const int conversions = CountConversions(format);
    if (conversions == 0)
    {
        // Text alone is printed as printf prints it, without being handed a value it has no place for.
        wxString text = format;
        text.Replace("%%", "%");
        return text;
    }
    return wxString::Format(conversions == 1 ? format : wxString("%.3g"), value);
}
