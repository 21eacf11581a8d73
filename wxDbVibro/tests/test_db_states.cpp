// Pictures, states and the archived vector judged against its levels, on the private server: an icon file
// of several sizes, damaged pictures, and a spectrum above its alarm level stored with its state.

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"
#include "testsupport/picture_bytes.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vector_blocks.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxDbVibro/ui/wxdbvector.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Stores pictures, alarm states and spectra in a live database and checks what the reading classes
// make of them. The tests that need rows write them first, through StoreIcon, StoreArchivedVector
// or plain SQL, and then read with separate objects opened for reading. The rows are tied by ID: a
// state names its colour and icon, a tag its group, a group its level set, and an archived vector
// its tag and state. Damaged data has to end in a refusal that leaves the stored row in place.
class StatesTest : public VibroTestCase
{
protected:
    StatesTest()
        : VibroTestCase({"images", "scalarstates", "colors", "archivevector", "taggroups", "tagvectorgroups",
                         "vectlevels"})
    {
    }
    // Runs once, before the first test of the suite. wxImage starts with the BMP handler only, so
    // ICO and PNG bytes would not decode without this.
    static void SetUpTestSuite()
    {
        wxInitAllImageHandlers();
        SetProgramFolder(KESTRON_PROGRAM_DIR);
    }
    // A picture file of the test's own folder.
    wxString WriteFile(const std::vector<unsigned char>& bytes)
    {
        // The counter gives each file its own name, so a test that stores several pictures never
        // overwrites an earlier one. The string is built from iterators and keeps zero bytes.
        return folder.Write("image" + std::to_string(++written), std::string(bytes.begin(), bytes.end()));
    }
    // Stores a picture file as an icon row; its ID.
    SQLUINTEGER StoreIcon(const std::vector<unsigned char>& bytes)
    {
        wxDbVibroImg images(db, true);
        images.ClearMemberVars();
        images.SetShortName("icon");
        // EXPECT and not ASSERT: gtest allows ASSERT only in functions returning void, and this
        // one returns the ID. The bytes need not be a picture, since the damaged ones below are
        // loaded this way too.
        EXPECT_TRUE(images.LoadFromFile(WriteFile(bytes), true));
        images.BindImage();
        EXPECT_EQ(images.Insert(), wxDB_SUCCESS);
        // Read straight after the insert, before another statement can produce a newer ID.
        const SQLUINTEGER id = LastId();
        db->CommitTrans();
        return id;
    }

    // gtest builds a new fixture for each test, so the folder and the counter start afresh every
    // time.
    const TempFolder folder{"kestron-image"};
    int written = 0;
};
} // namespace

TEST_F(StatesTest, IconOfSeveralSizesGivesTheStoredSizeUnscaled)
{
    // The red value of each image is its width times 7, here 112, 168 and 224, so one pixel tells
    // which image was chosen, even after scaling.
    const SQLUINTEGER id = StoreIcon(MakeIco({16, 24, 32}));
    wxDbVibroImg images(db, false);
    images.ID = id;
    ASSERT_TRUE(images.QueryOnKeyFields() && images.GetNextWithImage());
    // Starts as true so that the later check for false proves GetBitmap wrote it.
    bool resized = true;
    std::unique_ptr<wxBitmap> bitmap = images.GetBitmap(24, 24, &resized);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 24);
    EXPECT_EQ(bitmap->GetHeight(), 24);
    EXPECT_FALSE(resized);
    EXPECT_EQ(bitmap->ConvertToImage().GetRed(5, 5), 24 * 7);

    // 20 lies between 16 and 24: the larger one wins and is scaled.
    bitmap = images.GetBitmap(20, 20, &resized);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 20);
    EXPECT_TRUE(resized);
    EXPECT_EQ(bitmap->ConvertToImage().GetRed(5, 5), 24 * 7);
    // No stored width within 127 of 256.
    EXPECT_FALSE(images.GetBitmap(256, 256));

    std::unique_ptr<wxImageListEx> list = images.CreateIconList(0, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetImageCount(), 1);
    EXPECT_EQ(list->GetIndex(static_cast<int>(id)), 0);
    // The key is already in the list, so the index of the existing entry comes back and the count
    // stays at 1.
    EXPECT_EQ(list->AddKeyed(wxBitmap(16, 16), static_cast<int>(id)), 0);
    EXPECT_EQ(list->GetImageCount(), 1);
}

