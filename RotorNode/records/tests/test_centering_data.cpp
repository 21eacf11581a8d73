// The alignment record: the blob of each mounting, the copies that carry only their mounting's payload,
// the blobs it refuses, and its report with the tolerance colours through the template engine.

#include "RotorNode/records/ccentering_data.h"
#include "RotorNode/records/tests/report_render.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Four measured positions whose values count up from base.
void Measure(sClockPosition (&positions)[4], double base)
{
    for (sClockPosition& p : positions)
    {
        // In the order m1, m2, a1, a2. A base of 1 gives 0.1, 0.11, 1.5 and 2.3, and the next
        // position starts from 2, so a value in a report can be traced back to its position and
        // field.
        p = {base / 10, base / 10 + 0.01, base + 0.5, base + 1.3};
        base += 1;
    }
}

// A coupled payload measured twice, offsets tolerated below 0.05 and bad from 0.1, angles (slopes) good
// below 0.0005 and bad from 0.001, results all good.
void Coupled(sCoupledPayload& p)
{
    p.sizeA = 100;
    p.sizeB = 4;
    p.sizeC = 300;
    p.sizeD = 400;
    // A nonzero reserved byte shows that the blob carries these bytes along.
    p.reserved[2] = 0x77;
    p.frot = 3000;
    p.offsetGood = 0.05;
    p.offsetBad = 0.1;
    p.angleGood = 0.0005;
    p.angleBad = 0.001;
    // Angles are held as slopes and shown as the opening across the coupling, slope times size. At
    // 100 the bad slope 0.001 shows as 0.10.
    p.couplingSize = 100;
    Measure(p.positions1, 1);
    Measure(p.positions2, 11);
    // In the order horizontal angle, vertical angle, horizontal offset, vertical offset. The
    // largest slope, 0.0003, and the largest offset, 0.04, stay under the good limits.
    p.result1 = {0.0001, -0.0002, 0.01, -0.02};
    p.result2 = {0.0003, 0.0001, -0.03, 0.04};
}

cCenteringData Record(int mounting, int method = CENTERING_RIM_FACE)
{
    cCenteringData record;
    record.device = "Laser";
    record.method = method;
    record.mounting = mounting;
    record.recordType = 2;
    // The constructor takes milliseconds. The value is a whole number of seconds because the blob
    // keeps no fraction, and a fraction would be lost in the round trip.
    record.time = wxDateTime(wxLongLong(1709647629000LL));
    // All four payloads are filled whatever the mounting, so the tests can see which one a copy, a
    // blob or a report takes up.
    Coupled(record.foot);
    record.foot.feet1 = {0.1, 0.2, 0.3, 0.4};
    record.foot.feet2 = {-0.1, -0.2, -0.3, -0.4};
    Coupled(record.flange);
    for (int k = 0; k < kMaxFlangeBolts; ++k)
    {
        record.flange.bolts1[k] = k + 0.5;
        // The negation is done on an int, so the first bolt gets plain 0 and not a negative zero,
        // which would print as -0.00.
        record.flange.bolts2[k] = -k;
    }
    sTrainPayload& train = record.train;
    train.frot = 1500;
    train.offsetGood = 0.04;
    train.offsetBad = 0.1;
    train.angleGood = 0.0004;
    train.angleBad = 0.001;
    train.couplingSize = 200;
    train.couplingCount = 2;
    train.referenceFootB = 3;
    // A train has one more machine than couplings, so sizes and moves hold kMaxTrainCouplings + 1
    // entries. The loop runs to that last index, and the inner check keeps it from writing past
    // the couplings.
    for (int i = 0; i <= kMaxTrainCouplings; ++i)
    {
        // The cast is needed because braces do not allow an int that is not a constant to narrow
        // to 16 bits.
        train.sizes[i] = {std::uint16_t(10 + i), 20, 30, 40, 50, {0, 9}};
        train.moves[i] = {i + 0.25, 1, 2, 3};
        if (i < kMaxTrainCouplings)
            train.couplings[i] = {0.0003, 0.0004, 0.03, 0.04};
    }
    record.softFoot.sizeA = 7;
    Measure(record.softFoot.softFeet, 21);
    return record;
}

} // namespace

