// What the three camera modules share, run on each as the machine node loads it: names, defaults and
// settings, the palette strips, the empty answers of a closed camera, opening stored bytes through a
// temporary copy, the raw bytes, the colours of temperatures, the dew point, the thermal bitmap, the file
// choice on the camera's drive and the options dialog.

#include "platform/disks/fake_disk_root.h"
#include "testsupport/camera_case.h"
#include "testsupport/camera_files.h"
#include "testsupport/dialogs.h"
#include "testsupport/modal_answers.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <cmath>
#include <fstream>
#include <ostream>

namespace
{
struct sFamily
{
    const char* base;
    const char* name;
    const char* driveId;
    const char* reportDir;
    const char* fileMask;
    const char* location;
    // What a removable disk of the camera reports, vendor and model as sysfs pads them.
    const char* vendor;
    const char* model;
    // A camera file of the family showing a width x height scene.
    std::string (*file)(int width, int height, const std::vector<double>& scene);
};

void PrintTo(const sFamily& family, std::ostream* out)
{
    *out << family.base;
}

template <class File>
std::string Write(int width, int height, const std::vector<double>& scene)
{
    File file;
    file.width = width;
    file.height = height;
    file.temperatures = scene;
    return file.Bytes();
}

const sFamily kFamilies[] = {
    {"devIR_hxfile", "ULIRHXInfraRed", "HX Tech  Flash Disk", "", "*.jpg", "HX Tech  Flash Disk:\\*.jpg",
     "HX Tech", " Flash Disk      ", Write<HxCameraFile>},
    {"devIR_thermapi", "TestoInfraRed", "Generic STORAGE DEVICE", "DCIM", "*.bmt",
     "Generic STORAGE DEVICE:DCIM\\*.bmt", "Generic ", "STORAGE DEVICE  ", Write<BmtCameraFile>},
    {"devIR_irsdk", "ZOVEInfraRed", "Generic STORAGE DEVICE", "DCIM", "*.jpg",
     "Generic STORAGE DEVICE:DCIM\\*.jpg", "Generic ", "STORAGE DEVICE  ", Write<QthCameraFile>},
};

std::string CaseName(const ::testing::TestParamInfo<sFamily>& info)
{
    return info.param.base;
}

wxUint32 Packed(unsigned char r, unsigned char g, unsigned char b)
{
    return r | g << 8 | b << 16;
}

// The colour of column x of a palette image's top row.
wxUint32 StripColour(const wxImage& strip, int x)
{
    return Packed(strip.GetRed(x, 0), strip.GetGreen(x, 0), strip.GetBlue(x, 0));
}

class CameraPlugin : public CameraCase<::testing::TestWithParam<sFamily>>
{
protected:
    CameraPlugin() : CameraCase(GetParam().base) {}

    // Opens the family's file of a 8 x 6 scene from 20 to 40 degrees from stored bytes.
    void OpenStored()
    {
        bytes = GetParam().file(8, 6, TemperatureRamp(8, 6, 20, 40));
        ASSERT_TRUE(OpenBytes(bytes));
    }

    std::vector<std::string> TemporaryCopies() const { return tmp.FilesStartingWith("IR_temp"); }

    void SetPalette(int index, double low, double high)
    {
        const sIRPalette palette{index, low, high};
        camera->SetDisplaySettings(nullptr, &palette, nullptr);
    }

