/*
 * Keeps opened image files in slots behind integer handles and answers the C calls from them.
 * testo_irimage_open parses a file into an Image whose current parameters start as the file's own;
 * the setters change only the current ones, and testo_irimage_get_temperature converts a stored
 * pixel from the file's parameters to the current ones on each call. Other entries are looked up
 * in the parsed form on request, with a default or a failure when one is missing. Slots and call
 * counter are shared without a lock, so all calls must come from one thread.
 */
#include "platform/thermalimageapi/thermalimageapi.h"

#include "platform/camera_file/camera_file_form.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kOk = 0;
constexpr int kFailed = 1;

// The file... members stay as read and say under which parameters the pixels hold; emissivity,
// reflected and humidity are the current ones that the getters and setters reach. The initial
// values remain when the file lacks the entry.
struct Image
{
    camera_file::Form form;
    std::vector<float> pixels;
    double fileEmissivity = 1;
    double fileReflected = 20;
    double fileHumidity = 50;
    double emissivity = 1;
    double reflected = 20;
    double humidity = 50;
};

// Handle n is slot n.
camera_file::Slots<Image>& Images()
{
    // Made on the first call, so it does not depend on the order in which globals are initialized.
    static camera_file::Slots<Image> images;
    return images;
}

unsigned long temperatureCalls = 0;

Image* Find(int handle)
{
    return Images().Find(handle);
}

// At 50 percent the factor is 0.95; it reaches 0 at 1000, which the conversion refuses.
double Transmission(double humidity)
{
    return 1 - 0.001 * humidity;
}

// The member pointer picks the field, so one body serves the three parameter getters; on failure
// the output is left untouched.
template <class T>
int Give(int handle, T Image::*member, T* out)
{
    Image* image = Find(handle);
    if (!image || !out)
        return kFailed;
    *out = image->*member;
    return kOk;
}

// The value is stored as given; whether it can be used is decided in
// testo_irimage_get_temperature.
template <class T>
int Take(int handle, T Image::*member, T value)
{
    Image* image = Find(handle);
    if (!image)
        return kFailed;
    image->*member = value;
    return kOk;
}

// The index-th of the count floats of entry name, 0 without the entry.
int GiveFloat(int handle, const char* name, size_t count, size_t index, float* out)
{
    Image* image = Find(handle);
    if (!image || !out)
        return kFailed;
    // Zeros stand for a missing entry, and the array's size limits count to 3 and index to 2.
    float values[3] = {};
    image->form.Values(name, values, count);
    *out = values[index];
    return kOk;
}

// text into buffer of size bytes with its zero; false when not even the zero fits.
bool PutWide(const std::wstring& text, int size, wchar_t* buffer)
{
    // The size is compared as an int, so a negative one fails here and does not become a huge
    // unsigned number.
    if (!buffer || size < static_cast<int>(sizeof(wchar_t)))
        return false;
    // The size counts bytes: with a four-byte wchar_t, 16 bytes leave room for 3 characters and
    // the zero, and longer text is cut.
    const size_t room = static_cast<size_t>(size) / sizeof(wchar_t) - 1;
    const size_t count = text.size() < room ? text.size() : room;
    text.copy(buffer, count);
    buffer[count] = 0;
    return true;
}
} // namespace

int testo_irimage_open(int* handle, const wchar_t* path)
{
    if (!handle)
        return kFailed;
    *handle = -1;
    std::string bytes;
    auto image = std::make_unique<Image>();
    // The order matters: the path is tested before it is converted, and the bytes are read before
    // they are parsed. A failure frees the image and leaves the handle at -1.
    if (!path || !camera_file::ReadFileBytes(camera_file::Utf8FromWide(path).c_str(), bytes) ||
        !camera_file::ParseForm(bytes, camera_file::kThermalImageMagic, sizeof(float), image->form))
        return kFailed;
    image->pixels = image->form.Pixels<float>();
    image->form.Values("Emissivity", &image->fileEmissivity);
    image->form.Values("ReflectedTemperature", &image->fileReflected);
    image->form.Values("Humidity", &image->fileHumidity);
    // With equal parameters the conversion cancels out, so an image nobody has changed gives its
    // stored pixels back, apart from rounding.
    image->emissivity = image->fileEmissivity;
    image->reflected = image->fileReflected;
    image->humidity = image->fileHumidity;
    *handle = static_cast<int>(Images().Put(std::move(image)));
    return kOk;
}

int testo_irimage_close(int handle)
{
    // Closing an unknown handle is reported as a failure, and Free is called only for a slot in
    // use.
    if (!Find(handle))
        return kFailed;
    Images().Free(handle);
    return kOk;
}

int testo_irimage_get_width(int handle, int* width)
{
    Image* image = Find(handle);
    if (!image || !width)
        return kFailed;
    *width = image->form.width;
    return kOk;
}

int testo_irimage_get_height(int handle, int* height)
{
    Image* image = Find(handle);
    if (!image || !height)
        return kFailed;
    *height = image->form.height;
    return kOk;
}

int testo_irimage_get_devicename(int handle, int size, wchar_t* buffer)
{
    Image* image = Find(handle);
    if (!image)
        return kFailed;
    const auto name = image->form.entries.find("DeviceName");
    // A missing name is not an error: the caller gets an empty text.
    const std::string text = name == image->form.entries.end() ? std::string() : name->second;
    return PutWide(camera_file::WideFromUtf8(text), size, buffer) ? kOk : kFailed;
}

int testo_irimage_get_serialnumber(int handle, unsigned int* serial)
{
    Image* image = Find(handle);
    if (!image || !serial)
        return kFailed;
    std::uint32_t value = 0;
    image->form.Values("SerialNumber", &value);
    *serial = value;
    return kOk;
}

