// The TESTO camera as the machine node loads it, over the stand-in ThermalImageApi: what it reads of a
// ".bmt", the file's isotherm and colour scale, the library's parameters changed for one temperature and by
// new values, the dates a file may give that are none, the files it refuses and its visual picture.

#include "platform/thermalimageapi/thermalimageapi.h"
#include "testsupport/camera_case.h"
#include "testsupport/camera_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
// The base receives the module's name and supplies camera, tmp, Open() and Info() to the tests
// below.
class TestoCamera : public CameraCase<>
{
protected:
    TestoCamera() : CameraCase("devIR_thermapi") {}
};

// Only the humidity is set here; the other expected values are the defaults of BmtCameraFile. The
// plug-in itself adds the "TESTO-" prefix, turns 62 percent into 0.62 and reports distance 0.
TEST_F(TestoCamera, FileParametersInTheRecord)
{
    BmtCameraFile file;
    file.humidity = 62;
    ASSERT_TRUE(Open(file));
    const sIRInfo info = Info();
    EXPECT_EQ(info.model, "TESTO-T-875");
    EXPECT_EQ(info.serial, "1234567");
    EXPECT_EQ(info.date.FormatISOCombined(' '), "2024-05-14 10:21:05");
    EXPECT_DOUBLE_EQ(info.emissivity, 0.95);
    EXPECT_DOUBLE_EQ(info.ambient, 20);
    EXPECT_DOUBLE_EQ(info.humidity, 0.62);
    EXPECT_DOUBLE_EQ(info.rangeLow, -20);
    EXPECT_DOUBLE_EQ(info.rangeHigh, 280);
    EXPECT_EQ(info.distance, 0);
    EXPECT_EQ(info.comment, "");
    EXPECT_EQ(camera->GetSDKVersion(), "Unknown");
    // The statistics are summed up from float temperatures, hence a tolerance instead of equality.
    EXPECT_NEAR(info.minimum, 20, 1e-3);
    EXPECT_NEAR(info.maximum, 40, 1e-3);
    EXPECT_NEAR(info.mean, 30, 1e-3);
}

// A bad date must not cost the user the image: each file still opens, and only its date is
// invalid.
TEST_F(TestoCamera, DateFieldsOfNoDateGiveNone)
{
    struct sCase
    {
        const char* what;
        std::int32_t fields[6];
    };
    // Variations on 2024-05-14 10:21:05, each with a value outside its range or, for February 30,
    // a day that its month lacks.
    const sCase cases[] = {
        {"a year before the calendar's", {-5000, 5, 14, 10, 21, 5}},
        {"year 0", {0, 5, 14, 10, 21, 5}},
        {"a five-digit year", {10000, 5, 14, 10, 21, 5}},
        {"month 13", {2024, 13, 14, 10, 21, 5}},
        {"February 30", {2024, 2, 30, 10, 21, 5}},
        {"hour 24", {2024, 5, 14, 24, 21, 5}},
        {"a negative minute", {2024, 5, 14, 10, -1, 5}},
        {"second 62", {2024, 5, 14, 10, 21, 62}},
    };
    for (const sCase& c : cases)
    {
        BmtCameraFile file;
        std::copy(std::begin(c.fields), std::end(c.fields), file.dateTime);
        ASSERT_TRUE(Open(file)) << c.what;
        EXPECT_FALSE(Info().date.IsValid()) << c.what;
    }
    // The opposite case, against a check that is too strict: February 29 exists in 2024, and
    // 23:59:59 is the last second of the day.
    BmtCameraFile leap;
    const std::int32_t lastOfLeapYear[6] = {2024, 2, 29, 23, 59, 59};
    std::copy(std::begin(lastOfLeapYear), std::end(lastOfLeapYear), leap.dateTime);
    ASSERT_TRUE(Open(leap));
    EXPECT_EQ(Info().date.FormatISOCombined(' '), "2024-02-29 23:59:59");
}

// Follows the limits from the file through OpenImage to the display settings and on to the colour
// of a temperature.
TEST_F(TestoCamera, IsothermAndScaleOfTheFile)
{
    BmtCameraFile file;
    file.isothermApplied = true;
    file.isothermLow = 25;
    file.isothermHigh = 30;
    file.scaleLow = 15;
    file.scaleHigh = 45;
    ASSERT_TRUE(Open(file));
    sIRIsotherm isotherm;
    sIRPalette palette;
    sIRDewPoint dewPoint;
    ASSERT_EQ(camera->GetDisplaySettings(&isotherm, &palette, &dewPoint), 12);
    EXPECT_TRUE(isotherm.use);
    EXPECT_EQ(isotherm.low, 25);
    EXPECT_EQ(isotherm.high, 30);
    EXPECT_EQ(isotherm.colour, wxColour(0, 255, 0));
    EXPECT_EQ(palette.index, 0);
    EXPECT_EQ(palette.minimum, 15);
    EXPECT_EQ(palette.maximum, 45);
    EXPECT_FALSE(dewPoint.use);
    EXPECT_EQ(dewPoint.colour, wxColour(0, 0, 255));
    // 27 lies between the isotherm limits 25 and 30 and takes the isotherm's green; 35 lies above
    // them and keeps a palette colour.
    EXPECT_EQ(camera->GetColour(27), 0x00FF00u);
    EXPECT_NE(camera->GetColour(35), 0x00FF00u);

    // The limits stay in the file and only the flag changes, so the flag alone decides whether the
    // isotherm is used.
    file.isothermApplied = false;
    ASSERT_TRUE(Open(file));
    // The palette and the dew point may be left out by passing null.
    ASSERT_EQ(camera->GetDisplaySettings(&isotherm, nullptr, nullptr), 12);
    EXPECT_FALSE(isotherm.use);
}