// Only images nearer than 128 pixels in width can be chosen, whether narrower or wider than wanted.
TEST_F(StatesTest, AnImage128PixelsWiderThanWantedIsNotChosen)
{
    const SQLUINTEGER id = StoreIcon(MakeIco({144, 200}));
    wxDbVibroImg images(db, false);
    images.ID = id;
    ASSERT_TRUE(images.QueryOnKeyFields() && images.GetNextWithImage());
    // 144 - 16 = 128 is just too far; one pixel more wanted, 144 - 17 = 127, is near enough.
    EXPECT_FALSE(images.GetBitmap(16, 16));
    std::unique_ptr<wxBitmap> bitmap = images.GetBitmap(17, 17);
    ASSERT_TRUE(bitmap);
    // 144 * 7 = 1008 does not fit a colour byte; its low eight bits give 240.
    EXPECT_EQ(bitmap->ConvertToImage().GetRed(5, 5), (144 * 7) & 0xff);
}

TEST_F(StatesTest, PictureFilesAboveTheLimitOrEmptyAreRefused)
{
    wxDbVibroImg images(db, true);
    // The largest accepted file is one byte short of 1 MiB. The content is no picture at all, so
    // only the length decides here.
    EXPECT_TRUE(images.LoadFromFile(WriteFile(std::vector<unsigned char>(1048575, 7)), false));
    EXPECT_EQ(images.Size, 1048575u);
    EXPECT_FALSE(images.LoadFromFile(WriteFile(std::vector<unsigned char>(1048576, 7)), false));
    EXPECT_FALSE(images.LoadFromFile(WriteFile({}), false));
    EXPECT_FALSE(images.LoadFromFile("/nonexistent/picture.png", false));
}

TEST_F(StatesTest, DamagedPicturesGiveNoBitmapAndKeepTheRow)
{
    const std::vector<unsigned char> ico = MakeIco({16, 24, 32});
    // The directory at the start of the file still lists three images, but the data behind it is
    // cut off halfway.
    std::vector<unsigned char> truncated(ico.begin(), ico.begin() + ico.size() / 2);
    std::vector<unsigned char> manyImages = MakeIco({16});
    // Bytes 4 and 5 of an ICO file hold the image count, low byte first: 65535 claimed, one
    // present.
    manyImages[4] = 0xff;
    manyImages[5] = 0xff;
    // Ends in the middle of the first chunk's name, so a decoder recognises a PNG but finds no
    // dimensions.
    std::vector<unsigned char> pngHeader = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a,
                                            0x0a, 0,   0,   0,   13,   'I',  'H'};
    // A BMP whose header promises 100,000 x 100,000 pixels.
    wxImage small(4, 4);
    wxMemoryOutputStream bmpOut;
    ASSERT_TRUE(small.SaveFile(bmpOut, wxBITMAP_TYPE_BMP));
    std::vector<unsigned char> hugeBmp(bmpOut.GetLength());
    bmpOut.CopyTo(hugeBmp.data(), hugeBmp.size());
    const std::int32_t side = 100000;
    // A BMP keeps its width at offset 18 and its height at 22. The product, 10,000,000,000 pixels,
    // no longer fits 32 bits, while the file holds data for 16.
    std::memcpy(&hugeBmp[18], &side, 4);
    std::memcpy(&hugeBmp[22], &side, 4);
    for (const auto& bytes :
         {truncated, manyImages, pngHeader, hugeBmp, std::vector<unsigned char>(100, 0x42)})
    {
        const SQLUINTEGER id = StoreIcon(bytes);
        wxDbVibroImg images(db, false);
        images.ID = id;
        ASSERT_TRUE(images.QueryOnKeyFields() && images.GetNextWithImage());
        // Whatever decodes comes at the wanted size; the row stays.
        const std::unique_ptr<wxBitmap> bitmap = images.GetBitmap(24, 24);
        // Half an icon file may still contain a whole image, so a bitmap is allowed but not
        // required.
        EXPECT_TRUE(!bitmap || bitmap->GetWidth() == 24);
        EXPECT_EQ(images.Count("ID = ?", wxDbParams().AddULong(id)), 1u);
    }
    // A Size above the stored length: reported, the row stays.
    const SQLUINTEGER id = StoreIcon(ico);
    Sql("UPDATE images SET Size = Size + 10 WHERE ID = ?", wxDbParams().AddULong(id));
    // Set up before the read, because it has to be in place when the error is reported.
    LogCapture log;
    wxDbVibroImg images(db, false);
    images.ID = id;
    ASSERT_TRUE(images.QueryOnKeyFields());
    // The query itself succeeds, as the row exists; the mismatch shows only when the picture is
    // fetched. GetBitmap must then have no bytes to work on.
    EXPECT_FALSE(images.GetNextWithImage());
    EXPECT_FALSE(images.GetBitmap(16, 16));
    EXPECT_TRUE(log.HasErrorContaining("damaged"));
    EXPECT_EQ(images.Count("ID = ?", wxDbParams().AddULong(id)), 1u);
    // An icon list, which reads every picture with its row, leaves the damaged one out and keeps the rest.
    Sql("DELETE FROM images WHERE ID <> ?", wxDbParams().AddULong(id));
    const SQLUINTEGER sound = StoreIcon(ico);
    // A capture of its own, so that the message found below comes from building the list and not
    // from the single read above.
    LogCapture listLog;
    const std::unique_ptr<wxImageListEx> list = images.CreateIconList(16, 16);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetIndex(static_cast<int>(id)), -1);
    EXPECT_GE(list->GetIndex(static_cast<int>(sound)), 0);
    EXPECT_TRUE(listLog.HasErrorContaining("damaged"));
}

