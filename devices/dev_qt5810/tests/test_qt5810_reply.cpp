// The QT-5810's codes and its reply parser, as tables of named cases: gain steps, the USB identity of
// notices, and replies that an instrument, sound or broken, may send.

#include "devices/dev_qt5810/devqt5810_codes.h"
#include "devices/dev_qt5810/qt5810_reply.h"
#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// GainCode reads the asked gain from its argument and writes the snapped one back into it, so a
// row holds the gain before, the returned code and the gain after.
struct GainCase
{
    const char* name;
    double dB;
    int code;
    double snapped;
};

TEST(GainCode, SnapsDownToTheTable)
{
    // Both sides of a step count: 5.9 still gives code 1 and comes back as 0 dB, while 6 gives
    // code 2. The negative rows give code 0 and -1 dB, and 40 stays on the last step, code 8 with
    // 30 dB.
    const std::vector<GainCase> cases = {
        {"auto", -1, 0, -1},      {"below 0", -0.5, 0, -1}, {"0 dB", 0, 1, 0},    {"5.9 dB", 5.9, 1, 0},
        {"6 dB", 6, 2, 6},        {"13 dB", 13, 3, 12},     {"14 dB", 14, 4, 14}, {"18 dB", 18, 5, 18},
        {"19.9 dB", 19.9, 5, 18}, {"20 dB", 20, 6, 20},     {"24 dB", 24, 7, 24}, {"30 dB", 30, 8, 30},
        {"40 dB", 40, 8, 30},
    };
    for (const GainCase& c : cases)
    {
        double dB = c.dB;
        EXPECT_EQ(GainCode(dB), c.code) << c.name;
        EXPECT_EQ(dB, c.snapped) << c.name;
    }
}

struct IdCase
{
    const char* name;
    const char* path;
    bool mine;
};

