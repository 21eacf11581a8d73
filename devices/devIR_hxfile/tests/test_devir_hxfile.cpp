// The HX camera as the machine node loads it, over the stand-in HXFileSDK: what it reads of a file's
// parameters (in the user's notation too), the conversion's parameters, the remark of one library version,
// the statistics after new values, the images it refuses, the visual picture in its three forms, the
// voice note, the super-resolution image and the library's initialisation while cameras live.

#include "platform/hxfilesdk/hxfilesdk.h"
#include "testsupport/camera_case.h"
#include "testsupport/camera_files.h"
#include "testsupport/scoped_locale.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace
{
// Drives the camera through the loaded module. One folder outlives the single tests, because
// VoiceNoteNamedByTheFile needs a place that is surely not the one the library was readied with.
class HxCamera : public CameraCase<>
{
protected:
    HxCamera() : CameraCase("devIR_hxfile") {}

    static void SetUpTestSuite()
    {
        CameraCase::SetUpTestSuite();
        // Made before any test's temporary folder: a folder outside the library's.
        outside = std::make_unique<TempFolder>("kestron-outside");
    }
    // Takes things down in the reverse order of SetUpTestSuite.
    static void TearDownTestSuite()
    {
        outside.reset();
        CameraCase::TearDownTestSuite();
    }

    // The version is state of the library and not of a camera. Left set, it would reach later
    // tests such as FileParametersInTheRecord, which expects V_2.1.0 without asking for it.
    void TearDown() override { HXFILE_SetFileSDKVersion(nullptr); }

    static std::unique_ptr<TempFolder> outside;
};

std::unique_ptr<TempFolder> HxCamera::outside;

TEST_F(HxCamera, FileParametersInTheRecord)
{
    HxCameraFile file;
    // The file holds humidity in percent and the record holds a fraction, so 65 has to arrive as
    // 0.65.
    file.humidity = 65;
    file.ambient = 18.5;
    file.distance = 3;
    ASSERT_TRUE(Open(file));
    const sIRInfo info = Info();
    EXPECT_EQ(info.model, "KESTRON HX-320");
    EXPECT_EQ(info.serial, "HX24-00117");
    EXPECT_EQ(info.comment, "Pump P-101 drive end");
    EXPECT_EQ(info.date.FormatISOCombined(' '), "2024-05-14 10:21:05");
    EXPECT_DOUBLE_EQ(info.humidity, 0.65);
    EXPECT_DOUBLE_EQ(info.ambient, 18.5);
    EXPECT_DOUBLE_EQ(info.distance, 3);
    EXPECT_DOUBLE_EQ(info.emissivity, 0.95);
    EXPECT_DOUBLE_EQ(info.rangeLow, -20);
    EXPECT_DOUBLE_EQ(info.rangeHigh, 350);
    EXPECT_EQ(camera->GetModel(), "KESTRON HX-320");
    EXPECT_EQ(camera->GetTitle(), "KESTRON HX-320 - infraRed imager");
    EXPECT_EQ(camera->GetSDKVersion(), "V_2.1.0");
    // The range of the scene, 20 to 40 degrees, within the camera's 0.02 degree steps.
    EXPECT_NEAR(info.minimum, 20, 0.02);
    EXPECT_NEAR(info.maximum, 40, 0.02);
    EXPECT_NEAR(info.mean, 30, 0.02);
}

// The maker's name is put before a device type that lacks it. "HX KESTRON" stays as it is, so the
// name counts wherever it stands in the text, not just at the start.
TEST_F(HxCamera, ModelNamesTheMakerOnce)
{
    struct sCase
    {
        const char* type;
        const char* model;
    };
    for (const sCase& c : {sCase{"HX-320", "KESTRON HX-320"}, sCase{"KESTRON HX-640", "KESTRON HX-640"},
                           sCase{"HX KESTRON", "HX KESTRON"}})
    {
        HxCameraFile file;
        file.texts["DevType"] = c.type;
        ASSERT_TRUE(Open(file)) << c.type;
        EXPECT_EQ(camera->GetModel(), c.model);
    }
}

TEST_F(HxCamera, NumbersInEitherNotation)
{
    struct sCase
    {
        const char* locale;
        const char* text;
        double value;
    };
    // A "." is always the C notation; other texts are read as the user writes numbers.
    for (const sCase& c : {sCase{"de_DE.UTF-8", "0.9", 0.9}, sCase{"de_DE.UTF-8", "0,9", 0.9},
                           sCase{"ru_RU.UTF-8", "0,9", 0.9}, sCase{"C", "0.9", 0.9}, sCase{"C", "1", 1}})
    {
        // In force before Open, because the number texts are parsed under the locale of that
        // moment. The guard is made anew in each round, so one case's notation does not reach the
        // next.
        const ScopedLocale locale(c.locale, LC_NUMERIC);
        HxCameraFile file;
        file.emissivity = c.value;
        // Replaces just the text of the parameter, which allows a comma that the numeric field
        // could not express.
        file.texts["Emiss"] = c.text;
        ASSERT_TRUE(Open(file)) << c.locale << " " << c.text;
        EXPECT_DOUBLE_EQ(Info().emissivity, c.value) << c.locale << " " << c.text;
    }
}

TEST_F(HxCamera, EachParameterMovesTheTemperature)
{
    HxCameraFile file;
    ASSERT_TRUE(Open(file));
    // An emissivity of 0 asks for the image's own. The file's own is 0.95, so naming that value
    // must give exactly the same temperature, while 0.7 must not.
    const float own = camera->GetTemperature(3, 2, 0);
    EXPECT_EQ(camera->GetTemperature(3, 2, 0.95), own);
    EXPECT_NE(camera->GetTemperature(3, 2, 0.7), own);
    struct sChange
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*apply)(sIRInfo&);
    };
    const sChange changes[] = {
        {"emissivity", [](sIRInfo& i) { i.emissivity = 0.8; }},
        {"distance", [](sIRInfo& i) { i.distance = 20; }},
        {"ambient", [](sIRInfo& i) { i.ambient = 35; }},
        {"humidity", [](sIRInfo& i) { i.humidity = 0.9; }},
    };
    for (const sChange& change : changes)
    {
        // Opened afresh for each change, so that a difference comes from this parameter alone and
        // not from one set in an earlier round.
        ASSERT_TRUE(Open(file));
        sIRInfo info = Info();
        change.apply(info);
        camera->SetInfo(info);
        EXPECT_NE(camera->GetTemperature(3, 2, 0), own) << change.name;
    }
    // Without "Transmission" the conversion takes 1, as a file that says 1 does; another value moves it.
    file.transmission = 1;
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(camera->GetTemperature(3, 2, 0), own);
    // The grays are encoded anew for 0.8, so the camera gets back the same temperature if it uses
    // the parameter, apart from the rounding to gray steps.
    file.transmission = 0.8;
    ASSERT_TRUE(Open(file));
    EXPECT_NEAR(camera->GetTemperature(3, 2, 0), own, 0.02) << "the file's grays are written for it";
    // Changes what the camera reads but not the grays, which stay encoded for 0.8. The mismatch
    // must therefore move the result by more than half a degree.
    file.texts["Transmission"] = "0.9";
    ASSERT_TRUE(Open(file));
    EXPECT_GT(std::abs(camera->GetTemperature(3, 2, 0) - own), 0.5);
}

