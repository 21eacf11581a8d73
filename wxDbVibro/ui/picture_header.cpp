#include "wxDbVibro/ui/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

namespace
{
class cBytes
{
public:
    cBytes(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    size_t Size() const { return m_size; }
    // Whether count bytes from at lie within the bytes.
    bool Has(size_t at, size_t count) const { return at <= m_size && count <= m_size - at; }
    bool Starts(size_t at, const char* text, size_t count) const
    {
        return Has(at, count) && std::memcmp(m_data + at, text, count) == 0;
    }
    unsigned Byte(size_t at) const { return m_data[at]; }
    // Callers check the room first.
    unsigned long Read(size_t at, int count, bool bigEndian) const
    {
        unsigned long value = 0;
        for (int i = 0; i < count; ++i)
        {
            const unsigned long byte = m_data[at + static_cast<size_t>(bigEndian ? i : count - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }
    // A signed little-endian 32-bit number's magnitude.
    unsigned long Magnitude32(size_t at) const
    {
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Read(at, 4, false)));
        return value < 0 ? static_cast<unsigned long>(-static_cast<long long>(value))
                         : static_cast<unsigned long>(value);
    }

private:
    const unsigned char* m_data;
    size_t m_size;
};

const char pngSignature[] = "\x89PNG\r\n\x1a\n";

// The IHDR chunk that must follow the signature.
bool ReadPngSize(const cBytes& b, size_t at, sStatedImage& image)
{
    if (!b.Starts(at, pngSignature, 8) || !b.Starts(at + 12, "IHDR", 4) || !b.Has(at + 16, 8))
        return false;
    image.width = b.Read(at + 16, 4, true);
    image.height = b.Read(at + 20, 4, true);
    return true;
}

// As the JPEG library reads the markers up to the first frame header: bytes other than 0xFF before a
// marker and fill bytes are passed over, markers without a length carry none, and a scan or the end
// before any frame header is an error.
bool ReadJpegSize(const cBytes& b, sStatedImage& image)
{
    size_t at = 2;
    for (;;)
    {
        while (b.Has(at, 1) && b.Byte(at) != 0xff)
            ++at;
        while (b.Has(at, 1) && b.Byte(at) == 0xff)
            ++at;
        if (!b.Has(at, 1))
            return false;
        const unsigned marker = b.Byte(at++);
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame)
        {
            if (!b.Has(at, 7))
                return false;
            image.height = b.Read(at + 3, 2, true);
            image.width = b.Read(at + 5, 2, true);
            return true;
        }
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda)
            return false;
        if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01 || marker == 0x00)
            continue;
        if (!b.Has(at, 2) || b.Read(at, 2, true) < 2)
            return false;
        at += b.Read(at, 2, true);
    }
}

// Past a run of sub-blocks (a length byte and its bytes, up to a zero length); the end of the bytes when
// they run out first, with missing the bytes that would complete the last block and end the run.
size_t SkipSubBlocks(const cBytes& b, size_t at, size_t& missing)
{
    missing = 0;
    while (b.Has(at, 1))
    {
        const size_t length = b.Byte(at++);
        if (length == 0)
            return at;
        at += length;
    }
    missing = at - b.Size() + 1;
    return b.Size();
}

size_t ColourTableSize(unsigned flags)
{
    return (flags & 0x80) ? 3 * (size_t(2) << (flags & 7)) : 0;
}

// The frames by the file's blocks; a byte that starts no block is passed over, as the decoder does.
bool ReadGifFrames(const cBytes& b, sPictureHeader& header)
{
    if (!b.Has(0, 13))
        return false;
    size_t at = 13 + ColourTableSize(b.Byte(10));
    if (!b.Has(0, at))
        return false;
    header.screenEnd = at;
    size_t control = 0;
    bool hasControl = false;
    while (b.Has(at, 1) && b.Byte(at) != 0x3b)
    {
        const unsigned block = b.Byte(at);
        if (block == 0x21 && b.Has(at, 2))
        {
            const size_t start = at;
            // The decoder takes a control extension as six bytes, whatever their lengths say.
            if (b.Byte(at + 1) == 0xf9)
            {
                at += 8;
                control = start;
                hasControl = b.Has(start, 8);
            }
            else
            {
                size_t missing = 0;
                at = SkipSubBlocks(b, at + 2, missing);
            }
        }
        else if (block == 0x2c)
        {
            if (!b.Has(at, 10))
                return !header.images.empty();
            sStatedImage frame;
            frame.begin = hasControl ? control : at;
            const size_t codeSize = at + 10 + ColourTableSize(b.Byte(at + 9));
            // The data's first code is 2 to 8 bits wide; the decoder's tables hold no more than 12-bit
            // codes, and a frame beginning wider would write past them: its size is not read.
            if (b.Has(codeSize, 1) && b.Byte(codeSize) >= 2 && b.Byte(codeSize) <= 8)
            {
                frame.width = b.Read(at + 5, 2, false);
                frame.height = b.Read(at + 7, 2, false);
            }
            at = SkipSubBlocks(b, codeSize + 1, frame.missing);
            frame.end = at;
            hasControl = false;
            header.images.push_back(frame);
            if (header.images.size() > maxPictureImages)
                return false;
        }
        else
            ++at;
    }
    return !header.images.empty();
}

