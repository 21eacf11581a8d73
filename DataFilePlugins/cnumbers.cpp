#include "DataFilePlugins/cnumbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

double CStrToDouble(const char* text, char** end)
{
    // Made once and kept for the process: the C locale object is never changed or freed.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, end, cLocale);
}

bool CCharsToDouble(const char* begin, const char* end, double& value)
{
    if (begin == end)
        return false;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // from_chars stops at the "x" of "0x1p3" and "-0x10", where strtod reads a hexadecimal number.
    const bool hexadecimal = error == std::errc() && stop < end && (*stop == 'x' || *stop == 'X') &&
                             stop[-1] == '0' && (stop - begin == 1 || (stop - begin == 2 && *begin == '-'));
    if (error == std::errc() && !hexadecimal)
    {
        value = parsed;
        return true;
    }
    if (error == std::errc::invalid_argument && *begin != '+')
        return false;
    const std::string text(begin, end);
    char* stopped = nullptr;
    parsed = CStrToDouble(text.c_str(), &stopped);
    if (stopped == text.c_str())
        return false;
    value = parsed;
    return true;
}
