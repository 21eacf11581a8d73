// The reader of archived vectors on any bytes: as a whole archive and as the entry it holds.

#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxVectorData record;
    if (UnzipVector(data, size, record) &&
        record.GetValueCount() != static_cast<size_t>(record.GetBlock().Len) * record.GetBlock().Navg)
        __builtin_trap();
    // The entry itself, with a cap like that of a small archive.
    wxMemoryInputStream entry(data, size);
    if (record.Read(entry, 1 << 20) && record.GetValueCount() * sizeof(double) + compHeaderSize > size)
        __builtin_trap();
    return 0;
}
