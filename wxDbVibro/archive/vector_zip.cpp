#include "wxDbVibro/archive/vector_zip.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <zlib.h>

#include <algorithm>
#include <climits>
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

// One inflate state per thread, reset from archive to archive, for the same reason as the deflater's.
class cInflater
{
public:
    cInflater() = default;
    ~cInflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    cInflater(const cInflater&) = delete;
    cInflater& operator=(const cInflater&) = delete;

    // The first size bytes that the raw deflate stream of packed bytes at data unpacks to, into out; false
    // when the stream breaks or ends before.
    bool InflateStart(const unsigned char* data, size_t packed, unsigned char* out, size_t size)
    {
        if (!m_ready)
        {
            if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
                return false;
            m_ready = true;
        }
        else if (inflateReset(&m_stream) != Z_OK)
        {
            return false;
        }
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(std::min<size_t>(packed, UINT_MAX));
        m_stream.next_out = out;
        m_stream.avail_out = static_cast<uInt>(size);
        const int rc = inflate(&m_stream, Z_SYNC_FLUSH);
        return (rc == Z_OK || rc == Z_STREAM_END) && m_stream.avail_out == 0;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

unsigned Get16(const unsigned char* at)
{
    return static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8;
}

unsigned long Get32(const unsigned char* at)
{
    return static_cast<unsigned long>(Get16(at)) | static_cast<unsigned long>(Get16(at + 2)) << 16;
}

constexpr unsigned long kLocalMagic = 0x04034B50;
constexpr unsigned long kCentralMagic = 0x02014B50;
constexpr unsigned long kEndMagic = 0x06054B50;
constexpr size_t kLocalSize = 30;
constexpr size_t kCentralSize = 46;
constexpr size_t kEndSize = 22;
// The largest archive comment, so the farthest the end record lies before the archive's end.
constexpr size_t kMaxComment = 0xFFFF;
constexpr unsigned kSumsFollow = 0x0008;
constexpr unsigned kStored = 0;
constexpr unsigned kDeflated = 8;
// A 32-bit size or offset of this value stands for a ZIP64 one in an extra field.
constexpr unsigned long long kZip64Marker = 0xFFFFFFFF;

// Whether the size bytes from offset lie within an archive of total bytes.
bool Within(size_t offset, size_t size, size_t total)
{
    return offset <= total && size <= total - offset;
}

// The first entry of an archive: its stated (uncompressed) size as the central directory gives it, its
// method and its packed bytes within the archive.
struct cFirstEntry
{
    unsigned long long statedSize = 0;
    unsigned method = 0;
    const unsigned char* data = nullptr;
    size_t packed = 0;
};

// The end record: the last 22 bytes, or the last signature before them within a comment's reach whose
// comment ends within the archive. Its offset, or false.
bool FindEndRecord(const unsigned char* archive, size_t size, size_t& end)
{
    if (size < kEndSize)
        return false;
    const size_t last = size - kEndSize;
    const size_t first = last > kMaxComment ? last - kMaxComment : 0;
    for (size_t at = last + 1; at-- > first;)
    {
        if (Get32(archive + at) == kEndMagic && Within(at + kEndSize, Get16(archive + at + 20), size))
        {
            end = at;
            return true;
        }
    }
    return false;
}

// A ZIP64 field of a central record: the 64-bit values of the extra field's ZIP64 record (ID 1) stand for
// the 32-bit fields that hold the marker, in the order uncompressed size, packed size, local offset; a
// marker without its value in the extra field is taken as it stands.
void TakeZip64Fields(const unsigned char* extra, size_t length, unsigned long long* fields[3])
{
    while (length >= 4)
    {
        const unsigned id = Get16(extra);
        const size_t size = std::min<size_t>(Get16(extra + 2), length - 4);
        if (id == 1)
        {
            const unsigned char* value = extra + 4;
            size_t left = size;
            for (int i = 0; i < 3; ++i)
            {
                if (*fields[i] != kZip64Marker)
                    continue;
                if (left < 8)
                    return;
                *fields[i] = static_cast<unsigned long long>(Get32(value)) |
                             static_cast<unsigned long long>(Get32(value + 4)) << 32;
                value += 8;
                left -= 8;
            }
            return;
        }
        extra += 4 + size;
        length -= 4 + size;
    }
}

bool FindFirstEntry(const unsigned char* archive, size_t size, cFirstEntry& entry)
{
    size_t end = 0;
    if (!FindEndRecord(archive, size, end))
        return false;
    const unsigned long directorySize = Get32(archive + end + 12);
    const unsigned long directoryOffset = Get32(archive + end + 16);
    // The directory where the record says, or, in an archive behind other bytes (or cut at its start),
    // just before the end record, every offset then moved by as much.
    size_t directory = directoryOffset;
    long long shift = 0;
    if (!Within(directory, 4, size) || Get32(archive + directory) != kCentralMagic)
    {
        if (directorySize > end)
            return false;
        directory = end - directorySize;
        shift = static_cast<long long>(directory) - static_cast<long long>(directoryOffset);
        if (Get32(archive + directory) != kCentralMagic)
            return false;
    }
    if (!Within(directory, kCentralSize, size))
        return false;
    const unsigned char* central = archive + directory;
    const size_t nameLength = Get16(central + 28);
    const size_t extraLength = Get16(central + 30);
    if (!Within(directory + kCentralSize, nameLength + extraLength + Get16(central + 32), size))
        return false;
    unsigned long long statedSize = Get32(central + 24);
    unsigned long long centralPacked = Get32(central + 20);
    unsigned long long localOffset = Get32(central + 42);
    unsigned long long* zip64[3] = {&statedSize, &centralPacked, &localOffset};
    TakeZip64Fields(central + kCentralSize + nameLength, extraLength, zip64);

    if (localOffset > size + static_cast<unsigned long long>(directoryOffset))
        return false;
    const long long local = static_cast<long long>(localOffset) + shift;
    if (local < 0 || !Within(static_cast<size_t>(local), kLocalSize, size) ||
        Get32(archive + local) != kLocalMagic)
        return false;
    const unsigned char* header = archive + local;
    const size_t start = static_cast<size_t>(local) + kLocalSize + Get16(header + 26) + Get16(header + 28);
    if (start > size)
        return false;
    // A size of the local header holds unless the sizes follow the data and it is 0 (of a deflated entry);
    // the central directory's then.
    entry.method = Get16(header + 8);
    const bool localSizes = !(Get16(header + 6) & kSumsFollow) || entry.method == kStored;
    const unsigned long long packed = localSizes || Get32(header + 18) ? Get32(header + 18) : centralPacked;
    const unsigned long long unpacked = localSizes || Get32(header + 22) ? Get32(header + 22) : statedSize;
    entry.statedSize = statedSize;
    entry.data = archive + start;
    entry.packed = static_cast<size_t>(
        std::min<unsigned long long>(entry.method == kStored ? unpacked : packed, size - start));
    return entry.method == kStored || entry.method == kDeflated;
}

// The bytes an entry of the stated size (negative: unknown) leaves its values after the header, bounded by
// maxVectorBytes; false when it cannot hold a header.
bool EntryValueRoom(long long statedSize, size_t& room)
{
    size_t limit = maxVectorBytes;
    if (statedSize >= 0 && static_cast<unsigned long long>(statedSize) < limit)
        limit = static_cast<size_t>(statedSize);
    if (limit < compHeaderSize)
        return false;
    room = limit - compHeaderSize;
    return true;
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
    size_t room = 0;
    return EntryValueRoom(entry->GetSize(), room) && record.Read(zip, room);
}

bool ReadVectorHead(const unsigned char* archive, size_t size, sCompBlock& head)
{
    head = sCompBlock{};
    cFirstEntry entry;
    size_t room = 0;
    if (!archive || !FindFirstEntry(archive, size, entry) ||
        !EntryValueRoom(static_cast<long long>(std::min<unsigned long long>(entry.statedSize, LLONG_MAX)),
                        room))
        return false;
    unsigned char header[compHeaderSize];
    if (entry.method == kStored)
    {
        if (entry.packed < compHeaderSize)
            return false;
        std::memcpy(header, entry.data, compHeaderSize);
    }
    else
    {
        thread_local cInflater inflater;
        if (!inflater.InflateStart(entry.data, entry.packed, header, compHeaderSize))
            return false;
    }
    sCompBlock block{};
    ReadVectorHeader(header, block);
    if (!VectorHeaderFits(block, room))
        return false;
    head = block;
    return true;
}