// The size is the 180-byte header plus the payload of the one mounting. A train's payload has a
// fixed size, 2460 bytes, although only 2 of its couplings are in use here.
TEST(CenteringRecord, WriteAndReadBack)
{
    const struct
    {
        int mounting;
        std::size_t size;
    } cases[] = {
        {MOUNTING_FOOT, 620}, {MOUNTING_FLANGE, 700}, {MOUNTING_TRAIN, 2640}, {MOUNTING_SOFT_FOOT, 320}};
    for (const auto& c : cases)
    {
        const cCenteringData record = Record(c.mounting, CENTERING_REVERSE);
        EXPECT_EQ(record.GetSize(), static_cast<int>(c.size));
        const std::vector<unsigned char> blob = Blob(record);
        ASSERT_EQ(blob.size(), c.size) << c.mounting;
        EXPECT_EQ(Blob(record), blob);
        // The method, the mounting and the record type take the three int32 places after the
        // common header fields, at 168, 172 and 176.
        EXPECT_EQ(StoredInt(blob, 168), CENTERING_REVERSE);
        EXPECT_EQ(StoredInt(blob, 172), c.mounting);
        EXPECT_EQ(StoredInt(blob, 176), 2);
        cCenteringData back;
        ASSERT_TRUE(ReadBlob(back, blob)) << c.mounting;
        EXPECT_EQ(Blob(back), blob);
        EXPECT_EQ(back.device, "Laser");
    }
}

TEST(CenteringRecord, PayloadOffsets)
{
    const std::vector<unsigned char> foot = Blob(Record(MOUNTING_FOOT));
    EXPECT_EQ(foot[180], 100);
    // The four 16-bit sizes fill the first 8 bytes of the payload, so reserved[2] lies at 8 + 2 =
    // 10.
    EXPECT_EQ(foot[180 + 10], 0x77);
    EXPECT_EQ(StoredInt(foot, 180 + 12), 3000);
    EXPECT_EQ(StoredDouble(foot, 180 + 48), 100);
    // The last double of the 440-byte payload is the second measurement's vFoot2.
    EXPECT_EQ(StoredDouble(foot, 180 + 432), -0.4);

    const std::vector<unsigned char> train = Blob(Record(MOUNTING_TRAIN));
    EXPECT_EQ(StoredInt(train, 180 + 44), 2);
    EXPECT_EQ(StoredInt(train, 180 + 56), 3);
    // The second size entry: a at 72, its reserved bytes at 82 and 83.
    EXPECT_EQ(train[180 + 72], 11);
    EXPECT_EQ(train[180 + 83], 9);
}

TEST(CenteringRecord, CopiesCarryOnlyTheirMountingsPayload)
{
    const cCenteringData foot = Record(MOUNTING_FOOT);
    // The source has every payload filled, yet the copy gets only the foot payload; the others
    // stay at their blank values.
    cCenteringData copy(foot);
    EXPECT_EQ(copy.foot.feet2.vFoot2, -0.4);
    EXPECT_EQ(copy.flange.sizeA, 0);
    EXPECT_EQ(copy.train.couplingCount, 0);

    // The destination starts with payloads of its own, which makes visible what an assignment
    // replaces and what it leaves.
    cCenteringData target = Record(MOUNTING_SOFT_FOOT);
    target.device = "Old";
    target = foot;
    EXPECT_EQ(target.device, "Laser");
    EXPECT_EQ(target.mounting, MOUNTING_FOOT);
    EXPECT_EQ(target.foot.positions2[3].a2, foot.foot.positions2[3].a2);
    // The rest of the destination's payload is left as it was.
    EXPECT_EQ(target.softFoot.sizeA, 7);

    // 7 names no mounting, so the header fields are assigned but no payload goes with them.
    cCenteringData invalid = Record(7);
    cCenteringData blank;
    blank = invalid;
    EXPECT_EQ(blank.mounting, 7);
    EXPECT_EQ(blank.foot.sizeA, 0);
    EXPECT_EQ(blank.train.frot, 0);
}