TEST_F(HxCamera, RemarkOfNoneFromOneLibraryVersion)
{
    struct sCase
    {
        const char* version;
        const char* remark;
        const char* comment;
    };
    // The same two bytes give an empty comment under V_2.0.8 and a character under V_2.1.0. The
    // third case shows that the older version does not lose remarks in general.
    const sCase cases[] = {
        {"V_2.0.8", "\xCE\xDE", ""},
        {"V_2.1.0", "\xCE\xDE", "\xE6\x97\xA0"},
        {"V_2.0.8", "Motor", "Motor"},
    };
    for (const sCase& c : cases)
    {
        // Set before Open, so that the file is read under this version.
        HXFILE_SetFileSDKVersion(c.version);
        HxCameraFile file;
        file.texts["UserRemark"] = c.remark;
        ASSERT_TRUE(Open(file));
        EXPECT_EQ(camera->GetSDKVersion(), c.version);
        EXPECT_EQ(Info().comment, wxString::FromUTF8(c.comment)) << c.version << " " << c.comment;
    }
}

TEST_F(HxCamera, NewValuesRecomputeTheStatistics)
{
    ASSERT_TRUE(Open(HxCameraFile()));
    const sIRInfo before = Info();
    sIRInfo info = before;
    info.humidity = 0.9;
    // An empty comment in the new values means "keep the old one", unlike the offsets, which are
    // taken as given. The check on after.comment below relies on this.
    info.comment.clear();
    info.DX = 12;
    info.DY = -7;
    camera->SetInfo(info);
    const sIRInfo after = Info();
    EXPECT_NE(after.minimum, before.minimum);
    EXPECT_NE(after.maximum, before.maximum);
    EXPECT_NE(after.mean, before.mean);
    EXPECT_EQ(after.comment, "Pump P-101 drive end");
    EXPECT_EQ(after.DX, 12);
    EXPECT_EQ(after.DY, -7);
    info.comment = "After the repair";
    camera->SetInfo(info);
    EXPECT_EQ(Info().comment, "After the repair");
    // The second SetInfo differs from the first in its comment alone, so the mean must come out
    // identical.
    EXPECT_EQ(Info().mean, after.mean);
}

