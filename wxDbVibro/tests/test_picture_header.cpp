// The sizes a picture file's headers state, read without decoding: what each format's decoder would
// allocate, including the forms a decoder passes over (garbage before a JPEG marker, bytes between GIF
// blocks), and the bytes that state nothing readable.

#include "wxDbVibro/ui/picture_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Taking a std::string lets callers pass an explicit length, so zero bytes inside a signature such
// as "II*\0" are kept.
Bytes Of(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Appends the low count bytes of value in the chosen order: 0x1234 in two bytes becomes 12 34
// big-endian and 34 12 little-endian. Higher bits are dropped, which lets negative sizes be
// written in two's complement.
void Put(Bytes& out, unsigned long value, int count, bool bigEndian)
{
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * (bigEndian ? count - 1 - i : i))));
}

// Gives the 33 bytes up to the end of the header chunk: signature, length 13, type, sizes, five
// bytes of pixel format and a check sum. The check sum is left at zero, so the reader has to
// report the size without verifying it.
Bytes Png(unsigned long width, unsigned long height)
{
    Bytes b = Of(std::string("\x89PNG\r\n\x1a\n", 8));
    Put(b, 13, 4, true);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    Put(b, width, 4, true);
    Put(b, height, 4, true);
    b.insert(b.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// SOI, then what stands before the frame header, then a baseline frame header.
Bytes Jpeg(const Bytes& before, unsigned long width, unsigned long height)
{
    // The frame header's length 0x0b counts itself: 2 bytes of length, 1 of precision, 4 of sizes,
    // 1 component count and 3 bytes for the one component. JPEG states height before width, hence
    // the order of the two Put calls.
    Bytes b = {0xff, 0xd8};
    b.insert(b.end(), before.begin(), before.end());
    b.insert(b.end(), {0xff, 0xc0, 0x00, 0x0b, 0x08});
    Put(b, height, 2, true);
    Put(b, width, 2, true);
    b.insert(b.end(), {0x01, 0x01, 0x11, 0x00});
    return b;
}

// The version must be six characters. The result is then 19 bytes long: 6 of version, 7 of screen
// descriptor and 6 of colour table.
Bytes GifScreen(const char* version, unsigned width, unsigned height)
{
    Bytes b = Of(version);
    Put(b, width, 2, false);
    Put(b, height, 2, false);
    // A global colour table of two entries.
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    return b;
}

// The data goes into a single block whose length takes one byte, so it must hold 1 to 255 bytes; a
// length of zero would end the frame's data. The last zero pushed is that end.
void GifFrame(Bytes& b, unsigned width, unsigned height, const Bytes& data)
{
    b.push_back(0x2c);
    Put(b, 0, 4, false);
    Put(b, width, 2, false);
    Put(b, height, 2, false);
    b.push_back(0);
    b.push_back(2);
    b.push_back(static_cast<unsigned char>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(0);
}

Bytes Bmp(long width, long height)
{
    // The file header past its signature: size, reserved, data offset.
    Bytes b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put(b, 40, 4, false);
    Put(b, static_cast<unsigned long>(width), 4, false);
    // A negative height marks rows stored top-down. -30000 is written as D0 8A FF FF, and the
    // reader must state it as 30000.
    Put(b, static_cast<unsigned long>(height), 4, false);
    return b;
}

// An icon directory with one entry whose image is a bitmap header stating width and twice height.
Bytes Ico(unsigned type, long width, long height, unsigned offset = 22)
{
    Bytes b;
    Put(b, 0, 2, false);
    Put(b, type, 2, false);
    Put(b, 1, 2, false);
    // Width, height, colours, reserved, planes, bits.
    Put(b, 0, 4, false);
    // The entry's own width and height bytes are zero, so an expected size such as 20000 can only
    // come from the bitmap header that the offset leads to. The default offset 22 is the 6-byte
    // directory plus its one 16-byte entry.
    Put(b, 0, 4, false);
    Put(b, 40, 4, false);
    Put(b, offset, 4, false);
    Put(b, 40, 4, false);
    Put(b, static_cast<unsigned long>(width), 4, false);
    Put(b, static_cast<unsigned long>(2 * height), 4, false);
    return b;
}

// A TIFF of one directory per size given (width, length as SHORT or LONG), chained; next of the last
// directory: loopTo (0 ends the chain).
Bytes Tiff(bool bigEndian, const std::vector<std::pair<unsigned long, unsigned long>>& sizes, int lengthType,
           unsigned long loopTo = 0)
{
    Bytes b = Of(bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4));
    Put(b, 8, 4, bigEndian);
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        // Each directory takes 30 bytes: a count of 2, two entries of 12 bytes and the 4-byte
        // offset of the next one.
        Put(b, 2, 2, bigEndian);
        for (const auto& [tag, value] :
             {std::make_pair(256ul, sizes[i].first), std::make_pair(257ul, sizes[i].second)})
        {
            Put(b, tag, 2, bigEndian);
            Put(b, static_cast<unsigned long>(lengthType), 2, bigEndian);
            Put(b, 1, 4, bigEndian);
            if (lengthType == 3)
            {
                // A SHORT fills the first two bytes of the four-byte value field in either byte
                // order, so the padding comes after it.
                Put(b, value, 2, bigEndian);
                Put(b, 0, 2, bigEndian);
            }
            else
                Put(b, value, 4, bigEndian);
        }
        // The next directory starts right behind the offset being written, hence the 4. With two
        // sizes the first directory starts at 8, its offset field stands at 34 and the second
        // directory starts at 38.
        const unsigned long next = i + 1 < sizes.size() ? b.size() + 4 : loopTo;
        Put(b, next, 4, bigEndian);
    }
    return b;
}

// The sizes are the expected images in file order. A size of {0, 0} is an image that is counted
// but whose size cannot be used; an empty list means that no image is stated.
struct sCase
{
    const char* name;
    Bytes bytes;
    ePictureFormat format;
    std::vector<std::pair<unsigned long, unsigned long>> sizes;
};

std::vector<std::pair<unsigned long, unsigned long>> Sizes(const sPictureHeader& header)
{
    std::vector<std::pair<unsigned long, unsigned long>> sizes;
    for (const sStatedImage& image : header.images)
        sizes.emplace_back(image.width, image.height);
    return sizes;
}
} // namespace