    std::string bytes;
};

TEST_P(CameraPlugin, LoadsWithItsNameDefaultsAndSettings)
{
    ASSERT_TRUE(camera.IsOk()) << camera.Loader().GetError();
    EXPECT_EQ(camera->GetName(), GetParam().name);
    EXPECT_EQ(camera->GetLocation(), GetParam().location);
    EXPECT_EQ(camera->GetModel(), "");
    EXPECT_FALSE(camera->ReservedA());
    EXPECT_EQ(camera->ReservedB(), 0);

    camera.SaveSettings();
    const wxString group = wxString("/") + GetParam().name + "/";
    EXPECT_EQ(wxConfigBase::Get()->Read(group + "DriveID"), GetParam().driveId);
    EXPECT_EQ(wxConfigBase::Get()->Read(group + "ReportDir", "none"), GetParam().reportDir);
    EXPECT_EQ(wxConfigBase::Get()->Read(group + "FileMask"), GetParam().fileMask);

    wxConfigBase::Get()->Write(group + "DriveID", "Other disk");
    wxConfigBase::Get()->Write(group + "ReportDir", "IMAGES");
    wxConfigBase::Get()->Write(group + "FileMask", "*.x");
    camera.LoadSettings();
    EXPECT_EQ(camera->GetLocation(), "Other disk:IMAGES\\*.x");
}

TEST_P(CameraPlugin, PaletteStripsComeFromTheProgramsArt)
{
    // Columns 0, 96 and 191 of each strip, in palette order.
    const wxUint32 columns[12][3] = {
        {Packed(18, 15, 96), Packed(220, 88, 25), Packed(233, 235, 222)},
        {Packed(12, 53, 110), Packed(222, 229, 15), Packed(233, 221, 213)},
        {Packed(54, 35, 14), Packed(210, 144, 12), Packed(214, 232, 10)},
        {Packed(13, 39, 102), Packed(211, 199, 13), Packed(233, 218, 173)},
        {Packed(29, 16, 14), Packed(205, 152, 122), Packed(234, 234, 230)},
        {Packed(33, 35, 196), Packed(235, 152, 194), Packed(234, 196, 37)},
        {Packed(31, 15, 48), Packed(32, 121, 25), Packed(234, 231, 210)},
        {Packed(160, 168, 156), Packed(111, 108, 87), Packed(234, 232, 9)},
        {Packed(61, 61, 59), Packed(146, 146, 144), Packed(228, 228, 226)},
        {Packed(228, 228, 226), Packed(146, 146, 144), Packed(63, 63, 61)},
        {Packed(13, 15, 200), Packed(103, 212, 11), Packed(237, 25, 12)},
        {Packed(37, 46, 179), Packed(224, 213, 233), Packed(178, 48, 36)},
    };
    EXPECT_FALSE(camera->GetPaletteImage(0, 0).IsOk()) << "the strips load with the first image";
    OpenStored();
    for (int index = 0; index < 12; ++index)
    {
        const wxImage strip = camera->GetPaletteImage(index, 0);
        ASSERT_TRUE(strip.IsOk()) << index;
        EXPECT_EQ(strip.GetSize(), wxSize(192, 12)) << index;
        const int at[3] = {0, 96, 191};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(StripColour(strip, at[i]), columns[index][i]) << index << " " << i;
    }
    EXPECT_FALSE(camera->GetPaletteImage(12, 0).IsOk());
    EXPECT_FALSE(camera->GetPaletteImage(-1, 0).IsOk());
}

TEST_P(CameraPlugin, ClosedCameraGivesEmptyAnswers)
{
    sIRInfo info;
    info.comment = "kept";
    EXPECT_FALSE(camera->GetInfo(info));
    EXPECT_EQ(info.comment, "kept");
    sIRPalette palette{7, 1, 2};
    EXPECT_EQ(camera->GetDisplaySettings(nullptr, &palette, nullptr), 0);
    EXPECT_EQ(palette.index, 7);
    EXPECT_EQ(camera->GetTemperature(0, 0, 0), 0);
    EXPECT_EQ(camera->GetColour(25), 0u);
    EXPECT_EQ(camera->GetDewPoint(), 0);
    EXPECT_FALSE(camera->GetThermalBitmap(100, 0, 0).IsOk());
    EXPECT_FALSE(camera->GetVisualBitmap(100, 0).IsOk());
    int size = 0;
    EXPECT_FALSE(camera->GetRawData(nullptr, &size));
    EXPECT_FALSE(camera->LoadVoice());
    EXPECT_FALSE(camera->PlayVoice());
    EXPECT_FALSE(camera->StopVoice());
}

TEST_P(CameraPlugin, RejectedBytesLeaveNoTemporaryCopy)
{
    const std::string damaged = "not a camera file at all";
    EXPECT_FALSE(OpenBytes(damaged));
    // A good file with its last byte lost, and one whose image is larger than any camera's.
    std::string cut = GetParam().file(8, 6, {});
    cut.pop_back();
    EXPECT_FALSE(OpenBytes(cut));
    const std::string wide = GetParam().file(8193, 1, TemperatureRamp(8193, 1, 20, 40));
    EXPECT_FALSE(OpenBytes(wide));
    const std::string empty = GetParam().file(0, 0, {});
    EXPECT_FALSE(OpenBytes(empty));
    EXPECT_TRUE(TemporaryCopies().empty());
    sIRInfo info;
    EXPECT_FALSE(camera->GetInfo(info));
}

TEST_P(CameraPlugin, StoredBytesComeBackAndTheirCopyGoesWithClose)
{
    OpenStored();
    EXPECT_EQ(TemporaryCopies().size(), 1u);
    int size = 0;
    ASSERT_TRUE(camera->GetRawData(nullptr, &size));
    ASSERT_EQ(size, static_cast<int>(bytes.size()));
    std::string back(size, '\0');
    ASSERT_TRUE(camera->GetRawData(back.data(), &size));
    EXPECT_EQ(back, bytes);
    // A buffer shorter than the file is not written past its end.
    int shorter = size - 1;
    std::string small(shorter, 'x');
    EXPECT_FALSE(camera->GetRawData(small.data(), &shorter));
    EXPECT_EQ(small, std::string(size - 1, 'x'));

    // Opening again over the open image closes it first: its copy does not stay behind.
    ASSERT_TRUE(OpenBytes(bytes));
    EXPECT_EQ(TemporaryCopies().size(), 1u);
    camera->Close();
    EXPECT_TRUE(TemporaryCopies().empty());
    EXPECT_FALSE(camera->GetRawData(nullptr, &size));
}

TEST_P(CameraPlugin, CloseLeavesTheCamerasOwnFile)
{
    const std::filesystem::path path = tmp.Path() / "IMG_0001.JPG";
    std::ofstream(path, std::ios::binary) << GetParam().file(8, 6, {});
    ASSERT_TRUE(camera->OpenFile(path.string()));
    EXPECT_TRUE(TemporaryCopies().empty());
    camera->Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    // An open that follows a stored image does not take the camera's file for a temporary copy.
    OpenStored();
    EXPECT_FALSE(camera->OpenFile((tmp.Path() / "missing.jpg").string()));
    EXPECT_TRUE(TemporaryCopies().empty());
    ASSERT_TRUE(camera->OpenFile(path.string()));
    camera->Close();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_P(CameraPlugin, OpenImageKnowsItsSizeAndStatistics)
{
    std::vector<double> scene = TemperatureRamp(8, 6, 20, 40);
    scene[13] = 55;
    scene[29] = 10;
    bytes = GetParam().file(8, 6, scene);
    ASSERT_TRUE(OpenBytes(bytes));
    sIRInfo info;
    ASSERT_TRUE(camera->GetInfo(info));
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.height, 6);
    EXPECT_NEAR(info.maximum, 55, 0.05);
    EXPECT_EQ(info.maximumColumn, 5);
    EXPECT_EQ(info.maximumRow, 1);
    EXPECT_NEAR(info.minimum, 10, 0.05);
    EXPECT_EQ(info.minimumColumn, 5);
    EXPECT_EQ(info.minimumRow, 3);
    EXPECT_NEAR(camera->GetTemperature(0, 0, 0), 20, 0.05);
    EXPECT_NEAR(camera->GetTemperature(7, 5, 0), 40, 0.05);
    // Outside the image, as a marker stored for a larger image lies: 0.
    for (const auto& [column, row] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 6}})
        EXPECT_EQ(camera->GetTemperature(column, row, 0), 0) << column << "," << row;
    EXPECT_EQ(camera->GetDisplaySettings(nullptr, nullptr, nullptr), 12);
}

