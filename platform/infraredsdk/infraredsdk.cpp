/*
 * Reads thermal images whose pixels are temperatures, and recomputes them for changed measuring
 * conditions. IFR_LoadFile gives a handle, IFR_Next must then unpack the pixels and the file's
 * parameters, and only after that do the queries and setters work. The setters change just the
 * current parameters; each temperature is derived from the stored pixel when it is asked for.
 * Handles start at 1 because 0 means a failed load, whereas the calls that return a status use 0
 * for success and 1 for failure.
 */
#include "platform/infraredsdk/infraredsdk.h"

#include "platform/camera_file/camera_file_form.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Callers must give text buffers of at least this many bytes, since all of them are written even
// for a short text.
constexpr size_t kTextSize = 256;

// Humidity is a fraction, not a percentage. Emissivity 1 and distance 0 describe a perfect
// radiator seen without any air between.
struct Parameters
{
    float emissivity = 1;
    float distance = 0;
    float ambient = 20;
    float humidity = 0.5f;
};

// file holds the conditions the pixels were computed with and must stay as read, or the way back
// to the sensor's radiation is lost. current holds those the caller wants.
struct Image
{
    camera_file::Form form;
    bool parsed = false;
    bool read = false;
    std::vector<float> pixels;
    Parameters file;
    Parameters current;
};

// Handle n is slot n - 1, so that no image has the handle 0.
camera_file::Slots<Image>& Images()
{
    static camera_file::Slots<Image> images;
    return images;
}

Image* Find(IFR_HANDLE handle)
{
    // Widened before the subtraction, so that handle 0 becomes -1, which is no slot.
    return Images().Find(static_cast<long long>(handle) - 1);
}

// An image whose pixels IFR_Next read.
Image* FindRead(IFR_HANDLE handle)
{
    Image* image = Find(handle);
    return image && image->read ? image : nullptr;
}

// The share of radiation that passes the air. At distance 0 it is 1 whatever the humidity;
// distance 10 and humidity 0.5 give 1 / (1 + 10 * 0.0028), about 0.973.
double Transmission(double distance, double humidity)
{
    return 1 / (1 + distance * (0.0008 + 0.004 * humidity));
}

// Works in two steps: the file's parameters turn the pixel back into the radiation that was seen,
// and the current ones turn that into a temperature. With unchanged parameters the steps cancel
// and the pixel comes back, apart from rounding. The answer is 0 for a place outside the image and
// for a conversion that fails.
float Temperature(const Image& image, int column, int row)
{
    if (column < 0 || row < 0 || column >= image.form.width || row >= image.form.height)
        return 0;
    // Pixels lie row by row, so in an image 320 wide, column 5 of row 2 is value 645.
    const double pixel = image.pixels[static_cast<size_t>(row) * image.form.width + column];
    const double e0 = image.file.emissivity;
    const double tau0 = Transmission(image.file.distance, image.file.humidity);
    const double around0 = camera_file::Radiance(image.file.ambient);
    const double e = image.current.emissivity;
    const double tau = Transmission(image.current.distance, image.current.humidity);
    const double around = camera_file::Radiance(image.current.ambient);
    // The negated tests also catch NaN. They matter because the setters accept values unchecked,
    // and tau * e is a divisor below.
    if (!(e > 0) || !(tau > 0))
        return 0;
    const double seen =
        tau0 * (e0 * camera_file::Radiance(pixel) + (1 - e0) * around0) + (1 - tau0) * around0;
    // For example, with no air loss and an emissivity lowered to 0.5 this is 2 * seen - around, so
    // an object warmer than its surroundings comes out warmer still.
    const double object = (seen - (1 - tau) * around - tau * (1 - e) * around) / (tau * e);
    const double celsius = camera_file::CelsiusOfRadiance(object);
    return std::isfinite(celsius) ? static_cast<float>(celsius) : 0;
}

void PutText(const camera_file::Form& form, const char* name, char* buffer)
{
    if (!buffer)
        return;
    // Clearing the whole buffer first leaves an empty text when the entry is missing and ends a
    // shorter text with a zero, which copy does not write.
    std::memset(buffer, 0, kTextSize);
    const auto found = form.entries.find(name);
    if (found != form.entries.end())
        found->second.copy(buffer, kTextSize);
}
} // namespace

IFR_HANDLE IFR_LoadFile(int, const char* path, int, int64_t* time, int64_t* second)
{
    // Both outputs are preset before anything can fail, so they are defined even when the load
    // returns 0.
    if (time)
        *time = -1;
    if (second)
        *second = 0;
    std::string bytes;
    if (!path || !camera_file::ReadFileBytes(path, bytes) ||
        !camera_file::HasTrailer(bytes, camera_file::kInfraredMagic))
        return 0;
    auto image = std::make_unique<Image>();
    // A file with the right trailer that cannot be parsed still gets a handle; IFR_Next is the
    // call that then reports the failure.
    image->parsed = camera_file::ParseForm(bytes, camera_file::kInfraredMagic, sizeof(float), image->form);
    if (image->parsed && time)
        image->form.Values("Time", time);
    return static_cast<IFR_HANDLE>(Images().Put(std::move(image)) + 1);
}

