// The machine's thermography page over the private server, with the HX camera module over its stand-in
// library as the plant's camera: its label and buttons, importing chosen files (one unreadable), the
// thermogram and zone dialogs with what they store, moving a thermogram between zones, deletes refused by
// the server, what a viewer sends back, photos, the trend of a zone's tag and the grid's preview.

#include "RotorNode/tests/thermography_case.h"
#include "RotorNode/thermo/bitmap_popup.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/ir_client_data.h"
#include "RotorNode/thermo/ir_marker.h"
#include "RotorNode/thermo/mairtablepanel.h"
#include "RotorNode/thermo/mechtermodlg.h"
#include "RotorNode/thermo/termo_block.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "RotorNode/thermo/termoconfdlg.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/views/mapanel.h"
#include "RotorNode/views/rangectrl.h"
#include "testsupport/camera_files.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/reportview.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Fixture for driving the page as a user would. SetUp adds two devices to the base class's plant
// and counts the refresh commands that reach parent. The tests store zones and thermograms first,
// build the page over them with Page(), then press buttons or send events and compare the grid
// with the database rows. The order matters, because rows stored after the page is built are not
// put into its grid by these helpers.
class ThermographyPage : public ThermographyCase
{
protected:
    static void SetUpTestSuite()
    {
        // Image handlers are global to wxWidgets, so one registration serves the suite. The photo
        // test saves PNG files and the preview test needs JPEG.
        ThermographyCase::SetUpTestSuite();
        wxInitAllImageHandlers();
    }

    void SetUp() override
    {
        ThermographyCase::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a half-built plant.
        if (HasFatalFailure())
            return;
        // Both devices name the same camera module and differ in their type. Device 3 is the one
        // the page should find, while device 5 shows that a loadable module is not enough when the
        // device is no thermal imager.
        plant.Device(3, "HX camera", "devIR_hxfile", DEVICE_THERMAL_IMAGER).Long("HX thermal camera");
        plant.Device(5, "Balancer", "devIR_hxfile", DEVICE_BALANCING);
        StorePlant();
        // Command events travel up the parent chain, so a refresh command sent from the page
        // arrives here and can be counted.
        parent->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++refreshes; }, ID_IR_REFRESH);
    }

    void TearDown() override
    {
        // A trigger belongs to the database schema and outlives a test that an assertion ended
        // early, where it would refuse deletes in later tests. All triggers here share one name,
        // so this one statement is enough, and db is null if SetUp did not get as far as opening
        // it.
        if (db)
            db->ExecSql("DROP TRIGGER IF EXISTS refuse_thermo");
        ThermographyCase::TearDown();
    }

    MaIRTablePanel* Page()
    {
        // The page is a child window of parent, which deletes it, so tests hold plain pointers.
        // The size is set by hand to the parent's client area because the comment column's width
        // is computed from it.
        auto* page = new MaIRTablePanel(parent, &Node());
        parent->SetClientSize(1000, 600);
        page->SetSize(parent->GetClientSize());
        return page;
    }

    void Press(wxWindow& page, int id)
    {
        // Handlers may post further events instead of acting at once. Running the pending ones
        // here lets a test check the outcome directly after the press.
        ClickButton(page, id);
        wxTheApp->ProcessPendingEvents();
    }

    // A thermogram of the machine in zone (0: none) with an HX camera file of temperatures low to high;
    // its ID.
    SQLUINTEGER StoreThermogram(SQLUINTEGER zone, double low, double high, const std::string& picture = {})
    {
        HxCameraFile file;
        file.temperatures = TemperatureRamp(8, 6, low, high);
        file.picture = picture;
        // The bytes stay in a named local because BindImage is given only a pointer and a length,
        // and the buffer has to live until InsertNew has run.
        const std::string bytes = file.Bytes();
        wxDbMechTermoData data(db, true);
        data.ClearMemberVars();
        data.mech_id = Machine().ID;
        data.conf_id = zone;
        data.device_id = 3;
        // The date is the same for each stored thermogram, so tests with two of them cannot tell
        // the rows apart by date.
        data.SetDate(wxDateTime(14, wxDateTime::May, 2024, 10, 21, 5));
        data.Tmin = low;
        data.Tmax = high;
        // The mean is simply the midpoint: 25 and 90 give 57.5.
        data.Tmean = (low + high) / 2;
        data.SetFileName("IR_0001.jpg");
        data.BindImage(bytes.data(), static_cast<SQLUINTEGER>(bytes.size()));
        EXPECT_TRUE(data.InsertNew());
        // The zone's values are archived after the insert and before the commit, so the thermogram
        // and its values enter the database in one transaction. With zone 0 this adds no values,
        // which the delete test relies on when it counts three values for two thermograms.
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
        // The row is read first because the binding needs its module file name. The rollback ends
        // the reading transaction, while the fetched fields stay in devices for the import to use.
        explicit Camera(wxDb* db) : devices(db, false)
        {
            EXPECT_TRUE(devices.Find(3));
            db->RollbackTrans();
            binding = std::make_unique<wxIRClientData>(devices.GetPluginFileName());
            EXPECT_NE(binding->GetDevice(), nullptr);
        }
        // Members are destroyed in reverse order, so the binding goes before the row. A Camera has
        // to outlive the ImportFiles call, which works on a reference to the bound device.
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
            // The index is a single digit both here and in the time, so up to nine files get names
            // of the usual form. The third file is IR_0003.jpg, taken at 10:22:05.
            const std::string path = folder.File("IR_000" + std::to_string(i + 1) + ".jpg");
            HxCameraFile file;
            file.temperatures = TemperatureRamp(8, 6, 25, peaks[i]);
            file.texts["FileTime"] = "10:2" + std::to_string(i) + ":05";
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete on disk before its path is handed out.
            std::ofstream(path, std::ios::binary)
                << (peaks[i] == 0 ? std::string("not a camera file") : file.Bytes());
            paths.Add(wxString::FromUTF8(path));
        }
        return paths;
    }

    // The open windows of type T.
    template <class T>
    static std::vector<T*> Windows()
    {
        // The list holds hidden frames too, and a destroyed frame stays in it until idle
        // processing deletes it. That is why tests call ProcessIdle before they expect a window to
        // be gone.
        std::vector<T*> found;
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (auto* typed = dynamic_cast<T*>(window))
                found.push_back(typed);
        }
        return found;
    }

    // Refresh commands received by parent since SetUp.
    int refreshes = 0;
};