TEST_P(CameraPlugin, ColoursOfTemperatures)
{
    OpenStored();
    sIRInfo info;
    ASSERT_TRUE(camera->GetInfo(info));
    info.ambient = 20;
    info.humidity = 0.5;
    camera->SetInfo(info);
    const wxImage strip = camera->GetPaletteImage(0, 0);
    ASSERT_TRUE(strip.IsOk());
    const wxUint32 blue = Packed(0, 0, 255);
    const wxUint32 green = Packed(0, 255, 0);
    const sIRIsotherm isotherm{true, wxColour(0, 255, 0), 0, 30};
    const sIRPalette palette{0, 0, 191};
    const sIRDewPoint dew{true, wxColour(0, 0, 255)};
    camera->SetDisplaySettings(&isotherm, &palette, &dew);
    // Below the dew point (9.254) the dew colour wins over the isotherm around it.
    EXPECT_EQ(camera->GetColour(5), blue);
    EXPECT_EQ(camera->GetColour(20), green);
    // The isotherm's ends take the palette's colour.
    const sIRIsotherm above{true, wxColour(0, 255, 0), 10, 30};
    camera->SetDisplaySettings(&above, nullptr, nullptr);
    EXPECT_EQ(camera->GetColour(10), StripColour(strip, 10));
    EXPECT_EQ(camera->GetColour(30), StripColour(strip, 30));
    EXPECT_EQ(camera->GetColour(10.01), green);

    const sIRIsotherm off{false, wxColour(0, 255, 0), 0, 30};
    const sIRDewPoint dewOff{false, wxColour(0, 0, 255)};
    camera->SetDisplaySettings(&off, nullptr, &dewOff);
    ASSERT_NE(StripColour(strip, 10), StripColour(strip, 11));
    EXPECT_EQ(camera->GetColour(10.5), StripColour(strip, 11));
    EXPECT_EQ(camera->GetColour(10.4), StripColour(strip, 10));
    EXPECT_EQ(camera->GetColour(-50), StripColour(strip, 0));
    EXPECT_EQ(camera->GetColour(500), StripColour(strip, 191));

    // A span without width (the palette of a uniform image): the first colour up to it, the last above.
    SetPalette(0, 30, 30);
    EXPECT_EQ(camera->GetColour(30), StripColour(strip, 0));
    EXPECT_EQ(camera->GetColour(30.01), StripColour(strip, 191));
    // A palette that was never loaded draws black.
    for (int index : {-1, 12})
    {
        SetPalette(index, 0, 191);
        EXPECT_EQ(camera->GetColour(20), 0u) << index;
    }
}

