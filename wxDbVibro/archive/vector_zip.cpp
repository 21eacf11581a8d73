#include "wxDbVibro/archive/vector_zip.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <algorithm>
#include <memory>

namespace
{
// Deflating a record that does not shrink costs most of an archive write and saves a few percent (the
// lines of a spectrum are doubles that barely repeat): a sample of the record's start is deflated first,
// and a record whose sample does not shrink by a tenth goes into the entry's deflate stream as stored
// blocks, which every reader inflates as it inflates any other.
bool WorthDeflating(const unsigned char* data, size_t size)
{
    constexpr size_t kSample = 4096;
    const size_t sample = std::min(size, kSample);
    if (sample < 256)
        return true;
    wxMemoryOutputStream packed;
    {
        wxZlibOutputStream zlib(packed, 1, wxZLIB_NO_HEADER);
        zlib.Write(data, sample);
        zlib.Close();
    }
    return packed.GetLength() < sample - sample / 10;
}
} // namespace

bool ZipVectorStream(wxInputStream& in, std::vector<unsigned char>& archive)
{
    wxMemoryOutputStream record;
    record.Write(in);
    if (in.GetLastError() != wxSTREAM_EOF && in.GetLastError() != wxSTREAM_NO_ERROR)
        return false;
    const wxStreamBuffer* bytes = record.GetOutputStreamBuffer();
    const auto* data = static_cast<const unsigned char*>(bytes->GetBufferStart());
    const size_t size = record.GetLength();
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, WorthDeflating(data, size) ? -1 : 0, wxConvUTF8);
        // Deflated whatever the level: at level 0 the deflate stream holds stored blocks.
        auto* entry = new wxZipEntry("Data", wxDateTime::Now());
        entry->SetMethod(wxZIP_METHOD_DEFLATE);
        if (!zip.PutNextEntry(entry))
            return false;
        if (size > 0 && zip.Write(data, size).LastWrite() != size)
            return false;
        if (!zip.Close())
            return false;
    }
    archive.resize(memory.GetLength());
    memory.CopyTo(archive.data(), archive.size());
    return true;
}

bool UnzipVector(const unsigned char* archive, size_t size, wxVectorData& record)
{
    // Reading only what the record needs, within the stated size, keeps an archive that inflates far
    // beyond its statement from ever being inflated.
    record.Clear();
    if (!archive || size == 0)
        return false;
    wxLogNull quiet;
    wxMemoryInputStream memory(archive, size);
    wxZipInputStream zip(memory, wxConvLocal);
    const std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry || !zip.IsOk())
        return false;
    size_t limit = maxVectorBytes;
    if (entry->GetSize() >= 0 && static_cast<unsigned long long>(entry->GetSize()) < limit)
        limit = static_cast<size_t>(entry->GetSize());
    if (limit < compHeaderSize)
        return false;
    return record.Read(zip, limit - compHeaderSize);
}
