// The QTH imager as the machine node loads it, over the stand-in InfraredSDK: what it reads of a file, the
// time that may be missing, the device texts that may lack their zero, the extremes from the library after
// new values, a mean that keeps its degrees on large hot images, the colours of a uniform image and the
// visual picture of a stored thermogram.

#include "testsupport/camera_case.h"
#include "testsupport/camera_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
class QthCamera : public CameraCase<>
{
protected:
    QthCamera() : CameraCase("devIR_irsdk") {}
};

TEST_F(QthCamera, FileParametersInTheRecord)
{
    ASSERT_TRUE(Open(QthCameraFile()));
    const sIRInfo info = Info();
    EXPECT_EQ(info.model, "KESTRON QTH-640");
    EXPECT_EQ(info.serial, "QTH24-0042");
    EXPECT_EQ(info.date.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC), "2024-05-14 10:21:05");
    EXPECT_DOUBLE_EQ(info.rangeLow, -20);
    EXPECT_DOUBLE_EQ(info.rangeHigh, 650);
    EXPECT_FLOAT_EQ(info.emissivity, 0.95f);
    EXPECT_FLOAT_EQ(info.distance, 1.5f);
    EXPECT_FLOAT_EQ(info.ambient, 20);
    EXPECT_FLOAT_EQ(info.humidity, 0.5f);
    EXPECT_EQ(info.comment, "");
    EXPECT_NEAR(info.minimum, 20, 1e-3);
    EXPECT_NEAR(info.maximum, 40, 1e-3);
    EXPECT_NEAR(info.mean, 30, 1e-3);
    EXPECT_EQ(camera->GetSDKVersion(), "Unknown");

    QthCameraFile timeless;
    timeless.time.reset();
    ASSERT_TRUE(Open(timeless));
    EXPECT_FALSE(Info().date.IsValid());
    // -1 is the library's "none"; times past the year 9999 or before the year 1 are no date either.
    for (std::int64_t time :
         {std::int64_t{-1}, std::int64_t{253402300800}, std::int64_t{-62135596801},
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()})
    {
        timeless.time = time;
        ASSERT_TRUE(Open(timeless)) << time;
        EXPECT_FALSE(Info().date.IsValid()) << time;
    }
    timeless.time = 253402300799;
    ASSERT_TRUE(Open(timeless));
    EXPECT_EQ(Info().date.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC), "9999-12-31 23:59:59");
}

TEST_F(QthCamera, DeviceTextsReadToTheirBufferEnd)
{
    QthCameraFile file;
    file.type = std::string(300, 'T');
    file.serial = std::string(256, '7');
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(camera->GetModel(), "KESTRON QTH-" + std::string(256, 'T'));
    EXPECT_EQ(Info().serial, std::string(256, '7'));
}

TEST_F(QthCamera, NewValuesGiveNewExtremesAndKeepTheMean)
{
    QthCameraFile file;
    // Away from the scene's temperatures, so that the emissivity moves each of them.
    file.ambient = 5;
    ASSERT_TRUE(Open(file));
    const sIRInfo own = Info();
    sIRInfo info = own;
    info.emissivity = 0.7;
    camera->SetInfo(info);
    const sIRInfo after = Info();
    EXPECT_GT(after.maximum, own.maximum + 1);
    EXPECT_NE(after.minimum, own.minimum);
    EXPECT_EQ(after.mean, own.mean);
    EXPECT_FLOAT_EQ(after.emissivity, 0.7f);
    info.ambient = 35;
    camera->SetInfo(info);
    EXPECT_NE(Info().maximum, after.maximum);
    // An emissivity for one temperature is set back after it.
    const float t = camera->GetTemperature(1, 1, 0);
    EXPECT_NE(camera->GetTemperature(1, 1, 0.95), t);
    EXPECT_EQ(camera->GetTemperature(1, 1, 0), t);
}

TEST_F(QthCamera, MeanOfALargeHotImageKeepsItsDegrees)
{
    QthCameraFile file;
    file.width = 2000;
    file.height = 1000;
    file.temperatures.assign(2000 * 1000, 0);
    for (size_t i = 0; i < file.temperatures.size(); ++i)
        file.temperatures[i] = i % 2 ? 600.25 : 599.75;
    file.emissivity = 1;
    file.distance = 0;
    ASSERT_TRUE(Open(file));
    EXPECT_NEAR(Info().mean, 600, 1e-3);
}

TEST_F(QthCamera, UniformImageTakesTheEndsOfItsPalette)
{
    QthCameraFile file;
    file.temperatures.assign(48, 36.6);
    ASSERT_TRUE(Open(file));
    const sIRInfo info = Info();
    EXPECT_EQ(info.minimum, info.maximum);
    const wxImage strip = camera->GetPaletteImage(0, 0);
    const auto colour = [&strip](int x)
    { return strip.GetRed(x, 0) | strip.GetGreen(x, 0) << 8 | strip.GetBlue(x, 0) << 16; };
    EXPECT_EQ(camera->GetColour(info.minimum), static_cast<wxUint32>(colour(0)));
    EXPECT_EQ(camera->GetColour(info.minimum + 1), static_cast<wxUint32>(colour(191)));
    EXPECT_TRUE(camera->GetThermalBitmap(100, 0, 0).IsOk());
}

TEST_F(QthCamera, DamagedFilesCannotBeOpened)
{
    const std::string good = QthCameraFile().Bytes();
    // The trailer is found but the block it gives, one byte short, does not hold its entries.
    std::string damaged = good;
    std::uint32_t length = 0;
    std::memcpy(&length, damaged.data() + damaged.size() - 8, 4);
    --length;
    std::memcpy(damaged.data() + damaged.size() - 8, &length, 4);
    EXPECT_FALSE(OpenBytes(damaged));
    EXPECT_FALSE(OpenBytes(good.substr(0, good.size() - 1)));
    sIRInfo info;
    EXPECT_FALSE(camera->GetInfo(info));
    EXPECT_TRUE(tmp.FilesStartingWith("IR_temp").empty());
}

TEST_F(QthCamera, VisualPictureOfTheStoredCopy)
{
    QthCameraFile file;
    file.picture = PictureFile(40, 30, wxColour(250, 200, 0), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(Open(file));
    const wxImage picture = camera->GetVisualBitmap(100, 0).ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(40, 30));
    EXPECT_EQ(wxColour(picture.GetRed(5, 5), picture.GetGreen(5, 5), picture.GetBlue(5, 5)),
              wxColour(250, 200, 0));
    ASSERT_TRUE(Open(QthCameraFile()));
    EXPECT_FALSE(camera->GetVisualBitmap(100, 0).IsOk());
}
} // namespace
