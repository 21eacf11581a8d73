// Value texts and states of indicator labels.
#include "wxDbVibro/ui/indicator_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// NaN stands for "no number" in these tests: it is given in to get an empty text, and expected
// back when a text cannot be read as a number.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

wxIndicatorText MakeLabel(const wxString& format)
{
    wxIndicatorText label("P1", "", wxFont(), *wxYELLOW, *wxBLACK, *wxGREEN, nullptr);
    label.SetFormat(format);
    return label;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its table.
struct FormatCase
{
    const char* name;
    const char* format;
    double value;
    const char* text;
};

class IndicatorFormat : public testing::TestWithParam<FormatCase>
{
};

TEST_P(IndicatorFormat, GivesValueText)
{
    const FormatCase& c = GetParam();
    wxIndicatorText label = MakeLabel(c.format);
    label.FormatValue(c.value, *wxRED, "Alarm", nullptr);
    EXPECT_EQ(label.GetValueText(), wxString::FromUTF8(c.text));
}

// Integer conversions cut off the fraction first and then need a 32-bit result: 2147483647.9 still
// gives 2147483647, while 3e9 gives an empty text. Infinity is empty there too but prints as inf
// with %f. NaN empties even a fixed text. A format outside the supported set is shown unchanged,
// never handed a wrong argument; so "100%%" keeps both signs, while "%.0f%%" prints one.
const FormatCase kFormatCases[] = {
    {"IntTruncatesDown", "%d", 2.7, "2"},
    {"IntTruncatesTowardZero", "%d", -2.7, "-2"},
    {"IntWithWidthAndFlags", "%-4i|", 7.9, "7   |"},
    {"IntLongModifier", "%ld", 12.0, "12"},
    {"IntAtLargest", "%d", 2147483647.9, "2147483647"},
    {"IntAtSmallest", "%d", -2147483648.5, "-2147483648"},
    {"HexUpper", "%X", 255.9, "FF"},
    {"HexOfNegative", "%x", -1.0, "ffffffff"},
    {"Octal", "%o", 8.0, "10"},
    {"Unsigned", "%u", 42.2, "42"},
    {"DoubleTwoDecimals", "%.2f", 2.7, "2.70"},
    {"DoubleGeneral", "%g", 2.5, "2.5"},
    {"DoubleLongModifier", "%.1lf", 3.14159, "3.1"},
    {"DoubleFlagsAndWidth", "%+06.1f", 2.5, "+002.5"},
    {"DoubleInUnitWithIntLetter", "%.1f dB", 2.7, "2.7 dB"},
    {"DoubleInTextWithHexLetter", "x=%.0f", 4.0, "x=4"},
    {"PercentSign", "%.0f%%", 42.4, "42%"},
    {"DoubleInfinity", "%.1f", kInf, "inf"},
    {"NaNWithDouble", "%.1f", kNaN, ""},
    {"NaNWithFixedText", "OFF", kNaN, ""},
    {"IntAboveRange", "%d", 3e9, ""},
    {"IntBelowRange", "%d", -2147483649.0, ""},
    {"IntOfInfinity", "%X", -kInf, ""},
    {"FixedText", "OFF", 12.0, "OFF"},
    {"FixedPercentOnly", "100%%", 1.0, "100%%"},
    {"ExponentIsFixed", "%e", 2.7, "%e"},
    {"CapitalGIsFixed", "%G", 2.7, "%G"},
    {"CapitalFIsFixed", "%F", 2.7, "%F"},
    {"TwoConversionsRefused", "%f %f", 2.7, "%f %f"},
    {"IntThenStringRefused", "%d %s", 2.0, "%d %s"},
    {"StringRefused", "%s", 2.0, "%s"},
    {"CountRefused", "%n", 2.0, "%n"},
    {"StarWidthRefused", "%*d", 2.0, "%*d"},
    {"WideFieldRefused", "%100d", 2.0, "%100d"},
    {"AlternateDecimalRefused", "%#d", 2.0, "%#d"},
    {"DanglingPercentRefused", "%.1f %", 2.0, "%.1f %"},
    {"EmptyFormat", "", 2.0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, IndicatorFormat, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(IndicatorText, NewLabelFormatsWithOneDecimal)
{
    wxIndicatorText label("P1", "", wxFont(), *wxYELLOW, *wxBLACK, *wxGREEN, nullptr);
    EXPECT_EQ(label.GetFormat(), "%.1f");
    EXPECT_TRUE(label.FormatValue(1.26, *wxGREEN, "", nullptr));
    EXPECT_EQ(label.GetValueText(), "1.3");
}

TEST(IndicatorText, FormatValueKeepsNumberWhenTextStays)
{
    wxIndicatorText label = MakeLabel("%d");
    EXPECT_TRUE(label.FormatValue(2.2, *wxGREEN, "Normal", nullptr));
    EXPECT_FALSE(label.FormatValue(2.7, *wxGREEN, "Normal", nullptr));
    EXPECT_EQ(label.GetValueText(), "2");
    EXPECT_DOUBLE_EQ(label.GetValue(), 2.7);
}

// Going from "1" to an empty text is a change, so the call returns true. The number is too large
// only for the format, and GetValue still gives it in full.
TEST(IndicatorText, FormatValueOutOfRangeKeepsNumber)
{
    wxIndicatorText label = MakeLabel("%d");
    label.FormatValue(1.0, *wxGREEN, "", nullptr);
    EXPECT_TRUE(label.FormatValue(5e12, *wxGREEN, "", nullptr));
    EXPECT_EQ(label.GetValueText(), "");
    EXPECT_DOUBLE_EQ(label.GetValue(), 5e12);
}

TEST(IndicatorText, StateTextBringsColourAndIcon)
{
    // The label keeps the address and the checks compare pointers, so an empty bitmap will do. It
    // is declared before the label and thus outlives it.
    const wxBitmap icon;
    wxIndicatorText label = MakeLabel("%.1f");
    EXPECT_TRUE(label.SetValue("", *wxRED, "Alarm", &icon));
    EXPECT_EQ(label.GetStateText(), "Alarm");
    EXPECT_EQ(label.GetUnitText(), "Alarm");
    EXPECT_EQ(label.GetStateColour(), *wxRED);
    EXPECT_EQ(label.GetStateIcon(), &icon);

    // The same state text with another colour and icon changes nothing.
    EXPECT_FALSE(label.SetValue("", *wxBLUE, "Alarm", nullptr));
    EXPECT_EQ(label.GetStateColour(), *wxRED);
    EXPECT_EQ(label.GetStateIcon(), &icon);

    // Comparison is case-sensitive.
    EXPECT_TRUE(label.SetValue("", *wxBLUE, "alarm", nullptr));
    EXPECT_EQ(label.GetStateColour(), *wxBLUE);
    EXPECT_EQ(label.GetStateIcon(), nullptr);
}

struct ValueTextCase
{
    const char* name;
    const char* text;
    double value;
};

class IndicatorValueText : public testing::TestWithParam<ValueTextCase>
{
};

TEST_P(IndicatorValueText, ParsesIntoValue)
{
    const ValueTextCase& c = GetParam();
    wxIndicatorText label = MakeLabel("%.1f");
    // Gives the label a number and a text first. Without it, the cases expecting NaN could pass on
    // a value never written, and the empty text might count as no change.
    label.FormatValue(99.0, *wxGREEN, "", nullptr);
    EXPECT_TRUE(label.SetValue(c.text, *wxGREEN, "", nullptr));
    EXPECT_EQ(label.GetValueText(), c.text);
    // NaN is not equal to itself, so it needs a check of its own.
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(label.GetValue()));
    else
        EXPECT_DOUBLE_EQ(label.GetValue(), c.value);
}

// The whole text has to be a number: "2.7 dB" gives NaN and not 2.7. The text itself is shown as
// given in each case.
const ValueTextCase kValueTextCases[] = {
    {"Decimal", "12.5", 12.5}, {"Negative", "-0.25", -0.25}, {"Whole", "7", 7.0},
    {"Empty", "", kNaN},       {"Word", "OFF", kNaN},        {"NumberWithUnit", "2.7 dB", kNaN},
};

INSTANTIATE_TEST_SUITE_P(Cases, IndicatorValueText, testing::ValuesIn(kValueTextCases),
                         [](const testing::TestParamInfo<ValueTextCase>& info) { return info.param.name; });

TEST(IndicatorText, SameValueTextIsNoChange)
{
    wxIndicatorText label = MakeLabel("%.1f");
    EXPECT_TRUE(label.SetValue("3.0", *wxGREEN, "Normal", nullptr));
    EXPECT_FALSE(label.SetValue("3.0", *wxRED, "Normal", nullptr));
    EXPECT_EQ(label.GetStateColour(), *wxGREEN);
}

// Copying and assigning treat the state text differently. A copy starts with an empty one, while
// the target of Assign keeps its own: it still says Normal after taking the source's red colour,
// format and number. Since SetValue compares state texts, a following "Alarm" on the target still
// counts as a change.
TEST(IndicatorText, CopiesLeaveStateTextBehind)
{
    wxIndicatorText source = MakeLabel("%d");
    source.x = 10;
    source.ptrY = 30;
    source.style = wxIndicatorText::kSquareCorners;
    source.FormatValue(4.0, *wxRED, "Alarm", nullptr);

    const wxIndicatorText copy(source);
    EXPECT_EQ(copy.GetStateText(), "");
    EXPECT_EQ(copy.GetValueText(), "4");
    EXPECT_EQ(copy.GetFormat(), "%d");
    EXPECT_EQ(copy.x, 10);
    EXPECT_EQ(copy.ptrY, 30);
    EXPECT_EQ(copy.style, wxIndicatorText::kSquareCorners);

    wxIndicatorText target = MakeLabel("%.1f");
    target.SetValue("", *wxGREEN, "Normal", nullptr);
    target.Assign(source);
    EXPECT_EQ(target.GetStateText(), "Normal");
    EXPECT_EQ(target.GetStateColour(), *wxRED);
    EXPECT_EQ(target.GetFormat(), "%d");
    EXPECT_DOUBLE_EQ(target.GetValue(), 4.0);
}
} // namespace
