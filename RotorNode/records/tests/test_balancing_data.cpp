// The balancing record: its blob at the plane and point counts that matter, the blobs it refuses, the
// split of a correction onto fixed positions, and its report through the template engine.

#include "RotorNode/records/cbalancing_data.h"
#include "RotorNode/records/tests/report_render.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Angles are held in radians in a record but shown in degrees in its report, so the tests state
// theirs in degrees and convert on the way in.
double Radians(double degrees)
{
    return degrees * kPi / 180;
}

// A record of kind with P planes and R points; every array entry holds a value of its own.
cBalancingData Record(int kind, int planes, int points)
{
    cBalancingData record;
    record.kind = kind;
    record.recordType = 1;
    record.device = "QT-5810";
    record.quantity = 'V';
    record.detector = 'R';
    record.units = 'M';
    record.tacho = 'T';
    // Nonzero bytes at both ends of the reserved field let the round trip show that these bytes
    // are stored and come back, not zeroed.
    record.reserved[0] = 0xa5;
    record.reserved[3] = 0x5a;
    record.deviceFlag = true;
    record.planeCount = planes;
    record.pointCount = points;
    record.frot = 1480;
    // Counting up from 1 leaves no entry zero or negative, so an unchanged record passes both
    // weight verdicts, and a value stored in the wrong place shows up as a wrong number. In the
    // order of the fills, trialMass holds 9 to 12, pointAmplitude 17 to 32 and trialAmplitude 49
    // to 112; each result set then takes the next 40.
    double value = 1;
    const auto fill = [&](double* values, int count)
    {
        for (int i = 0; i < count; ++i)
            values[i] = value++;
    };
    // The arrays are filled to their full lengths whatever planes and points say. A test can
    // therefore claim counts beyond the arrays, such as 9 and 40, without writing outside them
    // here.
    fill(record.planeValueA, 4);
    fill(record.planeValueB, 4);
    fill(record.trialMass, 4);
    fill(record.trialAngle, 4);
    fill(record.pointAmplitude, 16);
    fill(record.pointPhase, 16);
    fill(record.trialAmplitude, 64);
    fill(record.trialPhase, 64);
    for (BalancingResultSet& set : record.resultSet)
    {
        fill(set.mass, 4);
        fill(set.angle, 4);
        fill(set.amplitude, 16);
        fill(set.phase, 16);
    }
    return record;
}

// One correction of mass at the angle (degrees) in result set 3, plane 1, the trial angle 0.
cBalancingData Correction(double mass, double degrees, int fixedAngles, int fixedAngleCount)
{
    cBalancingData record = Record(BALANCING_ICM, 1, 0);
    // The report adds the trial angle to a correction's angle. The 13 rad that Record leaves here
    // would turn the expected angles of the tests.
    record.trialAngle[0] = 0;
    // Index 2 is result set 3, whose corrections the report lists as group "7".
    record.resultSet[2].mass[0] = mass;
    record.resultSet[2].angle[0] = Radians(degrees);
    record.fixedAngles = fixedAngles;
    record.fixedAngleCount = fixedAngleCount;
    return record;
}
} // namespace

// The size follows from the counts: 207 fixed bytes, then 12P + 10R + 2PR doubles. For P = 2 and R
// = 3 that is 24 + 30 + 12 = 66 doubles, so 207 + 528 = 735 bytes. The cases cover no arrays, a
// middle size, full arrays, and planes without points.
TEST(BalancingRecord, WriteAndReadBack)
{
    const struct
    {
        int planes;
        int points;
        std::size_t size;
    } cases[] = {{0, 0, 207}, {2, 3, 735}, {4, 16, 2895}, {1, 0, 303}};
    for (const auto& c : cases)
    {
        const cBalancingData record = Record(BALANCING_GENERAL, c.planes, c.points);
        EXPECT_EQ(record.GetSize(), static_cast<int>(c.size));
        const std::vector<unsigned char> blob = Blob(record);
        ASSERT_EQ(blob.size(), c.size) << c.planes << "x" << c.points;
        // Writing the same record again must give the same bytes, so a write neither changes the
        // record nor lets undefined bytes into the blob.
        EXPECT_EQ(Blob(record), blob);
        cBalancingData back;
        // The path is not part of the blob. Setting it before the read shows that Read keeps it
        // while replacing the stored fields.
        back.sourceFile = "/kept.bal";
        ASSERT_TRUE(ReadBlob(back, blob));
        EXPECT_EQ(back.sourceFile, "/kept.bal");
        EXPECT_EQ(Blob(back), blob);
        EXPECT_EQ(back.reserved[0], 0xa5);
        EXPECT_EQ(back.reserved[3], 0x5a);
        EXPECT_TRUE(back.deviceFlag);
        EXPECT_EQ(back.frot, 1480);
        // Entries past the used counts are not in the blob, so the last elements come back only at
        // the full size. There the last trial amplitude is point 16, plane 4: 15 * 4 + 3 = 63.
        if (c.planes == 4 && c.points == 16)
        {
            EXPECT_EQ(back.trialAmplitude[63], record.trialAmplitude[63]);
            EXPECT_EQ(back.resultSet[3].phase[15], record.resultSet[3].phase[15]);
        }
    }
}