TEST_F(ThermographyPage, EmptyMachineShowsTheCameraAndOnlyTheAddButtons)
{
    // Neither a zone nor a thermogram is stored, so the buttons that need a row or a zone must be
    // off and only the two adding ones on.
    MaIRTablePanel* page = Page();
    EXPECT_EQ(page->FindWindow(ID_IR_DEVICE_LABEL)->GetLabel(), " HX camera, SDK V_2.1.0");
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 0);
    // The casts give the list one element type, since the page's own ids and the wxWidgets ids
    // come from different enumerations.
    for (const int id : {int(ID_IR_OPEN), int(ID_IR_REPORT), int(ID_IR_PHOTO), int(ID_IR_TREND),
                         int(ID_IR_DELETE), int(ID_IR_CHANGE), int(wxID_REMOVE), int(wxID_SETUP)})
        EXPECT_FALSE(page->FindWindow(id)->IsEnabled()) << id;
    for (const int id : {int(ID_IR_ADD), int(wxID_ADD)})
        EXPECT_TRUE(page->FindWindow(id)->IsEnabled()) << id;
    // The entry for no zone sits at index 0 even when there are no zones, so stored zones start at
    // index 1 in the tests below.
    ASSERT_EQ(page->GetZoneChoice()->GetCount(), 1u);
    EXPECT_EQ(page->GetZoneChoice()->GetString(0), "Without zone");
    // The comment column takes the page's width but 346 pixels.
    EXPECT_EQ(page->GetGrid()->GetColSize(IR_COLUMN_COMMENT), page->GetClientSize().x - 346);
}

