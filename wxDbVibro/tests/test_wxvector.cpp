// The vector record: unit conversion, instances, the archived header, and the computation library's
// entries on signals whose values are known.

#include "testsupport/log_capture.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The static set-up runs once, before the suite's first test, so the program folder is known
// before a test names a computation library.
class VectorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }
};

// The block only points into the caller's vector. That vector must outlive the block, must not be
// resized while the block is in use, and must hold len x navg values.
sCompBlock Block(std::vector<double>& values, int len, int navg, double dx, char unit, char kind)
{
    // Value-initialised, so the fields not set below hold no stray values. A zero in flags, for
    // instance, reads as window code 0.
    sCompBlock b{};
    b.data = values.data();
    b.Len = len;
    b.Navg = static_cast<std::int16_t>(navg);
    b.DX = dx;
    b.unit = unit;
    b.kind = kind;
    return b;
}

// Takes the block by value, so the output unit and parameters set here never reach the caller's
// block, though the values behind data are still shared. Without ok the call must succeed; with
// it, the caller judges the outcome.
double Call(const wxString& function, sCompBlock b, char out, std::vector<double> params, bool* ok = nullptr)
{
    b.outUnit = out;
    b.sourceKind = b.kind;
    b.paramCount = static_cast<int>(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        b.params[i] = params[i];
    // A NaN start means that an entry which reports success without storing a result still fails
    // the comparison, since NaN is neither equal nor near to anything.
    double result = NAN;
    const bool done = wxVectorData::Compute("comp_1", function, &b, &result);
    if (ok)
        *ok = done;
    else
        EXPECT_TRUE(done) << function;
    return result;
}
} // namespace

TEST_F(VectorTest, SpectrumConversionScalesEachLineAndKeepsLineZero)
{
    const double df = 0.5;
    std::vector<double> v(64, 1.0);
    wxVectorData rec;
    ASSERT_TRUE(rec.SetData(Block(v, 64, 1, df, 'V', 'S')));

    std::vector<double> acc, disp;
    // The return value is the number of lines delivered, which equals Len whatever the number of
    // instances.
    ASSERT_EQ(rec.GetInstance('A', acc, 0), 64);
    ASSERT_EQ(rec.GetInstance('S', disp, 0), 64);
    EXPECT_EQ(acc[0], 1.0);
    EXPECT_EQ(disp[0], 1.0);
    // From acceleration to displacement: two passes.
    std::vector<double> ones(64, 1.0), twice;
    wxVectorData accRec;
    ASSERT_TRUE(accRec.SetData(Block(ones, 64, 1, df, 'A', 'S')));
    ASSERT_EQ(accRec.GetInstance('S', twice, 0), 64);
    EXPECT_EQ(twice[0], 1.0);
    for (int j : {1, 10, 15, 16, 40, 63})
    {
        const double f = j * df;
        const double w = 2 * M_PI * df * j * 0.001;
        // Below 8 Hz the division by a small w would blow up the low lines, so each division is
        // weighted by (f/8) squared: 0.88 at 7.5 Hz, 0.0039 at 0.5 Hz.
        const double taper = f < 8 ? (f / 8) * (f / 8) : 1.0;
        EXPECT_NEAR(acc[j], w, 1e-12 * w) << j;
        EXPECT_NEAR(disp[j], taper / w, 1e-12 / w) << j;
        EXPECT_NEAR(twice[j], taper * taper / w / w, 1e-9 / w / w) << j;
    }
    // The record itself stays as it was.
    EXPECT_EQ(rec.GetUnit(), 'V');
    // GetInstance converts into the caller's vector. Writing the result back into the record would
    // make a second request convert twice.
    EXPECT_EQ(rec.GetBlock().data[5], 1.0);
}