TEST_F(TestoCamera, ForeignEmissivityForOneTemperature)
{
    ASSERT_TRUE(Open(BmtCameraFile()));
    struct sCase
    {
        double emissivity;
        bool sameAsOwn;
    };
    // The library's counter runs on between calls, so the test compares differences. One reading
    // must cost exactly one temperature query, with or without a change of emissivity.
    const unsigned long start = testo_irimage_temperature_calls();
    const float own = camera->GetTemperature(2, 3, 0);
    EXPECT_EQ(testo_irimage_temperature_calls() - start, 1u);
    // 0 and -1 ask for the image's own emissivity and 0.95 equals it, so these three must match
    // the first reading exactly; 0.6 must not.
    for (const sCase& c : {sCase{0, true}, sCase{-1, true}, sCase{0.95, true}, sCase{0.6, false}})
    {
        const unsigned long before = testo_irimage_temperature_calls();
        const float t = camera->GetTemperature(2, 3, c.emissivity);
        EXPECT_EQ(testo_irimage_temperature_calls() - before, 1u) << c.emissivity;
        EXPECT_EQ(t == own, c.sameAsOwn) << c.emissivity;
    }
    EXPECT_EQ(camera->GetTemperature(2, 3, 0), own) << "the image's own emissivity is set back";
}

// Goes there and back: a changed humidity must alter both single temperatures and statistics, and
// the old value must restore them exactly. This fails if the library is not told or the scan is
// not repeated.
TEST_F(TestoCamera, NewValuesReachTheLibrary)
{
    BmtCameraFile file;
    file.humidity = 45;
    ASSERT_TRUE(Open(file));
    const sIRInfo own = Info();
    const float ownTemperature = camera->GetTemperature(4, 4, 0);
    sIRInfo info = own;
    info.humidity = 0.60;
    camera->SetInfo(info);
    EXPECT_NE(Info().mean, own.mean);
    EXPECT_NE(Info().maximum, own.maximum);
    EXPECT_NE(camera->GetTemperature(4, 4, 0), ownTemperature);
    // In percent, as the library keeps it: 0.45 is the file's 45 again.
    info.humidity = 0.45;
    camera->SetInfo(info);
    EXPECT_EQ(camera->GetTemperature(4, 4, 0), ownTemperature);
    EXPECT_EQ(Info().mean, own.mean);

    // The plus signs turn the lambdas into plain function pointers; without them the two would
    // have different types and could not share one list.
    for (void (*change)(sIRInfo&) :
         {+[](sIRInfo& i) { i.emissivity = 0.7; }, +[](sIRInfo& i) { i.ambient = 40; }})
    {
        // Opening the file again puts the emissivity back before the ambient temperature is
        // changed, so each change is measured against the same mean.
        ASSERT_TRUE(Open(file));
        sIRInfo changed = Info();
        change(changed);
        camera->SetInfo(changed);
        EXPECT_NE(Info().mean, own.mean);
    }
}

// SetInfo does not take over the distance, so 12 is dropped and 0 remains. The offsets and the
// comment are stored, and the mean stays exactly equal because none of them affects a temperature.
TEST_F(TestoCamera, DistanceIsNotTaken)
{
    ASSERT_TRUE(Open(BmtCameraFile()));
    const sIRInfo own = Info();
    sIRInfo info = own;
    info.distance = 12;
    info.DX = 3;
    info.DY = 4;
    info.comment = "North bearing";
    camera->SetInfo(info);
    const sIRInfo after = Info();
    EXPECT_EQ(after.distance, 0);
    EXPECT_EQ(after.mean, own.mean);
    EXPECT_EQ(after.DX, 3);
    EXPECT_EQ(after.DY, 4);
    EXPECT_EQ(after.comment, "North bearing");
}

TEST_F(TestoCamera, FilesThatCannotBeOpened)
{
    BmtCameraFile file;
    // Without a range ReadImage returns false, and OpenImage closes the handle it had already
    // opened.
    file.range.reset();
    EXPECT_FALSE(Open(file)) << "no measurement range";
    // A refused file must leave no temporary copy behind either.
    EXPECT_TRUE(tmp.FilesStartingWith("IR_temp").empty());
    // A camera name longer than the library's buffer is cut to it.
    BmtCameraFile named;
    // The buffer holds 256 characters: of the 300 letters 255 remain, and the last place is the
    // terminator.
    named.deviceName = std::string(300, 'N');
    ASSERT_TRUE(Open(named));
    EXPECT_EQ(camera->GetModel(), "TESTO-" + std::string(255, 'N'));
}

TEST_F(TestoCamera, VisualPictureLeavesNoFileBehind)
{
    BmtCameraFile file;
    file.visual = PictureFile(32, 24, wxColour(10, 120, 230), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(Open(file));
    // Zoom is in percent: 50 makes 16 by 12 out of 32 by 24.
    const wxImage picture = camera->GetVisualBitmap(50, 4).ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(16, 12));
    // PNG is lossless and the picture has a single colour, so scaling cannot change the pixel and
    // exact equality holds.
    EXPECT_EQ(wxColour(picture.GetRed(3, 3), picture.GetGreen(3, 3), picture.GetBlue(3, 3)),
              wxColour(10, 120, 230));
    EXPECT_TRUE(tmp.FilesStartingWith("testo-visual-").empty());
    // A thermogram without a visual picture still opens, and asking for the picture gives an
    // invalid bitmap.
    ASSERT_TRUE(Open(BmtCameraFile()));
    EXPECT_FALSE(camera->GetVisualBitmap(100, 0).IsOk());
}
} // namespace
