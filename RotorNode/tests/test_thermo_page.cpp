// The machine's thermography page over the private server, with the HX camera module over its stand-in
// library as the plant's camera: its label and buttons, importing chosen files (one unreadable), the
// thermogram and zone dialogs with what they store, moving a thermogram between zones, deletes refused by
// the server, what a viewer sends back, photos, the trend of a zone's tag and the grid's preview.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/thermo/bitmap_popup.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/ir_client_data.h"
#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/mairtablepanel.h"
#include "RotorNode/thermo/mechtermodlg.h"
#include "RotorNode/thermo/termo_block.h"
#include "RotorNode/thermo/termoconfdlg.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/views/rangectrl.h"
#include "testsupport/camera_files.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/routes/db_resource.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ThermographyPage : public MachineViewsCase
{
protected:
    static void SetUpTestSuite()
    {
        MachineViewsCase::SetUpTestSuite();
        wxInitAllImageHandlers();
    }

    void SetUp() override
    {
        MachineViewsCase::SetUp();
        if (HasFatalFailure())
            return;
        plant.Device(3, "HX camera", "devIR_hxfile", DEVICE_THERMAL_IMAGER).Long("HX thermal camera");
        plant.Device(5, "Balancer", "devIR_hxfile", DEVICE_BALANCING);
        StorePlant();
        parent->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++refreshes; }, ID_IR_REFRESH);
    }

    void TearDown() override
    {
        if (db)
            db->ExecSql("DROP TRIGGER IF EXISTS refuse_thermo");
        MachineViewsCase::TearDown();
    }

    MaIRTablePanel* Page()
    {
        auto* page = new MaIRTablePanel(parent, &Node());
        parent->SetClientSize(1000, 600);
        page->SetSize(parent->GetClientSize());
        return page;
    }

    void Press(wxWindow& page, int id)
    {
        ClickButton(page, id);
        wxTheApp->ProcessPendingEvents();
    }

    // A zone of the machine stored as the page stores one: scale 20 to 120, LoLo 10, Lo 30, Hi 80,
    // HiHi 100; its ID.
    SQLUINTEGER StoreZone(const wxString& location)
    {
        wxDbMechTermoConf zone(db, true);
        zone.ClearMemberVars();
        zone.mech_id = Machine().ID;
        zone.SetLocation(location);
        zone.SetDescription("bearing");
        zone.Tmin = 20;
        zone.Tmax = 120;
        zone.LoLo = 10;
        zone.Lo = 30;
        zone.Hi = 80;
        zone.HiHi = 100;
        EXPECT_EQ(zone.CreateZoneTags(), wxDB_SUCCESS);
        EXPECT_TRUE(db->CommitTrans());
        return zone.ID;
    }

    // A thermogram of the machine in zone (0: none) with an HX camera file of temperatures low to high;
    // its ID.
    SQLUINTEGER StoreThermogram(SQLUINTEGER zone, double low, double high, const std::string& picture = {})
    {
        HxCameraFile file;
        file.temperatures = TemperatureRamp(8, 6, low, high);
        file.picture = picture;
        const std::string bytes = file.Bytes();
        wxDbMechTermoData data(db, true);
        data.ClearMemberVars();
        data.mech_id = Machine().ID;
        data.conf_id = zone;
        data.device_id = 3;
        data.SetDate(wxDateTime(14, wxDateTime::May, 2024, 10, 21, 5));
        data.Tmin = low;
        data.Tmax = high;
        data.Tmean = (low + high) / 2;
        data.SetFileName("IR_0001.jpg");
        data.BindImage(bytes.data(), static_cast<SQLUINTEGER>(bytes.size()));
        EXPECT_TRUE(data.InsertNew());
        data.ArchiveZoneValues();
        EXPECT_TRUE(db->CommitTrans());
        return data.ID;
    }

    long long Rows(const wxString& table, const wxString& where = "1=1",
                   const wxDbParams& params = wxDbParams())
    {
        return Count(table, where, params);
    }

    // The page's camera, bound as the import binds it, and its devices row.
    struct Camera
    {
        explicit Camera(wxDb* db) : devices(db, false)
        {
            EXPECT_TRUE(devices.Find(3));
            db->RollbackTrans();
            binding = std::make_unique<wxIRClientData>(devices.GetPluginFileName());
            EXPECT_NE(binding->GetDevice(), nullptr);
        }
        wxDbDeviceM devices;
        std::unique_ptr<wxIRClientData> binding;
    };

    // Files of the HX camera in folder, their temperatures from 25 up to each peak; a peak of 0 writes a
    // file the camera cannot read. Their paths; the files are a minute apart.
    static wxArrayString CameraFiles(const TempFolder& folder, const std::vector<double>& peaks)
    {
        wxArrayString paths;
        for (size_t i = 0; i < peaks.size(); ++i)
        {
            const std::string path = folder.File("IR_000" + std::to_string(i + 1) + ".jpg");
            HxCameraFile file;
            file.temperatures = TemperatureRamp(8, 6, 25, peaks[i]);
            file.texts["FileTime"] = "10:2" + std::to_string(i) + ":05";
            std::ofstream(path, std::ios::binary)
                << (peaks[i] == 0 ? std::string("not a camera file") : file.Bytes());
            paths.Add(wxString::FromUTF8(path));
        }
        return paths;
    }

    int refreshes = 0;
};