TEST(BalancingRecord, BlobLayout)
{
    cBalancingData record = Record(BALANCING_GENERAL, 2, 3);
    // Both values fit in the lowest byte of a little-endian int32, so checking the byte at the
    // field's offset is enough.
    record.fixedAngles = 1;
    record.fixedAngleCount = 12;
    const std::vector<unsigned char> blob = Blob(record);
    EXPECT_EQ(blob[176], 'V');
    EXPECT_EQ(blob[180], 0xa5);
    EXPECT_EQ(blob[184], 1);
    // fixedAngles and fixedAngleCount unaligned at 187 and 191, then P, R and frot.
    EXPECT_EQ(blob[187], 1);
    EXPECT_EQ(blob[191], 12);
    EXPECT_EQ(blob[195], 2);
    EXPECT_EQ(blob[199], 3);
    // The arrays cut to their used lengths: four per-plane arrays of 2, two per-point arrays of 3, then the
    // trial amplitudes with stride P: point 2, plane 1 is trialAmplitude[2].
    EXPECT_EQ(StoredDouble(blob, 207), record.planeValueA[0]);
    // Four arrays of 2 doubles come first, so the point amplitudes start 8 doubles in. The two
    // point arrays add 6 more, which puts the trial amplitudes 14 doubles in.
    EXPECT_EQ(StoredDouble(blob, 207 + 8 * 8), record.pointAmplitude[0]);
    EXPECT_EQ(StoredDouble(blob, 207 + 8 * 14 + 8 * 2), record.trialAmplitude[2]);
    // The blob ends with the last result set's phases, cut to 3 points, so its last double is the
    // phase at index 2.
    EXPECT_EQ(StoredDouble(blob, blob.size() - 8), record.resultSet[3].phase[2]);
}

TEST(BalancingRecord, RefusedBlobsLeaveTheRecordEmpty)
{
    // The intact blob has 735 bytes, with the plane count at 195 and the point count at 199.
    // Offsets 198 and 202 are the top bytes of those int32 values, so 0x80 and 0xff there set the
    // sign bit and make the counts negative.
    const std::vector<unsigned char> good = Blob(Record(BALANCING_GENERAL, 2, 3));
    const struct
    {
        const char* name;
        std::size_t at;
        unsigned char value;
        // Bytes taken off the end. Cutting 1 leaves the arrays incomplete; cutting 529 leaves 206
        // bytes, one less than the fixed part needs.
        std::size_t cut;
    } cases[] = {
        {"5 planes", 195, 5, 0},           {"negative planes", 198, 0x80, 0},
        {"17 points", 199, 17, 0},         {"negative points", 202, 0xff, 0},
        {"one array byte short", 0, 0, 1}, {"cut in the settings", 0, 0, 529},
    };
    for (const auto& c : cases)
    {
        // An offset of 0 marks a case that changes no byte and only shortens the blob.
        std::vector<unsigned char> blob = good;
        if (c.at != 0)
            blob[c.at] = c.value;
        blob.resize(blob.size() - c.cut);
        // The record starts out filled, so the empty fields after the failed read show that Read
        // cleared it and not that it was blank before.
        cBalancingData record = Record(BALANCING_GENERAL, 1, 1);
        record.sourceFile = "/kept.bal";
        EXPECT_FALSE(ReadBlob(record, blob)) << c.name;
        EXPECT_EQ(record.planeCount, 0) << c.name;
        EXPECT_EQ(record.pointCount, 0) << c.name;
        EXPECT_EQ(record.device, "") << c.name;
        EXPECT_EQ(record.trialMass[0], 0) << c.name;
        EXPECT_EQ(record.sourceFile, "/kept.bal") << c.name;
    }
    // The same limit holds when writing: with 5 planes nothing reaches the stream, not even the
    // header, and the size is given as 0.
    cBalancingData tooMany = Record(BALANCING_GENERAL, 5, 0);
    wxMemoryOutputStream output;
    EXPECT_FALSE(tooMany.Write(output));
    EXPECT_EQ(output.GetLength(), 0);
    EXPECT_EQ(tooMany.GetSize(), 0);
}