TEST(CenteringRecord, MountingOutsideItsRange)
{
    const cCenteringData record = Record(4);
    EXPECT_EQ(record.GetSize(), 0);
    EXPECT_EQ(record.GetTypeName(), "Invalid");
    wxMemoryOutputStream output;
    EXPECT_FALSE(record.Write(output));
    // Write puts out the header before it fails on the mounting, so a caller finds 180 bytes in
    // the stream although the result is false.
    ASSERT_EQ(output.GetLength(), 180);

    std::vector<unsigned char> header(180);
    output.CopyTo(header.data(), header.size());
    // A filled record is used so that the checks below show that the refused read cleared it.
    cCenteringData back = Record(MOUNTING_FOOT);
    EXPECT_FALSE(ReadBlob(back, header));
    EXPECT_EQ(back.mounting, 0);
    EXPECT_EQ(back.device, "");
    EXPECT_EQ(back.foot.sizeA, 0);

    // The common keys alone.
    EXPECT_EQ(Render(record, "$(LAYOUT) $(METHOD) $(DEVICE) $(SCHEME) $(FROT) $(IS_TOLERANCE)"),
              "Invalid Rim and Face Laser SCHEME FROT IS_TOLERANCE");
}

TEST(CenteringRecord, ShortPayloadsAreRefused)
{
    for (int mounting : {MOUNTING_FOOT, MOUNTING_FLANGE, MOUNTING_TRAIN, MOUNTING_SOFT_FOOT})
    {
        std::vector<unsigned char> blob = Blob(Record(mounting));
        // One byte less than the payload needs is enough for a refusal, and the header fields
        // already read do not stay behind in the record.
        blob.pop_back();
        cCenteringData back;
        EXPECT_FALSE(ReadBlob(back, blob)) << mounting;
        EXPECT_EQ(back.device, "") << mounting;
    }
}

TEST(CenteringRecord, Names)
{
    cCenteringData record;
    // The index is the stored number: 0 to 3 are the mountings, and 4, the first number past them,
    // has no name.
    const char* mountings[] = {"Foot", "Flange", "Machine Train", "Soft Foot", "Invalid"};
    for (int m = 0; m < 5; ++m)
    {
        record.mounting = m;
        EXPECT_EQ(record.GetMountingName(), mountings[m]);
    }
    const char* methods[] = {"Rim and Face", "Reverse indicators", "Invalid"};
    for (int m = 0; m < 3; ++m)
    {
        record.method = m;
        EXPECT_EQ(record.GetMethodName(), methods[m]);
    }
}

TEST(CenteringReport, FootValues)
{
    const cCenteringData record = Record(MOUNTING_FOOT);
    EXPECT_EQ(Render(record, "$(DATE) $(LAYOUT) $(METHOD) $(SCHEME) $(FROT) $(COUPLING_SIZE) $(IS_OPENING)"),
              "03/05/24 14:07:09 Foot Rim and Face radial_lug 3000 100 IS_OPENING");
    // The first pair is the slope limits across the coupling, 0.0005 * 100 and 0.001 * 100; the
    // second is the offset limits as they stand. With a coupling of 100 the two pairs read the
    // same.
    EXPECT_EQ(Render(record, "$(RUPT_GOOD) $(RUPT_BAD) $(BIAS_GOOD) $(BIAS_BAD)"), "0.05 0.10 0.05 0.10");
    EXPECT_EQ(Render(record, "$(A_SIZE_ID)$(A_SIZE_VAL) $(B_SIZE_ID)$(B_SIZE_VAL) $(C_SIZE_ID)$(C_SIZE_VAL) "
                             "$(D_SIZE_ID)$(D_SIZE_VAL)"),
              "A100 B4 R300 D400");
    // The last part of a key is the clock hour, so 0, 3, 6 and 9 are the array's positions 0 to 3.
    // 1_M2_3 is the second position, base 2: 0.2 + 0.01 = 0.21.
    EXPECT_EQ(Render(record, "[$(1_M1_0)][$(1_M2_3)][$(1_A1_6)][$(1_A2_9)]"),
              "[  0.10][  0.21][   3.5][   5.3]");
    EXPECT_EQ(Render(record, "[$(2_M1_9)][$(2_A2_0)]"), "[  1.40][  12.3]");
    // The offsets are shown as stored. The slopes 0.0001 and -0.0002 become 0.01 and -0.02 across
    // the coupling of 100.
    EXPECT_EQ(Render(record, "[$(1_H_OFFSET)][$(1_V_OFFSET)][$(1_H_BREAK)][$(1_V_BREAK)]"),
              "[  0.01][ -0.02][  0.01][ -0.02]");
    EXPECT_EQ(Render(record, "[$(1_H_1)][$(1_V_1)][$(1_H_2)][$(1_V_2)][$(2_V_2)]"),
              "[  0.10][  0.20][  0.30][  0.40][ -0.40]");
    EXPECT_EQ(Render(record, "$(IS_CENTERING) $(IS_TOLERANCE) $(IS_GOOD_1) $(IS_GOOD_2)"), "yes yes yes yes");
    EXPECT_EQ(Render(record, "$(1_H_OFFSET_C) $(2_V_OFFSET_C) $(2_H_BREAK_C)"), "#88FF88 #88FF88 #88FF88");
}

