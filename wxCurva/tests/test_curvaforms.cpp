// Text forms of colours, pens and rectangles, and the classification and formatting of tick-label formats,
// hostile formats included.

#include "wxCurva/objects/curvaformat.h"
#include "wxCurva/objects/curvatextforms.h"
#include "wxCurva/objects/curvaticks.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{
// Every label here gets the same font, colours and angle, so the format text is the only input
// that varies between the tests.
wxCurvaTickLabels Labels(const wxString& format)
{
    return wxCurvaTickLabels(wxCurvaTextAttr(wxFont(), *wxWHITE, *wxBLACK, wxTRANSPARENT, 0), format);
}

// Gives the expected text of a time label in the machine's own zone, so that a test comparing with
// it holds wherever it runs.
wxString LocalTime(std::time_t seconds, const char* format)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    // strftime leaves the buffer's content undefined when the text does not fit. The one format
    // passed here needs 16 characters and the closing NUL.
    char buffer[128];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}
} // namespace

TEST(ColourText, ShortAndFullTexts)
{
    EXPECT_EQ(ColourToString(wxColour(1, 22, 255)), "1,22,255");
    // Three numbers carry no alpha, and the colour must come out opaque.
    const wxColour red = StringToColour("255,0,0");
    EXPECT_EQ(red, wxColour(255, 0, 0));
    EXPECT_EQ(red.Alpha(), 255);
    // Channels missing at the end read as 0, and so does a text without any number, which gives
    // black.
    EXPECT_EQ(StringToColour("12"), wxColour(12, 0, 0));
    EXPECT_EQ(StringToColour("garbage"), wxColour(0, 0, 0));
}