TEST_F(ThermographyPage, ImportStoresTheReadableFilesRatedInTheChosenZone)
{
    // The zone is stored before the page is built, so that the page's choice already lists it.
    const SQLUINTEGER zone = StoreZone("Motor NDE");
    TempFolder folder{"kestron-ir"};
    MaIRTablePanel* page = Page();
    // SetSelection sends no event, so the import has to read the zone from the control itself when
    // it runs.
    page->GetZoneChoice()->SetSelection(1);
    Camera camera(db);
    LogCapture log;
    // The middle file is unreadable on purpose: the third must still be imported after the
    // failure.
    page->ImportFiles(*camera.binding->GetDevice(), camera.devices, CameraFiles(folder, {90, 0, 105}));
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 2);
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"IR data file open error!"});
    // Progress counts the files handled, not those stored, so it reaches 3 although only two rows
    // were added.
    EXPECT_EQ(page->GetLastProgress(), "Done 3 from 3");
    // The row keeps the bare file name without its folder, and the gap between IR_0001 and IR_0003
    // is the file that was skipped.
    EXPECT_EQ(Rows("termodata",
                   "conf_id=? AND device_id=3 AND size > 0 AND fname IN ('IR_0001.jpg', 'IR_0003.jpg')",
                   wxDbParams().AddULong(zone)),
              2);
    // Tmax 90 is in Hi, 105 in HiHi; both minima (25) below Lo.
    EXPECT_EQ(Rows("archivescalar", "StateID=2"), 1);
    // Each thermogram archives a minimum, a maximum and a mean, six values here. The checks cover
    // the two maxima and the two minima and leave the means aside.
    EXPECT_EQ(Rows("archivescalar", "StateID=8"), 1);
    EXPECT_EQ(Rows("archivescalar", "StateID=1"), 2);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "Motor NDE");
    // Row 0 is the first file, with its peak of 90 shown to one decimal.
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 2), "90.0");
    for (const int id : {int(ID_IR_OPEN), int(ID_IR_REPORT), int(ID_IR_PHOTO), int(ID_IR_TREND),
                         int(ID_IR_DELETE), int(ID_IR_CHANGE)})
        EXPECT_TRUE(page->FindWindow(id)->IsEnabled()) << id;
    // Two refreshes for three chosen files: the count matches the stored thermograms.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ThermographyPage, ImportWithoutZoneStoresNoValuesAndWhiteCells)
{
    TempFolder folder{"kestron-ir"};
    MaIRTablePanel* page = Page();
    Camera camera(db);
    // The peak of 105 would be HiHi in a zone, as the previous test shows. With no zone there are
    // no levels to rate it by, so nothing is archived and the temperature cell keeps a white
    // background.
    page->ImportFiles(*camera.binding->GetDevice(), camera.devices, CameraFiles(folder, {105}));
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(Rows("termodata", "conf_id=0"), 1);
    EXPECT_EQ(Rows("archivescalar"), 0);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "Without zone");
    EXPECT_EQ(page->GetGrid()->GetCellBackgroundColour(0, 2), *wxWHITE);
    // A trend is drawn from a zone's tags, so the button stays off although the grid has a row.
    EXPECT_FALSE(page->FindWindow(ID_IR_TREND)->IsEnabled());
}

TEST_F(ThermographyPage, AddAsksTheCameraForFilesAndHonoursTheDefaultCamera)
{
    MaIRTablePanel* page = Page();
    {
        // The answers live in their own block, so that the second ModalAnswers below starts with
        // an empty record.
        ModalAnswers answers;
        wxString message;
        // The dialog is cancelled, and its message is taken on the way to see that it carries the
        // camera's long name.
        answers.Answer<wxFileDialog>(wxID_CANCEL,
                                     [&message](wxFileDialog& dialog) { message = dialog.GetMessage(); });
        Press(*page, ID_IR_ADD);
        EXPECT_EQ(message, "HX thermal camera: Load IR files ...");
    }
    EXPECT_EQ(Rows("termodata"), 0);
    // A default camera that is no thermal imager finds no camera, though the plant has one.
    wxConfigBase::Get()->Write("/SettingsUI/Default IR", "5");
    // The setting is written after the page was built, so it must be read when the button is
    // pressed. Device 5 uses the same module as the camera, which leaves its type as the reason
    // for the refusal.
    LogCapture log;
    ModalAnswers answers;
    Press(*page, ID_IR_ADD);
    // No file dialog may come up when there is no camera to read the files.
    EXPECT_TRUE(answers.Questions().empty());
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"IR Device plugins aren't found!"});
}
TEST_F(ThermographyPage, MovingAThermogramMovesItsValuesBetweenTheZones)
{
    const SQLUINTEGER a = StoreZone("Motor NDE");
    const SQLUINTEGER b = StoreZone("Pump DE");
    StoreThermogram(a, 25, 90);
    MaIRTablePanel* page = Page();
    // The edit applies to the row under the grid cursor.
    page->GetGrid()->SetGridCursor(0, 0);
    // A zone's tags are named by its ID followed by _T_, so zone 12 owns the names starting with
    // 12_T_. The underscores are escaped because a bare underscore in LIKE matches any one
    // character.
    const auto values = [this](SQLUINTEGER zone)
    {
        return Rows("archivescalar",
                    "TAGID IN (SELECT ID FROM tags WHERE ShortName LIKE CONCAT(?, '\\_T\\_%'))",
                    wxDbParams().AddULong(zone));
    };
    // The minimum, the maximum and the mean.
    ASSERT_EQ(values(a), 3);
    // Runs the thermogram dialog once and confirms it with the zone at the given index of its
    // choice. The handler has to be registered before the click, since the click returns only
    // after the modal dialog has closed.
    const auto edit = [page](int item)
    {
        WhenModal<wxDbMechTermoDlg>(
            [item](wxDbMechTermoDlg* dialog)
            {
                ASSERT_NE(dialog, nullptr);
                dialog->GetZoneChoice()->SetSelection(item);
                // Setting the selection from code raises no event, so the one a user's choice
                // would raise is sent by hand before OK.
                wxCommandEvent choice(wxEVT_CHOICE, ID_TERMODLG_ZONE);
                choice.SetEventObject(dialog->GetZoneChoice());
                dialog->GetZoneChoice()->GetEventHandler()->ProcessEvent(choice);
                ClickButton(*dialog, wxID_OK);
            });
        ClickButton(*page, ID_IR_CHANGE);
    };
    // Index 0 is no zone and index 1 the first zone, so 2 is the second. The old zone must lose
    // its three values as the new one gains them, otherwise the thermogram would appear in both
    // trends.
    edit(2);
    EXPECT_EQ(values(a), 0);
    EXPECT_EQ(values(b), 3);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "Pump DE");
    // Editing again replaces the values at the thermogram's date.
    edit(2);
    EXPECT_EQ(values(b), 3);
    // Leaving the zones removes the values without writing new ones, while the thermogram itself
    // stays with conf_id 0.
    edit(0);
    EXPECT_EQ(Rows("archivescalar"), 0);
    EXPECT_EQ(Rows("termodata", "conf_id=0"), 1);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "Without zone");
}