TEST(PictureHeader, StatesTheSizesADecoderWouldAllocate)
{
    Bytes gif = GifScreen("GIF89a", 40, 30);
    // A control extension, a byte that starts no block, a comment, then two frames.
    gif.insert(gif.end(),
               {0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x07, 0x21, 0xfe, 0x02, 'h', 'i', 0x00});
    GifFrame(gif, 40, 30, {0x44, 0x01});
    // This frame is far larger than the 40 x 30 screen, so the size must be read from each frame
    // and not from the screen descriptor.
    GifFrame(gif, 20000, 12000, {0x44, 0x01});
    gif.push_back(0x3b);
    Bytes wideCodes = GifScreen("GIF89a", 40, 30);
    // The frame ends with the code size, the block length, two data bytes and the closing zero, so
    // the fifth byte from the end is the code size.
    GifFrame(wideCodes, 40, 30, {0x44, 0x01});
    // The frame's first code 12 bits wide.
    wideCodes[wideCodes.size() - 5] = 12;
    // In order: two garbage bytes, a marker behind two fill bytes, its segment of length 4 (two of
    // them the length itself), and a restart marker, which has no length. Reading a length after
    // ff d0 would skip the frame header that follows.
    const Bytes fill = {0x00, 0x13, 0xff, 0xff, 0xff, 0xe1, 0x00, 0x04, 0xab, 0xcd, 0xff, 0xd0};
    // The looping TIFF chain points back to its first directory at 8, so the reader must notice
    // the repeat: one size is expected, not an endless list. Where an image's header is out of
    // reach or its size has an unusable type, the format is still recognised.
    const std::vector<sCase> cases = {
        {"PNG", Png(26000, 26000), ePictureFormat::Png, {{26000, 26000}}},
        {"JPEG after an application segment",
         Jpeg({0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}, 20000, 12000),
         ePictureFormat::Jpeg,
         {{20000, 12000}}},
        {"JPEG after garbage, fill bytes and a restart marker",
         Jpeg(fill, 640, 480),
         ePictureFormat::Jpeg,
         {{640, 480}}},
        {"GIF frames", gif, ePictureFormat::Gif, {{40, 30}, {20000, 12000}}},
        {"GIF frame whose first code is wider than the decoder holds",
         wideCodes,
         ePictureFormat::Gif,
         {{0, 0}}},
        {"BMP stored top-down", Bmp(30000, -30000), ePictureFormat::Bmp, {{30000, 30000}}},
        {"ICO", Ico(1, 20000, 20000), ePictureFormat::Ico, {{20000, 20000}}},
        {"CUR with an image past the bytes", Ico(2, 16, 16, 9999), ePictureFormat::Cur, {{0, 0}}},
        {"TIFF little-endian, SHORT",
         Tiff(false, {{640, 480}, {30000, 30000}}, 3),
         ePictureFormat::Tiff,
         {{640, 480}, {30000, 30000}}},
        {"TIFF big-endian, LONG, chain looping to its start",
         Tiff(true, {{100000, 3}}, 4, 8),
         ePictureFormat::Tiff,
         {{100000, 3}}},
        {"TIFF with a size of another type", Tiff(false, {{640, 480}}, 5), ePictureFormat::Tiff, {{0, 0}}},
    };
    for (const sCase& c : cases)
    {
        const sPictureHeader header = ReadPictureHeader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(header.format, c.format) << c.name;
        EXPECT_EQ(Sizes(header), c.sizes) << c.name;
    }
}

