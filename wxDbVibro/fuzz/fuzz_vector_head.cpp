// The reader of archived vectors' heads on any bytes: as an archive, whose head must promise values a
// reader takes and be the header of any vector the whole reader finds in an archive that ends with its end
// record; and as a record, which our writer archives and whose head must then read back as it was.

#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Whether an archive ends with its end record (no archive comment). Behind a comment the library's reader
// searches for the record's signature in a buffer that joins bytes which do not follow each other in the
// archive, and may take such a false signature; ours takes only a true one.
bool EndsWithEndRecord(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t signature[] = {'P', 'K', 5, 6};
    return size >= 22 && std::memcmp(data + size - 22, signature, sizeof(signature)) == 0;
}

bool SameHeader(const sCompBlock& a, const sCompBlock& b)
{
    unsigned char left[compHeaderSize], right[compHeaderSize];
    WriteVectorHeader(a, left);
    WriteVectorHeader(b, right);
    return std::memcmp(left, right, compHeaderSize) == 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sCompBlock head;
    const bool found = ReadVectorHead(data, size, head);
    if (found && (head.data || !VectorHeaderFits(head, maxVectorBytes)))
        __builtin_trap();
    if (!found && head.Len != 0)
        __builtin_trap();
    wxVectorData whole;
    if (UnzipVector(data, size, whole) && EndsWithEndRecord(data, size) &&
        (!found || !SameHeader(head, whole.GetBlock())))
        __builtin_trap();

    wxMemoryInputStream entry(data, size);
    wxVectorData record;
    if (record.Read(entry, 1 << 20))
    {
        wxMemoryOutputStream bytes;
        if (!record.Write(bytes))
            __builtin_trap();
        wxMemoryInputStream in(bytes);
        std::vector<unsigned char> archive;
        sCompBlock back;
        if (!ZipVectorStream(in, archive) || !ReadVectorHead(archive.data(), archive.size(), back) ||
            !SameHeader(back, record.GetBlock()))
            __builtin_trap();
    }
    return 0;
}
