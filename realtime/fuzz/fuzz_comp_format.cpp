// Any text as the number format of a computed value: through the check and, when the check lets it pass,
// through printf with a double, in the C notation and in a locale with a decimal comma. The text is read as
// UTF-8, as the ini file gives it to the program.

#include "realtime/computed/comp_format.h"

#include <wx/init.h>

#include <clocale>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer init;
    return init.IsOk() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString format = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    for (const char* locale : {"C", "de_DE.UTF-8"})
    {
        std::setlocale(LC_NUMERIC, locale);
        IsValueFormat(format);
        FormatValue(format, 1234.5678);
        FormatValue(format, -0.0);
    }
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}