TEST_F(ThermographyPage, RefusedDeletesKeepEverything)
{
    const SQLUINTEGER zone = StoreZone("Motor NDE");
    StoreThermogram(zone, 25, 90);
    const SQLUINTEGER second = StoreThermogram(0, 25, 60);
    // A photo row has the same ID as its thermogram. It is here to show that a refused delete
    // keeps the photo as well.
    Sql("INSERT INTO termophoto (ID, size) VALUES (?, 0)", wxDbParams().AddULong(second));
    MaIRTablePanel* page = Page();
    // The second call adds to the selection instead of replacing it, so both rows are deleted by
    // one command.
    page->GetGrid()->SelectRow(0);
    page->GetGrid()->SelectRow(1, true);
    // The trigger refuses only the thermogram without a zone. The other could be deleted on its
    // own, so finding both afterwards proves that the selection is deleted as a whole or not at
    // all.
    Sql("CREATE TRIGGER refuse_thermo BEFORE DELETE ON termodata FOR EACH ROW BEGIN IF OLD.conf_id = 0 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    {
        ModalAnswers answers;
        // One answer serves both message boxes: the question and then the notice of failure.
        answers.Answer<wxMessageDialog>(wxID_YES);
        Press(*page, ID_IR_DELETE);
        EXPECT_EQ(answers.Messages(),
                  (std::vector<wxString>{"This will delete selected thermograms!\nAre You sure?",
                                         "Can not del the measurement"}));
    }
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 2);
    EXPECT_EQ(Rows("termodata"), 2);
    // The three values belong to the zoned thermogram, whose own delete the trigger did not
    // refuse. They are still there because its part was undone with the rest.
    EXPECT_EQ(Rows("archivescalar"), 3);
    EXPECT_EQ(Rows("termophoto"), 1);

    // The zone's delete takes its thermograms along; the refused one keeps the zone whole.
    Sql("DROP TRIGGER refuse_thermo");
    // The trigger is created under the same name, which is why the first had to be dropped. It now
    // refuses the zone's own row.
    Sql("CREATE TRIGGER refuse_thermo BEFORE DELETE ON termoconf FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT = 'refused'");
    page->GetZoneChoice()->SetSelection(1);
    {
        ModalAnswers answers;
        answers.Answer<wxMessageDialog>(wxID_YES);
        Press(*page, wxID_REMOVE);
        // The question is the first message, so the failure is looked for at the end.
        EXPECT_EQ(answers.Messages().back(), "Can not delete the measurement");
    }
    EXPECT_EQ(page->GetZoneChoice()->GetCount(), 2u);
    EXPECT_EQ(Rows("termodata"), 2);
    // Kept in a variable because the same parameter is needed before and after the successful
    // delete.
    const wxDbParams zoneTags = wxDbParams().AddULong(zone);
    EXPECT_EQ(Rows("tags", "ShortName LIKE CONCAT(?, '\\_T\\_%')", zoneTags), 3);
    // With the trigger gone the same button is pressed again without choosing the zone anew: the
    // refusal must have left it selected.
    Sql("DROP TRIGGER refuse_thermo");
    {
        ModalAnswers answers;
        answers.Answer<wxMessageDialog>(wxID_YES);
        Press(*page, wxID_REMOVE);
    }
    // Only the entry for no zone is left, and it becomes the selection. The one remaining row is
    // the thermogram that had no zone.
    EXPECT_EQ(page->GetZoneChoice()->GetCount(), 1u);
    EXPECT_EQ(page->GetZoneChoice()->GetSelection(), 0);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1);
    EXPECT_FALSE(page->FindWindow(wxID_SETUP)->IsEnabled());
    EXPECT_EQ(Rows("archivescalar"), 0);
    // The zone's three tags and their group go with it. Both are found by the zone's ID in their
    // names, as nothing else links them in these queries.
    EXPECT_EQ(Rows("tags", "ShortName LIKE CONCAT(?, '\\_T\\_%')", zoneTags), 0);
    EXPECT_EQ(Rows("taggroups", "ShortName=CONCAT(?, '_T')", zoneTags), 0);
}