TEST(PenText, RoundTripShortTextAndUnknownCodes)
{
    wxPen pen(wxColour(10, 20, 30), 3, wxPENSTYLE_DOT);
    pen.SetCap(wxCAP_ROUND);
    // The order is red, green, blue, width, style code, cap code: here 101 stands for the dotted
    // style and 130 for the round cap.
    EXPECT_EQ(PenToString(pen), "10,20,30,3,101,130");
    EXPECT_EQ(PenToString(StringToPen("10,20,30,3,101,130")), "10,20,30,3,101,130");

    // Texts with five numbers are accepted; the missing cap becomes butt.
    const wxPen shortPen = StringToPen("0,0,0,1,100");
    EXPECT_EQ(shortPen.GetColour(), *wxBLACK);
    EXPECT_EQ(shortPen.GetWidth(), 1);
    EXPECT_EQ(shortPen.GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(shortPen.GetCap(), wxCAP_BUTT);

    // A stipple without its bitmap, or a code nobody knows, cannot be drawn: they read as solid and butt.
    EXPECT_EQ(PenToString(StringToPen("1,2,3,2,110,7")), "1,2,3,2,100,132");
    // Width 0 is kept, whereas the negative width in the next check becomes 1.
    EXPECT_EQ(PenToString(StringToPen("")), "0,0,0,0,100,132");
    EXPECT_EQ(PenToString(StringToPen("1,2,3,-5,100,130")), "1,2,3,1,100,130");
}

TEST(RectText, SharedWithTheSignalUtilities)
{
    EXPECT_EQ(RectToString(wxRect(0, 0, 500, 300)), "0,0,500,300");
    EXPECT_EQ(StringToRect("10,20"), wxRect(10, 20, 0, 0));
}

// One row of the tables below: a format, the kind it must be classified as, and the text that the
// value must give.
struct FormatCase
{
    const char* format;
    wxTickLabelFormat kind;
    double value;
    const char* text;
};

// The instantiations run as Kinds/TickFormat and Hostile/TickFormat, so they stay apart from the
// plain TEST cases that use the bare name TickFormat.
class TickFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(TickFormat, ClassifiesAndFormats)
{
    const FormatCase& c = GetParam();
    const wxCurvaTickLabels labels = Labels(c.format);
    EXPECT_EQ(labels.GetFormatType(), c.kind) << c.format;
    // A refused format is not applied at all: the label is then the format text itself, as the
    // Hostile rows expect. Integer kinds cut the fraction towards zero, so 2.9 gives 2 and -7.8
    // gives -7.
    EXPECT_EQ(labels.Format(c.value), c.text) << c.format;
}

// In "%+08.2lf" the width 8 counts sign, zeros and point, hence +0003.14. The L of "%Lg" and the l
// of "%li" ask printf for other argument types than double and int, so the format used and the
// argument passed have to agree. A text without any directive, such as "mm/s", counts as a time
// format and comes out unchanged.
INSTANTIATE_TEST_SUITE_P(Kinds, TickFormat,
                         ::testing::Values(FormatCase{"%.1f", wxTICK_FORMAT_FLOAT, 2.26, "2.3"},
                                           FormatCase{"%i", wxTICK_FORMAT_INTEGER, 2.9, "2"},
                                           FormatCase{"%u rpm", wxTICK_FORMAT_INTEGER, 2.9, "2 rpm"},
                                           FormatCase{"%x", wxTICK_FORMAT_INTEGER, 255, "ff"},
                                           FormatCase{"%e", wxTICK_FORMAT_FLOAT, 1500, "1.500000e+03"},
                                           FormatCase{"%g", wxTICK_FORMAT_FLOAT, 0.5, "0.5"},
                                           FormatCase{"v=%+08.2lf mm/s, 100%%", wxTICK_FORMAT_FLOAT, 3.14159,
                                                      "v=+0003.14 mm/s, 100%"},
                                           FormatCase{"%Lg", wxTICK_FORMAT_FLOAT, 2.5, "2.5"},
                                           FormatCase{"%li", wxTICK_FORMAT_INTEGER, -7.8, "-7"},
                                           FormatCase{"mm/s", wxTICK_FORMAT_TIME, 123, "mm/s"},
                                           FormatCase{"", wxTICK_FORMAT_NONE, 5, ""}));

// Texts that match the number patterns but would hand printf more or other conversions than the one value.
INSTANTIATE_TEST_SUITE_P(Hostile, TickFormat,
                         ::testing::Values(FormatCase{"%s%.1f", wxTICK_FORMAT_NONE, 1, "%s%.1f"},
                                           FormatCase{"%n%.1f", wxTICK_FORMAT_NONE, 1, "%n%.1f"},
                                           FormatCase{"%f %f", wxTICK_FORMAT_NONE, 1, "%f %f"},
                                           FormatCase{"%5x3f", wxTICK_FORMAT_NONE, 1, "%5x3f"},
                                           FormatCase{"%*.1f", wxTICK_FORMAT_NONE, 1, "%*.1f"},
                                           FormatCase{"%1$f", wxTICK_FORMAT_NONE, 1, "%1$f"},
                                           FormatCase{"%i%s", wxTICK_FORMAT_NONE, 1, "%i%s"},
                                           FormatCase{"%999999999f", wxTICK_FORMAT_NONE, 1, "%999999999f"},
                                           FormatCase{"%.1f%", wxTICK_FORMAT_NONE, 1, "%.1f%"},
                                           FormatCase{"%d.%m %e", wxTICK_FORMAT_NONE, 1, "%d.%m %e"}));

TEST(TickFormat, EachFlagOnceSoThatPrintfTakesTheConversion)
{
    // Receives the format that is then handed to printf. The second argument says whether an
    // integer or a floating-point conversion is expected.
    wxString plain;
    ASSERT_TRUE(CheckNumberFormat("%-+ #0.1f", false, plain));
    // 2.25 is exact in binary and lies halfway, so it rounds to the even digit: 2.2. The plus flag
    // wins over the space flag, and without a width the minus and zero flags change nothing.
    EXPECT_EQ(wxString::Format(plain, 2.25), "+2.2") << plain;
    // One repeated flag is enough for a refusal, although each flag by itself is allowed.
    EXPECT_FALSE(CheckNumberFormat("%--5i", true, plain));
    EXPECT_FALSE(CheckNumberFormat("%-+ #0-+ #0-+ #0-+ #0-+ #0-+ #0-+ #0.1f", false, plain));
}

TEST(TickFormat, IntegerFormatOfValuesBeyondInt)
{
    const wxCurvaTickLabels labels = Labels("%i");
    // 1e12 is beyond a 32-bit int, and converting such a double is undefined in C++, so the range
    // has to be tested before the conversion.
    EXPECT_EQ(labels.Format(1e12), "InvVal");
    // The quotient is NaN, for which every ordering comparison is false: a test that only asks
    // "too small or too large?" would let it through.
    EXPECT_EQ(labels.Format(0.0 / 0.0), "InvVal");
}

TEST(TickFormat, DateFormatsFollowTheRunTimeOfTheOriginalPlatform)
{
    // %d is not an integer letter, so strftime decides: the day of the month.
    wxCurvaTickLabels day = Labels("%d");
    EXPECT_EQ(day.GetFormatType(), wxTICK_FORMAT_TIME);

    wxCurvaTickLabels stamp = Labels("%d.%m.%Y %H:%M");
    EXPECT_EQ(stamp.GetFormatType(), wxTICK_FORMAT_TIME);
    // With no zone set, labels are in local time, hence the expected text from LocalTime.
    EXPECT_EQ(stamp.Format(0), LocalTime(0, "%d.%m.%Y %H:%M"));
    // Times before 1970 are refused, as are values that no time_t can hold.
    EXPECT_EQ(stamp.Format(-1), "InvTime");
    EXPECT_EQ(stamp.Format(1e300), "InvTime");

    stamp.SetTimeZone(wxDateTime::GMT0);
    // One day and one hour after the epoch. Setting the zone affects later calls of Format without
    // setting the format again.
    EXPECT_EQ(stamp.Format(86400 + 3600), "02.01.1970 01:00");
    stamp.SetTimeZone(wxDateTime::GMT2);
    EXPECT_EQ(stamp.Format(0), "01.01.1970 02:00");

    // glibc knows these, the original run time does not: the texts are no date formats there.
    for (const char* format : {"%k", "%s", "%P", "%l", "%Q", "%", "%Oz"})
        EXPECT_EQ(Labels(format).GetFormatType(), wxTICK_FORMAT_NONE) << format;
    // The # flag is accepted, and so is O before y or m, though not before z. "%%" alone prints
    // just a percent sign and still counts as a time format.
    for (const char* format : {"%#d", "%Oy", "%Om", "%%"})
        EXPECT_EQ(Labels(format).GetFormatType(), wxTICK_FORMAT_TIME) << format;
    // A label of more than 255 characters is refused as well.
    EXPECT_EQ(Labels(wxString('x', 300)).GetFormatType(), wxTICK_FORMAT_NONE);
}

TEST(TickFormat, ParseByKind)
{
    double value = 0;
    EXPECT_TRUE(Labels("%.1f").Parse("2.5", value));
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_FALSE(Labels("%.1f").Parse("abc", value));

    wxCurvaTickLabels stamp = Labels("%d.%m.%Y %H:%M:%S");
    stamp.SetTimeZone(wxDateTime::GMT0);
    // The format has to include the seconds for this round trip: the time is 23:31:30, and without
    // %S the last 30 seconds would be lost.
    ASSERT_TRUE(stamp.Parse(stamp.Format(1234567890), value));
    EXPECT_DOUBLE_EQ(value, 1234567890);
    // A text that stops before the format does is refused, not completed with midnight.
    EXPECT_FALSE(stamp.Parse("13.02.2009", value));
}

namespace
{
// Texts read with time formats that the toolkit's date parser cannot take as they stand (%r), in UTC.
struct ParseCase
{
    const char* format;
    const char* text;
    // When true, formatting the parsed value must also give the text back.
    bool parsed;
};

class TimeParse : public ::testing::TestWithParam<ParseCase>
{
};
} // namespace

TEST_P(TimeParse, ReadsTheLabelsItWritesAndRefusesOtherTexts)
{
    const ParseCase& c = GetParam();
    wxCurvaTickLabels labels = Labels(c.format);
    ASSERT_EQ(labels.GetFormatType(), wxTICK_FORMAT_TIME);
    labels.SetTimeZone(wxDateTime::GMT0);
    double value = 0;
    // Fatal, because after a failed parse the value is still 0 and the comparison below would only
    // report a second, misleading failure.
    ASSERT_EQ(labels.Parse(c.text, value), c.parsed);
    if (c.parsed)
    {
        // The texts are compared, not the seconds, since a format such as "%r%r" names no day and
        // so fixes no single value.
        EXPECT_EQ(labels.Format(value), c.text);
    }
}

// In "100%%r %H" the doubled percent sign is a literal and the r after it plain text, so no %r is
// involved. "%r%r" needs both times in the text: one alone is refused.
INSTANTIATE_TEST_SUITE_P(Directives, TimeParse,
                         ::testing::Values(ParseCase{"%r%r", "11:31:30 PM11:31:30 PM", true},
                                           ParseCase{"%r%p", "11:31:30 PMPM", true},
                                           ParseCase{"%d.%m.%Y %r", "13.02.2009 11:31:30 PM", true},
                                           ParseCase{"100%%r %H", "100%r 23", true},
                                           ParseCase{"%r%r", "11:31:30 PM", false},
                                           ParseCase{"%r x", "garbage", false}));

TEST(TickFormat, TextsWithNulReachNoCRoutine)
{
    // The lengths are given because a plain literal would end at its NUL. A C routine would stop
    // there too and see "%H", which is a valid time format.
    for (const wxString& format : {wxString("%H\0%M", 5), wxString("x\0%r%r", 6), wxString("%.1f\0 mm", 8)})
        EXPECT_EQ(Labels(format).GetFormatType(), wxTICK_FORMAT_NONE);
}

TEST(TickFormat, CustomCallbacksAndTheirSettingsForm)
{
    wxCurvaTickLabels labels = Labels("%.1f");
    // Without captures the lambda converts to a plain function pointer; its state comes in through
    // the data pointer instead.
    const auto format = [](double v, void* data)
    { return wxString::Format("%s%g", *static_cast<wxString*>(data), v); };
    // The labels are given this string's address, so it has to outlive every Format call made with
    // the callback.
    wxString prefix = "n=";
    EXPECT_EQ(labels.SetFormat(format, &prefix, nullptr), wxTICK_FORMAT_CUSTOM);
    EXPECT_EQ(labels.Format(3), "n=3");
    // A callback has no text form, so the earlier "%.1f" is not reported either.
    EXPECT_EQ(labels.GetFormatString(), "");
    EXPECT_FALSE(labels.CanParse());
    double value = 0;
    EXPECT_FALSE(labels.Parse("3", value));

    const auto parse = [](const wxString& text, double& v, void*) { return text.ToCDouble(&v); };
    labels.SetFormat(format, &prefix, parse);
    EXPECT_TRUE(labels.CanParse());
    // Removing the callbacks does not bring "%.1f" back: the kind is none and labels are empty,
    // yet CanParse is true with no parse callback left.
    EXPECT_EQ(labels.SetFormat(nullptr, nullptr, nullptr), wxTICK_FORMAT_NONE);
    EXPECT_TRUE(labels.CanParse());
    EXPECT_EQ(labels.Format(3), "");
}
