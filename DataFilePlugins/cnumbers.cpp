#include "DataFilePlugins/cnumbers.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

double CStrToDouble(const char* text, char** end)
{
    // Made once and kept for the process: the C locale object is never changed or freed.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, end, cLocale);
}