TEST_F(ThermographyPage, NewZoneIsListedAndChosen)
{
    MaIRTablePanel* page = Page();
    // The dialog is modal and the press below blocks until it closes, so what is to be typed into
    // it is registered first.
    WhenModal<wxTermoConfDlg>(
        [](wxTermoConfDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            dialog->GetLocationCtrl()->SetValue("Motor NDE");
            dialog->GetDescriptionCtrl()->SetValue("bearing");
            ClickButton(*dialog, wxID_OK);
        });
    Press(*page, wxID_ADD);
    ASSERT_EQ(page->GetZoneChoice()->GetCount(), 2u);
    // The entry joins the location and the description with a comma.
    EXPECT_EQ(page->GetZoneChoice()->GetString(1), "Motor NDE, bearing");
    EXPECT_EQ(page->GetZoneChoice()->GetSelection(), 1);
    EXPECT_TRUE(page->FindWindow(wxID_SETUP)->IsEnabled());
    // A nonzero tmean_id shows that saving the zone also gave it a tag for the mean and stored the
    // link.
    EXPECT_EQ(Rows("termoconf", "mech_id=? AND location='Motor NDE' AND tmean_id<>0",
                   wxDbParams().AddULong(Machine().ID)),
              1);
}

TEST_F(ThermographyPage, ViewerEventsStoreMarkersAndValues)
{
    const SQLUINTEGER zone = StoreZone("Motor NDE");
    const SQLUINTEGER id = StoreThermogram(zone, 25, 60);
    MaIRTablePanel* page = Page();
    // The two default markers in front take the places of the automatic ones, which are skipped
    // when markers are stored. The rectangle at index 2 is therefore the first to reach the table.
    std::vector<sIRMarker> markers(2);
    markers.emplace_back(TERMO_MARKER_RECT, 1, 2, "R1", 0, "hot spot", *wxGREEN);
    markers.back().w = 3;
    markers.back().h = 2;
    // Whether the page answered that it stored.
    const auto send = [page, id](int which, void* data)
    {
        // The viewer's message to the page: the event id says what to store, the extra long
        // carries the thermogram's ID and the client data points to the sender's object.
        // ProcessEvent returns only when the handler is done, so pointers to locals are fine, and
        // the page answers through the event's integer.
        wxCommandEvent event(wxEVT_BUTTON, which);
        event.SetExtraLong(static_cast<long>(id));
        event.SetClientData(data);
        page->GetEventHandler()->ProcessEvent(event);
        return event.GetInt() == 1;
    };
    EXPECT_TRUE(send(ID_TERMO_STORE_MARKERS, &markers));
    // Sent twice to show that storing replaces the thermogram's markers: the count below is still
    // 1.
    EXPECT_TRUE(send(ID_TERMO_STORE_MARKERS, &markers));
    EXPECT_EQ(Rows("termopoints", "data_id=? AND name='R1' AND w=3 AND h=2", wxDbParams().AddULong(id)), 1);

    TermoBlock block;
    block.info.comment = "after repair";
    block.info.minimum = 25;
    // The maximum rises from the stored 60 to 95, which moves it into the Hi state.
    block.info.maximum = 95;
    block.info.mean = 40;
    block.info.emissivity = 0.9;
    block.palette = {3, 20, 100};
    block.isotherm = {true, *wxRED, 50, 60};
    block.dewPoint = {false, *wxBLUE};
    EXPECT_TRUE(send(ID_TERMO_STORE_INFO, &block));
    EXPECT_EQ(Rows("termodata",
                   "ID=? AND Tmax=95 AND palette=3 AND UseIsotermic=1 AND comment='after repair'",
                   wxDbParams().AddULong(id)),
              1);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 2), "95.0");
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, IR_COLUMN_COMMENT), "after repair");
    // The comment becomes the reason of all three archived values. Finding exactly three also
    // shows that the old values were replaced, not added to.
    EXPECT_EQ(Rows("archivescalar", "Reason='after repair'"), 3);
    EXPECT_EQ(Rows("archivescalar", "Value=95 AND StateID=2"), 1);
}