TEST(BalancingRecord, KindNames)
{
    // 1 and 8 have names of their own; 2 stands for a number that has none.
    for (const auto& [kind, name] :
         {std::pair<int, const char*>{1, "General Balancing"}, {8, "ICM"}, {2, "Invalid"}})
    {
        cBalancingData record;
        record.kind = kind;
        EXPECT_EQ(record.GetTypeName(), name);
    }
}

// The two shares must add up, as vectors, to the correction: m1 = mass * sin(a2 - angle) / sin(a2
// - a1) and m2 = mass * sin(angle - a1) / sin(a2 - a1). For 10 at 100 degrees on 90 and 120 that
// gives 10 * sin 20 / sin 30 = 6.840 and 10 * sin 10 / sin 30 = 3.473.
TEST(SplitCorrectionVector, SharesOnTwoPositions)
{
    double m1 = 0;
    double m2 = 0;
    ASSERT_EQ(SplitCorrectionVector(10, Radians(100), Radians(90), Radians(120), m1, m2), 0);
    EXPECT_NEAR(m1, 6.840, 0.001);
    EXPECT_NEAR(m2, 3.473, 0.001);
    // -10 degrees lies outside the arc from 0 to 30, so the second share comes out negative:
    // weight is to be taken off at that position.
    ASSERT_EQ(SplitCorrectionVector(10, Radians(-10), 0, Radians(30), m1, m2), 0);
    EXPECT_NEAR(m1, 12.856, 0.001);
    EXPECT_NEAR(m2, -3.473, 0.001);
    // Parallel positions, both through the vertical branch and through the other.
    m1 = m2 = 99;
    // Positions half a turn apart span no plane, so there is no solution. The call returns -1 and
    // leaves the outputs at the 99 set before.
    EXPECT_EQ(SplitCorrectionVector(10, 1, Radians(90), Radians(270), m1, m2), -1);
    EXPECT_EQ(SplitCorrectionVector(10, 1, Radians(0), Radians(180), m1, m2), -1);
    EXPECT_EQ(m1, 99);
    EXPECT_EQ(m2, 99);
}

// With n fixed positions the step is 360 / n degrees, and the weight is split between two
// neighbouring ones. 370 degrees with 3 positions is 10 degrees past 0, on a step of 120: 10 * sin
// 110 / sin 120 = 10.85 and 10 * sin 10 / sin 120 = 2.01. An angle of -10 is split onto 0 and 30,
// hence the negative share.
TEST(BalancingReport, CorrectionsOnFixedPositions)
{
    const struct
    {
        const char* name;
        double mass;
        double degrees;
        int fixedAngles;
        int count;
        const char* row;
    } cases[] = {
        {"free", 10, 100, 0, 12, "1|10.00|100;"},
        {"free below 0", 10, -10, 0, 12, "1|10.00|350;"},
        {"12 positions", 10, 100, 1, 12, "1|6.84____3.47|90____120;"},
        {"12 positions below 0", 10, -10, 1, 12, "1|12.86____-3.47|0____30;"},
        {"3 positions past a turn", 10, 370, 1, 3, "1|10.85____2.01|0____120;"},
        // Two positions are parallel: the weight is shown whole.
        {"2 positions", 10, 100, 1, 2, "1|10.00|0____180;"},
        {"1 position", 10, 100, 1, 1, "1|10.00|0____0;"},
        // No step without positions: as if there were no fixed positions.
        {"0 positions", 10, 100, 1, 0, "1|10.00|100;"},
        {"negative positions", 10, 100, 1, -3, "1|10.00|100;"},
    };
    for (const auto& c : cases)
    {
        const cBalancingData record = Correction(c.mass, c.degrees, c.fixedAngles, c.count);
        EXPECT_EQ(Rows(record, "7", {"PLAIN", "WEIGHT", "ANGLE"}), c.row) << c.name;
        // The key is set only when fixed positions are on and their count is above 0; otherwise
        // the template engine leaves its name in the report.
        EXPECT_EQ(Key(record, "FIXED_ANGLES"),
                  c.fixedAngles > 0 && c.count > 0 ? std::to_string(c.count) : "FIXED_ANGLES")
            << c.name;
    }
}