// Open must fail for sizes that the gray buffer cannot back and for images without a temperature
// span, and a refused file must leave no temporary copy behind.
TEST_F(HxCamera, ImagesThatCannotBeUsed)
{
    struct sCase
    {
        const char* what;
        const char* name;
        const char* text;
    };
    // A gray buffer shorter than the size the parameters give, and sizes no image has.
    const sCase cases[] = {
        {"wider than its buffer", "DevGrayWidth", "9"},
        {"taller than its buffer", "DevGrayHeight", "7"},
        {"no width", "DevGrayWidth", "0"},
        {"a negative height", "DevGrayHeight", "-6"},
        {"wider than any camera", "DevGrayWidth", "8193"},
        {"a width that is no number", "DevGrayWidth", "wide"},
    };
    for (const sCase& c : cases)
    {
        HxCameraFile file;
        // Overrides the parameter's text only; the gray buffer keeps its 48 values.
        file.texts[c.name] = c.text;
        EXPECT_FALSE(Open(file)) << c.what;
    }
    HxCameraFile uniform;
    uniform.temperatures.assign(48, 25);
    EXPECT_FALSE(Open(uniform)) << "an image of one temperature";
    EXPECT_TRUE(tmp.FilesStartingWith("IR_temp").empty());
}

// A 4 x 2 visual buffer in video form: four pairs of Y and the shared U and V.
std::string VideoPairs(unsigned char y, unsigned char u, unsigned char v)
{
    std::string pairs;
    // Four bytes a pair, in the order U, Y, V, Y, make 16 bytes for the 8 pixels. The casts are
    // needed because a braced list does not allow narrowing to char.
    for (int pair = 0; pair < 4; ++pair)
        pairs += std::string{static_cast<char>(u), static_cast<char>(y), static_cast<char>(v),
                             static_cast<char>(y)};
    return pairs;
}