TEST_F(ThermographyPage, PhotoIsAddedReplacedAndDeleted)
{
    const SQLUINTEGER id = StoreThermogram(0, 25, 60);
    TempFolder folder{"kestron-photo"};
    const std::string small = folder.File("small.png");
    const std::string wide = folder.File("wide.png");
    ASSERT_TRUE(wxImage(8, 6).SaveFile(wxString::FromUTF8(small), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(1000, 500).SaveFile(wxString::FromUTF8(wide), wxBITMAP_TYPE_PNG));
    // The prompt captures this string by reference, so assigning to it later changes the file that
    // the next question returns.
    std::string answer = small;
    MaIRTablePanel::SetPhotoPrompt([&answer](wxWindow*) { return wxString::FromUTF8(answer); });
    MaIRTablePanel* page = Page();
    page->GetGrid()->SetGridCursor(0, 0);
    std::vector<wxString> shown;
    ModalAnswers answers;
    answers.Answer<wxDialog>(wxID_CANCEL, [&shown](wxDialog& dialog) { shown.push_back(dialog.GetTitle()); });
    // Sends a command of the photo menu straight to the page, without opening the menu.
    const auto command = [page](int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        page->GetEventHandler()->ProcessEvent(event);
    };
    // Without a photo the button goes straight to the question.
    Press(*page, ID_IR_PHOTO);
    EXPECT_EQ(Rows("termophoto", "ID=? AND size > 0", wxDbParams().AddULong(id)), 1);
    answer = wide;
    command(ID_IR_PHOTO_REPLACE);
    {
        wxDbMechTermoPhoto photo(db, false);
        photo.SetWhereClause("ID=?", wxDbParams().AddULong(id));
        ASSERT_TRUE(photo.Query() && photo.FetchNext());
        // The picture of 1000 by 500 pixels comes back 640 wide, so a large photo is reduced on
        // its way.
        EXPECT_EQ(photo.GetBitmap(-1, -1)->GetWidth(), 640);
        // Ends the transaction opened by reading before the page works on the same row again.
        db->RollbackTrans();
    }
    command(ID_IR_PHOTO_SHOW);
    // Three photo dialogs with the same title: after adding, after replacing and for the show
    // command.
    EXPECT_EQ(shown, std::vector<wxString>(3, "Photo: " + Node().GetShortName()));

    Sql("CREATE TRIGGER refuse_thermo BEFORE DELETE ON termophoto FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT = 'refused'");
    // Clears the record so that the next check sees only the messages of the delete. There is just
    // one, the failure, so deleting a photo asks no question first.
    answers.Forget();
    command(ID_IR_PHOTO_DELETE);
    EXPECT_EQ(answers.Messages(), std::vector<wxString>{"Can not update the photo!"});
    EXPECT_EQ(Rows("termophoto"), 1);
    Sql("DROP TRIGGER refuse_thermo");
    command(ID_IR_PHOTO_DELETE);
    EXPECT_EQ(Rows("termophoto"), 0);
    // The prompt is static and refers to a local of this test, so it is cleared before that local
    // goes.
    MaIRTablePanel::SetPhotoPrompt(nullptr);
}

TEST_F(ThermographyPage, TrendOfTheZonesMaximum)
{
    const SQLUINTEGER zone = StoreZone("Motor NDE");
    StoreThermogram(zone, 25, 60);
    MaIRTablePanel* page = Page();
    // The trend needs a chosen zone, because the command does not name one. The title then carries
    // the machine's short name and the point P1.
    page->GetZoneChoice()->SetSelection(1);
    wxCommandEvent menu(wxEVT_MENU, ID_IR_TREND_MAX);
    page->GetEventHandler()->ProcessEvent(menu);
    std::vector<wxString> titles;
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* frame = dynamic_cast<wxTrendChartFrame*>(window))
            titles.push_back(frame->GetTitle());
    }
    EXPECT_EQ(titles, std::vector<wxString>{"Archive graphics. " + Node().GetShortName() + " (P1)"});
}