// A correction is shown at its own angle plus the trial angle, 70 + 30 = 100 degrees; by rotation
// this becomes 360 - 100 = 260. Trial weights and measured phases keep their angles in either
// direction.
TEST(BalancingReport, ByRotationNegatesCorrectionsOnly)
{
    cBalancingData record = Record(BALANCING_GENERAL, 1, 1);
    record.trialMass[0] = 2;
    record.trialAngle[0] = Radians(30);
    record.pointPhase[0] = Radians(45);
    // The four sets get the same correction, so one expected row serves the four correction
    // groups.
    for (BalancingResultSet& set : record.resultSet)
    {
        set.mass[0] = 1;
        set.angle[0] = Radians(70);
    }
    record.byRotation = true;
    for (const char* group : {"3", "5", "7", "9"})
        EXPECT_EQ(Rows(record, group, {"ANGLE"}), "260;") << group;
    EXPECT_EQ(Rows(record, "PLANE2", {"WEIGHT", "ANGLE"}), "M=2.00|A=30;");
    EXPECT_EQ(Rows(record, "1", {"PHS"}), "45;");
    EXPECT_EQ(Key(record, "CLOCKWISE"), "By Rotation");
    record.byRotation = false;
    EXPECT_EQ(Rows(record, "3", {"ANGLE"}), "100;");
    EXPECT_EQ(Key(record, "CLOCKWISE"), "Counter Rotation");
}

TEST(BalancingReport, GeneralBalancingGroups)
{
    cBalancingData record = Record(BALANCING_GENERAL, 2, 3);
    // In dB the amplitudes are shown with one decimal: 12.345 as 12.3 and 7.26 as 7.3.
    record.units = 'D';
    record.pointAmplitude[0] = 12.345;
    // A phase below 0 is brought into the full turn, so -90 is shown as 270.
    record.pointPhase[0] = Radians(-90);
    // With two planes index 2 is point 2, plane 1. The neighbouring values 49 to 54 are those
    // Record filled in, which shows that the tables advance by the plane count and not by 4.
    record.trialAmplitude[2] = 7.26;
    EXPECT_EQ(Rows(record, "1", {"POINT", "AMP", "PHS"}).substr(0, 12), "1|12.3|270;2");
    EXPECT_EQ(Rows(record, "PLANE1", {"PLANE"}), "1;2;");
    // Each point names its table of trial runs, one row per plane.
    EXPECT_EQ(Render(record, "$(BEGIN 2)$(POINT):$(BEGIN $PLANE_i)$(AMP),$(END);$(END)"),
              "1:49.0,50.0,;2:7.3,52.0,;3:53.0,54.0,;");
    EXPECT_EQ(Rows(record, "4", {"POINT"}), "1;2;3;");
    EXPECT_EQ(Rows(record, "5", {"PLAIN"}), "1;2;");
    EXPECT_EQ(Rows(record, "10", {"POINT"}), "1;2;3;");
    EXPECT_EQ(Render(record, "$(LAYOUT) $(PLAINS) $(POINTS) $(FROT) $(IS_BALANCING) $(IS_ADJUSTING)"),
              "General Balancing 2 3 1480 yes yes");
    EXPECT_EQ(Render(record, "$(UNITS) $(TRIALWEIGHTREMOVE)"), "dB No remove weights");
}

TEST(BalancingReport, AmplitudesInTheQuantitysUnit)
{
    cBalancingData record = Record(BALANCING_GENERAL, 0, 2);
    // These amplitudes are shown with three significant digits, so a large value such as 1234
    // turns to exponent form.
    record.pointAmplitude[0] = 0.012345;
    record.pointAmplitude[1] = 1234;
    record.quantity = 'S';
    record.removeTrialWeights = true;
    EXPECT_EQ(Rows(record, "1", {"AMP"}), "0.0123;1.23e+03;");
    EXPECT_EQ(Render(record, "$(QUANTITY) $(UNITS) $(TRIALWEIGHTREMOVE)"), "Displacement mkm Remove weights");
    // A unit letter without a name of its own is shown as it stands.
    record.units = 'G';
    EXPECT_EQ(Key(record, "UNITS"), "G");
}