// The buffer is used when its type, depth and size agree; otherwise the picture comes from the
// file itself. Colour and width together tell which of the two was shown.
TEST_F(HxCamera, VisualPictureFromItsBufferOrTheFile)
{
    struct sCase
    {
        const char* what;
        const char* bits;
        const char* type;
        std::string buffer;
        // The colour of the first pixel and the width of the picture shown.
        wxColour colour;
        int width;
        // Defaults that most cases leave alone; just the one with negative sizes names its own.
        const char* visWidth = "4";
        const char* visHeight = "2";
    };
    // A colour that none of the buffers below yields, so it can only come from the file's picture.
    const wxColour fileColour(200, 40, 10);
    // RGB at 24 bits needs 4 * 2 * 3 = 24 bytes, so 23 must fall back to the file. The sizes -4
    // and -2 also multiply to 8 pixels and match 24 bytes, so comparing the product is not enough:
    // each side has to be checked for its sign.
    const sCase cases[] = {
        {"video black", "16", "YUV422", VideoPairs(16, 128, 128), wxColour(0, 0, 0), 4},
        {"video white", "16", "YUV422", VideoPairs(235, 128, 128), wxColour(255, 255, 255), 4},
        {"video type of RGB", "16", "RGB565", VideoPairs(235, 128, 128), fileColour, 16},
        {"RGB", "24", "RGB24", std::string(24, '\x30'), wxColour(48, 48, 48), 4},
        {"a size that does not match", "24", "RGB24", std::string(23, '\x30'), fileColour, 16},
        {"a negative size that multiplies out", "24", "RGB24", std::string(24, '\x30'), fileColour, 16, "-4",
         "-2"},
    };
    for (const sCase& c : cases)
    {
        HxCameraFile file;
        // PNG is lossless, which lets the colour be compared exactly.
        file.picture = PictureFile(16, 12, fileColour, wxBITMAP_TYPE_PNG);
        file.texts = {{"VisWidth", c.visWidth},
                      {"VisHeight", c.visHeight},
                      {"VisBits", c.bits},
                      {"VisBufferType", c.type}};
        file.visual = c.buffer;
        ASSERT_TRUE(Open(file)) << c.what;
        const wxImage picture = camera->GetVisualBitmap(100, 0).ConvertToImage();
        ASSERT_TRUE(picture.IsOk()) << c.what;
        EXPECT_EQ(picture.GetWidth(), c.width) << c.what;
        EXPECT_EQ(wxColour(picture.GetRed(0, 0), picture.GetGreen(0, 0), picture.GetBlue(0, 0)), c.colour)
            << c.what;
    }
    // The last case left the file's own 16 x 12 picture in use, and a zoom of 50 percent halves
    // it.
    EXPECT_EQ(camera->GetVisualBitmap(50, 4).GetSize(), wxSize(8, 6));
    ASSERT_TRUE(Open(HxCameraFile()));
    EXPECT_FALSE(camera->GetVisualBitmap(100, 0).IsOk()) << "no buffer and no picture";
}

TEST_F(HxCamera, VoiceNoteCarriedInTheFile)
{
    HxCameraFile file;
    // As many samples as a second of sound holds, which the time limit below depends on.
    file.wave = WaveFile(8000);
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(tmp.FilesStartingWith("hxwave-").size(), 1u) << "the library extracts it beside the copy";
    ASSERT_TRUE(camera->LoadVoice());
    // Loading a note that is already loaded succeeds as well.
    EXPECT_TRUE(camera->LoadVoice());
    const auto start = std::chrono::steady_clock::now();
    // Without a sound device there is nothing to play on.
    EXPECT_EQ(camera->PlayVoice(), access("/dev/dsp", W_OK) == 0);
    // PlayVoice must return while the sound is still playing, so it has to take less than the
    // note's own second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900))
        << "a second of sound";
    EXPECT_TRUE(camera->PauseVoice());
    EXPECT_TRUE(camera->StopVoice());
    camera->Close();
    // Closing removes the extracted file, yet the next line still finds the note usable.
    EXPECT_TRUE(tmp.FilesStartingWith("hxwave-").empty());
    EXPECT_TRUE(camera->StopVoice()) << "the note stays loaded";

    // Opening another file must drop the note kept from the one before.
    ASSERT_TRUE(Open(HxCameraFile()));
    EXPECT_FALSE(camera->LoadVoice()) << "a file without a note, after one with";
}