TEST(CenteringReport, MeasuredPositions)
{
    cCenteringData record = Record(MOUNTING_FOOT);
    // The value of m1 decides whether a position counts as measured: 4 still does, while 4.01 and
    // a NaN do not. A position that does not count shows dashes in its four fields, not just in
    // m1.
    record.foot.positions1[0].m1 = 4;
    record.foot.positions1[1].m1 = 4.01;
    record.foot.positions1[2].m1 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Render(record, "[$(1_M1_0)][$(1_M1_3)][$(1_M2_3)][$(1_A1_3)][$(1_A2_3)][$(1_M1_6)]"),
              "[  4.00][------][------][------][------][------]");
    // The first measurement's results stand whatever its positions hold.
    EXPECT_EQ(Key(record, "1_H_OFFSET"), "  0.01");

    // A second measurement of 2 positions shows them but no results.
    record.foot.positions2[0].m1 = 100;
    record.foot.positions2[2].m1 = 100;
    EXPECT_EQ(Render(record, "[$(2_M1_0)][$(2_M1_3)][$(2_A1_6)][$(2_M2_9)]"),
              "[------][  1.20][------][  1.41]");
    EXPECT_EQ(Render(record, "$(IS_CENTERING) $(2_H_OFFSET) $(2_H_OFFSET_C) $(2_H_1) $(IS_GOOD_2)"),
              "IS_CENTERING 2_H_OFFSET 2_H_OFFSET_C 2_H_1 yes");
}

TEST(CenteringReport, ToleranceColours)
{
    // A value equal to a limit belongs to the worse side: at good it is yellow, at bad it is red.
    // A bad limit within 1e-6 of 0 means that there is no tolerance, so the colour is white and
    // nothing counts as bad.
    const struct
    {
        const char* name;
        double v;
        double good;
        double bad;
        const char* colour;
        bool isBad;
    } cases[] = {
        {"below good", 0.04, 0.05, 0.1, "#88FF88", false},
        {"at good", 0.05, 0.05, 0.1, "#FFFF88", false},
        {"just below bad", 0.0999, 0.05, 0.1, "#FFFF88", false},
        {"at bad", 0.1, 0.05, 0.1, "#FF8888", true},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.05, 0.1, "#88FF88", false},
        {"bad 0", 5, 0.05, 0, "#FFFFFF", false},
        {"bad within 1e-6 of 0", 5, 0, 0.0000009, "#FFFFFF", false},
    };
    for (const auto& c : cases)
    {
        // Starting from the opposite of the expected answer shows that the function sets the flag
        // in each case, also when the answer is false.
        bool isBad = !c.isBad;
        EXPECT_EQ(ToleranceColour(c.v, c.good, c.bad, isBad), c.colour) << c.name;
        EXPECT_EQ(isBad, c.isBad) << c.name;
    }
}

