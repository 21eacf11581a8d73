// Report files as the QT-5810 writes them, for the report readers' tests: the 64-byte header with its
// settings block, and the bodies of balancing jobs and off-route measurements.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The header and settings block fields a test sets; the block is 36 bytes before firmware 1.16, else 40.
struct ReportFile
{
    std::string reportId = "R-0001";
    std::string comment = "Pump P-102";
    std::string date = "2412251430";
    std::uint16_t variant = 0;
    std::int8_t minor = 16;
    std::int8_t major = 1;
    std::int16_t device = 42;
    std::uint8_t kind = 1;
    std::int32_t rate = 2560;
    std::uint8_t mask = 1;
    std::uint8_t settings2 = 0;
    float scale[2] = {1.0f, 1.0f};
    std::uint8_t quantity = 1;
    std::uint8_t detector = 0;
    std::uint8_t units = 0;
    std::uint8_t band = 0;
    std::int16_t averages = 1;
    std::uint16_t length = 0;
    std::uint8_t synchronous = 0;
    std::uint8_t window = 0;
    std::uint8_t harmonic = 0;
    std::uint8_t tacho = 0;
    // What follows the settings block.
    std::string body;
};

std::string ReportBytes(const ReportFile& file);

// A balancing body: the 20-byte block, then the 26 arrays with the value value(array, index), array
// counted from 1 as the instrument writes them (array 2 as integers).
struct BalancingJob
{
    std::int32_t planes = 2;
    std::int32_t points = 3;
    std::uint8_t rotation = 1;
    std::uint8_t removal = 0;
    std::uint8_t inversion = 0;
    std::int8_t fixedAngles = 0;
    std::int32_t fixedAngleCount = 0;
    std::int32_t speed = 1480;
    std::function<float(int array, int index)> value = [](int array, int index)
    { return static_cast<float>(10 * array + index); };
};

std::string BalancingBody(const BalancingJob& job);

// Values as the instrument stores them.
std::string Int16Bytes(const std::vector<std::int16_t>& values);
std::string FloatBytes(const std::vector<float>& values);
std::string Int32Bytes(std::int32_t value);