TEST_P(CameraPlugin, DewPointOfAmbientAndHumidity)
{
    OpenStored();
    const sIRDewPoint dew{true, wxColour(0, 0, 255)};
    camera->SetDisplaySettings(nullptr, nullptr, &dew);
    SetPalette(0, 0, 191);
    const wxUint32 firstColour = StripColour(camera->GetPaletteImage(0, 0), 0);
    struct sCase
    {
        double ambient;
        double humidity;
        double dewPoint;
        // Whether -30 degrees, below the formula's dew point when it has one, takes the dew colour.
        bool dewColour;
    };
    const sCase cases[] = {
        {20, 0.5, 9.254, true},
        // The formula gives about -24.5 and -37: the dew point shown is 0, the colour follows the formula.
        {-5, 0.2, 0, true},
        {-30, 0.5, 0, false},
        // Without humidity, or with the formula past its pole, there is no dew point at all.
        {20, 0, 0, false},
        {20, -0.1, 0, false},
        {20, 1e8, 0, false},
    };
    for (const sCase& c : cases)
    {
        sIRInfo info;
        ASSERT_TRUE(camera->GetInfo(info));
        info.ambient = c.ambient;
        info.humidity = c.humidity;
        camera->SetInfo(info);
        EXPECT_NEAR(camera->GetDewPoint(), c.dewPoint, 0.0005) << c.ambient << " " << c.humidity;
        EXPECT_EQ(camera->GetColour(-30), c.dewColour ? Packed(0, 0, 255) : firstColour)
            << c.ambient << " " << c.humidity;
    }
}