TEST(CenteringReport, ResultsJudgedAgainstTheirTolerances)
{
    // Results are judged by their size without the sign, so an offset of -0.1 reaches the bad
    // limit of 0.1. Only a bad result withdraws the IS_GOOD key of its own measurement; a yellow
    // one leaves it at "yes". Offsets and angles have separate limits, and one of them is enough
    // for IS_TOLERANCE.
    const struct
    {
        const char* name;
        void (*change)(sCoupledPayload&);
        const char* keys;
        const char* expected;
    } cases[] = {
        {"offset equal to bad", [](sCoupledPayload& p) { p.result1.vOffset = -0.1; },
         "$(1_V_OFFSET_C) $(IS_GOOD_1) $(IS_GOOD_2)", "#FF8888 IS_GOOD_1 yes"},
        {"offset equal to good", [](sCoupledPayload& p) { p.result1.hOffset = 0.05; },
         "$(1_H_OFFSET_C) $(IS_GOOD_1)", "#FFFF88 yes"},
        // An angle is judged as a slope, before it is shown across the coupling.
        {"angle equal to bad", [](sCoupledPayload& p) { p.result2.hAngle = -0.001; },
         "$(2_H_BREAK) $(2_H_BREAK_C) $(IS_GOOD_1) $(IS_GOOD_2)", " -0.10 #FF8888 yes IS_GOOD_2"},
        {"no tolerances",
         [](sCoupledPayload& p)
         {
             p.offsetBad = 0;
             p.angleBad = 0;
             // An offset of 9 would fail against the usual limit; without tolerances it stays
             // white.
             p.result1.hOffset = 9;
         },
         "$(IS_TOLERANCE) $(IS_GOOD_1) $(IS_GOOD_2) $(1_H_OFFSET_C) $(2_V_BREAK_C)",
         "IS_TOLERANCE IS_GOOD_1 IS_GOOD_2 #FFFFFF #FFFFFF"},
        {"an angle tolerance alone", [](sCoupledPayload& p) { p.offsetBad = 0; },
         "$(IS_TOLERANCE) $(1_H_OFFSET_C) $(1_H_BREAK_C)", "yes #FFFFFF #88FF88"},
        {"coupling of 100.5", [](sCoupledPayload& p) { p.couplingSize = 100.5; },
         "$(IS_OPENING) $(COUPLING_SIZE) $(RUPT_BAD)", "yes 100 0.10"},
    };
    for (const auto& c : cases)
    {
        cCenteringData record = Record(MOUNTING_FOOT);
        c.change(record.foot);
        EXPECT_EQ(Render(record, c.keys), c.expected) << c.name;
    }
}

TEST(CenteringReport, FlangeBolts)
{
    cCenteringData record = Record(MOUNTING_FLANGE, CENTERING_REVERSE);
    // In a flange record sizeB is the number of bolts, which sets how many rows the bolt tables
    // have.
    record.flange.sizeB = 3;
    EXPECT_EQ(Render(record, "$(SCHEME) $(B_SIZE_ID) $(C_SIZE_ID) $(1_H_1)"), "reverse_flange N C 1_H_1");
    EXPECT_EQ(Rows(record, "1", {"N1", "D1"}), "1|  0.50;2|  1.50;3|  2.50;");
    EXPECT_EQ(Rows(record, "2", {"N2", "D2"}), "1|  0.00;2| -1.00;3| -2.00;");
    // No room for more than 9 bolts.
    record.flange.sizeB = 12;
    EXPECT_EQ(Rows(record, "1", {"N1"}), "1;2;3;4;5;6;7;8;9;");
    record.flange.sizeB = 0;
    EXPECT_EQ(Rows(record, "1", {"N1"}), "");
    EXPECT_EQ(Rows(record, "2", {"N2"}), "");
    // Without a second measurement there is no table "2".
    record.flange.sizeB = 2;
    // Readings of 9 do not count as measured, so only two positions are left and the second
    // measurement falls away together with its bolts.
    record.flange.positions2[0].m1 = record.flange.positions2[1].m1 = 9;
    EXPECT_EQ(Rows(record, "2", {"N2"}), "");
}

