// The off-route record: its blob for every kind, the blobs it refuses, the hand-over of its values when
// copied, the vectors made from its channels, and its report through the template engine.

#include "RotorNode/records/coffroute_data.h"
#include "RotorNode/records/tests/report_render.h"

#include "testsupport/scoped_locale.h"
#include "wxDbVibro/archive/wxvector.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A record of kind with channelMask and points, its N values counting up from 0.
cOffrouteData Record(int kind, std::uint8_t mask, int points, int sampleRate = 2560)
{
    // GetValueCount works from kind, channelMask and points, so these are set before the array is
    // sized. Callers that change one of them later keep the array made here.
    cOffrouteData record;
    record.kind = kind;
    record.recordType = 2;
    record.channelMask = mask;
    record.points = points;
    record.sampleRate = sampleRate;
    record.quantity = 'V';
    record.detector = 'R';
    record.units = 'M';
    record.tacho = 'T';
    record.device = "QT-5810";
    record.comment = "Pump 1";
    // Milliseconds since the epoch that read 14:07:09 in UTC. The description and DATE tests
    // expect this clock time, so they depend on the time zone in which the text is formatted.
    record.time = wxDateTime(wxLongLong(1709647629000LL));
    const int count = record.GetValueCount();
    // The array passes to the record. Returning the record by value is fine with or without a
    // copy, because a copy takes the pointer over and leaves the source with null.
    record.data = new double[count];
    for (int i = 0; i < count; ++i)
        record.data[i] = i;
    return record;
}

// One row of the round-trip test. values is the expected GetValueCount, and size is the expected
// blob length: 232 bytes before the values plus 8 for each value, so 2 values give 248.
struct KindCase
{
    const char* name;
    int kind;
    std::uint8_t mask;
    int points;
    int values;
    int size;
};

// C is the number of bits set in mask, so mask 5 means two channels and 2 x 1024 = 2048 waveform
// values. A spectrum divides by 2.56: 1024 / 2.56 = 400. Overall and PeakAndPhase hold 2 and 5
// values whatever mask and points say, which is why 99999 points still give 272 bytes.
const KindCase kKinds[] = {
    {"Overall", OFFROUTE_OVERALL, 3, 1024, 2, 248},
    {"PeakAndPhase", OFFROUTE_PEAK_PHASE, 1, 99999, 5, 272},
    {"Waveform", OFFROUTE_WAVEFORM, 5, 1024, 2048, 232 + 8 * 2048},
    {"Spectrum", OFFROUTE_SPECTRUM, 1, 1024, 400, 232 + 8 * 400},
    // Two channels of 1000 points: 781 values, one more than two channels of 390 lines.
    {"EnvelopeSpectrum", OFFROUTE_ENVELOPE_SPECTRUM, 3, 1000, 781, 232 + 8 * 781},
    {"EnvelopeWaveform", OFFROUTE_ENVELOPE_WAVEFORM, 2, 16, 16, 232 + 8 * 16},
    // A kind this system does not know is kept with C x P values.
    {"Invalid", 8, 7, 10, 30, 232 + 8 * 30},
};

class OffrouteKinds : public ::testing::TestWithParam<KindCase>
{
};
} // namespace

