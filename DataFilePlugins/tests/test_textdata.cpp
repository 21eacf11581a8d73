// The conversion of text data into doubles: the C rules of numbers in every form a token may take, whatever
// the process locale is, and tokens, comments and long tokens that the reader's blocks cut.

#include "DataFilePlugins/textdata.h"

#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The values text converts to; none when the conversion fails.
std::vector<double> Values(const std::string& text)
{
    std::string bytes = text;
    FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
    EXPECT_NE(in, nullptr);
    FilePtr out = ReadTextData(in.get());
    std::vector<double> values;
    if (!out)
        return values;
    double value = 0;
    while (std::fread(&value, sizeof value, 1, out.get()) == 1)
        values.push_back(value);
    return values;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// NaN equals NaN here.
bool Same(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    }
    return true;
}

struct sTokenCase
{
    const char* name;
    const char* text;
    std::vector<double> values;
};

const sTokenCase kTokens[] = {
    {"Decimals", "0.1 -2.5 .5 7. 1e3 2E-2", {0.1, -2.5, 0.5, 7, 1000, 0.02}},
    {"LeadingPlus", "+2.5 +.5", {2.5, 0.5}},
    {"Hexadecimal", "0x10 -0X1A 0x1p3 0x 00x5", {16, -26, 8, 0, 0}},
    {"BeyondTheRange", "1e400 -1e400 1e-320 1e-400", {kInf, -kInf, 1e-320, 0}},
    {"InfinityAndNaN", "inf -INFINITY nan -NaN(12)", {kInf, -kInf, kNaN, kNaN}},
    {"NoNumberIsNaN", "abc . + - e5", {kNaN, kNaN, kNaN, kNaN, kNaN}},
    {"NumberAtTheStart", "1.5abc 2e 3e+ 4..5", {1.5, 2, 3, 4}},
    {"SeparatorsAndSpaceInTokens", "1,2;3\t4\r\n\v5 \v\f 6", {1, 2, 3, 4, 5, 6}},
    {"CommentsEndTheirLine", "1 !2 3\n4!5\r6 ! 7\n!8\n9", {1, 4, 6, 9}},
};

class TextTokens : public ::testing::TestWithParam<sTokenCase>
{
};

TEST_P(TextTokens, ConvertByTheCRules)
{
    EXPECT_TRUE(Same(Values(GetParam().text), GetParam().values));
}

INSTANTIATE_TEST_SUITE_P(Forms, TextTokens, ::testing::ValuesIn(kTokens),
                         [](const ::testing::TestParamInfo<sTokenCase>& info) { return info.param.name; });

TEST(TextData, ReadsPointsUnderADecimalCommaLocale)
{
    for (const char* locale : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        const ScopedLocale numbers(locale);
        EXPECT_TRUE(Same(Values("2.5 2,5 1e-2"), {2.5, 2, 5, 0.01})) << locale;
    }
}

TEST(TextData, TokensAndCommentsCutByTheReadersBlocksReadWhole)
{
    // The reader takes 64 KiB at a time: a number, a comment and a long token across that boundary.
    const std::string number = std::string(65533, ' ') + "123.25 7\n";
    EXPECT_TRUE(Same(Values(number), {123.25, 7}));
    const std::string comment = "1\n" + std::string(65530, ' ') + "! 2 3 4 5 6\n8";
    EXPECT_TRUE(Same(Values(comment), {1, 8}));
    // A token counts once whatever its length, converted from its first 1,024 bytes.
    const std::string digits = "0." + std::string(70000, '1');
    EXPECT_TRUE(Same(Values("5 " + digits + " 6"), {5, 0.11111111111111111, 6}));
    EXPECT_TRUE(Same(Values(std::string(65530, ' ') + digits), {0.11111111111111111}));
}

TEST(TextData, TextWithoutValuesGivesNoFile)
{
    const std::string text = "! only a header\n \t\n";
    std::string bytes = text;
    FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
    EXPECT_EQ(ReadTextData(in.get()), nullptr);
}
} // namespace