int IFR_Next(IFR_HANDLE handle)
{
    Image* image = Find(handle);
    if (!image || !image->parsed || image->form.width == 0 || image->form.height == 0)
        return 1;
    image->pixels = image->form.Pixels<float>();
    image->form.Values("Emissivity", &image->file.emissivity);
    image->form.Values("Distance", &image->file.distance);
    image->form.Values("Ambient", &image->file.ambient);
    image->form.Values("Humidity", &image->file.humidity);
    // Copied once all four values are read, so queries start from the file's own conditions.
    // Calling IFR_Next again reads the same image and discards what the setters changed.
    image->current = image->file;
    image->read = true;
    return 0;
}

// Works for a handle that IFR_Next never read or refused, so such handles can be released too.
int IFR_CloseFile(IFR_HANDLE handle)
{
    if (!Find(handle))
        return 1;
    Images().Free(static_cast<long long>(handle) - 1);
    return 0;
}

int IFR_GetImageWidthHeight(IFR_HANDLE handle, int* width, int* height)
{
    const Image* image = FindRead(handle);
    if (!image || !width || !height)
        return 1;
    *width = image->form.width;
    *height = image->form.height;
    return 0;
}

// Each output may be null and is then skipped. flags and spare receive a single zero byte each.
int IFR_GetDeviceDate(IFR_HANDLE handle, char* type, char* firmware, char* serial, char* lens,
                      unsigned char* flags, int* rangeLow, int* rangeHigh, unsigned char* spare)
{
    const Image* image = FindRead(handle);
    if (!image)
        return 1;
    PutText(image->form, "Type", type);
    PutText(image->form, "Firmware", firmware);
    PutText(image->form, "Serial", serial);
    PutText(image->form, "Lens", lens);
    for (unsigned char* byte : {flags, spare})
    {
        if (byte)
            *byte = 0;
    }
    std::int32_t low = 0;
    std::int32_t high = 0;
    image->form.Values("RangeLow", &low);
    image->form.Values("RangeHigh", &high);
    if (rangeLow)
        *rangeLow = low;
    if (rangeHigh)
        *rangeHigh = high;
    return 0;
}

// Both corners belong to the rectangle, so left equal to right and top equal to bottom asks for
// one pixel. minimumAt and maximumAt each need room for two ints, column then row. Nothing is
// written when the call fails.
int IFR_GetRectMinMaxTemp(IFR_HANDLE handle, int left, int top, int right, int bottom, float* minimum,
                          int* minimumAt, float* maximum, int* maximumAt)
{
    const Image* image = FindRead(handle);
    if (!image || !minimum || !minimumAt || !maximum || !maximumAt || left < 0 || top < 0 || left > right ||
        top > bottom || right >= image->form.width || bottom >= image->form.height)
        return 1;
    // Starting from a real pixel avoids made-up limits. The strict comparisons below keep the
    // first place, in row order, when several pixels share an extreme.
    float low = Temperature(*image, left, top);
    float high = low;
    int lowAt[2] = {left, top};
    int highAt[2] = {left, top};
    for (int row = top; row <= bottom; ++row)
    {
        for (int column = left; column <= right; ++column)
        {
            const float t = Temperature(*image, column, row);
            if (t < low)
            {
                low = t;
                lowAt[0] = column;
                lowAt[1] = row;
            }
            if (t > high)
            {
                high = t;
                highAt[0] = column;
                highAt[1] = row;
            }
        }
    }
    *minimum = low;
    *maximum = high;
    std::memcpy(minimumAt, lowAt, sizeof lowAt);
    std::memcpy(maximumAt, highAt, sizeof highAt);
    return 0;
}

float IFR_GetPointTemp(IFR_HANDLE handle, int column, int row)
{
    const Image* image = FindRead(handle);
    return image ? Temperature(*image, column, row) : 0;
}

int IFR_GetEmissDis(IFR_HANDLE handle, float* emissivity, float* distance)
{
    const Image* image = FindRead(handle);
    if (!image || !emissivity || !distance)
        return 1;
    *emissivity = image->current.emissivity;
    *distance = image->current.distance;
    return 0;
}

int IFR_SetEmissDis(IFR_HANDLE handle, float emissivity, float distance)
{
    Image* image = FindRead(handle);
    if (!image)
        return 1;
    // Stored without a range check; an emissivity not above 0 makes later temperatures 0. The
    // pixels stay as they are, so repeated changes do not add up rounding errors.
    image->current.emissivity = emissivity;
    image->current.distance = distance;
    return 0;
}

int IFR_GetAmbHum(IFR_HANDLE handle, float* ambient, float* humidity)
{
    const Image* image = FindRead(handle);
    if (!image || !ambient || !humidity)
        return 1;
    *ambient = image->current.ambient;
    *humidity = image->current.humidity;
    return 0;
}

int IFR_SetAmbHum(IFR_HANDLE handle, float ambient, float humidity)
{
    Image* image = FindRead(handle);
    if (!image)
        return 1;
    image->current.ambient = ambient;
    image->current.humidity = humidity;
    return 0;
}