TEST_F(ThermographyPage, PreviewOnlyForPictureCameraFiles)
{
    // The two files differ only in the embedded picture, so the preview must come from that
    // picture and not from the temperatures.
    StoreThermogram(0, 25, 60, PictureFile(400, 300, *wxRED, wxBITMAP_TYPE_JPEG));
    StoreThermogram(0, 25, 60);
    MaIRTablePanel* page = Page();
    parent->Show();
    wxGrid& grid = *page->GetGrid();
    const auto hover = [&](int row)
    {
        // CellToRect gives positions in the whole grid, while a mouse event carries positions in
        // the visible window, hence the conversion. Two pixels inward keeps the point off the
        // cell's edge.
        const wxRect cell = grid.CellToRect(row, 1);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(grid.CalcScrolledPosition(cell.GetPosition() + wxPoint(2, 2)));
        // The event goes to the inner window that holds the cells, since the grid itself is only
        // their container.
        grid.GetGridWindow()->GetEventHandler()->ProcessEvent(motion);
        EXPECT_EQ(page->GetHoveredRow(), row);
        page->ShowPreview();
    };
    hover(0);
    ASSERT_NE(page->GetPreview(), nullptr);
    // The picture of 400 by 300 is scaled by 0.8 to 320 by 240, which keeps its proportions.
    EXPECT_EQ(page->GetPreview()->GetClientSize(), wxSize(320, 240));
    // The preview of row 0 is still open at this point. Moving to a row without a picture must
    // close it, not just fail to open another.
    hover(1);
    EXPECT_EQ(page->GetPreview(), nullptr);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    grid.GetGridWindow()->GetEventHandler()->ProcessEvent(leave);
    // -1 means that the pointer is over no row.
    EXPECT_EQ(page->GetHoveredRow(), -1);
}
TEST_F(ThermographyPage, OpeningShowsTheViewerAndRefusesAThermogramItsCameraCannotRead)
{
    StoreThermogram(0, 25, 60);
    // The statement has no condition and spoils each thermogram stored so far. It must run before
    // the second is stored, which then stays readable. The size is the length of the new text, 17
    // characters.
    Sql("UPDATE termodata SET image='not a camera file', size=17");
    StoreThermogram(0, 25, 60);
    MaIRTablePanel* page = Page();
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_OK);
    // Both rows are opened in turn, giving one error and one viewer, so the checks do not depend
    // on which row comes first in the grid.
    for (int row = 0; row < 2; ++row)
    {
        page->GetGrid()->SetGridCursor(row, 0);
        Press(*page, ID_IR_OPEN);
    }
    EXPECT_EQ(answers.Messages(), std::vector<wxString>{"Device plugin open error!"});
    std::vector<wxString> viewers;
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* viewer = dynamic_cast<wxTermoPictFrame*>(window))
            viewers.push_back(viewer->GetTitle());
    }
    EXPECT_EQ(viewers, std::vector<wxString>{"Thermogram: " + Node().GetShortName()});
    // Opening takes the module's name from the row's cell. With a name that cannot be loaded it
    // fails a step earlier than with an unreadable image, and reports creating the plugin instead
    // of opening the file.
    page->GetGrid()->SetCellValue(1, IR_COLUMN_MODULE, "no_such_camera.so");
    Press(*page, ID_IR_OPEN);
    EXPECT_EQ(answers.Messages().back(), "Device plugin create error!");
}

