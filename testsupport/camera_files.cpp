/*
 * Builds camera files in memory from a scene and a set of parameters, in three formats that share
 * one container. Each Bytes turns its scene into pixels, 16-bit gray values for one format and
 * plain floats for the other two, gathers its parameters as name and value entries, and hands both
 * to CameraFile, which frames them and ends the file with the block's size and magic. The free
 * functions make scenes, pictures and voice notes that callers can place in the fields beforehand.
 */
#include "testsupport/camera_files.h"

#include "platform/camera_file/camera_file_form.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <utility>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// The type T alone fixes how many bytes are written, in the host's byte order, so callers cast
// wherever the file needs a set width.
template <class T>
void Put(std::string& bytes, T value)
{
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

// Values are packed without a count or padding, so two floats give 8 bytes. One call takes one
// type; entries of mixed types join several calls.
template <class T>
std::string Binary(std::initializer_list<T> values)
{
    std::string bytes;
    for (T value : values)
        Put(bytes, value);
    return bytes;
}

// A number in C notation, whatever the locale.
std::string CText(double value)
{
    std::ostringstream text;
    // Under a locale with a decimal comma 0.95 would otherwise become 0,95.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// picture, then the block of the family magic with its pixels and entries, then the trailer.
std::string CameraFile(const std::string& picture, const char* magic, int width, int height,
                       const std::string& pixels, const Entries& entries)
{
    std::string block;
    Put(block, static_cast<std::int32_t>(width));
    Put(block, static_cast<std::int32_t>(height));
    block += pixels;
    for (const auto& [name, value] : entries)
    {
        // Each length precedes its bytes, so a value may hold zero bytes or a whole picture.
        // "Lens" with the value "25" takes 2 + 4 + 4 + 2 = 12 bytes.
        Put(block, static_cast<std::uint16_t>(name.size()));
        block += name;
        Put(block, static_cast<std::uint32_t>(value.size()));
        block += value;
    }
    std::string bytes = picture + block;
    // The size counts the block alone, without the picture or these last 8 bytes, so the block can
    // be found from the file's end whatever stands in front.
    Put(bytes, static_cast<std::uint32_t>(block.size()));
    bytes.append(magic, 4);
    return bytes;
}

// A given scene passes through unchanged; its length is not matched to width and height.
std::vector<double> SceneOf(const std::vector<double>& temperatures, int width, int height)
{
    return temperatures.empty() ? TemperatureRamp(width, height, 20, 40) : temperatures;
}

std::string FloatPixels(const std::vector<double>& temperatures)
{
    std::string pixels;
    for (double t : temperatures)
        Put(pixels, static_cast<float>(t));
    return pixels;
}

// What an HX camera's sensor sees of an object at celsius, in degrees, through HXFileSDK's conversion run
// backwards.
double Apparent(double celsius, double emissivity, double distance, double ambient, double humidity,
                double transmission)
{
    // Humidity is a fraction here. With transmission 1, humidity 0.5 and distance 2 this is 1 / (1
    // + 0.006 * 3), about 0.982.
    const double tau = transmission / (1 + (0.001 + 0.01 * humidity) * (1 + distance));
    const double around = camera_file::Radiance(ambient);
    // Object, reflection and air are mixed as radiances, not degrees; their three weights add up
    // to 1.
    return camera_file::CelsiusOfRadiance(emissivity * tau * camera_file::Radiance(celsius) +
                                          (1 - emissivity) * tau * around + (1 - tau) * around);
}
} // namespace

std::vector<double> TemperatureRamp(int width, int height, double low, double high)
{
    const int count = width * height;
    std::vector<double> values(std::max(count, 0));
    // Five pixels from 20 to 40 give 20, 25, 30, 35, 40. A single pixel gets low, which avoids
    // dividing by zero.
    for (int i = 0; i < count; ++i)
        values[i] = count > 1 ? low + (high - low) * i / (count - 1) : low;
    return values;
}

std::string PictureFile(int width, int height, const wxColour& colour, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        return std::string();
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string WaveFile(int samples)
{
    const std::uint32_t data = 2 * static_cast<std::uint32_t>(samples);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 8000 samples make 16000 data bytes and the
    // size 16036.
    Put(bytes, 36 + data);
    bytes += "WAVEfmt ";
    Put(bytes, std::uint32_t{16});
    Put(bytes, std::uint16_t{1});
    Put(bytes, std::uint16_t{1});
    Put(bytes, std::uint32_t{8000});
    Put(bytes, std::uint32_t{16000});
    Put(bytes, std::uint16_t{2});
    Put(bytes, std::uint16_t{16});
    bytes += "data";
    Put(bytes, data);
    bytes.append(data, '\0');
    return bytes;
}

std::string HxCameraFile::Bytes() const
{
    const double tau = transmission.value_or(1);
    std::string pixels;
    for (double t : SceneOf(temperatures, width, height))
    {
        const double gray = std::round(50 * Apparent(t, emissivity, distance, ambient, humidity / 100, tau));
        // Gray counts 50 per degree, so 25.3 becomes 1265. Clamping comes before the cast, because
        // converting a double outside the 16-bit range is undefined.
        Put(pixels, static_cast<std::int16_t>(std::clamp(gray, -32768.0, 32767.0)));
    }
    std::map<std::string, std::string> all = {
        {"DevGrayWidth", std::to_string(width)},
        {"DevGrayHeight", std::to_string(height)},
        {"DevType", "HX-320"},
        {"DevSerial", "HX24-00117"},
        {"FileDate", "2024-05-14"},
        {"FileTime", "10:21:05"},
        {"UserRemark", "Pump P-101 drive end"},
        {"Emiss", CText(emissivity)},
        {"Distance", CText(distance)},
        {"EnvTemp", CText(ambient)},
        {"EnvHum", CText(humidity)},
        {"DevTempRangDown", "-20"},
        {"DevTempRangUp", "350"},
    };
    if (transmission)
        all["Transmission"] = CText(*transmission);
    // Applied after the defaults so that a test's text wins. Replacing "DevGrayWidth" changes only
    // the entry, not the width at the block's start.
    for (const auto& [name, text] : texts)
        all[name] = text;
    Entries entries;
    for (const auto& [name, text] : all)
    {
        // Omission has the last word, even over texts, but does not reach the three entries
        // appended below.
        if (!omitted.count(name))
            entries.emplace_back(name, text);
    }
    if (!visual.empty())
        entries.emplace_back("VisBuffer", visual);
    if (!wave.empty())
        entries.emplace_back("WaveData", wave);
    if (super)
        entries.emplace_back("SuperImage", "1");
    return CameraFile(picture, camera_file::kHxMagic, width, height, pixels, entries);
}

std::string BmtCameraFile::Bytes() const
{
    // The declared type of each field sets its entry's size: emissivity is an 8-byte double here,
    // and the isotherm is a 4-byte flag followed by two floats.
    Entries entries = {
        {"DeviceName", deviceName},
        {"SerialNumber", Binary({serial})},
        {"Isotherm",
         Binary({static_cast<std::int32_t>(isothermApplied)}) + Binary({isothermLow, isothermHigh})},
        {"Scale", Binary({scaleLow, scaleHigh})},
        {"Emissivity", Binary({emissivity})},
        {"ReflectedTemperature", Binary({reflected})},
        {"Humidity", Binary({humidity})},
        {"DateTime", std::string(reinterpret_cast<const char*>(dateTime), sizeof dateTime)},
    };
    if (range)
        entries.emplace_back("MeasurementRange", Binary({range->first, range->second}));
    if (!visual.empty())
        entries.emplace_back("VisualImage", visual);
    return CameraFile(std::string(), camera_file::kThermalImageMagic, width, height,
                      FloatPixels(SceneOf(temperatures, width, height)), entries);
}

// Temperatures are stored as given; emissivity, distance and the rest are only recorded beside
// them, as 4-byte floats.
std::string QthCameraFile::Bytes() const
{
    Entries entries = {
        {"Type", type},
        {"Firmware", firmware},
        {"Serial", serial},
        {"Lens", lens},
        {"RangeLow", Binary({rangeLow})},
        {"RangeHigh", Binary({rangeHigh})},
        {"Emissivity", Binary({emissivity})},
        {"Distance", Binary({distance})},
        {"Ambient", Binary({ambient})},
        {"Humidity", Binary({humidity})},
    };
    if (time)
        entries.emplace_back("Time", Binary({*time}));
    return CameraFile(picture, camera_file::kInfraredMagic, width, height,
                      FloatPixels(SceneOf(temperatures, width, height)), entries);
}