// Takes a record to a blob, back to a record and to a blob again. Comparing the two blobs also
// covers fields that have no expectation of their own here.
TEST_P(OffrouteKinds, WriteAndReadBack)
{
    const KindCase& c = GetParam();
    cOffrouteData record = Record(c.kind, c.mask, c.points);
    // Record leaves these fields alone. They get values that differ from one another, so that a
    // field stored at the wrong place or dropped shows up.
    record.window = 0x1203;
    record.averages = 8;
    record.settings2 = 0x5a;
    record.reserved1[17] = 0x11;
    record.reserved2[1] = 0x22;
    record.fMin = 10;
    record.fMax = 1000;
    record.harmonic = 2;
    record.windowFlag = 1;
    ASSERT_EQ(record.GetValueCount(), c.values);
    EXPECT_EQ(record.GetSize(), c.size);
    const std::vector<unsigned char> blob = Blob(record);
    EXPECT_EQ(blob.size(), static_cast<std::size_t>(c.size));
    // Writing a second time gives the same bytes, so Write neither changes the record nor gives
    // its values away.
    EXPECT_EQ(Blob(record), blob);
    // The parameter block lies at 176 as in memory: points at 180, the second settings byte at 189.
    EXPECT_EQ(blob[180], c.points & 0xff);
    EXPECT_EQ(blob[189], 0x5a);
    EXPECT_EQ(blob[226], 0x03);

    cOffrouteData back;
    // The source file is not part of the blob. It is set before the read to show that reading
    // leaves it as it was.
    back.sourceFile = "/kept.bin";
    ASSERT_TRUE(ReadBlob(back, blob));
    EXPECT_EQ(back.sourceFile, "/kept.bin");
    EXPECT_EQ(back.device, "QT-5810");
    EXPECT_EQ(back.comment, "Pump 1");
    EXPECT_EQ(back.time, record.time);
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.recordType, 2);
    EXPECT_EQ(back.points, c.points);
    EXPECT_EQ(back.window, 0x1203);
    EXPECT_EQ(back.reserved1[17], 0x11);
    EXPECT_EQ(back.reserved2[1], 0x22);
    EXPECT_EQ(back.fMax, 1000);
    ASSERT_NE(back.data, nullptr);
    // Record stores the index as the value, so a correct last value means that the whole run
    // arrived in order: for 781 values, element 780 is 780.
    EXPECT_EQ(back.data[c.values - 1], c.values - 1);
    EXPECT_EQ(Blob(back), blob);
    EXPECT_EQ(back.GetTypeName(), record.GetKindName());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OffrouteKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffrouteRecord, KindNames)
{
    // The values 1 and 8 lie just outside the known kinds 2 to 7, so both ends of the range are
    // covered.
    const std::pair<int, const char*> names[] = {
        {2, "Overall"},           {3, "Waveform"},       {4, "Spectrum"}, {5, "Envelope waveform"},
        {6, "Envelope spectrum"}, {7, "Peak and phase"}, {1, "Invalid"},  {8, "Invalid"}};
    for (const auto& [kind, name] : names)
    {
        sOffrouteData record;
        record.kind = kind;
        EXPECT_EQ(record.GetKindName(), name) << kind;
    }
}

// A failed read must not leave a half-filled record: values, header texts and time all go back to
// empty, while the source file name stays.
TEST(OffrouteRecord, RefusedBlobsLeaveTheRecordEmpty)
{
    // One channel of 64 points makes 232 + 8 x 64 = 744 bytes. The damages below start from this
    // valid blob, so that a refusal comes from the damage alone.
    const std::vector<unsigned char> waveform = Blob(Record(OFFROUTE_WAVEFORM, 1, 64));
    struct Damage
    {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> apply;
    };
    // Offset 180 holds points and offset 188 the channel mask. Mask 0xff with 2^30 points asks for
    // 2^33 values; 2^24 points ask for 128 MiB where 512 bytes of values follow. The cuts at 200
    // and 100 fall behind and before the parameter block's start at 176.
    const Damage damages[] = {
        {"points below 0", [](auto& blob) { SetStoredInt(blob, 180, -1); }},
        // Eight channels of 2^30 points: more values than an int counts.
        {"C x P overflows", [](auto& blob) { SetStoredInt(blob, 180, 1 << 30), blob[188] = 0xff; }},
        // The count fits, the stream holds far less: nothing beyond what was read is kept.
        {"values promised beyond the stream", [](auto& blob) { SetStoredInt(blob, 180, 1 << 24); }},
        {"one value short", [](auto& blob) { blob.resize(blob.size() - 8); }},
        {"cut in the parameter block", [](auto& blob) { blob.resize(200); }},
        {"cut in the header", [](auto& blob) { blob.resize(100); }},
        {"empty", [](auto& blob) { blob.clear(); }},
    };
    for (const Damage& damage : damages)
    {
        std::vector<unsigned char> blob = waveform;
        damage.apply(blob);
        // The target already holds two values, a comment and a time. Starting with an empty record
        // would not show whether a failed read clears what was there.
        cOffrouteData record = Record(OFFROUTE_OVERALL, 3, 0);
        record.sourceFile = "/kept.bin";
        EXPECT_FALSE(ReadBlob(record, blob)) << damage.name;
        EXPECT_EQ(record.data, nullptr) << damage.name;
        EXPECT_EQ(record.kind, 0) << damage.name;
        EXPECT_EQ(record.points, 0) << damage.name;
        EXPECT_EQ(record.comment, "") << damage.name;
        EXPECT_FALSE(record.time.IsValid()) << damage.name;
        EXPECT_EQ(record.sourceFile, "/kept.bin") << damage.name;
    }
}