TEST(CenteringReport, MachineTrain)
{
    cCenteringData record = Record(MOUNTING_TRAIN);
    // RUPT_GOOD is the good slope across this coupling, 0.0004 * 200 = 0.08. The count is that of
    // the couplings, while the size and move tables have one row more.
    EXPECT_EQ(Render(record, "$(SCHEME) $(FROT) $(COUPLING_SIZE) $(CLUTCH_NUMS) $(RUPT_GOOD) $(IS_OPENING)"),
              "radial_train 1500 200 2 0.08 IS_OPENING");
    EXPECT_EQ(Rows(record, "SIZE", {"N", "A_SIZE_ID", "A_SIZE_VAL", "C_SIZE_ID", "E_SIZE_ID", "E_SIZE_VAL"}),
              "1|A|10|R|E|50;2|A|11|R|E|50;3|A|12|R|E|50;");
    EXPECT_EQ(Rows(record, "MOVE", {"N", "H_1", "V_2"}), "1|  0.25|  3.00;2|  1.25|  3.00;3|  2.25|  3.00;");
    // Offsets 0.03 and 0.04 make 0.05, slopes 0.0003 and 0.0004 make 0.0005: both between good and bad.
    EXPECT_EQ(Rows(record, "RES", {"N", "H_OFFSET", "OFFSET", "OFFSET_C", "H_BREAK", "BREAK", "BREAK_C"}),
              "1|  0.03|  0.05|#FFFF88|  0.06|  0.10|#FFFF88;2|  0.03|  0.05|#FFFF88|  0.06|  0.10|#FFFF88;");
    EXPECT_EQ(Render(record, "$(IS_TOLERANCE) $(IS_GOOD_1) $(IS_GOOD_2)"), "yes yes yes");

    // These slopes join to 0.002, past the bad limit of 0.001, though the coupling has no offset.
    // One bad coupling is enough to withdraw IS_GOOD_1; IS_GOOD_2 is not affected by it.
    record.train.couplings[1] = {0.0012, 0.0016, 0, 0};
    EXPECT_EQ(Rows(record, "RES", {"BREAK_C"}), "#FFFF88;#FF8888;");
    EXPECT_EQ(Render(record, "$(IS_GOOD_1) $(IS_GOOD_2)"), "IS_GOOD_1 yes");
    // A coupling past the count is not judged.
    record.train.couplingCount = 1;
    EXPECT_EQ(Key(record, "IS_GOOD_1"), "yes");
}

TEST(CenteringReport, TrainCouplingCountHeldWithinItsRange)
{
    cCenteringData record = Record(MOUNTING_TRAIN, CENTERING_REVERSE);
    record.train.couplingCount = 40;
    // A count of 40 is cut to 31, the couplings the arrays can hold, which gives 32 machine rows.
    EXPECT_EQ(Key(record, "CLUTCH_NUMS"), "31");
    const std::string sizes = Rows(record, "SIZE", {"N"});
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), ';'), 32);
    EXPECT_EQ(sizes.substr(sizes.size() - 3), "32;");
    EXPECT_EQ(Rows(record, "SIZE", {"C_SIZE_ID"}).substr(0, 2), "C;");
    // A negative count is taken as 0 couplings, which still leaves one machine to list.
    record.train.couplingCount = -3;
    EXPECT_EQ(Rows(record, "SIZE", {"N"}), "1;");
    EXPECT_EQ(Rows(record, "RES", {"N"}), "");
}

TEST(CenteringReport, SoftFoot)
{
    cCenteringData record = Record(MOUNTING_SOFT_FOOT);
    EXPECT_EQ(Render(record, "$(SCHEME) $(A_SIZE_ID)$(A_SIZE_VAL) $(B_SIZE_ID) $(C_SIZE_ID)"),
              "radial_lug A7 B R");
    // The four feet are numbered from 1, not by clock hours as in the other mountings. Foot 1 has
    // base 21, so m1 is 2.10, and foot 4 has base 24, so it is 2.40.
    EXPECT_EQ(Render(record, "[$(1_M1_1)][$(1_M2_1)][$(1_A1_1)][$(1_A2_1)][$(1_M1_4)]"),
              "[  2.10][  2.11][  21.5][ 22.30][  2.40]");
    // Soft foot records have no tolerances, speed or results, so these keys stay unset.
    EXPECT_EQ(Render(record, "$(IS_TOLERANCE) $(IS_GOOD_1) $(FROT) $(1_H_OFFSET)"),
              "IS_TOLERANCE IS_GOOD_1 FROT 1_H_OFFSET");
}

TEST(CenteringReport, SchemesOfTheSmallInstruments)
{
    cCenteringData record = Record(MOUNTING_SOFT_FOOT, CENTERING_REVERSE);
    record.device = "MX-6300";
    EXPECT_EQ(Key(record, "SCHEME"), "reverse_lug_s");
    // The name has letters outside ASCII, so it is converted from UTF-8 explicitly; a plain
    // literal would go through the current locale's encoding.
    record.device = wxString::FromUTF8("Люмек-СМ");
    record.mounting = MOUNTING_TRAIN;
    EXPECT_EQ(Key(record, "SCHEME"), "reverse_train_s");
    // The device name must match exactly. With one blank at its end it no longer selects the small
    // scheme.
    record.device = "MX-6300 ";
    EXPECT_EQ(Key(record, "SCHEME"), "reverse_train");
}