TEST(MatchDeviceId, NoticePaths)
{
    // The id has 21 characters and a backslash after USB, where a notice has a number sign and
    // four characters in front. So 4 + 21 = 25 characters are the shortest path that can match,
    // and the row with 24 must fail although everything it holds agrees.
    const std::vector<IdCase> cases = {
        {"Windows notice", "\\\\?\\USB#VID_04D8&PID_0057#0042#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", true},
        {"this system's notice", "\\\\?\\USB#VID_04D8&PID_0057#QT0042#{ttyACM0}", true},
        {"lower case with number sign", "\\\\?\\usb#vid_04d8&pid_0057#1#{x}", true},
        {"exactly 25 characters", "\\\\?\\USB#VID_04D8&PID_0057", true},
        {"24 characters", "\\\\?\\USB#VID_04D8&PID_005", false},
        {"another product", "\\\\?\\USB#VID_04D8&PID_0058#0042#{x}", false},
        {"another vendor", "\\\\?\\USB#VID_0403&PID_0057#0042#{x}", false},
        {"empty", "", false},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(MatchDeviceId("USB\\VID_04D8&PID_0057", c.path), c.mine) << c.name;
}

struct NumberCase
{
    const char* name;
    // A std::string built with an explicit length, since a plain literal would end at its first
    // NUL and lose the bytes that a row puts there.
    std::string reply;
    bool ok;
    long value;
};

TEST(ReplyNumber, NumbersAfterTheEcho)
{
    // Each length counts the NUL: "$4#1024" has 3 bytes of echo and 4 digits, so 8 in all. The
    // last literal is split because "\0" directly before "1024" would be read as the octal escape
    // "\010" followed by "24".
    const std::vector<NumberCase> cases = {
        {"block length", std::string("$4#1024\0", 8), true, 1024},
        {"without NUL", "$4#512", true, 512},
        {"leading blank", std::string("$E# 1500\0", 9), true, 1500},
        {"negative", std::string("$E#-30\0", 7), true, -30},
        {"trailing text", std::string("$1#25600Hz\0", 11), true, 25600},
        {"speed that is no number", std::string("$E#fast\0", 8), false, 0},
        {"echo only", std::string("$E#\0", 4), false, 0},
        {"three bytes", "$E#", false, 0},
        {"beyond int", std::string("$4#99999999999\0", 15), false, 0},
        {"number past the NUL",
         std::string("$4#\0"
                     "1024",
                     8),
         false, 0},
    };
    for (const NumberCase& c : cases)
    {
        // Refused rows expect 0 here, so a number must not leak out with a false result.
        // 99999999999 would fit a 64-bit long, yet it is refused for being beyond int.
        long value = 0;
        EXPECT_EQ(ReplyNumber(c.reply.data(), static_cast<int>(c.reply.size()), value), c.ok) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(ReplyNumber, BlockLengthsAndRatesInRange)
{
    // The limit holds for length times the second argument: 32768 x 1 and 16384 x 2 both reach
    // 32768, and one more in either length fails.
    EXPECT_TRUE(IsValidBlockLength(32768, 1));
    EXPECT_TRUE(IsValidBlockLength(16384, 2));
    EXPECT_FALSE(IsValidBlockLength(32769, 1));
    EXPECT_FALSE(IsValidBlockLength(16385, 2));
    EXPECT_FALSE(IsValidBlockLength(0, 1));
    EXPECT_FALSE(IsValidBlockLength(-1024, 1));
    EXPECT_FALSE(IsValidBlockLength(std::numeric_limits<int>::max(), 1));
    // Without the flag the range is tested at both ends: 1000 and 64000 pass, 999 and 64001 fail.
    for (long rate : {1000L, 25600L, 64000L})
        EXPECT_TRUE(IsModeFrequency(false, rate)) << rate;
    for (long rate : {0L, 1L, 512L, 999L, 64001L, -25600L})
        EXPECT_FALSE(IsModeFrequency(false, rate)) << rate;
    // With the flag the answers are not a subset of those above: 512 passes only here, while 1000
    // and 25600 pass only without it.
    for (long rate : {512L, 1280L, 2560L})
        EXPECT_TRUE(IsModeFrequency(true, rate)) << rate;
    for (long rate : {1L, 1000L, 2000L, 25600L})
        EXPECT_FALSE(IsModeFrequency(true, rate)) << rate;
}

TEST(ReplyText, TextAfterTheEchoWithinWhatCame)
{
    // The 15 bytes include "junk" behind the NUL, which must not reach the text. The temporary
    // string lives until the whole comparison is done, so its data stays valid during the call.
    EXPECT_EQ(ReplyText(std::string("$P#QT-5810\0junk", 15).data(), 15), "QT-5810");
    EXPECT_EQ(ReplyText("$Q#0042", 7), "0042");
    // An echo with nothing behind it and a null pointer with length 0 both give an empty text.
    EXPECT_EQ(ReplyText("$Q#", 3), "");
    EXPECT_EQ(ReplyText(nullptr, 0), "");
}

struct SensorCase
{
    const char* name;
    std::string reply;
    const char* echo;
    bool ok;
    std::string text;
};

TEST(SensorReplyText, TextAfterTheFirstBlank)
{
    // Only the first blank separates, so "AP 20" keeps its own. An empty text is a valid answer
    // when the NUL makes it six bytes, but the same reply cut to five is refused. A blank behind
    // the NUL does not count as one.
    const std::vector<SensorCase> cases = {
        {"sensor text", std::string("$a#1 AP2037\0", 12), "$a#", true, "AP2037"},
        {"two blanks", std::string("$a#1 AP 20\0", 11), "$a#", true, "AP 20"},
        {"without NUL", "$b#2 98.25", "$b#", true, "98.25"},
        {"empty text", std::string("$a#1 \0", 6), "$a#", true, ""},
        {"five bytes", "$a#1 ", "$a#", false, ""},
        {"other echo", std::string("$b#1 100\0", 9), "$a#", false, ""},
        {"no blank", std::string("$a#1AP20\0", 9), "$a#", false, ""},
        {"blank past the NUL", std::string("$a#1\0 AP", 8), "$a#", false, ""},
    };
    for (const SensorCase& c : cases)
    {
        // A new string for each row, so that a refused reply is compared with "" and not with the
        // text of the row before.
        std::string text;
        EXPECT_EQ(SensorReplyText(c.reply.data(), static_cast<int>(c.reply.size()), c.echo, text), c.ok)
            << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST(ParseSensorNumber, DecimalPointWhateverTheLocale)
{
    // A program language with a decimal comma must not change what the instrument's "100.5" means.
    const ScopedLocale comma("de_DE.UTF-8", LC_NUMERIC);
    double value = 0.0;
    EXPECT_TRUE(ParseSensorNumber("100.5", value));
    EXPECT_EQ(value, 100.5);
    // A leading blank, an exponent and a unit behind the number are all accepted: -2.5e1 is -25.
    EXPECT_TRUE(ParseSensorNumber(" -2.5e1 mV/g", value));
    EXPECT_EQ(value, -25.0);
    EXPECT_FALSE(ParseSensorNumber("nan", value));
    EXPECT_FALSE(ParseSensorNumber("inf", value));
    EXPECT_FALSE(ParseSensorNumber("1e999", value));
    EXPECT_FALSE(ParseSensorNumber("mV", value));
    EXPECT_FALSE(ParseSensorNumber("", value));
    // Five refusals have passed since -25 was read, so this shows that a failed parse leaves the
    // caller's value alone.
    EXPECT_EQ(value, -25.0);
}

// Builds a reply of 11 bytes, the 3 of the echo and two floats of 4 bytes each in the host's byte
// order.
std::string ScaleReply(float first, float second)
{
    std::string reply = "$A#";
    for (float factor : {first, second})
    {
        unsigned char bytes[4];
        std::memcpy(bytes, &factor, 4);
        reply.append(reinterpret_cast<const char*>(bytes), 4);
    }
    return reply;
}

TEST(ScaleFactors, FiniteFactorsOfTheInputsOfTheSet)
{
    float scale[2] = {0, 0};
    const std::string sound = ScaleReply(0.5f, 0.25f);
    // Mask 3 asks for both inputs. ASSERT ends the test on a refusal, as the factors below would
    // then mean nothing.
    ASSERT_TRUE(ScaleFactors(reinterpret_cast<const unsigned char*>(sound.data()), 11, 3, scale));
    EXPECT_EQ(scale[0], 0.5f);
    EXPECT_EQ(scale[1], 0.25f);

    const float inf = std::numeric_limits<float>::infinity();
    // Bit 0 of the mask stands for the first factor and bit 1 for the second. The same NaN in the
    // first factor is therefore refused with mask 1 and accepted with mask 2.
    const struct
    {
        const char* name;
        std::string reply;
        int mask;
        bool ok;
    } cases[] = {
        {"NaN of the input", ScaleReply(std::nanf(""), 0.25f), 1, false},
        {"NaN of the unused input", ScaleReply(std::nanf(""), 0.25f), 2, true},
        {"infinite of the input", ScaleReply(0.5f, inf), 2, false},
        {"infinite of the unused input", ScaleReply(0.5f, inf), 1, true},
        {"negative infinite of both", ScaleReply(-inf, 1.0f), 3, false},
    };
    for (const auto& c : cases)
    {
        float kept[2] = {1.0f, 2.0f};
        EXPECT_EQ(ScaleFactors(reinterpret_cast<const unsigned char*>(c.reply.data()), 11, c.mask, kept),
                  c.ok)
            << c.name;
        // A refusal must keep the caller's 1.0, and success must replace it. This works because no
        // accepted row has 1.0 as its first factor; a NaN there also compares unequal.
        EXPECT_EQ(kept[0] == 1.0f, !c.ok) << c.name;
    }
    // Ten bytes cut the second float short by one, so even sound factors are refused.
    EXPECT_FALSE(ScaleFactors(reinterpret_cast<const unsigned char*>(sound.data()), 10, 3, scale));
}

TEST(DecodeSamples, SignedLittleEndian)
{
    // The low byte comes first: 00 08 is 0x0800 or 2048, ff ff is -1, and 00 80 is 0x8000, the
    // lowest value of 16 bits.
    const unsigned char bytes[] = {0x00, 0x08, 0xff, 0xff, 0x00, 0x80};
    std::int16_t samples[3];
    DecodeSamples(bytes, 3, samples);
    EXPECT_EQ(samples[0], 2048);
    EXPECT_EQ(samples[1], -1);
    EXPECT_EQ(samples[2], -32768);
}
} // namespace