// Each directory entry of an icon or cursor file: a PNG, or a bitmap without its file header whose
// height counts the mask too.
bool ReadIconSizes(const cBytes& b, sPictureHeader& header)
{
    if (!b.Has(0, 6))
        return false;
    const size_t count = b.Read(4, 2, false);
    if (count == 0 || count > maxPictureImages || !b.Has(6, 16 * count))
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        sStatedImage image;
        const size_t offset = b.Read(6 + 16 * i + 12, 4, false);
        if (!ReadPngSize(b, offset, image) && b.Has(offset, 12))
        {
            image.width = b.Magnitude32(offset + 4);
            image.height = b.Magnitude32(offset + 8) / 2;
        }
        header.images.push_back(image);
    }
    return true;
}

// ImageWidth (256) and ImageLength (257) of every directory of the chain, each directory once. A size of
// a type other than SHORT or LONG, or of more than one value, is not read (and so refused).
bool ReadTiffSizes(const cBytes& b, sPictureHeader& header)
{
    const bool big = b.Byte(0) == 'M';
    size_t offset = b.Read(4, 4, big);
    std::set<size_t> seen;
    while (offset != 0 && seen.insert(offset).second)
    {
        if (!b.Has(offset, 2))
            break;
        const size_t entries = b.Read(offset, 2, big);
        if (!b.Has(offset + 2, 12 * entries + 4))
            break;
        sStatedImage image;
        bool width = false, height = false;
        for (size_t e = 0; e < entries; ++e)
        {
            const size_t entry = offset + 2 + 12 * e;
            const unsigned long tag = b.Read(entry, 2, big);
            if ((tag != 256 || width) && (tag != 257 || height))
                continue;
            const unsigned long type = b.Read(entry + 2, 2, big);
            const unsigned long value = b.Read(entry + 4, 4, big) != 1 ? 0
                                        : type == 3                    ? b.Read(entry + 8, 2, big)
                                        : type == 4                    ? b.Read(entry + 8, 4, big)
                                                                       : 0;
            (tag == 256 ? image.width : image.height) = value;
            (tag == 256 ? width : height) = true;
        }
        header.images.push_back(image);
        if (header.images.size() > maxPictureImages)
            return false;
        offset = b.Read(offset + 2 + 12 * entries, 4, big);
    }
    return !header.images.empty();
}
} // namespace

sPictureHeader ReadPictureHeader(const unsigned char* data, size_t size)
{
    sPictureHeader header;
    if (!data)
        return header;
    const cBytes b(data, size);
    bool read = false;
    sStatedImage image;
    if (b.Starts(0, pngSignature, 8))
    {
        header.format = ePictureFormat::Png;
        read = ReadPngSize(b, 0, image);
        header.images.push_back(image);
    }
    else if (b.Starts(0, "\xff\xd8", 2))
    {
        header.format = ePictureFormat::Jpeg;
        read = ReadJpegSize(b, image);
        header.images.push_back(image);
    }
    else if (b.Starts(0, "GIF", 3))
    {
        header.format = ePictureFormat::Gif;
        read = ReadGifFrames(b, header);
    }
    else if (b.Starts(0, "BM", 2) && b.Has(0, 26))
    {
        header.format = ePictureFormat::Bmp;
        image.width = b.Magnitude32(18);
        image.height = b.Magnitude32(22);
        header.images.push_back(image);
        read = true;
    }
    else if (b.Starts(0, "\0\0\1\0", 4) || b.Starts(0, "\0\0\2\0", 4))
    {
        header.format = b.Byte(2) == 1 ? ePictureFormat::Ico : ePictureFormat::Cur;
        read = ReadIconSizes(b, header);
    }
    else if ((b.Starts(0, "II*\0", 4) || b.Starts(0, "MM\0*", 4)) && b.Has(0, 8))
    {
        header.format = ePictureFormat::Tiff;
        read = ReadTiffSizes(b, header);
    }
    if (!read)
        return sPictureHeader();
    return header;
}

std::vector<unsigned char> SingleGifFrame(const unsigned char* data, const sPictureHeader& header,
                                          size_t index)
{
    if (header.format != ePictureFormat::Gif || index >= header.images.size())
        return {};
    const sStatedImage& frame = header.images[index];
    const unsigned char version[] = {'G', 'I', 'F', '8', '7', 'a'};
    const size_t screen = header.screenEnd - sizeof version;
    const size_t body = frame.end - frame.begin;
    // The file is sized first and filled in place. A frame cut short is completed with zeros, so that the
    // decoder never reads past the bytes: the decoder of this platform's library misreads the end of its
    // stream inside a frame's data.
    std::vector<unsigned char> gif(sizeof version + screen + body + frame.missing + 1, 0);
    auto out = std::copy_n(version, sizeof version, gif.begin());
    out = std::copy_n(data + sizeof version, screen, out);
    std::copy_n(data + frame.begin, body, out);
    gif.back() = 0x3b;
    return gif;
}