// A waveform with negative points is refused, but an overall record does not use points for its
// count. It still has 232 + 2 x 8 = 248 bytes, and -7 is carried through unchanged.
TEST(OffrouteRecord, OverallBlobsHoldTwoValuesWhateverPointsHolds)
{
    cOffrouteData record = Record(OFFROUTE_OVERALL, 3, -7);
    EXPECT_EQ(record.GetSize(), 248);
    cOffrouteData back;
    ASSERT_TRUE(ReadBlob(back, Blob(record)));
    EXPECT_EQ(back.points, -7);
}

TEST(OffrouteRecord, WritesNothingForCountsOrValuesItCannotHold)
{
    cOffrouteData negative = Record(OFFROUTE_WAVEFORM, 1, 4);
    // Changed after Record has made the array, since -4 could not size one. The record thus has
    // values but a count below zero.
    negative.points = -4;
    cOffrouteData withoutValues = Record(OFFROUTE_WAVEFORM, 1, 4);
    // Making this copy takes the array away from withoutValues, which then promises four values
    // with a null pointer.
    const cOffrouteData taker(withoutValues);
    for (const cOffrouteData* record : {&negative, &withoutValues})
    {
        wxMemoryOutputStream output;
        EXPECT_FALSE(record->Write(output));
        // The refusal has to come before the first byte is written; otherwise the caller would be
        // left with a header and no values.
        EXPECT_EQ(output.GetLength(), 0);
    }
    EXPECT_EQ(negative.GetSize(), 0);
}

// A copy shares no array with its source: the pointer moves and the source is left with null, so
// it is freed once. The other fields are copied and stay in the source too.
TEST(OffrouteRecord, CopiesHandOverTheValues)
{
    cOffrouteData source = Record(OFFROUTE_WAVEFORM, 1, 8);
    source.sourceFile = "/a.bin";
    const double* values = source.data;
    cOffrouteData copy(source);
    EXPECT_EQ(copy.data, values);
    EXPECT_EQ(source.data, nullptr);
    EXPECT_EQ(source.comment, "Pump 1");
    EXPECT_EQ(copy.comment, "Pump 1");
    EXPECT_EQ(copy.sourceFile, "/a.bin");

    // The target frees its own array (the sanitizer build sees a leak otherwise) and takes the source's.
    cOffrouteData target = Record(OFFROUTE_SPECTRUM, 1, 1024);
    target = copy;
    EXPECT_EQ(target.data, values);
    EXPECT_EQ(copy.data, nullptr);
    EXPECT_EQ(target.kind, OFFROUTE_WAVEFORM);
    // Self-assignment must not run the usual free-and-take steps, which would free the array and
    // then take a dangling or null pointer.
    target = target;
    EXPECT_EQ(target.data, values);
}

