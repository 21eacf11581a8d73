#include "wxDbVibro/archive/vector_zip.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// One deflate state per thread, reset from record to record: setting one up allocates a quarter of a
// megabyte, which the allocator hands back after every record and faults in again for the next.
class cDeflater
{
public:
    cDeflater() = default;
    ~cDeflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    cDeflater(const cDeflater&) = delete;
    cDeflater& operator=(const cDeflater&) = delete;

    // A raw deflate stream of data at level (0: stored blocks) into out; false when zlib fails.
    bool Deflate(const unsigned char* data, size_t size, int level, std::vector<unsigned char>& out)
    {
        if (!m_ready)
        {
            if (deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;
            m_ready = true;
            m_level = level;
        }
        else if (deflateReset(&m_stream) != Z_OK ||
                 (level != m_level && deflateParams(&m_stream, level, Z_DEFAULT_STRATEGY) != Z_OK))
        {
            return false;
        }
        m_level = level;
        out.resize(deflateBound(&m_stream, static_cast<uLong>(size)));
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        m_stream.next_out = out.data();
        m_stream.avail_out = static_cast<uInt>(out.size());
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return false;
        out.resize(m_stream.total_out);
        return true;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
    int m_level = 0;
};

cDeflater& ThreadDeflater()
{
    thread_local cDeflater deflater;
    return deflater;
}

// Deflating a record that does not shrink costs most of an archive write and saves a few percent (the
// lines of a spectrum are doubles that barely repeat): a sample of the record's start is deflated first,
// and a record whose sample does not shrink by a tenth goes into the entry's deflate stream as stored
// blocks, which every reader inflates as it inflates any other.
bool WorthDeflating(const unsigned char* data, size_t size, std::vector<unsigned char>& scratch)
{
    constexpr size_t kSample = 4096;
    const size_t sample = std::min(size, kSample);
    if (sample < 256)
        return true;
    return !ThreadDeflater().Deflate(data, sample, 1, scratch) || scratch.size() < sample - sample / 10;
}

void Put16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, unsigned long value)
{
    Put16(out, static_cast<unsigned>(value & 0xFFFF));
    Put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

// The fields a local header and its central directory record share, from "version needed" on.
void PutEntryFields(std::vector<unsigned char>& out, unsigned long dosTime, unsigned long crc, size_t packed,
                    size_t size, const char* name)
{
    constexpr unsigned kVersionNeeded = 20;
    constexpr unsigned kUtf8Names = 0x0800;
    constexpr unsigned kDeflated = 8;
    Put16(out, kVersionNeeded);
    Put16(out, kUtf8Names);
    Put16(out, kDeflated);
    Put32(out, dosTime);
    Put32(out, crc);
    Put32(out, static_cast<unsigned long>(packed));
    Put32(out, static_cast<unsigned long>(size));
    Put16(out, static_cast<unsigned>(std::strlen(name)));
    Put16(out, 0); // extra field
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
    // The archive's sizes are 32-bit fields; a record is far smaller.
    if (size > 0x7FFFFFFFu)
        return false;

    thread_local std::vector<unsigned char> packed;
    // Deflated whatever the level: at level 0 the deflate stream holds stored blocks.
    const int level = WorthDeflating(data, size, packed) ? Z_DEFAULT_COMPRESSION : 0;
    if (!ThreadDeflater().Deflate(data, size, level, packed))
        return false;
    const unsigned long crc = crc32(crc32(0, Z_NULL, 0), data, static_cast<uInt>(size));
    const unsigned long dosTime = wxDateTime::Now().GetAsDOS();
    const char* const name = "Data";
    const size_t nameLength = std::strlen(name);

    // One entry: its local header, the deflate stream, the central directory and its end record.
    archive.clear();
    archive.reserve(packed.size() + 2 * nameLength + 98);
    Put32(archive, 0x04034B50);
    PutEntryFields(archive, dosTime, crc, packed.size(), size, name);
    archive.insert(archive.end(), name, name + nameLength);
    archive.insert(archive.end(), packed.begin(), packed.end());
    const size_t directory = archive.size();
    Put32(archive, 0x02014B50);
    Put16(archive, 20); // made by: the ZIP version, no host attributes
    PutEntryFields(archive, dosTime, crc, packed.size(), size, name);
    Put16(archive, 0); // comment
    Put16(archive, 0); // disk
    Put16(archive, 0); // internal attributes
    Put32(archive, 0); // external attributes
    Put32(archive, 0); // offset of the local header
    archive.insert(archive.end(), name, name + nameLength);
    const size_t directorySize = archive.size() - directory;
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, 1);
    Put16(archive, 1);
    Put32(archive, static_cast<unsigned long>(directorySize));
    Put32(archive, static_cast<unsigned long>(directory));
    Put16(archive, 0); // comment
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
