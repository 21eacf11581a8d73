// Texts dropped onto a vector chart, as another program may drag them: the ids found are each in the id
// column's range, no more than the text has parts, and the same when written out and parsed again.

#include "RotorNode/vectors/dropped_ids.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const wxVector<int> ids = ParseDroppedIds(text);
    if (ids.size() > static_cast<std::size_t>(text.Freq(',')) + 1)
        __builtin_trap();
    wxString written;
    for (int id : ids)
    {
        if (id <= 0)
            __builtin_trap();
        written << id << ',';
    }
    if (ParseDroppedIds(written) != ids)
        __builtin_trap();
    return 0;
}
