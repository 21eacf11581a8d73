// The header every report blob begins with: its texts cut and converted, its times, read back through an
// overall off-route record.

#include "RotorNode/records/coffroute_data.h"
#include "RotorNode/records/report_blob.h"
#include "RotorNode/records/tests/report_render.h"

#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

namespace
{
// A small record with one value for each of the two inputs in mask 3. The cases change a single
// field of it, so what they check comes from that change.
cOffrouteData OverallRecord()
{
    cOffrouteData record;
    record.kind = OFFROUTE_OVERALL;
    record.recordType = 2;
    record.channelMask = 3;
    record.data = new double[2]{1.5, 2.5};
    return record;
}

// Milliseconds counted from 1 January 1970 UTC, so the result does not depend on the time zone of
// the machine running the test.
wxDateTime Utc(long long milliseconds)
{
    return wxDateTime(wxLongLong(milliseconds));
}

// One row of the table below. The test runs its functions in a fixed order: set changes the
// record, the blob is written, patch alters it, stored checks the bytes, and back checks the
// record read from them.
struct HeaderCase
{
    // Also becomes part of the test's name through CaseName, so two names must still differ once
    // their other characters are replaced.
    const char* name;
    // The locale the record is written and read in.
    const char* locale;
    std::function<void(cOffrouteData&)> set;
    // A change of the written blob before it is read, as another client may have written it.
    std::function<void(std::vector<unsigned char>&)> patch;
    // Checks of the blob and of the record read back from it.
    std::function<void(const std::vector<unsigned char>&)> stored;
    std::function<void(const cOffrouteData&)> back;
};

// Text fields have a fixed size and end with a zero: the comment has bytes 100 to 163, so 63
// remain for text, and the report id 84 to 99, so 15. The time is a count of whole seconds at 164,
// where -1 means none. The limits are tried from both sides: 2147483646999 ms is stored as
// 2147483646, while 2147483647 s already gives -1.
const HeaderCase kHeaderCases[] = {
    {"comment of 70 bytes keeps 63", "C", [](cOffrouteData& r) { r.comment = wxString('c', 70); }, nullptr,
     [](const std::vector<unsigned char>& blob)
     {
         EXPECT_EQ(std::string(blob.begin() + 100, blob.begin() + 163), std::string(63, 'c'));
         EXPECT_EQ(blob[163], 0);
     },
     [](const cOffrouteData& r) { EXPECT_EQ(r.comment, wxString('c', 63)); }},
    {"report id of 16 bytes keeps 15", "C", [](cOffrouteData& r) { r.reportId = "ABCDEFGHIJKLMNOP"; },
     nullptr, [](const std::vector<unsigned char>& blob) { EXPECT_EQ(blob[99], 0); },
     [](const cOffrouteData& r) { EXPECT_EQ(r.reportId, "ABCDEFGHIJKLMNO"); }},
    {"no time", "C", [](cOffrouteData& r) { r.time = wxDateTime(); }, nullptr,
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), -1); },
     [](const cOffrouteData& r) { EXPECT_FALSE(r.time.IsValid()); }},
    {"before 1970", "C", [](cOffrouteData& r) { r.time = Utc(-500); }, nullptr,
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), -1); },
     [](const cOffrouteData& r) { EXPECT_FALSE(r.time.IsValid()); }},
    {"2^31 - 1 s", "C", [](cOffrouteData& r) { r.time = Utc(2147483647LL * 1000); }, nullptr,
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), -1); },
     [](const cOffrouteData& r) { EXPECT_FALSE(r.time.IsValid()); }},
    {"2^31 s", "C", [](cOffrouteData& r) { r.time = Utc(2147483648LL * 1000); }, nullptr,
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), -1); },
     [](const cOffrouteData& r) { EXPECT_FALSE(r.time.IsValid()); }},
    {"last second before 2^31 - 1", "C", [](cOffrouteData& r) { r.time = Utc(2147483646999LL); }, nullptr,
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), 2147483646); },
     [](const cOffrouteData& r) { EXPECT_EQ(r.time.GetValue(), wxLongLong(2147483646000LL)); }},
    {"a fraction of a second is dropped", "C", [](cOffrouteData& r) { r.time = Utc(1700000000750LL); },
     nullptr, [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), 1700000000); },
     [](const cOffrouteData& r) { EXPECT_EQ(r.time.GetValue(), wxLongLong(1700000000000LL)); }},
    {"Cyrillic comment cut at a whole character", "C.UTF-8",
     [](cOffrouteData& r) { r.comment = wxString(wxUniChar(0x436), 40); }, nullptr,
     [](const std::vector<unsigned char>& blob)
     {
         // 31 two-byte characters; the 63rd byte would cut the 32nd.
         EXPECT_EQ(blob[161], 0xb6);
         // 31 characters of two bytes fill 100 to 161, so the closing zero comes one byte earlier
         // than a full field would have it.
         EXPECT_EQ(blob[162], 0);
     },
     [](const cOffrouteData& r) { EXPECT_EQ(r.comment, wxString(wxUniChar(0x436), 31)); }},
    {"a text the locale cannot hold is stored empty", "C",
     [](cOffrouteData& r) { r.device = wxString::FromUTF8("Насос"); }, nullptr,
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(blob[0], 0); },
     [](const cOffrouteData& r) { EXPECT_EQ(r.device, ""); }},
    {"a stored -5 reads as 5 s before 1970", "C", [](cOffrouteData&) {},
     [](std::vector<unsigned char>& blob) { SetStoredInt(blob, 164, -5); },
     [](const std::vector<unsigned char>& blob) { EXPECT_EQ(StoredInt(blob, 164), -5); },
     [](const cOffrouteData& r) { EXPECT_EQ(r.time.GetValue(), wxLongLong(-5000)); }},
};