TEST_F(StatesTest, SpectrumAboveItsAlarmLevelIsStoredWithItsState)
{
    const SQLUINTEGER iconId = StoreIcon(MakeIco({16, 24, 32}));
    // The low byte of RGB is red: 255 is pure red, and 65280, which is 255 * 256, is pure green.
    Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'red', 255), (2, 'green', 65280)");
    Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID, IsValid, IconID) VALUES "
        "(0, 'Normal', 'Normal state', 2, 1, 0), (8, 'Alarm', 'Alarm state', 1, 1, ?)",
        wxDbParams().AddULong(iconId));

    // A vector group whose level set has 4 edges: three bands.
    const double edges[] = {10, 100, 200, 400};
    const double warning[] = {3, 3, 3, 3};
    const double alarm[] = {5, 5, 5, 5};
    wxDbVibroVL levels(db, true);
    // The quantity the limits apply to. It is why the alarm levels come back for 'A' and are empty
    // for 'V'.
    levels.AVS[0] = 'A';
    levels.SetLevels(4, edges, warning, alarm);
    ASSERT_EQ(levels.Insert(), wxDB_SUCCESS);
    const SQLUINTEGER levelId = LastId();
    db->CommitTrans();
    wxDbVibroGrEx group(db, true, TAG_GROUP_VECTOR, 'S');
    group.SetShortName("spectra");
    group.LevelID = levelId;
    // The insert also fills group.ID, which the tag row below needs to point at its group.
    ASSERT_EQ(group.Insert(), wxDB_SUCCESS);
    db->CommitTrans();
    Sql("INSERT INTO tags (GroupID, ShortName, LongName) VALUES (?, 'P1S', 'Point 1 spectrum')",
        wxDbParams().AddULong(group.ID));
    const SQLUINTEGER tagId = LastId();

    // 1 Hz lines: 1 at 50 Hz, 2 at 150 Hz, 9 at 300 Hz (band 2 above its alarm level).
    std::vector<double> lines(1000, 0.0);
    lines[50] = 1;
    lines[150] = 2;
    lines[300] = 9;
    // Stored with state 0, so the evaluation below has a change to write.
    const SQLUINTEGER archiveId = StoreArchivedVector(db, AccelerationBlock(lines), tagId, 0);
    ASSERT_NE(archiveId, 0u);
    wxDbVibroAv archive(db, false);

    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    wxDbVibroSt states(db, false);
    // The record works through pointers to these three readers. They are declared before it and
    // therefore outlive it.
    wxDbVectorData record(&tags, &groups, &states);
    archive.ID = archiveId;
    ASSERT_TRUE(record.Load(&archive));
    EXPECT_EQ(record.m_description, "Point 1 spectrum");
    ASSERT_EQ(record.GetEdgeCount(), 4);
    const std::vector<double> bands = record.GetBandValues('A', false);
    // One value comes back for each edge, so the fourth belongs to no band and only three are
    // checked.
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_NEAR(bands[0], 1, 1e-12);
    EXPECT_NEAR(bands[1], 2, 1e-12);
    EXPECT_NEAR(bands[2], 9, 1e-12);
    EXPECT_TRUE(record.GetAlarmLevels('V', false).empty());
    EXPECT_TRUE(record.m_title.StartsWith("route ("));
    // Decibels against the default zero level of 1e-6 (no vibrodbell rows).
    const std::vector<double> alarmDb = record.GetAlarmLevels('A', true);
    ASSERT_EQ(alarmDb.size(), 4u);
    // 20 * log10(5,000,000) is about 133.98 dB; the band value 9 below gives about 139.08 dB.
    EXPECT_NEAR(alarmDb[0], 20 * std::log10(5 / 1e-6), 1e-9);
    EXPECT_NEAR(record.GetBandValues('A', true)[2], 20 * std::log10(9 / 1e-6), 1e-9);
    // In velocity the band values are computed anew from the spectrum.
    EXPECT_NEAR(record.GetBandValues('V', false)[2], 9 / (2 * M_PI * 300 * 0.001), 1e-9);

    // 9 in the third band is above its alarm level of 5, so the state goes from 0 to 8. True means
    // that the row was updated, which the count below confirms in the table.
    ASSERT_TRUE(record.EvaluateState());
    EXPECT_EQ(record.GetStateText(), "Alarm state");
    EXPECT_EQ(archive.Count("ID = ? AND StateID = 8", wxDbParams().AddULong(archiveId)), 1u);
    // Unchanged: no statement, false.
    EXPECT_FALSE(record.EvaluateState());

    wxScalarStatesMap map(db, 24);
    ASSERT_TRUE(map.Find(8));
    // Current answers for the state found last, so it is read before Find is called for another
    // ID.
    const wxScalarState* state = map.Current();
    EXPECT_EQ(state->name, "Alarm");
    EXPECT_EQ(state->colour, wxColour(255, 0, 0));
    ASSERT_TRUE(state->icon);
    EXPECT_EQ(state->icon->GetWidth(), 24);
    EXPECT_TRUE(state->valid);
    EXPECT_FALSE(map.Find(5));
}