TEST(PictureHeader, BytesStatingNothingReadableAreNoPicture)
{
    Bytes scanFirst = {0xff, 0xd8, 0xff, 0xda, 0x00, 0x02};
    Bytes png = Png(10, 10);
    // 20 bytes end right after the width, so the height is missing.
    png.resize(20);
    Bytes gifWithoutFrames = GifScreen("GIF89a", 10, 10);
    // The screen descriptor alone states 10 x 10, but without a frame there is no image and the
    // bytes do not count as a GIF.
    gifWithoutFrames.push_back(0x3b);
    Bytes icons = Ico(1, 16, 16);
    // Byte 4 is the low byte of the entry count. 255 entries would need 6 + 255 x 16 = 4086 bytes,
    // and only 34 are there.
    icons[4] = 0xff;
    // A broken structure must give both Unknown and no images, with no partial result. The JPEG
    // segment states length 1, less than the two bytes of the length field itself, and the TIFF
    // directory offset 255 lies outside its 8 bytes.
    const std::vector<sCase> cases = {
        {"empty", {}, ePictureFormat::Unknown, {}},
        {"text",
         Of("/* XPM */ static char* picture[] = {\"20000 12000 1 1\"};"),
         ePictureFormat::Unknown,
         {}},
        {"a scan before the frame header", scanFirst, ePictureFormat::Unknown, {}},
        {"a JPEG segment shorter than its length",
         Jpeg({0xff, 0xe1, 0x00, 0x01}, 8, 8),
         ePictureFormat::Unknown,
         {}},
        {"a PNG cut inside its header", png, ePictureFormat::Unknown, {}},
        {"a GIF without frames", gifWithoutFrames, ePictureFormat::Unknown, {}},
        {"a BMP cut inside its header", Bytes{'B', 'M', 0, 0}, ePictureFormat::Unknown, {}},
        {"an icon directory longer than the bytes", icons, ePictureFormat::Unknown, {}},
        {"an icon directory cut before its count", Bytes{0, 0, 2, 0, 1}, ePictureFormat::Unknown, {}},
        {"a TIFF whose directory lies past the bytes",
         Of(std::string("II*\0\xff\0\0\0", 8)),
         ePictureFormat::Unknown,
         {}},
    };
    for (const sCase& c : cases)
    {
        const sPictureHeader header = ReadPictureHeader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(header.format, c.format) << c.name;
        EXPECT_TRUE(header.images.empty()) << c.name;
    }
}

TEST(PictureHeader, AGifFrameStandsAloneWithItsControlExtension)
{
    Bytes gif = GifScreen("GIF89a", 2, 2);
    const size_t screenEnd = gif.size();
    GifFrame(gif, 2, 2, {0x44, 0x01});
    // Taken before the control extension is added, because the extension belongs to the frame
    // after it and must be copied along with it.
    const size_t second = gif.size();
    gif.insert(gif.end(), {0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x01, 0x00});
    GifFrame(gif, 1, 1, {0x4c, 0x01});
    const size_t secondEnd = gif.size();
    gif.push_back(0x3b);

    const sPictureHeader header = ReadPictureHeader(gif.data(), gif.size());
    ASSERT_EQ(header.images.size(), 2u);
    const Bytes alone = SingleGifFrame(gif.data(), header, 1);
    // The built file has its own signature, followed by the source's bytes from 6 to 19 (screen
    // and colour table), the 23 bytes of extension and frame, and the trailer: 43 bytes. The first
    // frame must not appear in it.
    Bytes expected = Of("GIF87a");
    expected.insert(expected.end(), gif.begin() + 6, gif.begin() + static_cast<long>(screenEnd));
    expected.insert(expected.end(), gif.begin() + static_cast<long>(second),
                    gif.begin() + static_cast<long>(secondEnd));
    expected.push_back(0x3b);
    EXPECT_EQ(alone, expected);
    // Index 2 is one past the last of the two frames and gives no bytes.
    EXPECT_TRUE(SingleGifFrame(gif.data(), header, 2).empty());

    // A frame cut inside a data block of four bytes, two of them there, is completed with the two and the
    // block that ends the data.
    Bytes cut = GifScreen("GIF87a", 2, 2);
    cut.insert(cut.end(), {0x2c, 0, 0, 0, 0, 2, 0, 2, 0, 0x00, 0x02, 0x04, 0x44, 0x01});
    const sPictureHeader cutHeader = ReadPictureHeader(cut.data(), cut.size());
    ASSERT_EQ(cutHeader.images.size(), 1u);
    Bytes completed = cut;
    // Two zeros fill the block up to the four bytes it states; the third is the empty block that
    // ends the data, and 0x3b closes the file.
    completed.insert(completed.end(), {0, 0, 0, 0x3b});
    EXPECT_EQ(SingleGifFrame(cut.data(), cutHeader, 0), completed);
}
