// The LUMEQ-L-II's report records as the decoder reads them: method and mounting from the flags, the
// name, the bolt count the record can hold, and nothing taken from the bytes the instrument does not use.

#include "devices/devc_lumeql2/lumeql2_record.h"
#include "devices/devc_lumeql2/tests/lumeql2_slots.h"

#include <gtest/gtest.h>

namespace
{
// The decoder gets a bare pointer and no length, so the slot must supply a whole record, and the
// local string keeps those bytes alive until the record is returned.
sCenteringData Decode(const LumeqLSlot& slot, std::uint16_t version = 216)
{
    const std::string bytes = LumeqLRecordBytes(slot);
    return DecodeLumeqLRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), version, "KESTRON MX-L");
}

struct FlagsCase
{
    const char* name;
    std::uint8_t flags;
    int method;
    int mounting;
};

TEST(LumeqLRecord, FlagsGiveMethodAndMounting)
{
    // 0x41 has bit 6 set and low nibble 1, hence rim-face on feet. 0xB1 is 1011 0001: bit 6 is
    // clear and the nibble is still 1, so the other high bits change nothing. In 0x43 the nibble
    // is 3, and any nibble but 1 tested here gives a flange.
    const FlagsCase cases[] = {
        {"RimFaceFoot", 0x41, CENTERING_RIM_FACE, MOUNTING_FOOT},
        {"ReverseFlange", 0x02, CENTERING_REVERSE, MOUNTING_FLANGE},
        {"ReverseFoot", 0x01, CENTERING_REVERSE, MOUNTING_FOOT},
        // Only the low four bits name the mounting, only bit 6 the method.
        {"HighBitsIgnored", 0xB1, CENTERING_REVERSE, MOUNTING_FOOT},
        {"RimFaceFlange", 0x40, CENTERING_RIM_FACE, MOUNTING_FLANGE},
        {"LowNibbleNotOne", 0x43, CENTERING_RIM_FACE, MOUNTING_FLANGE},
    };
    for (const FlagsCase& c : cases)
    {
        LumeqLSlot slot;
        slot.flags = c.flags;
        const sCenteringData record = Decode(slot);
        EXPECT_EQ(record.method, c.method) << c.name;
        EXPECT_EQ(record.mounting, c.mounting) << c.name;
    }
}

TEST(LumeqLRecord, NamesOfEightBytesOrUpToAZero)
{
    // The eight-letter name fills its field and leaves no zero to stop at. The last name is five
    // code page 1251 bytes, one per letter, compared with the same word in UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEFGH", "ABCDEFGH"}, {"F12", "F12"}, {"", ""}, {"\xCD\xE0\xF1\xEE\xF1", "Насос"}};
    for (const auto& [bytes, name] : cases)
    {
        LumeqLSlot slot;
        slot.name = bytes;
        EXPECT_EQ(Decode(slot).reportId, wxString::FromUTF8(name)) << name;
    }
}

TEST(LumeqLRecord, VersionWord)
{
    // 215 and 216 lie on either side of the change of text, 0 and 0xFFFF at the ends of the range.
    // The word itself must also arrive unchanged as the device id.
    const LumeqLSlot slot;
    for (const auto& [word, text] :
         {std::pair<std::uint16_t, const char*>{215, "1.8"}, {216, "2.0"}, {0, "1.8"}, {0xFFFF, "2.0"}})
    {
        const sCenteringData record = Decode(slot, word);
        EXPECT_EQ(record.version, text) << word;
        EXPECT_EQ(record.deviceId, word);
        EXPECT_EQ(LumeqLVersionText(word), text);
    }
}

struct BoltCase
{
    const char* name;
    std::int16_t sizeB;
    // The bolts the record holds, and so its count.
    int bolts;
};

class LumeqLFlangeBolts : public ::testing::TestWithParam<BoltCase>
{
};

TEST_P(LumeqLFlangeBolts, AtMostNinePerList)
{
    const BoltCase& c = GetParam();
    LumeqLSlot slot;
    slot.flags = 0x02;
    slot.sizeB = c.sizeB;
    for (int i = 0; i < 9; ++i)
    {
        // Nine values go into both lists whatever the count says, so a decoder that ignored the
        // count would be caught. The values are exact in binary32, which allows comparison without
        // a tolerance, and the opposite signs expose swapped lists.
        slot.bolts1.push_back(1.5f + i);
        slot.bolts2.push_back(-0.25f * (i + 1));
    }
    const sCenteringData record = Decode(slot);
    ASSERT_EQ(record.mounting, MOUNTING_FLANGE);
    EXPECT_EQ(record.flange.sizeB, c.bolts);
    // Entries past the count must stay zero: with three bolts, bolts1[2] is 3.5 and bolts1[3] is
    // 0, although the slot holds 4.5 there.
    for (int i = 0; i < kMaxFlangeBolts; ++i)
    {
        EXPECT_EQ(record.flange.bolts1[i], i < c.bolts ? 1.5 + i : 0.0) << i;
        EXPECT_EQ(record.flange.bolts2[i], i < c.bolts ? -0.25 * (i + 1) : 0.0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LumeqLFlangeBolts,
                         ::testing::Values(BoltCase{"None", 0, 0}, BoltCase{"Three", 3, 3},
                                           BoltCase{"Nine", 9, 9}, BoltCase{"TenCutToNine", 10, 9},
                                           BoltCase{"LargestCutToNine", 32767, 9},
                                           BoltCase{"NegativeGivesNone", -1, 0}),
                         [](const ::testing::TestParamInfo<BoltCase>& info)
                         { return std::string(info.param.name); });

TEST(LumeqLRecord, FootDistanceBIsTheWordAsWritten)
{
    LumeqLSlot slot;
    // As a 16-bit word -2 is 0xFFFE, so the foot distance reads as 65534; the limit and the sign
    // rule of the bolt count do not apply to feet.
    slot.sizeB = -2;
    const sCenteringData record = Decode(slot);
    ASSERT_EQ(record.mounting, MOUNTING_FOOT);
    EXPECT_EQ(record.foot.sizeB, 0xFFFE);
}
} // namespace
