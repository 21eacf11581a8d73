// Camera files of the three stand-in camera libraries (platform/hxfilesdk, platform/thermalimageapi,
// platform/infraredsdk), written as the cameras would write them: the scene's temperatures and the
// camera's parameters in, the bytes of a file out. Tests, fuzz corpora and benchmarks make their images
// with them.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A width x height scene in row order, from low at the first pixel evenly up to high at the last.
std::vector<double> TemperatureRamp(int width, int height, double low, double high);

// The file of a width x height picture of one colour, of type (wxBITMAP_TYPE_JPEG or wxBITMAP_TYPE_PNG);
// the image handlers must be installed.
std::string PictureFile(int width, int height, const wxColour& colour, wxBitmapType type);

// A WAV file of samples samples of silence (8 kHz, 16 bits, mono).
std::string WaveFile(int samples);

// An HX camera's JPEG. The gray values are what the camera saw of temperatures through the conversion of
// HXFileSDK's header with the file's emissivity, distance, ambient, humidity and transmission, rounded to
// its 0.02 degree steps.
struct HxCameraFile
{
    int width = 8;
    int height = 6;
    // Empty: a ramp from 20 to 40 degrees.
    std::vector<double> temperatures;
    double emissivity = 0.95;
    double distance = 2;
    double ambient = 22;
    // Percent, as the file holds it.
    double humidity = 50;
    // Written only when set; the conversion then uses it, else 1.
    std::optional<double> transmission;
    // Parameter texts that replace or add to the ones made from the fields and the camera's defaults
    // ("DevType" "HX-320", "DevSerial", "FileDate" "2024-05-14", "FileTime" "10:21:05", "UserRemark",
    // "DevTempRangDown" "-20", "DevTempRangUp" "350"), and names to leave out.
    std::map<std::string, std::string> texts;
    std::set<std::string> omitted;
    // The "VisBuffer" entry: the raw visual picture.
    std::string visual;
    // The "WaveData" entry: a voice note the library extracts.
    std::string wave;
    // The file holds a super-resolution image.
    bool super = false;
    // The picture in front of the block, the file's JPEG.
    std::string picture;

    std::string Bytes() const;
};

// A TESTO camera's ".bmt": each pixel the temperature at the file's emissivity, reflected temperature and
// humidity.
struct BmtCameraFile
{
    int width = 8;
    int height = 6;
    // Empty: a ramp from 20 to 40 degrees.
    std::vector<double> temperatures;
    double emissivity = 0.95;
    double reflected = 20;
    // Percent.
    double humidity = 50;
    std::string deviceName = "T-875";
    std::uint32_t serial = 1234567;
    // Without it the range cannot be read.
    std::optional<std::pair<float, float>> range = std::make_pair(-20.0f, 280.0f);
    bool isothermApplied = false;
    float isothermLow = 0;
    float isothermHigh = 0;
    float scaleLow = 20;
    float scaleHigh = 40;
    std::int32_t dateTime[6] = {2024, 5, 14, 10, 21, 5};
    // The "VisualImage" entry: a picture file.
    std::string visual;

    std::string Bytes() const;
};

// A QTH imager's JPEG: each pixel the temperature at the file's emissivity, distance, ambient and
// humidity.
struct QthCameraFile
{
    int width = 8;
    int height = 6;
    // Empty: a ramp from 20 to 40 degrees.
    std::vector<double> temperatures;
    float emissivity = 0.95f;
    float distance = 1.5f;
    float ambient = 20;
    // A fraction.
    float humidity = 0.5f;
    // The four device texts, in the library's order.
    std::string type = "640";
    std::string firmware = "2.1";
    std::string serial = "QTH24-0042";
    std::string lens = "25";
    // Hundredths of a degree.
    std::int32_t rangeLow = -2000;
    std::int32_t rangeHigh = 65000;
    // Seconds since 1970, 2024-05-14 10:21:05 UTC; not written when unset.
    std::optional<std::int64_t> time = 1715682065;
    // The camera's JPEG in front of the block.
    std::string picture;

    std::string Bytes() const;
};
