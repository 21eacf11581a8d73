// The QT-5800's protocol as bytes: the point line of a load in the C notation and code page 1251 whatever
// the locale, which list lines become points, and what a sample block gives a point or why it fails it.

#include "devices/devm_rsk/rsk_protocol.h"

#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
struct LineCase
{
    const char* name;
    int route;
    const char* machine;
    const char* point;
    double rpm;
    std::string line;
};

TEST(RskPointLine, FixedColumnsInTheCNotationWhateverTheLocale)
{
    const LineCase cases[] = {
        {"pump", 12, "P101", "1V", 1480, "    12P101 1V 24.7\r\n"},
        {"cut_texts", 12, "P101234", "1VXY", 1480, "    12P10121VX24.7\r\n"},
        {"speed_0", 3, "M", "", 0, "     3M        0.0\r\n"},
        {"wide_speed", 123456, "AB", "9", 60000, "123456AB   9  1000.0\r\n"},
        {"rounded", 1, "K1", "2A", 2999, "     1K1   2A 50.0\r\n"},
        {"cyrillic", 7, "Насос-1", "Т1", 1500, "     7\xcd\xe0\xf1\xee\xf1\xd2\x31 25.0\r\n"},
    };
    for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale inLocale(locale);
        for (const LineCase& c : cases)
        {
            // The machine and point texts are UTF-8 in this source and have to be decoded as such;
            // the result is compared as code page 1251 bytes, one for each letter.
            EXPECT_EQ(
                RskPointLine(c.route, wxString::FromUTF8(c.machine), wxString::FromUTF8(c.point), c.rpm),
                c.line)
                << c.name << " under " << locale;
        }
    }
    EXPECT_EQ(RskPointLine(12, "P101", "1V", 1480).size(), 20u);
}

struct ListCase
{
    const char* name;
    std::string line;
    // Where this is false, the values after it are placeholders and are not compared.
    bool read;
    double overall;
    double rotation;
    long route;
    const char* machine;
    const char* point;
};

// A machine may have 7 characters and a point 3; one more rejects the line instead of cutting it,
// unlike in the load line. 4294967296 is 2^32, which narrowed to a 32-bit int would become route
// 0, so it has to be refused before the conversion.
TEST(RskListLine, NineFieldsWithADecimalPoint)
{
    const ListCase cases[] = {
        {"measured", "2.50 0.00 0.00 0.00 24.70 0 12 P101 1V\r\n", true, 2.5, 24.7, 12, "P101", "1V"},
        {"longest_texts", "1 0 0 0 0 0 3 P101234 1VX\r\n", true, 1, 0, 3, "P101234", "1VX"},
        {"signs_and_tabs", "+1.5e1\t-0 0 0 +25 0 -1 A B\n", true, 15, 25, -1, "A", "B"},
        {"more_fields", "1 0 0 0 2 0 4 M P extra fields\r\n", true, 1, 2, 4, "M", "P"},
        {"not_measured", "-1 0 0 0 0 0 12 P101 2V\r\n", true, -1, 0, 12, "P101", "2V"},
        {"cyrillic", "1 0 0 0 0 0 5 \xcd\xe0\xf1\xee\xf1 \xd2\x31\r\n", true, 1, 0, 5, "Насос", "Т1"},
        {"eight_fields", "1 0 0 0 0 0 12 P101\r\n", false, 0, 0, 0, "", ""},
        {"machine_of_8", "1 0 0 0 0 0 12 P1012345 1V\r\n", false, 0, 0, 0, "", ""},
        {"point_of_4", "1 0 0 0 0 0 12 P101 1VXY\r\n", false, 0, 0, 0, "", ""},
        {"decimal_comma", "2,5 0 0 0 24,7 0 12 P101 1V\r\n", false, 0, 0, 0, "", ""},
        {"number_with_text", "2.5x 0 0 0 0 0 12 P101 1V\r\n", false, 0, 0, 0, "", ""},
        {"overall_nan", "nan 0 0 0 0 0 12 P101 1V\r\n", false, 0, 0, 0, "", ""},
        {"rotation_inf", "1 0 0 0 inf 0 12 P101 1V\r\n", false, 0, 0, 0, "", ""},
        {"route_beyond_int", "1 0 0 0 0 0 4294967296 P101 1V\r\n", false, 0, 0, 0, "", ""},
        {"route_not_whole", "1 0 0 0 0 0 1.5 P101 1V\r\n", false, 0, 0, 0, "", ""},
        {"empty", "\r\n", false, 0, 0, 0, "", ""},
    };
    for (const char* locale : {"C", "de_DE.UTF-8"})
    {
        // Under the German locale the C library's number functions expect a comma: they would stop
        // "2.50" after the 2 and accept "2,5". The parser must do neither.
        const ScopedLocale inLocale(locale);
        for (const ListCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " under " + locale);
            RskListEntry entry;
            ASSERT_EQ(ParseRskListLine(c.line.data(), c.line.size(), entry), c.read);
            // What a rejected line leaves in entry is not checked, so a caller should not use it.
            if (!c.read)
                continue;
            EXPECT_EQ(entry.overall, c.overall);
            EXPECT_EQ(entry.rotation, c.rotation);
            EXPECT_EQ(entry.route, c.route);
            EXPECT_EQ(entry.machine, wxString::FromUTF8(c.machine));
            EXPECT_EQ(entry.point, wxString::FromUTF8(c.point));
        }
    }
}