TEST_P(CameraPlugin, ThermalBitmapDrawsEachPixelInItsColour)
{
    OpenStored();
    SetPalette(3, 20, 40);
    const wxBitmap bitmap = camera->GetThermalBitmap(100, 0, 0);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(8, 6));
    EXPECT_EQ(bitmap.GetDepth(), 24);
    const wxImage image = bitmap.ConvertToImage();
    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(
                Packed(image.GetRed(column, row), image.GetGreen(column, row), image.GetBlue(column, row)),
                camera->GetColour(camera->GetTemperature(column, row, 0)))
                << column << "," << row;
    }
    EXPECT_EQ(camera->GetThermalBitmap(250, 4, 0).GetSize(), wxSize(20, 15));
    EXPECT_EQ(camera->GetThermalBitmap(32000 / 8, 4, 0).GetSize(), wxSize(320, 240));
}

TEST_P(CameraPlugin, ChooseFilesOpensOnTheCamerasDriveInAnyCase)
{
    struct sShown
    {
        wxString message;
        wxString directory;
        wxString wildcard;
        long style;
    };
    std::vector<sShown> shown;
    ModalAnswers answers;
    answers.Answer<wxFileDialog>(wxID_CANCEL,
                                 [&shown](wxFileDialog& dialog)
                                 {
                                     shown.push_back({dialog.GetMessage(), dialog.GetDirectory(),
                                                      dialog.GetWildcard(), dialog.GetWindowStyle()});
                                 });
    FakeDiskRoot root;
    EXPECT_TRUE(camera->ChooseFiles(nullptr, "Thermal camera").empty());
    FakeDiskRoot::Disk disk;
    disk.Vendor = GetParam().vendor;
    disk.Model = GetParam().model;
    const std::string drive = root.AddDisk(disk);
    EXPECT_TRUE(camera->ChooseFiles(nullptr, "Thermal camera").empty());
    ASSERT_EQ(shown.size(), 2u);
    // Without the drive the dialog still comes, on no folder of its own.
    const wxString folder = wxFileName::DirName(drive + "/" + GetParam().reportDir).GetPath();
    EXPECT_NE(wxFileName::DirName(shown[0].directory).GetPath(), folder);
    EXPECT_EQ(wxFileName::DirName(shown[1].directory).GetPath(), folder);
    for (const sShown& dialog : shown)
    {
        EXPECT_EQ(dialog.message, "Thermal camera: Load IR files ...");
        EXPECT_EQ(dialog.wildcard,
                  wxString(GetParam().fileMask) == "*.bmt" ? "*.[bB][mM][tT]" : "*.[jJ][pP][gG]");
        EXPECT_TRUE(dialog.style & wxFD_MULTIPLE);
        EXPECT_TRUE(dialog.style & wxFD_FILE_MUST_EXIST);
    }
}

TEST_P(CameraPlugin, OptionsDialogEditsTheThreeSettings)
{
    for (const int button : {wxID_CANCEL, wxID_OK})
    {
        WhenModal<wxDialog>(
            [button](wxDialog* dialog)
            {
                ASSERT_NE(dialog, nullptr);
                const std::vector<wxTextCtrl*> fields = FindControls<wxTextCtrl>(*dialog);
                ASSERT_EQ(fields.size(), 3u);
                fields[0]->SetValue("CAMERA DISK");
                fields[1]->SetValue("IR");
                fields[2]->SetValue("*.ir");
                ClickButton(*dialog, button);
            });
        EXPECT_EQ(camera->ShowOptions(nullptr, "Camera options"), button == wxID_OK);
        EXPECT_EQ(camera->GetLocation(),
                  button == wxID_OK ? wxString("CAMERA DISK:IR\\*.ir") : wxString(GetParam().location));
    }
    // The host stores them with its next SaveSettings.
    camera.SaveSettings();
    EXPECT_EQ(wxConfigBase::Get()->Read(wxString("/") + GetParam().name + "/ReportDir"), "IR");
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraPlugin, ::testing::ValuesIn(kFamilies), CaseName);
} // namespace