class ReportHeader : public ::testing::TestWithParam<HeaderCase>
{
};

// gtest accepts only letters, digits and underscores in a test name, so "2^31 - 1 s" becomes
// "2_31___1_s". The cast is needed because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<HeaderCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
} // namespace

TEST_P(ReportHeader, StoresAndReadsBack)
{
    const HeaderCase& c = GetParam();
    // Stays in force to the end of the test, since texts are converted both when the blob is
    // written and when it is read.
    const ScopedLocale locale(c.locale, LC_CTYPE);
    // Without the locale the conversions would be checked under the wrong character set, so the
    // case fails here.
    ASSERT_TRUE(locale.Active());
    cOffrouteData record = OverallRecord();
    c.set(record);
    std::vector<unsigned char> blob = Blob(record);
    // The length is the same for every case, however long its texts are. It also makes the fixed
    // offsets used by the checks valid.
    ASSERT_EQ(blob.size(), 248u);
    // Most cases have none, and calling an empty std::function throws.
    if (c.patch)
        c.patch(blob);
    c.stored(blob);
    // A fresh record, so that nothing set before writing can pass for something read back.
    cOffrouteData back;
    ASSERT_TRUE(ReadBlob(back, blob));
    c.back(back);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportHeader, ::testing::ValuesIn(kHeaderCases), CaseName);

// Pins the layout itself: each field is given its own value and looked up at a fixed byte offset,
// independently of the reading code.
TEST(ReportHeader, FieldsAtTheirOffsets)
{
    cOffrouteData record = OverallRecord();
    record.device = "Dev";
    // Four different bytes, so a wrong byte order or an offset that is off by one changes the
    // number.
    record.deviceId = 0x01020304;
    record.version = "1.02";
    record.reportId = "R7";
    record.comment = "Pump";
    // One day in milliseconds, stored as 86400 seconds.
    record.time = Utc(86400000);
    const std::vector<unsigned char> blob = Blob(record);
    // Reads up to the first zero byte, so it also depends on each text being closed within its
    // field.
    const auto text = [&](std::size_t at) { return std::string(reinterpret_cast<const char*>(&blob[at])); };
    EXPECT_EQ(text(0), "Dev");
    EXPECT_EQ(StoredInt(blob, 64), 0x01020304);
    EXPECT_EQ(text(68), "1.02");
    EXPECT_EQ(text(84), "R7");
    EXPECT_EQ(text(100), "Pump");
    EXPECT_EQ(StoredInt(blob, 164), 86400);
    EXPECT_EQ(StoredInt(blob, 168), OFFROUTE_OVERALL);
    EXPECT_EQ(StoredInt(blob, 172), 2);
    // Every byte of a field past its text is zero, so a record always writes the same bytes.
    for (std::size_t at = 3; at < 64; ++at)
        EXPECT_EQ(blob[at], 0) << at;
}