TEST(OffrouteRecord, ToVectorDataTakesOneChannel)
{
    const cOffrouteData waveform = Record(OFFROUTE_WAVEFORM, 5, 1024);
    wxVectorData vector;
    int input = 0;
    // The channel counts the bits set in the mask from 0. Mask 5 has bits 0 and 2 set, so channel
    // 1 is the second of them and belongs to input 3.
    ASSERT_TRUE(waveform.ToVectorData(1, vector, input));
    EXPECT_EQ(input, 3);
    EXPECT_EQ(vector.m_name, "Input 3");
    EXPECT_EQ(vector.m_description, "Pump 1 (03/05/24 14:07:09)");
    EXPECT_EQ(vector.m_time, waveform.time);
    const sCompBlock& block = vector.GetBlock();
    EXPECT_EQ(block.Len, 1024);
    EXPECT_EQ(block.Navg, 1);
    // Channels lie one after the other. Channel 1 starts at value 1 x 1024, and as values equal
    // their index it runs from 1024 to 2047.
    EXPECT_EQ(block.data[0], 1024);
    EXPECT_EQ(block.data[1023], 2047);
    EXPECT_DOUBLE_EQ(block.DX, 1.0 / 2560);
    EXPECT_EQ(block.unit, 'V');
    EXPECT_EQ(block.subtype, 'R');
    // The envelope spectrum below has the same tacho 'T' and detector 'R' but gives kind 'S' and
    // subtype 'E', so kind does not come from tacho, and subtype does not come from detector
    // alone.
    EXPECT_EQ(block.kind, 'T');
    EXPECT_EQ(block.flags, 0);

    cOffrouteData spectrum = Record(OFFROUTE_ENVELOPE_SPECTRUM, 1, 1024);
    spectrum.window = 0x0103;
    spectrum.windowFlag = 1;
    spectrum.time = wxDateTime();
    // The vector and input of the waveform are used again, so this also shows that a second call
    // replaces the earlier name, length and data.
    ASSERT_TRUE(spectrum.ToVectorData(0, vector, input));
    EXPECT_EQ(input, 1);
    EXPECT_EQ(vector.m_description, "Pump 1");
    EXPECT_EQ(vector.GetBlock().Len, 400);
    // The step between lines is the sample rate over the points: 2560 / 1024 = 2.5, so 400 lines
    // reach 1000.
    EXPECT_DOUBLE_EQ(vector.GetBlock().DX, 2.5);
    EXPECT_EQ(vector.GetBlock().subtype, 'E');
    EXPECT_EQ(vector.GetBlock().kind, 'S');
    // The expected flags are the low byte 0x03 of window with 0x80 added.
    EXPECT_EQ(vector.GetBlock().flags, 0x83);
}

// A refusal leaves both outputs alone: input keeps its 99 and the vector stays without data.
TEST(OffrouteRecord, ToVectorDataRefuses)
{
    const cOffrouteData overall = Record(OFFROUTE_OVERALL, 3, 16);
    const cOffrouteData noRate = Record(OFFROUTE_WAVEFORM, 1, 16, 0);
    cOffrouteData handedOver = Record(OFFROUTE_WAVEFORM, 1, 16);
    // This copy holds the values and is a valid one-channel record, so its two cases fail for the
    // channel number alone. handedOver is the record left without values.
    const cOffrouteData taken(handedOver);
    // Fewer than 2.56 points make a spectrum of no lines.
    const cOffrouteData noLines = Record(OFFROUTE_SPECTRUM, 1, 2);
    // The cases hold pointers, since storing the records themselves would copy them and so take
    // their values away.
    const std::tuple<const char*, const cOffrouteData*, int> cases[] = {
        {"overall", &overall, 0},
        {"channel beyond C", &taken, 1},
        {"negative channel", &taken, -1},
        {"sample rate 0", &noRate, 0},
        {"values handed over", &handedOver, 0},
        {"spectrum of no lines", &noLines, 0},
    };
    for (const auto& [name, record, channel] : cases)
    {
        wxVectorData vector;
        int input = 99;
        EXPECT_FALSE(record->ToVectorData(channel, vector, input)) << name;
        EXPECT_EQ(input, 99) << name;
        EXPECT_FALSE(vector.HasData()) << name;
    }
}

