// Numbers in controls under the C locale and the decimal-comma locales: shown in the locale's notation, read
// back in it or in the C notation, anything else refused.
#include "wxUtils/number_text.h"

#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

namespace
{
struct sLocaleCase
{
    const char* locale;
    const char* shown;
};

// Each test of this suite runs once per locale case. The instantiated suite is called
// Locales/NumberText, so the plain test of the C locale further down can share the name without
// clashing.
class NumberText : public ::testing::TestWithParam<sLocaleCase>
{
};

TEST_P(NumberText, IsShownInTheLocalesNotationAndReadInItOrInTheCNotation)
{
    const ScopedLocale locale(GetParam().locale);
    ASSERT_TRUE(locale.Active());
    EXPECT_EQ(NumberToText(2.5, 3), GetParam().shown);
    EXPECT_EQ(NumberToText(-1480, 0), "-1480");

    struct sRead
    {
        const char* text;
        double value;
    };
    // The dot in " 1.000 " is read as a decimal point in every locale, giving 1 and not a
    // thousand. All the values are exact in binary, so they can be compared for equality.
    const sRead readable[] = {{GetParam().shown, 2.5}, {"2.5", 2.5},   {" 1.000 ", 1},
                              {"-0.125", -0.125},      {"1480", 1480}, {"1e3", 1000}};
    for (const sRead& r : readable)
    {
        double value = -7;
        EXPECT_TRUE(TextToNumber(r.text, value)) << r.text;
        EXPECT_EQ(value, r.value) << r.text;
    }
    // "1.000,5" mixes the two notations, and "2.5 mm" has text after the number. The value of -7
    // must survive each refusal.
    for (const char* refused : {"", " ", "abc", "2.5 mm", "1.000,5", "2,,5"})
    {
        double value = -7;
        EXPECT_FALSE(TextToNumber(refused, value)) << refused;
        EXPECT_EQ(value, -7) << refused;
    }
}

// Test names may hold only letters, digits and underscores, so "de_DE.UTF-8" is cut to "de"; "C"
// stays as it is.
INSTANTIATE_TEST_SUITE_P(Locales, NumberText,
                         ::testing::Values(sLocaleCase{"C", "2.500"}, sLocaleCase{"de_DE.UTF-8", "2,500"},
                                           sLocaleCase{"ru_RU.UTF-8", "2,500"}),
                         [](const ::testing::TestParamInfo<sLocaleCase>& info)
                         { return std::string(info.param.locale).substr(0, 2); });

TEST(NumberText, ACommaIsNoDecimalSeparatorOfTheCLocale)
{
    const ScopedLocale locale("C");
    double value = -7;
    EXPECT_FALSE(TextToNumber("2,5", value));
    EXPECT_EQ(value, -7);
}
} // namespace