TEST_F(ThermographyPage, ViewingParametersKeepTheirRanges)
{
    // The values are written before the page exists because it reads them when it is built. 500
    // and -5 lie outside the range and are expected back as the nearest limits, 100 and 0.
    wxConfigBase::Get()->Write("/TermoParams/HistSize", 500);
    wxConfigBase::Get()->Write("/TermoParams/AlphaProc", -5);
    wxConfigBase::Get()->Write("/TermoParams/ShowMarkerTemp", true);
    MaIRTablePanel* page = Page();
    EXPECT_EQ(page->GetParams()->HistSize, 100);
    EXPECT_EQ(page->GetParams()->AlphaProc, 0);
    EXPECT_TRUE(page->GetParams()->ShowMarkerTemp);
    // This setting was not written, so true is its default.
    EXPECT_TRUE(page->GetParams()->HistGrad);
    page->GetParams()->HistSize = 20;
    // A child window is deleted at once by Destroy, unlike a frame, so the changed setting can be
    // read back on the next line.
    page->Destroy();
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/TermoParams/HistSize", 0), 20);
    // The page must leave the shared configuration object at its root path, or later relative
    // reads and writes would land in another group.
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "");
}
// The main window destroys the machine's view when another node of the tree is selected: the page closes
// its viewers as it goes, a viewer with a changed marker list asking first; Yes stores through the page.
TEST_F(ThermographyPage, ViewersGoWithTheViewAndAskFirst)
{
    wxConfigBase::Get()->Write("SettingsUI/Thermography", "1");
    // Both cases work on this one thermogram, and each stores the marker again at its start, so
    // the first case's deletion does not affect the second.
    const SQLUINTEGER id = StoreThermogram(StoreZone("Motor NDE"), 25, 60);
    const struct
    {
        const char* name;
        int answer;
        long long markersLeft;
    } cases[] = {{"Yes stores the deleted marker", wxID_YES, 0}, {"No keeps it", wxID_NO, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* view = static_cast<MaPanel*>(Node().CreateViewPanel(parent));
        MaIRTablePanel* page = nullptr;
        // Keeps the first page of the right type, wherever it stands among the view's pages.
        for (size_t i = 0; i < view->GetPageCount(); ++i)
            page = page ? page : dynamic_cast<MaIRTablePanel*>(view->GetPage(i));
        ASSERT_NE(page, nullptr);
        // The first two are the automatic markers, which are not stored.
        std::vector<sIRMarker> markers(2);
        markers.emplace_back(TERMO_MARKER_POINT, 2, 3, "P1", 0, "", *wxBLACK);
        wxCommandEvent store(wxEVT_BUTTON, ID_TERMO_STORE_MARKERS);
        store.SetExtraLong(static_cast<long>(id));
        store.SetClientData(&markers);
        page->GetEventHandler()->ProcessEvent(store);
        // The marker must be in the table first, otherwise a count of 0 at the end would prove
        // nothing.
        ASSERT_EQ(Rows("termopoints", "data_id=?", wxDbParams().AddULong(id)), 1);

        page->GetGrid()->SetGridCursor(0, 0);
        Press(*page, ID_IR_OPEN);
        const std::vector<wxTermoPictFrame*> viewers = Windows<wxTermoPictFrame>();
        ASSERT_EQ(viewers.size(), 1u);
        // This changes only the viewer's own list. The stored marker stays until the question is
        // answered, which is what the two cases tell apart.
        ClickButton(*viewers.front(), ID_TERMO_DELETE_ALL);
        ASSERT_TRUE(viewers.front()->MarkersChanged());
        {
            ModalAnswers answers;
            answers.Answer<wxMessageDialog>(c.answer);
            // The question comes up during Destroy, so the answers have to be in place around it.
            // The view and its page must not be used after this line.
            view->Destroy();
            EXPECT_EQ(answers.Messages(),
                      std::vector<wxString>{"Do you want to save changes to the Thermogram?"});
        }
        // Frames are deleted in idle time, so the viewer would still be listed without this call.
        wxTheApp->ProcessIdle();
        EXPECT_TRUE(Windows<wxTermoPictFrame>().empty());
        EXPECT_EQ(Rows("termopoints", "data_id=?", wxDbParams().AddULong(id)), c.markersLeft);
    }
}

// "Report" over the chosen thermograms: the report viewer over the report file, which holds each of them
// with its own thermal picture.
TEST_F(ThermographyPage, ReportOfTheChosenThermograms)
{
    const SQLUINTEGER first = StoreThermogram(0, 25, 60);
    const SQLUINTEGER second = StoreThermogram(0, 30, 90);
    // Gives each thermogram a text that can be told apart in the report, such as "survey of 7" for
    // ID 7.
    Sql("UPDATE termodata SET comment=CONCAT('survey of ', ID)");
    // Creates the home folder with its parents if it is missing, and succeeds if it is already
    // there.
    ASSERT_TRUE(wxFileName::Mkdir(wxGetHomeDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    MaIRTablePanel* page = Page();
    page->GetGrid()->SelectRow(0);
    page->GetGrid()->SelectRow(1, true);
    Press(*page, ID_IR_REPORT);
    const std::vector<wxHTMLFrame*> reports = Windows<wxHTMLFrame>();
    ASSERT_EQ(reports.size(), 1u);
    const wxFileName file(reports.front()->GetReportWindow()->GetReportFile());
    wxString html;
    ASSERT_TRUE(wxFFile(file.GetFullPath()).ReadAll(&html, wxConvUTF8)) << file.GetFullPath();
    // Replace returns the number of replacements, which makes it a counter. It works on a copy, as
    // the headings would otherwise be cut out of the text searched below.
    EXPECT_EQ(wxString(html).Replace("<h3>", ""), 2u) << "one part for each thermogram";
    for (const SQLUINTEGER id : {first, second})
    {
        const wxString number = wxString::Format("%u", static_cast<unsigned>(id));
        SCOPED_TRACE(number);
        EXPECT_NE(html.Find("survey of " + number), wxNOT_FOUND);
        // A picture's name joins the thermogram's ID to the part of the report's name after its
        // first underscore. A report named r_42 and thermogram 7 would give 7_42_ir.png.
        const wxString thermal = number + "_" + file.GetName().AfterFirst('_') + "_ir.png";
        // The source is a bare file name, so the picture is looked up beside the report, where the
        // next check expects the file.
        EXPECT_NE(html.Find("src=\"" + thermal + "\""), wxNOT_FOUND);
        EXPECT_TRUE(wxFileName::FileExists(file.GetPath() + "/" + thermal)) << thermal;
    }
    // The close is forced so that it cannot be vetoed, and idle processing then deletes the frame
    // before the test ends.
    reports.front()->Close(true);
    wxTheApp->ProcessIdle();
}
} // namespace
