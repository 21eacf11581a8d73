/*
 * Converts texts, times, numbers and arrays of doubles to and from the bytes of a report blob.
 * Numbers are assembled byte by byte, lowest byte first, so the stored form does not depend on the
 * machine's byte order. The encoder and decoder advance a bare pointer, so their callers provide a
 * buffer large enough, as WriteDoubles and ReadDoubles do with their pieces. The stream helpers
 * count a short transfer as failure.
 */
#include "RotorNode/records/report_blob.h"

#include <wx/strconv.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace
{
// Doubles go through the stream this many at a time.
constexpr std::size_t kDoublesPerPiece = 4096;

// The length of the longest run of whole characters of bytes (in the C library's multibyte encoding)
// that fits in limit bytes.
std::size_t WholeCharacters(const char* bytes, std::size_t length, std::size_t limit)
{
    // The state carries over from one mbrlen call to the next, as encodings with shift sequences
    // need.
    std::mbstate_t state{};
    std::size_t taken = 0;
    while (taken < length)
    {
        const std::size_t next = std::mbrlen(bytes + taken, length - taken, &state);
        // Stops at a NUL (0), an invalid sequence (-1), a sequence cut off at the end (-2), or a
        // character that would cross the limit. With a limit of 3 and two-byte characters, the
        // first is taken and the second would reach 4, so the result is 2.
        if (next == 0 || next == static_cast<std::size_t>(-1) || next == static_cast<std::size_t>(-2) ||
            taken + next > limit)
            break;
        taken += next;
    }
    return taken;
}
} // namespace

void PutTextField(unsigned char* field, std::size_t width, const wxString& text)
{
    std::memset(field, 0, width);
    if (width == 0 || text.empty())
        return;
    const wxCharBuffer bytes = text.mb_str(wxConvLibc);
    if (bytes.length() == 0)
        return;
    // One byte is held back, so the zeros set above always end the text.
    const std::size_t length = WholeCharacters(bytes.data(), bytes.length(), width - 1);
    std::memcpy(field, bytes.data(), length);
}

wxString GetTextField(const unsigned char* field, std::size_t width)
{
    const char* bytes = reinterpret_cast<const char*>(field);
    // A field without a NUL is read to its full width, never past it.
    const std::size_t length = std::find(bytes, bytes + width, '\0') - bytes;
    if (length == 0)
        return wxString();
    return wxString(bytes, wxConvLibc, length);
}

std::int32_t TimeToBlob(const wxDateTime& time)
{
    if (!time.IsValid())
        return -1;
    const long long milliseconds = time.GetValue().GetValue();
    // Accepts 0 to 2147483646 seconds since 1970; other times are stored as -1, the mark for
    // unknown. Milliseconds are dropped: 1500 becomes 1.
    if (milliseconds < 0 || milliseconds / 1000 >= 2147483647LL)
        return -1;
    return static_cast<std::int32_t>(milliseconds / 1000);
}

wxDateTime TimeFromBlob(std::int32_t seconds)
{
    if (seconds == -1)
        return wxDateTime();
    return wxDateTime(wxLongLong(static_cast<long long>(seconds) * 1000));
}

void BlobEncoder::Put(std::uint64_t value, int bytes)
{
    // The value 0x1234 in two bytes is written as 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i)
        *m_at++ = static_cast<unsigned char>(value >> (8 * i));
}

void BlobEncoder::operator()(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Put(bits, 8);
}

std::uint64_t BlobDecoder::Get(int bytes)
{
    std::uint64_t value = 0;
    // The cast comes before the shift, because a byte promoted to int could not be shifted by 32
    // or more.
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(*m_at++) << (8 * i);
    return value;
}

void BlobDecoder::operator()(double& value)
{
    const std::uint64_t bits = Get(8);
    std::memcpy(&value, &bits, sizeof(value));
}

void BlobDecoder::Float(double& value)
{
    // Reads a four-byte float and widens it, for values stored in single precision.
    const auto bits = static_cast<std::uint32_t>(Get(4));
    float single = 0;
    std::memcpy(&single, &bits, sizeof(single));
    value = single;
}

bool WriteExactly(wxOutputStream& out, const void* buffer, std::size_t size)
{
    if (size == 0)
        return out.IsOk();
    out.Write(buffer, size);
    return out.LastWrite() == size;
}

bool ReadExactly(wxInputStream& in, void* buffer, std::size_t size)
{
    if (size == 0)
        return true;
    in.Read(buffer, size);
    return in.LastRead() == size;
}

bool WriteDoubles(wxOutputStream& out, const double* values, std::size_t count)
{
    // The piece takes 32768 bytes of stack. A count of 10000 goes out as 4096, 4096 and 1808
    // values.
    unsigned char piece[kDoublesPerPiece * sizeof(double)];
    for (std::size_t done = 0; done < count;)
    {
        const std::size_t n = std::min(kDoublesPerPiece, count - done);
        BlobEncoder encoder(piece);
        encoder.Array(values + done, n);
        if (!WriteExactly(out, piece, n * sizeof(double)))
            return false;
        done += n;
    }
    return true;
}

bool ReadDoubles(wxInputStream& in, std::size_t count, std::vector<double>& values)
{
    values.clear();
    unsigned char piece[kDoublesPerPiece * sizeof(double)];
    for (std::size_t done = 0; done < count;)
    {
        const std::size_t n = std::min(kDoublesPerPiece, count - done);
        if (!ReadExactly(in, piece, n * sizeof(double)))
        {
            values.clear();
            values.shrink_to_fit();
            return false;
        }
        // The vector grows only after a piece has arrived, so a damaged, huge count fails at the
        // end of the stream instead of first allocating room for all of it.
        values.resize(done + n);
        BlobDecoder decoder(piece);
        decoder.Array(values.data() + done, n);
        done += n;
    }
    return true;
}
