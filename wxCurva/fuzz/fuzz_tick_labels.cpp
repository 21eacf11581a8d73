// Tick-label formats as settings, the axis dialog or the database give them, and texts as the range editor
// takes them: any format is classified, and formatting values and parsing texts with it always return.

#include "wxCurva/objects/curvaticks.h"

#include <wx/font.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
// Every byte one character, NUL and Latin-1 included.
wxString Characters(const std::uint8_t* data, std::size_t size)
{
    return wxString(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
}
} // namespace

// The first byte is the time zone, the second the length of the format; the format follows, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t formatLength = std::min<std::size_t>(data[1], size - 2);
    const wxString format = Characters(data + 2, formatLength);
    const wxString text = Characters(data + 2 + formatLength, size - 2 - formatLength);

    wxCurvaTickLabels labels(wxCurvaTextAttr(wxFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0), format);
    labels.SetTimeZone(static_cast<std::int8_t>(data[0]));
    const wxTickLabelFormat kind = labels.GetFormatType();
    if (kind == wxTICK_FORMAT_CUSTOM || !labels.CanParse())
        __builtin_trap();
    double value = 0;
    labels.Parse(text, value);
    for (double v : {0.0, -1.0, 1234567890.5, -86400.0 * 366, 99999999999.0, 1e300})
    {
        const wxString label = labels.Format(v);
        if (kind == wxTICK_FORMAT_NONE && label != format)
            __builtin_trap();
        labels.Parse(label, value);
    }
    return 0;
}