TEST(OffrouteReport, OverallAndPeakValues)
{
    cOffrouteData overall = Record(OFFROUTE_OVERALL, 3, 0);
    overall.data[0] = 0.5;
    overall.data[1] = 12.345;
    overall.fMin = 10;
    overall.fMax = 1000.4;
    overall.averages = 4;
    // In an overall record value 0 belongs to input 1 and value 1 to input 2. A key without a
    // value comes out as its own name, here PHS.
    EXPECT_EQ(Rows(overall, "1", {"POINT", "AMP", "PHS"}), "1|0.5|PHS;2|12.3|PHS;");
    EXPECT_EQ(Render(overall, "$(IS_OVERALL) $(FMIN) $(FMAX) $(NAVG) $(IS_PHASE) $(FRANGE) $(LENGTH)"),
              "yes 10 1000 4 IS_PHASE FRANGE LENGTH");
    EXPECT_EQ(Render(overall, "$(LAYOUT);$(QUANTITY);$(DETECTOR);$(UNITS);$(TACHO)"),
              "Overall;Velocity;RMS;mm/sec;Tachometer");
    overall.units = 'D';
    // The unit letter changes the unit's text and not the numbers, which stay as they were with
    // mm/sec.
    EXPECT_EQ(Rows(overall, "1", {"AMP"}), "0.5;12.3;");
    // Inputs above 2 have no value in an overall record.
    overall.channelMask = 0xff;
    EXPECT_EQ(Rows(overall, "1", {"POINT"}), "1;2;");

    cOffrouteData peak = Record(OFFROUTE_PEAK_PHASE, 0xfe, 0);
    const double values[] = {0.25, 3.5, 1.0, 1.5707963267948966, 1480.4};
    // A peak record has five values, exactly what this copy writes.
    std::memcpy(peak.data, values, sizeof(values));
    peak.harmonic = 2;
    peak.detector = 'A';
    peak.units = 'G';
    peak.tacho = 'S';
    // Mask 0xfe leaves out input 1, and inputs above 2 have no value, so one row remains. Its
    // amplitude is value 1, and its phase is value 3 turned from radians to degrees: pi / 2 gives
    // 90.
    EXPECT_EQ(Rows(peak, "1", {"POINT", "AMP", "IS_PHASE", "PHS"}), "2|3.5|yes|90;");
    EXPECT_EQ(Render(peak, "$(IS_PHASE) $(RPM) $(HARM) $(IS_OVERALL) $(DETECTOR) $(UNITS) $(TACHO)"),
              "yes 1480 2 IS_OVERALL Amplitude G Stroboscope");
}

TEST(OffrouteReport, WaveformAndSpectrumValues)
{
    cOffrouteData spectrum = Record(OFFROUTE_SPECTRUM, 1, 1024);
    spectrum.quantity = 'S';
    spectrum.detector = 'P';
    spectrum.units = 'D';
    spectrum.tacho = 'H';
    // The frequency range is the sample rate over 2.56, 2560 / 2.56 = 1000, which agrees with 400
    // lines of 2.5 each.
    EXPECT_EQ(Render(spectrum, "$(FRANGE) $(LENGTH_NAME) $(LENGTH) $(IS_OVERALL) $(RPM)"),
              "1000 Lines number 400 IS_OVERALL RPM");
    EXPECT_EQ(Render(spectrum, "$(QUANTITY);$(DETECTOR);$(UNITS);$(TACHO)"),
              "Displacement;Peak-Peak;dB;By hand");
    EXPECT_EQ(Rows(spectrum, "1", {"POINT"}), "");

    cOffrouteData waveform = Record(OFFROUTE_ENVELOPE_WAVEFORM, 5, 512);
    waveform.quantity = 'A';
    // LENGTH is per channel: mask 5 has two channels and 1024 values, yet 512 is shown. The unit
    // text needs quantity and units together: 'M' reads mm/sec with 'V' and m/sec^2 with 'A'.
    EXPECT_EQ(Render(waveform, "$(LENGTH_NAME) $(LENGTH) $(LAYOUT) $(UNITS)"),
              "Sampling length 512 Envelope waveform m/sec^2");
    cOffrouteData empty = Record(OFFROUTE_WAVEFORM, 0, 512);
    // With no bit set in the mask there is no channel, and the length is 0 rather than the 512
    // points.
    EXPECT_EQ(Key(empty, "LENGTH"), "0");
}