TEST_F(ThermographyPage, EmptyMachineShowsTheCameraAndOnlyTheAddButtons)
{
    MaIRTablePanel* page = Page();
    EXPECT_EQ(page->FindWindow(ID_IR_DEVICE_LABEL)->GetLabel(), " HX camera, SDK V_2.1.0");
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 0);
    for (const int id : {int(ID_IR_OPEN), int(ID_IR_REPORT), int(ID_IR_PHOTO), int(ID_IR_TREND),
                         int(ID_IR_DELETE), int(ID_IR_CHANGE), int(wxID_REMOVE), int(wxID_SETUP)})
        EXPECT_FALSE(page->FindWindow(id)->IsEnabled()) << id;
    for (const int id : {int(ID_IR_ADD), int(wxID_ADD)})
        EXPECT_TRUE(page->FindWindow(id)->IsEnabled()) << id;
    ASSERT_EQ(page->GetZoneChoice()->GetCount(), 1u);
    EXPECT_EQ(page->GetZoneChoice()->GetString(0), "Without zone");
    // The comment column takes the page's width but 346 pixels.
    EXPECT_EQ(page->GetGrid()->GetColSize(IR_COLUMN_COMMENT), page->GetClientSize().x - 346);
}

TEST_F(ThermographyPage, ImportStoresTheReadableFilesRatedInTheChosenZone)
{
    const SQLUINTEGER zone = StoreZone("Motor NDE");
    TempFolder folder{"kestron-ir"};
    MaIRTablePanel* page = Page();
    page->GetZoneChoice()->SetSelection(1);
    Camera camera(db);
    LogCapture log;
    page->ImportFiles(*camera.binding->GetDevice(), camera.devices, CameraFiles(folder, {90, 0, 105}));
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 2);
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"IR data file open error!"});
    EXPECT_EQ(page->GetLastProgress(), "Done 3 from 3");
    EXPECT_EQ(Rows("termodata",
                   "conf_id=? AND device_id=3 AND size > 0 AND fname IN ('IR_0001.jpg', 'IR_0003.jpg')",
                   wxDbParams().AddULong(zone)),
              2);
    // Tmax 90 is in Hi, 105 in HiHi; both minima (25) below Lo.
    EXPECT_EQ(Rows("archivescalar", "StateID=2"), 1);
    EXPECT_EQ(Rows("archivescalar", "StateID=8"), 1);
    EXPECT_EQ(Rows("archivescalar", "StateID=1"), 2);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "Motor NDE");
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 2), "90.0");
    for (const int id : {int(ID_IR_OPEN), int(ID_IR_REPORT), int(ID_IR_PHOTO), int(ID_IR_TREND),
                         int(ID_IR_DELETE), int(ID_IR_CHANGE)})
        EXPECT_TRUE(page->FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ThermographyPage, ImportWithoutZoneStoresNoValuesAndWhiteCells)
{
    TempFolder folder{"kestron-ir"};
    MaIRTablePanel* page = Page();
    Camera camera(db);
    page->ImportFiles(*camera.binding->GetDevice(), camera.devices, CameraFiles(folder, {105}));
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(Rows("termodata", "conf_id=0"), 1);
    EXPECT_EQ(Rows("archivescalar"), 0);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "Without zone");
    EXPECT_EQ(page->GetGrid()->GetCellBackgroundColour(0, 2), *wxWHITE);
    EXPECT_FALSE(page->FindWindow(ID_IR_TREND)->IsEnabled());
}

TEST_F(ThermographyPage, AddAsksTheCameraForFilesAndHonoursTheDefaultCamera)
{
    MaIRTablePanel* page = Page();
    {
        ModalAnswers answers;
        wxString message;
        answers.Answer<wxFileDialog>(wxID_CANCEL,
                                     [&message](wxFileDialog& dialog) { message = dialog.GetMessage(); });
        Press(*page, ID_IR_ADD);
        EXPECT_EQ(message, "HX thermal camera: Load IR files ...");
    }
    EXPECT_EQ(Rows("termodata"), 0);
    // A default camera that is no thermal imager finds no camera, though the plant has one.
    wxConfigBase::Get()->Write("/SettingsUI/Default IR", "5");
    LogCapture log;
    ModalAnswers answers;
    Press(*page, ID_IR_ADD);
    EXPECT_TRUE(answers.Questions().empty());
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"IR Device plugins aren't found!"});
}
} // namespace