TEST_F(StatesTest, MapStopsAtAStateWithoutColourAndOlderTablesHaveNoIcons)
{
    const SQLUINTEGER iconId = StoreIcon(MakeIco({16}));
    Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'red', 255)");
    // State 2 names colour 9, which has no row. State 3 is complete, but the map has stopped
    // before it and does not know it either.
    Sql("INSERT INTO scalarstates (ID, ShortName, ColorID, IconID) VALUES (1, 'a', 1, ?), (2, 'b', 9, 0), "
        "(3, 'c', 1, 0)",
        wxDbParams().AddULong(iconId));
    {
        // This block ends the objects built on six columns before the column is dropped.
        wxScalarStatesMap map(db, 16);
        EXPECT_TRUE(map.Find(1));
        EXPECT_FALSE(map.Find(2));
        EXPECT_FALSE(map.Find(3));
        // Looked up again because the failed searches for 2 and 3 came in between, and Current
        // depends on the last search.
        ASSERT_TRUE(map.Find(1));
        EXPECT_TRUE(map.Current()->icon);
        wxDbVibroSt states(db, false);
        std::unique_ptr<wxImageListEx> icons = states.CreateIconList(0, 0);
        ASSERT_TRUE(icons);
        // One icon is stored, yet the list counts two: index 0 is occupied ahead of it, and the
        // icon sits at 1.
        EXPECT_EQ(icons->GetImageCount(), 2);
        EXPECT_EQ(icons->GetIndex(static_cast<int>(iconId)), 1);
    }
    // A table of five columns: no icons at all.
    Sql("ALTER TABLE scalarstates DROP COLUMN IconID");
    // Puts the column back from a destructor, because a failing ASSERT returns from the test at
    // once and would leave the table with five columns. Being declared before the readers below,
    // it runs after they are destroyed.
    struct Restore
    {
        wxDb* db;
        ~Restore()
        {
            db->ExecSql("ALTER TABLE scalarstates ADD COLUMN IconID INT UNSIGNED NOT NULL DEFAULT 0");
            db->CommitTrans();
        }
    } restore{db};
    wxDbVibroSt states(db, false);
    // Without the sixth column the object has no picture reader to hand out, so no list can be
    // built. The map still finds the state and its colour.
    EXPECT_EQ(states.GetNumberOfColumns(), 5u);
    EXPECT_FALSE(states.GetImages());
    EXPECT_FALSE(states.CreateIconList(16, 16));
    wxScalarStatesMap map(db, 16);
    ASSERT_TRUE(map.Find(1));
    EXPECT_FALSE(map.Current()->icon);
    EXPECT_EQ(map.Current()->colour, wxColour(255, 0, 0));
}