TEST(OffrouteReport, HeadValues)
{
    cOffrouteData record = Record(OFFROUTE_OVERALL, 3, 0);
    record.device = "<b>M&K</b>";
    record.version = "1.02";
    record.reportId = "R'7";
    record.comment = "a \"b\"";
    record.deviceId = 42;
    EXPECT_EQ(Render(record, "$(DATE)|$(DEVICE)|$(DEVICE_ID)|$(DEVICE_VER)|$(REPORT_ID)|$(COMMENT)"),
              "03/05/24 14:07:09|&lt;b&gt;M&amp;K&lt;/b&gt;|42|1.02|R&#39;7|a &quot;b&quot;");
    // The value changes from day to day, so the test asks only that the key was replaced and did
    // not come out as its own name.
    EXPECT_NE(Key(record, "TODAY"), "TODAY");
    record.time = wxDateTime();
    // A record without a valid time gives an empty text, not the key's name and not an invalid
    // date.
    EXPECT_EQ(Key(record, "DATE"), "");

    // The caller's pairs come last and stand as given.
    const OffrouteDataBase::ExtraValues extra = {{"DEVICE", "<i>x</i>"}, {"MACHINE", "Fan"}};
    // The caller's DEVICE wins over the record's, and its markup is not escaped, unlike the
    // record's own texts above.
    EXPECT_EQ(Render(record, "$(DEVICE) $(MACHINE) $(DEVICE_ID)", &extra), "<i>x</i> Fan 42");
}

TEST(OffrouteReport, NumbersInTheUsersNotation)
{
    cOffrouteData record = Record(OFFROUTE_OVERALL, 3, 0);
    record.data[0] = 0.5;
    record.data[1] = 12.345;
    record.fMax = 1000.4;
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        // Lives for one pass of the loop, so the second locale does not build on the first. The
        // same record serves both, as formatting does not alter it.
        const ScopedLocale locale(name, LC_NUMERIC);
        EXPECT_EQ(Rows(record, "1", {"AMP"}), "0,5;12,3;") << name;
        // Whole numbers get no thousands separator, even where the locale has one.
        EXPECT_EQ(Key(record, "FMAX"), "1000") << name;
    }
}

TEST(OffrouteReport, StreamsThatCannotServe)
{
    const cOffrouteData record = Record(OFFROUTE_OVERALL, 3, 0);
    const std::string text = "$(DEVICE)";
    // The stream reads from text without copying it, so text has to outlive the stream.
    wxMemoryInputStream input(text.data(), text.size());
    // The folder does not exist, so the stream never opens. The template is readable here, which
    // leaves the output as the cause of the failure.
    wxFFileOutputStream closed("/nonexistent/report.html");
    EXPECT_FALSE(record.FillReport(input, closed));

    wxFFileInputStream missing("/nonexistent/template.html");
    wxMemoryOutputStream output;
    EXPECT_FALSE(record.FillReport(missing, output));
    // A template that cannot be read must leave the output empty, not with a partial report.
    EXPECT_EQ(output.GetLength(), 0);
}