// Each value becomes two bytes, low byte first, as in the simulator's block: 2100 is 0x0834 and
// gives 0x34, 0x08.
std::string Samples(const std::vector<int>& values)
{
    std::string bytes;
    for (int value : values)
    {
        bytes.push_back(static_cast<char>(value & 0xff));
        bytes.push_back(static_cast<char>((value >> 8) & 0xff));
    }
    return bytes;
}

// Flags starts with bit 0 set, so the tests can see that a read changes the rotation bit, 0x40,
// and keeps this one.
sRoutePointData Listed(double overall, double rotation)
{
    sRoutePointData point;
    point.Overall = overall;
    point.RotFreq = rotation;
    point.Flags = 1;
    point.Status = routePointNotMeasured;
    return point;
}

double Deviation(const double* values, int n)
{
    double mean = 0;
    for (int i = 0; i < n; ++i)
        mean += values[i] / n;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += (values[i] - mean) * (values[i] - mean);
    return std::sqrt(sum / (n - 1));
}

TEST(RskSampleBlock, ScaledToTheListedValueWithItsSpectrum)
{
    // Half the samples are 2348 and half 1948, so they lie 200 either side of their mean, 2148.
    // Scaling to the listed 2.5 has to shrink that spread by about 80.
    std::vector<int> values(4096);
    for (int i = 0; i < 4096; ++i)
        values[i] = 2048 + (i % 16 < 8 ? 300 : -100);
    const std::string block = "0 250 4096\r\n" + Samples(values);
    // Without a line feed the length is not known yet and the result is 0. With one it is the
    // first line plus two bytes a sample: 12 + 2 * 4096 = 8204.
    EXPECT_EQ(RskBlockLength(block.data(), 5), 0u);
    EXPECT_EQ(RskBlockLength(block.data(), block.size()), block.size());

    sRoutePointData point = Listed(2.5, 24.7);
    ASSERT_TRUE(ReadRskBlock(block.data(), block.size(), point));
    EXPECT_EQ(point.Status, routePointMeasured);
    EXPECT_EQ(point.Length, 4096);
    EXPECT_DOUBLE_EQ(point.Dt, 0.00025);
    EXPECT_DOUBLE_EQ(point.Df, 0.9765625);
    EXPECT_EQ(point.RangeUse, 50);
    EXPECT_EQ(point.Averages, 1);
    EXPECT_EQ(point.Flags, 0x41);
    ASSERT_TRUE(point.Waveform && point.Spectrum);
    EXPECT_NEAR(Deviation(point.Waveform.get(), 4096), 2.5, 1e-12);
    // A square wave of 16 samples: its fundamental at line 256, spread by the window over its neighbours.
    EXPECT_GT(point.Spectrum[256], point.Spectrum[250] * 10);
    EXPECT_GT(point.Spectrum[256], point.Spectrum[255] * 1.5);

    // A constant block keeps its values less 2048; a listed 0 turns every value into 0; no speed leaves
    // the rotation bit clear.
    const std::string constant = "7 100 4\n" + Samples({2100, 2100, 2100, 2100});
    point = Listed(2.5, 0);
    // The rotation bit is set beforehand, so the 0x01 below shows that a listed speed of 0 clears
    // it. The constant block has no deviation to divide by and stays unscaled: 2100 - 2048 = 52.
    point.Flags = 0x41;
    ASSERT_TRUE(ReadRskBlock(constant.data(), constant.size(), point));
    EXPECT_EQ(point.Waveform[3], 52);
    EXPECT_EQ(point.Flags, 0x01);
    point = Listed(0, 0);
    ASSERT_TRUE(ReadRskBlock(block.data(), block.size(), point));
    EXPECT_EQ(point.Waveform[0], 0);
    EXPECT_EQ(point.Spectrum[256], 0);
}

TEST(RskSampleBlock, BlocksThatFailThePoint)
{
    // The filler bytes avoid the value 10, which would count as a line feed. "one_byte_short"
    // keeps 16 of 17 bytes: 9 for the first line and 7 of the 8 for the samples.
    const std::pair<const char*, std::string> blocks[] = {
        {"no_line_feed", "0 250 4" + Samples({1, 2, 3, 4})},
        {"not_three_numbers", "0 250\r\n" + Samples({1, 2, 3, 4})},
        {"one_sample", "0 250 1\r\n" + Samples({1})},
        {"no_samples", "0 250 0\r\n"},
        {"negative_count", "0 250 -4\r\n" + Samples({1, 2, 3, 4})},
        {"interval_0", "0 0 4\r\n" + Samples({1, 2, 3, 4})},
        {"negative_interval", "0 -250 4\r\n" + Samples({1, 2, 3, 4})},
        {"one_byte_short", ("0 250 4\r\n" + Samples({1, 2, 3, 4})).substr(0, 16)},
        {"4096_announced_8000_bytes", "0 250 4096\r\n" + std::string(8000, '\x08')},
        {"empty", ""},
    };
    for (const auto& [name, block] : blocks)
    {
        SCOPED_TRACE(name);
        sRoutePointData point = Listed(1, 25);
        // Buffers of an earlier read do not survive a failed one.
        point.Waveform = std::make_unique<double[]>(4);
        point.Spectrum = std::make_unique<double[]>(2);
        EXPECT_FALSE(ReadRskBlock(block.data(), block.size(), point));
        EXPECT_EQ(point.Status, routePointReadFailed);
        EXPECT_FALSE(point.Waveform);
        EXPECT_FALSE(point.Spectrum);
    }
}
} // namespace