TEST(BalancingReport, NoPlanesNoPoints)
{
    const cBalancingData record = Record(BALANCING_GENERAL, 0, 0);
    for (const char* group : {"1", "PLANE1", "PLANE2", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
        EXPECT_EQ(Rows(record, group, {"POINT"}), "") << group;
    // With no trial weight to fail the check, the verdict stays "yes".
    EXPECT_EQ(Key(record, "IS_BALANCING"), "yes");
}

TEST(BalancingReport, IcmRecordsShowTheSecondResultSetAsVibration)
{
    cBalancingData record = Record(BALANCING_ICM, 2, 2);
    // For this kind the vibration table takes its amplitudes from the second result set, not from
    // pointAmplitude, where Record put 17 and 18.
    record.resultSet[1].amplitude[0] = 0.5;
    record.resultSet[1].amplitude[1] = 0.75;
    EXPECT_EQ(Rows(record, "1", {"AMP"}), "0.5;0.75;");
    // The groups of trial runs and of the first two result sets stay empty for this kind; those of
    // sets 3 and 4 are still filled.
    for (const char* group : {"PLANE1", "PLANE2", "2", "3", "4", "5", "6", "PLANE_0"})
        EXPECT_EQ(Rows(record, group, {"POINT", "PLAIN", "AMP"}), "") << group;
    for (const char* group : {"7", "8", "9", "10"})
        EXPECT_NE(Rows(record, group, {"PLAIN"}), "") << group;
    // The key is set to an empty text here. An unset key would come back as its own name.
    EXPECT_EQ(Key(record, "IS_BALANCING"), "");
    // A kind of neither is named "Invalid" and reported as ICM.
    record.kind = 5;
    EXPECT_EQ(Render(record, "$(LAYOUT) $(IS_BALANCING)"), "Invalid ");
    EXPECT_EQ(Rows(record, "1", {"AMP"}), "0.5;0.75;");
}

TEST(BalancingReport, VerdictsOfWeightsAndAmplitudes)
{
    // The first verdict needs the used trial masses above 0. The second needs the same of set 3's
    // masses and amplitudes and of set 4's amplitudes, which group 10 shows. A failed verdict is
    // an empty text, so " yes" means that the first failed and the second held.
    const struct
    {
        const char* name;
        void (*change)(cBalancingData&);
        const char* verdicts;
    } cases[] = {
        {"all positive", [](cBalancingData&) {}, "yes yes"},
        {"trial mass 0", [](cBalancingData& r) { r.trialMass[1] = 0; }, " yes"},
        {"trial mass below 0", [](cBalancingData& r) { r.trialMass[0] = -1; }, " yes"},
        {"set 3 mass 0", [](cBalancingData& r) { r.resultSet[2].mass[1] = 0; }, "yes "},
        {"set 3 amplitude 0", [](cBalancingData& r) { r.resultSet[2].amplitude[0] = 0; }, "yes "},
        {"group 10 amplitude 0", [](cBalancingData& r) { r.resultSet[3].amplitude[1] = 0; }, "yes "},
        {"group 6 amplitude 0", [](cBalancingData& r) { r.resultSet[1].amplitude[1] = 0; }, "yes yes"},
        {"set 4 mass 0", [](cBalancingData& r) { r.resultSet[3].mass[0] = 0; }, "yes yes"},
        // Entries past the used counts do not count.
        {"unused trial mass 0", [](cBalancingData& r) { r.trialMass[3] = 0; }, "yes yes"},
    };
    for (const auto& c : cases)
    {
        cBalancingData record = Record(BALANCING_GENERAL, 2, 2);
        c.change(record);
        EXPECT_EQ(Render(record, "$(IS_BALANCING) $(IS_ADJUSTING)"), c.verdicts) << c.name;
    }
}

TEST(BalancingReport, CountsBeyondTheArraysAreHeldWithinThem)
{
    // A record filled in memory can claim more than it holds; its report stays within the arrays.
    const cBalancingData record = Record(BALANCING_GENERAL, 9, 40);
    // The counts 9 and 40 are cut to the 4 planes and 16 points that the arrays have room for.
    EXPECT_EQ(Render(record, "$(PLAINS) $(POINTS)"), "4 16");
    // The tables of trial runs are numbered from 0, so this is the one of the sixteenth and last
    // point. Its 4 rows are the planes after the cut.
    const std::string rows = Rows(record, "PLANE_15", {"AMP"});
    EXPECT_EQ(std::count(rows.begin(), rows.end(), ';'), 4);
}