// A full path is followed only inside the folder the library was readied with, while a plain name
// is accepted for the folder of the image.
TEST_F(HxCamera, VoiceNoteNamedByTheFile)
{
    const std::filesystem::path elsewhere = outside->Path();
    std::ofstream(elsewhere / "note.wav", std::ios::binary) << WaveFile(800);
    std::ofstream(tmp.Path() / "kept.wav", std::ios::binary) << WaveFile(800);
    const std::filesystem::path image = elsewhere / "IMG_0001.JPG";
    struct sCase
    {
        const char* what;
        std::string wave;
        bool voice;
    };
    // The climbing path begins with the library's folder and leaves it through "..", so comparing
    // the start of the text would wrongly accept it. In the last case nothing writes missing.wav,
    // and LoadVoice still answers true: for a plain name its result does not prove that the file
    // exists.
    const sCase cases[] = {
        {"a plain name beside the image", "note.wav", true},
        {"a path inside the library's folder", (tmp.Path() / "kept.wav").string(), true},
        {"a path outside it", (elsewhere / "note.wav").string(), false},
        {"a path that climbs out of it", (tmp.Path() / ".." / elsewhere.filename() / "note.wav").string(),
         false},
        {"a plain name of no file, present all the same", "missing.wav", true},
    };
    for (const sCase& c : cases)
    {
        HxCameraFile file;
        file.texts["UserWave"] = c.wave;
        // The stream is a temporary, so the file is flushed and closed before the camera opens it
        // on the next line.
        std::ofstream(image, std::ios::binary) << file.Bytes();
        // Opened by path and not from bytes, because a plain note name has a meaning only beside a
        // stored image.
        ASSERT_TRUE(camera->OpenFile(image.string())) << c.what;
        EXPECT_EQ(camera->LoadVoice(), c.voice) << c.what;
    }
}

TEST_F(HxCamera, SuperResolutionImageOfTwiceTheSize)
{
    HxCameraFile file;
    file.width = 4;
    file.height = 3;
    file.temperatures = TemperatureRamp(4, 3, 20, 42);
    file.super = true;
    ASSERT_TRUE(Open(file));
    const sIRInfo info = Info();
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.height, 6);
    // Each source pixel becomes a 2 x 2 block, so halving the position finds its origin: column 5,
    // row 2 comes from column 2, row 1, which is index 1 * 4 + 2 = 6.
    for (const auto& [column, row] : {std::pair{0, 0}, {1, 1}, {7, 5}, {5, 2}})
        EXPECT_NEAR(camera->GetTemperature(column, row, 0), file.temperatures[row / 2 * 4 + column / 2], 0.02)
            << column << "," << row;
    // The hottest source pixel is the last one, column 3, row 2. Its block has four equal pixels,
    // and the first of them, column 6, row 4, is the one reported.
    EXPECT_EQ(info.maximumColumn, 6);
    EXPECT_EQ(info.maximumRow, 4);
}

// Made without the fixture, since the test itself has to decide when cameras and temporary folders
// begin and end.
TEST(HxLibrary, InitialisedWhileAnyCameraLives)
{
    const MemoryConfig config;
    HxCameraFile file;
    file.wave = WaveFile(80);
    const std::string bytes = file.Bytes();
    const auto open = [&bytes](LoadedCamera& camera)
    { return camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())); };
    {
        // Declared before the cameras, so that it is destroyed after them and their files still
        // have a folder while they close.
        const PrivateTmpDir first;
        // Held by pointer so that it can go while the second camera lives on.
        auto one = std::make_unique<LoadedCamera>(KESTRON_PROGRAM_DIR, "devIR_hxfile");
        LoadedCamera two(KESTRON_PROGRAM_DIR, "devIR_hxfile");
        ASSERT_TRUE(open(*one));
        ASSERT_TRUE(open(two));
        EXPECT_EQ(first.FilesStartingWith("hxwave-").size(), 2u);
        one.reset();
        // Only the destroyed camera's note is gone; the other's extracted file must survive.
        EXPECT_EQ(first.FilesStartingWith("hxwave-").size(), 1u);
        EXPECT_TRUE(open(two)) << "the second camera still has the library";
        EXPECT_TRUE(two->LoadVoice());
    }
    // The last camera gone, the next one initialises the library again, in the temporary folder of then.
    const PrivateTmpDir second;
    LoadedCamera three(KESTRON_PROGRAM_DIR, "devIR_hxfile");
    ASSERT_TRUE(open(three));
    // The note appears in the new folder, which shows that the library did not keep the first one.
    EXPECT_EQ(second.FilesStartingWith("hxwave-").size(), 1u);
}
} // namespace
