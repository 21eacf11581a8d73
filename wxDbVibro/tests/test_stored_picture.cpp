// Stored pictures decoded within their bounds: small pictures of every format the library reads decode at
// their size, pictures whose headers promise more pixels than the bound are refused before any decoder
// allocates, and a GIF's frames hidden in another frame's data are never decoded.

#include "wxDbVibro/ui/stored_picture.h"

#include "testsupport/picture_bytes.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

class StoredPicture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }
};

// A picture of width x height in a format, as wx writes it.
Bytes Saved(wxBitmapType type, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 20, 120, 220);
    wxMemoryOutputStream out;
    Bytes bytes;
    if (!image.SaveFile(out, type))
        return bytes;
    bytes.resize(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void PutAt(Bytes& bytes, size_t at, unsigned long value, int count, bool bigEndian)
{
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<size_t>(i)] =
            static_cast<unsigned char>(value >> (8 * (bigEndian ? count - 1 - i : i)));
}

// A JPEG with the size its frame header states changed to width x height: the rest still decodes.
Bytes JpegStating(unsigned long width, unsigned long height)
{
    Bytes jpeg = Saved(wxBITMAP_TYPE_JPEG, 16, 16);
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2))
        {
            PutAt(jpeg, i + 5, height, 2, true);
            PutAt(jpeg, i + 7, width, 2, true);
            return jpeg;
        }
    return Bytes();
}

unsigned long Crc32(const unsigned char* data, size_t size)
{
    unsigned long crc = 0xffffffff;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return crc ^ 0xffffffff;
}

// A PNG stating width x height, its header's check sum made to match.
Bytes PngStating(unsigned long width, unsigned long height)
{
    Bytes png = Saved(wxBITMAP_TYPE_PNG, 16, 16);
    PutAt(png, 16, width, 4, true);
    PutAt(png, 20, height, 4, true);
    PutAt(png, 29, Crc32(png.data() + 12, 17), 4, true);
    return png;
}

Bytes BmpStating(unsigned long width, unsigned long height)
{
    Bytes bmp = MakeBmp(16, 16, 1, 2, 3);
    PutAt(bmp, 18, width, 4, false);
    PutAt(bmp, 22, height, 4, false);
    return bmp;
}

Bytes IcoStating(unsigned long width, unsigned long height)
{
    Bytes ico = MakeIco({16});
    // The first entry's bitmap header follows the six-byte directory and its one entry.
    PutAt(ico, 22 + 4, width, 4, false);
    PutAt(ico, 22 + 8, 2 * height, 4, false);
    return ico;
}

// A GIF87a of one frame of width x height: its data is one pixel and the end code.
Bytes Gif(unsigned width, unsigned height)
{
    Bytes gif = {'G', 'I', 'F', '8', '7', 'a'};
    for (const unsigned side : {width, height})
        gif.insert(gif.end(), {static_cast<unsigned char>(side), static_cast<unsigned char>(side >> 8)});
    gif.insert(gif.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x2c, 0, 0, 0, 0});
    for (const unsigned side : {width, height})
        gif.insert(gif.end(), {static_cast<unsigned char>(side), static_cast<unsigned char>(side >> 8)});
    gif.insert(gif.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b});
    return gif;
}

// A GIF89a of 64 x 64 whose first frame, of 1 x 1, is complete with its first data block while its data
// goes on: in the next block stand three more frames of 64 x 64, which a decoder reading on after the image
// takes for frames of the file.
Bytes GifHidingFrames()
{
    const unsigned char frame[] = {0x2c, 0, 0, 0, 0, 64, 0, 64, 0, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00};
    Bytes hidden(3 * sizeof frame);
    for (size_t at = 0; at < hidden.size(); at += sizeof frame)
        std::copy(std::begin(frame), std::end(frame), hidden.begin() + static_cast<long>(at));
    // The screen of two colours, then the frame of 1 x 1 up to the length of its first data block.
    const unsigned char start[] = {'G', 'I', 'F', '8', '9', 'a', 64,   0,    64,   0,   0x80,
                                   0,   0,   0,   0,   0,   255, 255,  255,  0x2c, 0,   0,
                                   0,   0,   1,   0,   1,   0,   0x00, 0x02, 0x01, 0x44};
    Bytes gif(std::begin(start), std::end(start));
    gif.push_back(static_cast<unsigned char>(hidden.size()));
    gif.insert(gif.end(), hidden.begin(), hidden.end());
    gif.push_back(0x00);
    gif.push_back(0x3b);
    return gif;
}
} // namespace