int testo_irimage_get_measurement_range(int handle, float* low, float* high)
{
    Image* image = Find(handle);
    // Left unset because there is no default: it is read only after Values has found both numbers.
    float range[2];
    if (!image || !low || !high || !image->form.Values("MeasurementRange", range, 2))
        return kFailed;
    *low = range[0];
    *high = range[1];
    return kOk;
}

int testo_irimage_get_temperature(int handle, int column, int row, float* temperature)
{
    // Counted before the checks, so failed calls count too.
    ++temperatureCalls;
    const Image* image = Find(handle);
    if (!image || !temperature || column < 0 || row < 0 || column >= image->form.width ||
        row >= image->form.height)
        return kFailed;
    // Pixels lie row by row: at width 160, column 5 of row 2 is index 325. The cast makes the
    // product size_t before it can overflow an int.
    const double pixel = image->pixels[static_cast<size_t>(row) * image->form.width + column];
    const double e0 = image->fileEmissivity;
    const double e = image->emissivity;
    const double tau = Transmission(image->humidity);
    // Written as a negated comparison so that NaN is refused as well; both values are divisors
    // below.
    if (!(e > 0) || !(tau > 0))
        return kFailed;
    // First the radiation that reached the camera is rebuilt with the file's parameters: the
    // object's own share plus the reflected share, both weakened by the air.
    const double seen =
        Transmission(image->fileHumidity) *
        (e0 * camera_file::Radiance(pixel) + (1 - e0) * camera_file::Radiance(image->fileReflected));
    // Then the same equation is solved for the object with the current parameters. For a pixel of
    // 100 degrees, file emissivity 1, unchanged humidity, emissivity 0.9 and 20 degrees reflected,
    // the result is about 106.3 degrees.
    const double object = (seen / tau - (1 - e) * camera_file::Radiance(image->reflected)) / e;
    const double celsius = camera_file::CelsiusOfRadiance(object);
    // Refused before anything is written, so the caller's variable keeps its old value.
    if (!std::isfinite(celsius))
        return kFailed;
    *temperature = static_cast<float>(celsius);
    return kOk;
}

int testo_irimage_get_lower_iso_temperature(int handle, float* low)
{
    // The entry's first item is an int32, so its float reading at index 0 is meaningless; only 1
    // and 2 are used.
    return GiveFloat(handle, "Isotherm", 3, 1, low);
}

int testo_irimage_get_upper_iso_temperature(int handle, float* high)
{
    return GiveFloat(handle, "Isotherm", 3, 2, high);
}

int testo_irimage_iso_applied(int handle, int* applied)
{
    Image* image = Find(handle);
    if (!image || !applied)
        return kFailed;
    // Read as int32 for the sake of the first item; the other two are float bits and are ignored.
    // The caller gets the stored number, not one reduced to 0 or 1.
    std::int32_t values[3] = {};
    image->form.Values("Isotherm", values, 3);
    *applied = values[0];
    return kOk;
}

int testo_irimage_get_min_scale(int handle, float* minimum)
{
    return GiveFloat(handle, "Scale", 2, 0, minimum);
}

int testo_irimage_get_max_scale(int handle, float* maximum)
{
    return GiveFloat(handle, "Scale", 2, 1, maximum);
}

int testo_irimage_get_emissivity(int handle, double* emissivity)
{
    return Give(handle, &Image::emissivity, emissivity);
}

int testo_irimage_set_emissivity(int handle, double emissivity)
{
    return Take(handle, &Image::emissivity, emissivity);
}

int testo_irimage_get_reflected_temperature(int handle, double* temperature)
{
    return Give(handle, &Image::reflected, temperature);
}

int testo_irimage_set_reflected_temperature(int handle, double temperature)
{
    return Take(handle, &Image::reflected, temperature);
}

int testo_irimage_get_humidity(int handle, double* humidity)
{
    return Give(handle, &Image::humidity, humidity);
}

int testo_irimage_set_humidity(int handle, double humidity)
{
    return Take(handle, &Image::humidity, humidity);
}

int testo_irimage_get_datetime(int handle, int* year, int* month, int* day, int* hour, int* minute,
                               int* second)
{
    Image* image = Find(handle);
    std::int32_t parts[6];
    if (!image || !year || !month || !day || !hour || !minute || !second ||
        !image->form.Values("DateTime", parts, 6))
        return kFailed;
    *year = parts[0];
    *month = parts[1];
    *day = parts[2];
    *hour = parts[3];
    *minute = parts[4];
    *second = parts[5];
    return kOk;
}

int testo_irimage_visual_image(int handle, int size, wchar_t* buffer)
{
    Image* image = Find(handle);
    if (!image)
        return kFailed;
    const auto picture = image->form.entries.find("VisualImage");
    if (picture == image->form.entries.end() || picture->second.empty())
        return kFailed;
    // An empty TMPDIR counts as unset.
    const char* folder = getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/testo-visual-XXXXXX";
    // mkstemp replaces the six X in place, so path holds the real file name from here on.
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0)
        return kFailed;
    const std::string& bytes = picture->second;
    // A short write counts as a failure too.
    const bool written = write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const std::wstring wide = camera_file::WideFromUtf8(path);
    // close comes first so that the descriptor is released on every path. PutWide would cut a long
    // path, hence the strict length test: the 24 characters of a name in /tmp need 100 bytes with
    // a four-byte wchar_t. A negative size passes that test as a huge number and is refused by
    // PutWide.
    if (close(descriptor) != 0 || !written || static_cast<size_t>(size) / sizeof(wchar_t) <= wide.size() ||
        !PutWide(wide, size, buffer))
    {
        unlink(path.c_str());
        return kFailed;
    }
    return kOk;
}

unsigned long testo_irimage_temperature_calls(void)
{
    return temperatureCalls;
}