TEST_F(StatesTest, FailedBandComputationsStoreNoState)
{
    // Type 2 is a vector group. It gets no row in tagvectorgroups and so brings no level set;
    // ApplyLevels supplies one below.
    Sql("INSERT INTO taggroups (ID, Type) VALUES (3, 2)");
    Sql("INSERT INTO tags (ID, GroupID, ShortName) VALUES (4, 3, 'T')");
    // A waveform of one sample: every band computation fails.
    std::vector<double> one = {1.0};
    sCompBlock block{};
    // The block only points at the sample, so the vector must live until the block has been
    // stored.
    block.data = one.data();
    block.DX = 0.001;
    block.Len = 1;
    block.Navg = 1;
    block.unit = 'A';
    block.kind = 'T';
    wxDbVibroAv archive(db, false);
    // State 5 is neither normal nor alarm, so any state written by mistake would show in the final
    // count.
    archive.ID = StoreArchivedVector(db, block, 4, 5);
    ASSERT_NE(archive.ID, 0u);

    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    wxDbVibroSt states(db, false);
    wxDbVectorData record(&tags, &groups, &states);
    ASSERT_TRUE(record.Load(&archive));
    wxDbVibroVL levels(db, false);
    const double edges[] = {10, 100};
    const double limits[] = {1, 1};
    levels.SetLevels(2, edges, limits, limits);
    ASSERT_TRUE(record.ApplyLevels(levels));
    // A failed computation must not pass for a normal state: nothing is evaluated and the old 5
    // remains.
    EXPECT_FALSE(record.EvaluateState());
    EXPECT_EQ(archive.Count("StateID = 5"), 1u);
}

TEST_F(StatesTest, DamagedArchivesAreRefusedAndKept)
{
    // A ZIP whose entry says 100 bytes but inflates to 8 MB, and a plain text.
    std::vector<unsigned char> bomb;
    {
        wxMemoryOutputStream memory;
        {
            // The inner scope finishes the ZIP stream before its memory is copied out; closing
            // writes the central directory, without which the archive is incomplete.
            wxZipOutputStream zip(memory);
            zip.PutNextEntry("Data");
            std::vector<unsigned char> zeros(8 << 20, 0);
            sCompBlock header{};
            header.DX = 1;
            header.Len = 0x100000;
            header.Navg = 1;
            // Written over the first zeros, so the entry starts like a real record and only its
            // size is wrong.
            WriteVectorHeader(header, zeros.data());
            zip.Write(zeros.data(), zeros.size());
            zip.Close();
        }
        bomb.resize(memory.GetLength());
        memory.CopyTo(bomb.data(), bomb.size());
    }
    // Claim 100 bytes in the local and central headers.
    for (size_t i = 0; i + 4 < bomb.size(); ++i)
    {
        // A local header keeps the uncompressed size in four bytes from offset 22, low byte first.
        if (std::memcmp(bomb.data() + i, "PK\x03\x04", 4) == 0)
            bomb[i + 22] = 100, bomb[i + 23] = bomb[i + 24] = bomb[i + 25] = 0;
        // In the central directory the same size starts at offset 24. Both must agree on 100, or
        // the archive would contradict itself before anything is inflated.
        if (std::memcmp(bomb.data() + i, "PK\x01\x02", 4) == 0)
            bomb[i + 24] = 100, bomb[i + 25] = bomb[i + 26] = bomb[i + 27] = 0;
    }
    wxVectorData record;
    EXPECT_FALSE(UnzipVector(bomb.data(), bomb.size(), record));
    const std::vector<unsigned char> text(200, 'x');
    EXPECT_FALSE(UnzipVector(text.data(), text.size(), record));
    // The same record went through both refusals and must not have kept part of either.
    EXPECT_FALSE(record.HasData());

    Sql("INSERT INTO taggroups (ID, Type) VALUES (3, 2)");
    Sql("INSERT INTO tags (ID, GroupID, ShortName) VALUES (4, 3, 'T')");
    // Size matches the stored length, so the row itself is in order and the refusal has to come
    // from unpacking the text.
    Sql("INSERT INTO archivevector (TAGID, Time, Size, Value) VALUES (4, NOW(), ?, ?)",
        wxDbParams().AddULong(static_cast<std::uint32_t>(text.size())).AddBlob(text.data(), text.size()));
    wxDbVibroAv archive(db, false);
    archive.ID = LastId();
    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    wxDbVibroSt states(db, false);
    wxDbVectorData stored(&tags, &groups, &states);
    EXPECT_FALSE(stored.Load(&archive));
    EXPECT_FALSE(stored.HasData());
    EXPECT_EQ(archive.Count(), 1u);
}
