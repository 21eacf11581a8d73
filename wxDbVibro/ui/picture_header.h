// The sizes that a picture file's headers state for its images, read from the bytes without decoding any
// of them, so that a picture promising more pixels than can be held is refused before a decoder asks for
// the memory. Formats: PNG, JPEG, GIF, BMP, ICO, CUR and TIFF; any other bytes state nothing.
#pragma once

#include <cstddef>
#include <vector>

enum class ePictureFormat
{
    Unknown,
    Png,
    Jpeg,
    Gif,
    Bmp,
    Ico,
    Cur,
    Tiff
};

// Images a file may hold at most; a file stating more is read as no picture.
constexpr size_t maxPictureImages = 1024;

struct sStatedImage
{
    // 0 when the header of the image cannot be read.
    unsigned long width = 0;
    unsigned long height = 0;
    // GIF: the bytes of the frame with the control extension before it, [begin, end), and the bytes that
    // would complete a frame cut short (its last data block and the block that ends them).
    size_t begin = 0;
    size_t end = 0;
    size_t missing = 0;
};

struct sPictureHeader
{
    ePictureFormat format = ePictureFormat::Unknown;
    // In the file's order; the frames of a GIF as its blocks lay them out.
    std::vector<sStatedImage> images;
    // GIF: the end of the header, the screen descriptor and the global colour table.
    size_t screenEnd = 0;
};

// The format and the images the bytes state; Unknown without images when the bytes are of no format read
// here, or a header of it does not lie whole within the bytes.
sPictureHeader ReadPictureHeader(const unsigned char* data, size_t size);

// A GIF file of frame index alone, as a GIF87a, which a decoder ends after its one image: a frame of a
// GIF89a is measured by its own descriptor, while the decoder would read on past an image that ends early
// and take the bytes after it for further frames. A frame cut short is completed with zero bytes. Empty
// when index is no frame of header.
std::vector<unsigned char> SingleGifFrame(const unsigned char* data, const sPictureHeader& header,
                                          size_t index);