TEST_F(VectorTest, InstancesAndTheirMean)
{
    std::vector<double> v;
    // Instances lie one after another in a single array: value j of instance i is at i x Len + j
    // and holds 10i + j here.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            v.push_back(i * 10.0 + j);
    wxVectorData rec;
    ASSERT_TRUE(rec.SetData(Block(v, 8, 4, 1.0, 'A', 'S')));
    std::vector<double> out;
    // Index -1 asks for the mean over the instances: (0 + 10 + 20 + 30) / 4 = 15, plus j.
    ASSERT_EQ(rec.GetInstance('A', out, -1), 8);
    for (int j = 0; j < 8; ++j)
        EXPECT_DOUBLE_EQ(out[j], 15.0 + j);
    // Instances count from zero, so index 2 is the third one and its value 3 is 2 x 10 + 3 = 23.
    ASSERT_EQ(rec.GetInstance('A', out, 2), 8);
    EXPECT_EQ(out[3], 23.0);
    // With four instances the last valid index is 3. An index past it returns 0 and empties the
    // vector, so values from the request before cannot be taken for an answer.
    EXPECT_EQ(rec.GetInstance('A', out, 4), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(VectorTest, ArchivedEntryRoundTripsAndShortOrBadHeadersAreRefused)
{
    std::vector<double> v(2048);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = std::sin(0.01 * i);
    sCompBlock b = Block(v, 1024, 2, 1.0 / 2560, 'A', 'T');
    b.F0 = 24.5;
    b.rangeUse = 77;
    b.subtype = 'R';
    // The flags byte carries the window code in its low bits and the marks, such as
    // compF0Measured, above them; both must survive the archive together.
    b.flags = 2 | compF0Measured;
    wxVectorData rec;
    ASSERT_TRUE(rec.SetData(b));
    wxMemoryOutputStream out;
    ASSERT_TRUE(rec.Write(out));
    // A 28-byte header is followed by the bare values: 1024 x 2 doubles of 8 bytes make 16384.
    ASSERT_EQ(out.GetLength(), 28u + 16384u);
    std::vector<unsigned char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    // Field by field, little-endian.
    EXPECT_EQ(bytes[16] | bytes[17] << 8, 1024);
    // Navg takes two bytes from offset 20, after the four of Len at 16; a value of 2 shows in the
    // low byte alone.
    EXPECT_EQ(bytes[20], 2);
    EXPECT_EQ(bytes[23], 77);
    EXPECT_EQ(bytes[24], 'A');
    EXPECT_EQ(bytes[26], 'T');
    EXPECT_EQ(bytes[27], 2 | compF0Measured);

    wxVectorData back;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetBlock().Len, 1024);
    EXPECT_EQ(back.GetBlock().Navg, 2);
    EXPECT_EQ(back.GetBlock().F0, 24.5);
    EXPECT_EQ(back.GetBlock().data[2047], v[2047]);

    // Each case states how many bytes of the good record are kept and which Len and Navg are then
    // written over its header.
    struct Case
    {
        const char* what;
        size_t size;
        std::int32_t len;
        std::int16_t navg;
    };
    // The first two cases promise more values than follow the header, the next three hold counts
    // that are not usable. The last multiplies to about 7 x 10^13 values, a product that does not
    // fit 32 bits, so a size check done in int could wrap round and pass.
    for (const Case& c : {Case{"one byte short", bytes.size() - 1, 1024, 2}, Case{"header only", 28, 1024, 2},
                          Case{"Len zero", bytes.size(), 0, 2}, Case{"Len negative", bytes.size(), -4, 2},
                          Case{"Navg negative", bytes.size(), 1024, -2},
                          Case{"Len x Navg beyond any entry", bytes.size(), 0x7fffffff, 0x7fff}})
    {
        // The record is cut first and patched afterwards. Even the shortest copy, 28 bytes, still
        // contains both patched fields, which end at byte 22.
        std::vector<unsigned char> bad(bytes.begin(), bytes.begin() + c.size);
        std::memcpy(bad.data() + 16, &c.len, 4);
        std::memcpy(bad.data() + 20, &c.navg, 2);
        wxMemoryInputStream badIn(bad.data(), bad.size());
        // The same record object is used throughout and holds the good data when the loop starts,
        // so a refused read must also drop what was there before.
        EXPECT_FALSE(back.Read(badIn)) << c.what;
        EXPECT_FALSE(back.HasData()) << c.what;
        EXPECT_EQ(back.GetValueCount(), 0u) << c.what;
    }
}

TEST_F(VectorTest, BandRmsOfASineLine)
{
    // A sine of amplitude 3 at 50 Hz shows its RMS at line 50 of a 1 Hz spectrum.
    const double a = 3.0;
    std::vector<double> v(400, 0.0);
    // A spectrum line holds the RMS of its component, not the amplitude: 3 / sqrt 2, about 2.121.
    v[50] = a / std::sqrt(2.0);
    sCompBlock b = Block(v, 400, 1, 1.0, 'A', 'S');
    EXPECT_NEAR(Call("CompRMS_F1_F2", b, 'A', {40, 60}), a / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(Call("CompRMS_F1_F2", b, 'A', {60, 100}), 0.0, 1e-12);
    EXPECT_NEAR(Call("CompFmax_F1_F2", b, 'A', {10, 100}), 50.0, 1e-9);
    // This entry answers with the amplitude, so the line's 2.121 is multiplied by sqrt 2 and gives
    // 3 again.
    EXPECT_NEAR(Call("CompStdmax_F1_F2", b, 'A', {10, 100}), a, 1e-9);
    // In velocity the line is divided by 2 pi f 0.001.
    EXPECT_NEAR(Call("CompRMS_F1_F2", b, 'V', {40, 60}), a / std::sqrt(2.0) / (2 * M_PI * 50 * 0.001), 1e-9);

    // With F0 at 25 Hz the parameter 2.0 is a multiple of it: 2 x 25 = 50 Hz, the line that holds
    // the sine.
    b.F0 = 25;
    EXPECT_NEAR(Call("CompRMS_FR", b, 'A', {2.0}), a / std::sqrt(2.0), 1e-12);
    // The channel check's measure: an acceleration's RMS, a velocity's RMS, a displacement's peak-to-peak.
    EXPECT_NEAR(Call("CompStd_FR", b, 'A', {2.0}), a / std::sqrt(2.0), 1e-12);
    // At 50 Hz the divisor is about 0.314, so 2.121 becomes 6.75. The line lies above 8 Hz, so no
    // taper enters.
    const double velocity = a / std::sqrt(2.0) / (2 * M_PI * 50 * 0.001);
    EXPECT_NEAR(Call("CompStd_FR", b, 'V', {2.0}), velocity, 1e-9);
    // A second division gives the displacement's RMS, about 21.5, and the factor 2 sqrt 2 turns
    // the RMS of a sine into its peak-to-peak, about 60.8.
    EXPECT_NEAR(Call("CompStd_FR", b, 'S', {2.0}), 2 * std::sqrt(2.0) * velocity / (2 * M_PI * 50 * 0.001),
                1e-6);
    // The estimate comes from the values: it is the frequency of the only line that is not zero,
    // 50, and not the 25 written in F0.
    EXPECT_NEAR(Call("EstimateRPM", b, 0, {}), 50.0, 1e-9);

    wxVectorData rec;
    ASSERT_TRUE(rec.SetData(b));
    // Four edges bound three bands, 10 to 40, 40 to 60 and 60 to 200 Hz. The output needs as many
    // slots as there are edges, one more than the bands.
    const double edges[] = {10, 40, 60, 200};
    double out[4] = {};
    ASSERT_TRUE(rec.ComputeBandRms(edges, 3, out, 'A'));
    EXPECT_NEAR(out[0], 0.0, 1e-12);
    EXPECT_NEAR(out[1], a / std::sqrt(2.0), 1e-12);
    // The slot after the last band repeats that band's value.
    EXPECT_EQ(out[3], out[2]);
}

// The band values of a record equal, bit for bit, one library call per band on the record's own block,
// whatever instances and units it has.
TEST_F(VectorTest, BandValuesEqualOneLibraryCallPerBand)
{
    // The cases cover no conversion, one and two divisions and one multiplication, with one
    // instance and with several, because averaging and conversion must happen in the same way on
    // both paths.
    const struct
    {
        const char* name;
        int navg;
        char unit, wanted;
    } cases[] = {
        {"same unit", 1, 'A', 'A'},
        {"acceleration to velocity", 1, 'A', 'V'},
        {"three instances to displacement", 3, 'A', 'S'},
        {"velocity to acceleration", 2, 'V', 'A'},
    };
    for (const auto& c : cases)
    {
        std::vector<double> v(512 * c.navg);
        for (size_t j = 0; j < v.size(); ++j)
            v[j] = 0.01 + 0.5 * std::fabs(std::sin(0.37 * j)) / (1 + j % 64);
        const sCompBlock b = Block(v, 512, c.navg, 2.5, c.unit, 'S');
        wxVectorData rec;
        ASSERT_TRUE(rec.SetData(b)) << c.name;
        const double edges[] = {2, 20, 150, 600, 1000, 1270};
        double out[6] = {};
        ASSERT_TRUE(rec.ComputeBandRms(edges, 5, out, c.wanted)) << c.name;
        // Compared exactly, not within a tolerance: even a different order of summing could change
        // the last bits and fail here.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(out[k], Call("CompRMS_F1_F2", b, c.wanted, {edges[k], edges[k + 1]}))
                << c.name << " band " << k;
    }
}

TEST_F(VectorTest, WaveformEntries)
{
    // 8 whole periods of a sine of amplitude 2 over 1024 samples: RMS 2/sqrt 2, excess -1.5.
    const double a = 2.0;
    const double dt = 1.0 / 1024;
    std::vector<double> v(1024);
    for (int i = 0; i < 1024; ++i)
        v[i] = a * std::sin(2 * M_PI * 8 * i * dt);
    const sCompBlock b = Block(v, 1024, 1, dt, 'A', 'T');
    EXPECT_NEAR(Call("CompRMS", b, 'A', {}), a / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Call("CompMax", b, 'A', {}), a, 1e-9);
    EXPECT_NEAR(Call("CompMin", b, 'A', {}), -a, 1e-9);
    // For a sine the mean fourth power is 3/8 of a^4 and the squared mean square is 1/4 of a^4.
    // Their ratio is 1.5, and less the 3 of a normal distribution that leaves -1.5.
    EXPECT_NEAR(Call("CompExc", b, 'A', {}), -1.5, 1e-6);
    // The spectrum of the waveform (uniform window, the sine at a line centre).
    EXPECT_NEAR(Call("CompRMS_F1_F2", b, 'A', {5, 12}), a / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Call("CompRMS_F1_F2", b, 'A', {20, 200}), 0.0, 1e-9);
    // Converted in place to velocity as a waveform: 8 periods of 8 Hz lie at the high-pass corner, so
    // take 100 periods of 100 Hz.
    std::vector<double> fast(1024);
    for (int i = 0; i < 1024; ++i)
        fast[i] = a * std::sin(2 * M_PI * 100 * i * dt);
    wxVectorData rec;
    sCompBlock fb = Block(fast, 1024, 1, dt, 'A', 'T');
    ASSERT_TRUE(rec.SetData(fb));
    // The wanted unit is set on the record's own block, and the 0 passed below leaves that choice
    // in force.
    rec.GetBlock().outUnit = 'V';
    const double edges[] = {50, 200};
    double out[2] = {};
    ASSERT_TRUE(rec.ComputeBandRms(edges, 1, out, 0));
    // Unlike GetInstance, this path changes the record: its values and its unit letter are now
    // those of velocity.
    EXPECT_EQ(rec.GetUnit(), 'V');
    // The expected value is 1.414 / 0.628, about 2.25. The tolerance of 5 percent allows for what
    // the filtering of a finite waveform does at its ends.
    EXPECT_NEAR(out[0], a / std::sqrt(2.0) / (2 * M_PI * 100 * 0.001), 0.05 * out[0]);

    bool ok = true;
    // With Len zero there is nothing to average; the call must report failure, which passing ok
    // lets the test see.
    Call("CompRMS", Block(v, 0, 1, dt, 'A', 'T'), 'A', {}, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(VectorTest, LibraryNamesAreBareAndMissingOnesAreReported)
{
    std::vector<double> v(8, 1.0);
    const sCompBlock b = Block(v, 8, 1, 1.0, 'A', 'S');
    // A marker no entry has computed. It must still be 42 at the end, since a refused call leaves
    // the caller's result alone.
    double result = 42;
    // Folders, an extension and a space in the name are refused with the same message as a library
    // that does not exist, so a caller has one failure to handle.
    for (const char* name : {"../bin/comp_1", "/tmp/comp_1", "comp_1.dll", "comp 1", "", "no_such_lib"})
    {
        // A fresh capture for each name, so a message from the round before cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_FALSE(wxVectorData::Compute(name, "CompRMS", &b, &result)) << name;
        EXPECT_TRUE(log.HasErrorContaining(wxString::Format("Error loading \"%s\"!", name))) << name;
    }
    LogCapture log;
    // Here the library loads and only the entry is absent, which has a message of its own naming
    // the function.
    EXPECT_FALSE(wxVectorData::Compute("comp_1", "NoSuchEntry", &b, &result));
    EXPECT_TRUE(log.HasErrorContaining("Function \"NoSuchEntry\" not found!"));
    EXPECT_EQ(result, 42);
}

TEST_F(VectorTest, Names)
{
    EXPECT_EQ(wxVectorData::GetWindowName(0), "Uniform");
    // A window code without a name of its own falls back to that of code 0.
    EXPECT_EQ(wxVectorData::GetWindowName(9), "Uniform");
    EXPECT_EQ(wxVectorData::GetWindowName(200), "Uniform");
    EXPECT_EQ(wxVectorData::GetWindowName(6), "Flattop");
    EXPECT_EQ(wxVectorData::GetQuantityName('V', 'E'), "Envelope, Velocity");
    EXPECT_EQ(wxVectorData::GetUnitName('S', 'C'), "Rel");
    EXPECT_EQ(wxVectorData::GetUnitName('S', 'P'), "mkm");

    // Type names depend on both letters, argument units on the kind alone. A subtype unknown for
    // kind 'S' makes the type "Invalid" but keeps Frequency and Hz, while an unknown kind is given
    // the argument of a waveform.
    const struct
    {
        char kind;
        char subtype;
        const char* type;
        const char* argument;
        const char* unit;
    } kinds[] = {
        {'S', 'R', "Spectrum", "Frequency", "Hz"},    {'S', 'E', "Envelope spectrum", "Frequency", "Hz"},
        {'S', 'A', "Invalid", "Frequency", "Hz"},     {'S', 'P', "Invalid", "Frequency", "Hz"},
        {'T', 'R', "Waveform", "Time", "Sec"},        {'T', 'E', "Envelope waveform", "Time", "Sec"},
        {'T', 'A', "Autocorrelation", "Time", "Sec"}, {'T', 'C', "Crosscorrelation", "Time", "Sec"},
        {'T', 'P', "Cepstrum", "Quefrency", "Sec"},   {'X', 'R', "Invalid", "Time", "Sec"},
    };
    for (const auto& k : kinds)
    {
        EXPECT_EQ(wxVectorData::GetTypeName(k.kind, k.subtype), k.type) << k.kind << k.subtype;
        EXPECT_EQ(wxVectorData::GetArgumentName(k.kind, k.subtype), k.argument) << k.kind << k.subtype;
        EXPECT_EQ(wxVectorData::GetArgumentUnit(k.kind), k.unit) << k.kind << k.subtype;
    }
    // The record's own forms take its letters and window code.
    std::vector<double> v(8, 1.0);
    sCompBlock b = Block(v, 8, 1, 0.5, 'V', 'S');
    b.subtype = 'E';
    // The mark set beside window code 6 must be masked off before the name is looked up; otherwise
    // the code would match no window and read "Uniform".
    b.flags = 6 | compSyncStart;
    wxVectorData rec;
    ASSERT_TRUE(rec.SetData(b));
    EXPECT_EQ(rec.GetTypeName(), "Envelope spectrum");
    EXPECT_EQ(rec.GetArgumentName(), "Frequency");
    EXPECT_EQ(rec.GetArgumentUnit(), "Hz");
    EXPECT_EQ(rec.GetWindowName(), "Flattop");
    EXPECT_EQ(rec.GetQuantityName(), "Envelope, Velocity");
    EXPECT_EQ(rec.GetUnitName(), "mm/sec");
    EXPECT_FALSE(rec.HasBands());
}

// A copy owns values of its own: changing or dropping the source leaves it as it was.
TEST_F(VectorTest, CopiesAreDeep)
{
    std::vector<double> v = {1, 2, 3, 4};
    wxVectorData source;
    ASSERT_TRUE(source.SetData(Block(v, 4, 1, 0.5, 'A', 'S')));
    source.m_title = "route";
    // One copy is made by the constructor and one by assignment, as each has to duplicate the
    // values by itself.
    auto copy = std::make_unique<wxVectorData>(source);
    wxVectorData assigned;
    assigned = source;
    // Changed only after both copies exist: a copy sharing the array would show 20 instead of 2,
    // and after Clear it would point at values already dropped.
    source.GetBlock().data[1] = 20;
    source.Clear();
    for (const wxVectorData* record : {copy.get(), &assigned})
    {
        ASSERT_TRUE(record->HasData());
        EXPECT_NE(record->GetBlock().data, source.GetBlock().data);
        EXPECT_EQ(record->GetBlock().data[1], 2);
        EXPECT_EQ(record->GetBlock().Len, 4);
        EXPECT_EQ(record->m_title, "route");
    }
    // A copy of a copy, and of a record without data.
    const wxVectorData again(*copy);
    // Destroying the middle record proves that the copy made from it did not borrow its array.
    copy.reset();
    EXPECT_EQ(again.GetBlock().data[3], 4);
    // The source was cleared above, so this copies a record whose data pointer is null.
    const wxVectorData empty(source);
    EXPECT_FALSE(empty.HasData());
    EXPECT_EQ(empty.GetBlock().data, nullptr);
}

TEST_F(VectorTest, AttachDataTakesTheValuesAndTheHeader)
{
    wxVectorData rec;
    std::vector<double> first = {1, 2, 3};
    sCompBlock b = Block(first, 3, 1, 0.25, 'A', 'T');
    b.subtype = 'A';
    // The call takes over the vector and clears the pointer in the caller's block, which would
    // otherwise still lead to values the record now owns.
    rec.AttachData(b, std::move(first));
    EXPECT_EQ(b.data, nullptr);
    ASSERT_TRUE(rec.HasData());
    EXPECT_EQ(rec.GetBlock().data[2], 3);
    EXPECT_EQ(rec.GetBlock().subtype, 'A');

    // The second takes the place of the first.
    std::vector<double> second = {7, 8};
    // The block has to be filled anew, since the first call left it without a data pointer.
    b = Block(second, 2, 1, 0.5, 'V', 'S');
    rec.AttachData(b, std::move(second));
    EXPECT_EQ(rec.GetValueCount(), 2u);
    EXPECT_EQ(rec.GetBlock().data[0], 7);
    EXPECT_EQ(rec.GetBlock().DX, 0.5);

    // Without values: no data, but the header.
    b.data = nullptr;
    b.F0 = 12.5;
    // An empty vector still replaces the header and drops the earlier values, so nothing of the
    // second block's data remains.
    rec.AttachData(b, {});
    EXPECT_FALSE(rec.HasData());
    EXPECT_EQ(rec.GetBlock().data, nullptr);
    EXPECT_EQ(rec.GetBlock().F0, 12.5);
    wxMemoryOutputStream out;
    // Writing succeeds without values and yields the 28 header bytes alone.
    ASSERT_TRUE(rec.Write(out));
    EXPECT_EQ(out.GetLength(), 28u);
}

// A record that does not shrink is archived as stored blocks of a deflate entry, one that does is deflated;
// both read back the same lines through the reader of every archived vector.
TEST_F(VectorTest, ArchivesStoreWhatDoesNotShrinkAndReadBackEither)
{
    // The first shape has varied low-order bits that deflate cannot shorten; the second repeats
    // one 8-byte pattern.
    const struct
    {
        const char* name;
        double (*line)(int);
        bool shrinks;
    } cases[] = {
        {"spectrum lines", [](int j) { return 0.01 + 0.5 * std::fabs(std::sin(0.37 * j)) / (1 + j % 64); },
         false},
        {"a flat spectrum", [](int) { return 0.25; }, true},
    };
    for (const auto& c : cases)
    {
        std::vector<double> lines(4096);
        for (int j = 0; j < 4096; ++j)
            lines[static_cast<size_t>(j)] = c.line(j);
        wxVectorData rec;
        ASSERT_TRUE(rec.SetData(Block(lines, 4096, 1, 0.25, 'A', 'S'))) << c.name;
        wxMemoryOutputStream record;
        ASSERT_TRUE(rec.Write(record)) << c.name;
        wxMemoryInputStream in(record);
        std::vector<unsigned char> archive;
        ASSERT_TRUE(ZipVectorStream(in, archive)) << c.name;

        // The ZIP stream reads from this one by reference, so it is declared first and destroyed
        // last.
        wxMemoryInputStream memory(archive.data(), archive.size());
        wxZipInputStream zip(memory);
        const std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->GetName(), "Data") << c.name;
        // Stored blocks are a form within deflate, so the entry's method is the same in both cases
        // and readers need no second path.
        EXPECT_EQ(entry->GetMethod(), wxZIP_METHOD_DEFLATE) << c.name;
        EXPECT_EQ(entry->GetSize(), static_cast<wxFileOffset>(record.GetLength())) << c.name;
        // Read to its end, the entry's checksum agrees (a wrong one is a read error).
        std::vector<unsigned char> whole(record.GetLength() + 1);
        // One byte more than the entry holds is asked for, so the read runs into the end, where
        // the checksum is compared; LastRead still gives the true length.
        EXPECT_EQ(zip.Read(whole.data(), whole.size()).LastRead(), record.GetLength()) << c.name;
        EXPECT_EQ(zip.GetLastError(), wxSTREAM_EOF) << c.name;
        // The record is 28 + 4096 x 8 = 32796 bytes. The flat one must fall below a tenth of that,
        // while stored blocks add their own small headers and so cannot come out smaller.
        if (c.shrinks)
            EXPECT_LT(entry->GetCompressedSize(), entry->GetSize() / 10) << c.name;
        else
            EXPECT_GE(entry->GetCompressedSize(), entry->GetSize()) << c.name;

        wxVectorData back;
        ASSERT_TRUE(UnzipVector(archive.data(), archive.size(), back)) << c.name;
        std::vector<double> read;
        ASSERT_EQ(back.GetInstance('A', read, 0), 4096) << c.name;
        EXPECT_EQ(read, lines) << c.name;
    }
}

namespace
{
// The archived record of a spectrum of len lines (values promised by the header; only given of them
// written), as the header's bytes and the values.
std::vector<unsigned char> SpectrumRecord(int len, int given, bool shrinks)
{
    std::vector<double> lines(static_cast<size_t>(given));
    for (size_t j = 0; j < lines.size(); ++j)
        lines[j] = shrinks ? 0.25 : 0.01 + 0.5 * std::fabs(std::sin(0.37 * j)) / (1 + j % 64);
    // These zeros only give the block something to point at. The header takes its counts from the
    // block, and the values in the record come from lines, which may be more or fewer than len.
    std::vector<double> all(static_cast<size_t>(len), 0.0);
    sCompBlock b = Block(all, len, 1, 0.25, 'V', 'S');
    b.F0 = 24.5;
    b.rangeUse = 110;
    b.flags = 3 | compSyncStart;
    unsigned char header[compHeaderSize];
    WriteVectorHeader(b, header);
    std::vector<unsigned char> record(header, header + compHeaderSize);
    record.resize(compHeaderSize + lines.size() * sizeof(double));
    std::memcpy(record.data() + compHeaderSize, lines.data(), lines.size() * sizeof(double));
    return record;
}

std::vector<unsigned char> OurArchive(const std::vector<unsigned char>& record)
{
    wxMemoryInputStream in(record.data(), record.size());
    std::vector<unsigned char> archive;
    EXPECT_TRUE(ZipVectorStream(in, archive));
    return archive;
}

// An archive as the library's own ZIP writer makes it: deflated or stored, with an archive comment or not.
std::vector<unsigned char> LibraryArchive(const std::vector<unsigned char>& record, bool stored,
                                          const wxString& comment)
{
    // Declared outside the inner scope, so the ZIP stream that writes into it is finished and gone
    // before its length is taken.
    wxMemoryOutputStream out;
    {
        wxZipOutputStream zip(out);
        // PutNextEntry takes ownership of the entry, so it is not deleted here, and its method has
        // to be set before that call.
        auto* entry = new wxZipEntry("Data");
        if (stored)
            entry->SetMethod(wxZIP_METHOD_STORE);
        zip.PutNextEntry(entry);
        zip.Write(record.data(), record.size());
        zip.SetComment(comment);
        zip.Close();
    }
    std::vector<unsigned char> archive(out.GetLength());
    out.CopyTo(archive.data(), archive.size());
    return archive;
}

// Finds the central directory through the end record, whose bytes 16 to 19 hold its offset. That
// record is 22 bytes long only without an archive comment, so this must not be used on an archive
// that has one.
size_t Directory(const std::vector<unsigned char>& archive)
{
    const unsigned char* end = archive.data() + archive.size() - 22;
    // The top byte is widened before the shift, as an int shifted by 24 could turn negative.
    return end[16] | end[17] << 8 | end[18] << 16 | static_cast<size_t>(end[19]) << 24;
}

// Writes the low byte first, as ZIP fields are laid out: 3228, or 0x0C9C, becomes 9C 0C 00 00.
void Put32(std::vector<unsigned char>& archive, size_t at, unsigned long value)
{
    for (int i = 0; i < 4; ++i)
        archive[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}
} // namespace

// The archive tree reads only each vector's head: it must find the vectors the whole reader reads, with
// the same header, and refuse what that reader refuses for its form or its header.
TEST_F(VectorTest, HeadsOfArchivesAreFoundAsTheWholeVectorReaderFindsThem)
{
    const std::vector<unsigned char> flat = SpectrumRecord(400, 400, true);
    const std::vector<unsigned char> lines = SpectrumRecord(400, 400, false);
    struct Case
    {
        const char* name;
        std::vector<unsigned char> archive;
        bool read;
    };
    // Promising 401 lines needs 28 + 3208 = 3236 bytes, while the entry holds 3228. The head
    // reader has to notice this from the stated size, without unpacking the values.
    std::vector<Case> cases = {
        {"deflated, by our writer", OurArchive(flat), true},
        {"stored blocks, by our writer", OurArchive(lines), true},
        {"deflated, by the library's writer", LibraryArchive(lines, false, wxString()), true},
        {"stored, by the library's writer", LibraryArchive(lines, true, wxString()), true},
        {"with an archive comment", LibraryArchive(flat, false, wxString('c', 3000)), true},
        {"values promised beyond the entry", OurArchive(SpectrumRecord(401, 400, true)), false},
        {"Len zero", OurArchive(SpectrumRecord(0, 400, true)), false},
        {"a header alone", OurArchive(std::vector<unsigned char>(flat.begin(), flat.begin() + 28)), false},
        {"not an archive", flat, false},
        {"empty", {}, false},
    };
    // The prefix shifts everything by 300 bytes while the offsets inside the archive stay as
    // written, so a reader must work out the shift from where the end record is found.
    Case prefixed{"behind a prefix of other bytes", std::vector<unsigned char>(300, 'x'), true};
    const std::vector<unsigned char> plain = OurArchive(flat);
    prefixed.archive.insert(prefixed.archive.end(), plain.begin(), plain.end());
    cases.push_back(prefixed);
    Case noEnd{"without its end record", plain, false};
    noEnd.archive.resize(plain.size() - 22);
    cases.push_back(noEnd);
    Case badLocal{"a broken local header", plain, false};
    badLocal.archive[0] = 'Q';
    cases.push_back(badLocal);
    // The method is changed in both the local header, at offset 8, and the directory entry, at
    // offset 10, so that the refusal is due to the method and not to a disagreement between them.
    Case method{"an unknown method", plain, false};
    method.archive[8] = 12;
    method.archive[Directory(plain) + 10] = 12;
    cases.push_back(method);
    // The uncompressed size is at offset 22 of the local header and 24 of the directory entry.
    // Both say 20, less than the 28 bytes a header takes.
    Case small{"a stated size below a header", plain, false};
    Put32(small.archive, 22, 20);
    Put32(small.archive, Directory(plain) + 24, 20);
    cases.push_back(small);

    for (const Case& c : cases)
    {
        wxVectorData whole;
        EXPECT_EQ(UnzipVector(c.archive.data(), c.archive.size(), whole), c.read) << c.name;
        sCompBlock head;
        // A value no case contains, so that a refused read is seen to reset the block rather than
        // leave it untouched.
        head.Len = 77;
        ASSERT_EQ(ReadVectorHead(c.archive.data(), c.archive.size(), head), c.read) << c.name;
        if (!c.read)
        {
            EXPECT_EQ(head.Len, 0) << c.name << ": a refused head is zeroed";
            continue;
        }
        EXPECT_EQ(head.data, nullptr) << c.name;
        EXPECT_EQ(head.Len, 400) << c.name;
        EXPECT_EQ(head.Navg, 1) << c.name;
        EXPECT_EQ(head.DX, 0.25) << c.name;
        EXPECT_EQ(head.F0, 24.5) << c.name;
        EXPECT_EQ(head.rangeUse, 110) << c.name;
        EXPECT_EQ(head.unit, 'V') << c.name;
        EXPECT_EQ(head.kind, 'S') << c.name;
        EXPECT_EQ(head.flags, 3 | compSyncStart) << c.name;
    }

    // Values cut short behind a whole header: the head is read (it never reads the values), the vector not.
    std::vector<unsigned char> cut = OurArchive(std::vector<unsigned char>(flat.begin(), flat.begin() + 28));
    // Both places now state 3228 bytes although only 28 were packed, so the sizes agree with the
    // header's 400 lines and the lack shows only when the values are unpacked.
    Put32(cut, 22, 28 + 400 * 8);
    Put32(cut, Directory(cut) + 24, 28 + 400 * 8);
    wxVectorData whole;
    EXPECT_FALSE(UnzipVector(cut.data(), cut.size(), whole));
    sCompBlock head;
    EXPECT_TRUE(ReadVectorHead(cut.data(), cut.size(), head));
    // A null pointer is refused even when the size beside it is not zero.
    EXPECT_FALSE(ReadVectorHead(nullptr, 100, head));
}