TEST_F(StoredPicture, SmallPicturesOfEveryFormatDecodeAtTheirSize)
{
    const struct
    {
        const char* name;
        Bytes bytes;
        int count;
    } cases[] = {{"PNG", Saved(wxBITMAP_TYPE_PNG, 40, 30), 1},
                 {"JPEG", Saved(wxBITMAP_TYPE_JPEG, 40, 30), 1},
                 {"GIF", Gif(40, 30), 1},
                 {"BMP", MakeBmp(40, 30, 1, 2, 3), 1},
                 {"TIFF", Saved(wxBITMAP_TYPE_TIFF, 40, 30), 1},
                 {"ICO", MakeIco({16, 32}), 2}};
    for (const auto& c : cases)
    {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        EXPECT_EQ(CountStoredImages(c.bytes.data(), c.bytes.size()), c.count) << c.name;
        wxImage image;
        ASSERT_TRUE(LoadStoredImage(c.bytes.data(), c.bytes.size(), c.count - 1, image)) << c.name;
        const wxSize expected = c.count == 1 ? wxSize(40, 30) : wxSize(32, 32);
        EXPECT_EQ(image.GetSize(), expected) << c.name;
        EXPECT_FALSE(LoadStoredImage(c.bytes.data(), c.bytes.size(), c.count, image)) << c.name;
        const std::unique_ptr<wxBitmap> bitmap = DecodeStoredPicture(c.bytes.data(), c.bytes.size(), 20, 0);
        ASSERT_TRUE(bitmap && bitmap->IsOk()) << c.name;
        EXPECT_EQ(bitmap->GetWidth(), 20) << c.name;
    }
}

TEST_F(StoredPicture, APictureStatingMorePixelsThanTheBoundIsRefusedUndecoded)
{
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a JPEG of 20,000 x 12,000", JpegStating(20000, 12000)},
        {"a JPEG of 26,000 x 26,000", JpegStating(26000, 26000)},
        {"a JPEG one pixel wider than the bound allows", JpegStating(8193, 8192)},
        {"a PNG of 26,000 x 26,000", PngStating(26000, 26000)},
        {"a PNG of 40,000 x 1", PngStating(40000, 1)},
        {"a BMP of 30,000 x 30,000", BmpStating(30000, 30000)},
        {"an icon of 30,000 x 30,000", IcoStating(30000, 30000)},
    };
    for (const auto& c : cases)
    {
        ASSERT_GT(c.bytes.size(), 60u) << c.name;
        EXPECT_EQ(CountStoredImages(c.bytes.data(), c.bytes.size()), 1) << c.name;
        wxImage image;
        EXPECT_FALSE(LoadStoredImage(c.bytes.data(), c.bytes.size(), 0, image)) << c.name;
        EXPECT_FALSE(image.IsOk()) << c.name;
        EXPECT_EQ(DecodeStoredPicture(c.bytes.data(), c.bytes.size(), -1, -1), nullptr) << c.name;
    }
    // A site plan's size is decoded.
    const Bytes plan = JpegStating(4000, 3000);
    wxImage image;
    ASSERT_TRUE(LoadStoredImage(plan.data(), plan.size(), 0, image));
    EXPECT_EQ(image.GetSize(), wxSize(4000, 3000));
}

TEST_F(StoredPicture, GifFramesHiddenInTheDataOfAnotherAreNoImages)
{
    const Bytes gif = GifHidingFrames();
    {
        wxMemoryInputStream in(gif.data(), gif.size());
        ASSERT_EQ(wxImage::GetImageCount(in, wxBITMAP_TYPE_GIF), 4) << "the decoder of whole files reads on";
    }
    EXPECT_EQ(CountStoredImages(gif.data(), gif.size()), 1);
    wxImage image;
    ASSERT_TRUE(LoadStoredImage(gif.data(), gif.size(), 0, image));
    EXPECT_EQ(image.GetSize(), wxSize(1, 1));
    EXPECT_FALSE(LoadStoredImage(gif.data(), gif.size(), 1, image));
}
