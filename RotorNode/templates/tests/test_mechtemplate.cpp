// The template tables over the private server: the classes fit the schema, a template's row, picture and
// points go in and come back in order, a stored picture the buffer cannot hold is reported and kept as
// stored, and a template is deleted together with its points.
#include "RotorNode/templates/mechtemplate.h"

#include "RotorNode/templates/tests/template_rows.h"
#include "testsupport/log_capture.h"
#include "testsupport/schema_widths.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The tests write through the template class and read back with plain SQL, so an error the class
// makes both ways would still show.
class MechTemplateTest : public VibroTestCase
{
protected:
    MechTemplateTest() : VibroTestCase({"mechtemplatepoints", "mechtemplates"}) {}

    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no connection.
    std::vector<wxString> StoredPointIds(SQLUINTEGER id) { return ::StoredPointIds(*db, id); }
    long StoredNumber(const wxString& sql, SQLUINTEGER id) { return ::StoredNumber(*db, sql, id); }

    // Entry i of PointIDs and entry i of PointNames describe the same point, so both arrays are
    // cleared and filled together. The name follows from the ID: P3 becomes "Point P3".
    static void SetPoints(wxDbMechTemplate& t, const std::vector<const char*>& ids)
    {
        t.PointIDs.Clear();
        t.PointNames.Clear();
        for (const char* id : ids)
        {
            t.PointIDs.Add(id);
            t.PointNames.Add(wxString("Point ") + id);
        }
    }

    LogCapture log;
};

TEST_F(MechTemplateTest, BothTablesFitTheSchema)
{
    wxDbMechTemplate templates(db, true);
    ASSERT_TRUE(templates.IsOpen());
    ASSERT_NE(templates.GetPoints(), nullptr);
    // Every difference is a failure of its own that does not end the test, so one run lists them
    // all for both tables.
    for (const wxString& difference : CompareWithSchema(templates))
        ADD_FAILURE() << difference;
    for (const wxString& difference : CompareWithSchema(*templates.GetPoints()))
        ADD_FAILURE() << difference;
}

TEST_F(MechTemplateTest, RowPictureAndPointsComeBackAsWrittenAndAChangeReplacesThePoints)
{
    const auto written = std::make_unique<wxDbMechTemplate>(db, true);
    written->SetShortName("Pump \"P\" 'A'");
    written->SetLongName("Two bearings");
    std::vector<unsigned char> picture(65534);
    // As 7 is odd, the pattern runs through all 256 byte values, zero and quotes included, before
    // it repeats; a cut, shifted or re-encoded picture would differ. The bytes are no image, which
    // loading the file does not mind.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<unsigned char>(i * 7);
    const TempFolder folder("template");
    const wxString path = folder.Write("picture", std::string(picture.begin(), picture.end()));
    ASSERT_TRUE(written->LoadPictureFile(path));
    SetPoints(*written, {"M1", "M2", "P1", "P2", "P3"});
    ASSERT_EQ(written->InsertWithPoints(), wxDB_SUCCESS) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    const SQLUINTEGER id = written->ID;
    ASSERT_NE(id, 0u);

    // A second object reads the row, so the values compared come from the server and not from the
    // buffer that wrote them.
    const auto read = std::make_unique<wxDbMechTemplate>(db, true);
    read->SetWhereClause("ID=?", wxDbParams().AddULong(id));
    ASSERT_TRUE(read->Query());
    ASSERT_TRUE(read->GetNext());
    EXPECT_EQ(read->GetShortName(), "Pump \"P\" 'A'");
    EXPECT_EQ(read->GetLongName(), "Two bearings");
    ASSERT_EQ(read->Size, 65534u);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), read->GetPicture()));
    ASSERT_EQ(read->PointIDs.size(), 5u);
    EXPECT_EQ(read->PointIDs[2], "P1");
    EXPECT_EQ(read->PointNames[4], "Point P3");

    // Fewer points in another order: a row left over from the first five, or one kept in its old
    // place, would show in the list below, which is sorted by row ID.
    SetPoints(*read, {"P3", "M1", "P1"});
    ASSERT_TRUE(read->UpdateWithPoints()) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(StoredPointIds(id), (std::vector<wxString>{"P3", "M1", "P1"}));
    EXPECT_EQ(StoredNumber("SELECT LENGTH(Image) FROM mechtemplates WHERE ID = ?", id), 65534);
    EXPECT_TRUE(log.Errors().empty());
}

// A row written by other means with more picture than a template holds, or with a Size its data
// disagrees with.
struct StoredPictureCase
{
    const char* name;
    unsigned size;
    unsigned bytes;
    const char* reported;
};

class StoredPictureTest : public MechTemplateTest, public ::testing::WithParamInterface<StoredPictureCase>
{
};

TEST_P(StoredPictureTest, IsReportedLeftOutAndKeptAsStoredByAChange)
{
    const StoredPictureCase& c = GetParam();
    const std::vector<unsigned char> bytes(c.bytes, 0x5a);
    Sql("INSERT INTO mechtemplates (ShortName, LongName, Size, Image) VALUES ('Big', '', ?, ?)",
        wxDbParams().AddULong(c.size).AddBlob(bytes.data(), bytes.size()));
    // Taken before the next insert, which needs it as the scheme_id of the point.
    const SQLUINTEGER id = LastId();
    Sql("INSERT INTO mechtemplatepoints (scheme_id, TextID, Name) VALUES (?, 'A1', 'Axial')",
        wxDbParams().AddULong(id));

    const auto t = std::make_unique<wxDbMechTemplate>(db, true);
    ASSERT_TRUE(t->Query());
    ASSERT_TRUE(t->GetNext());
    EXPECT_TRUE(log.HasErrorContaining(c.reported)) << (log.Errors().empty() ? wxString() : log.Errors()[0]);
    // Only the picture is dropped: the buffer has Size 0 and no bitmap, while the row and its
    // point are still read.
    EXPECT_EQ(t->Size, 0u);
    EXPECT_EQ(t->GetBitmap(-1, -1), nullptr);
    ASSERT_EQ(t->PointIDs.size(), 1u);

    // The buffer now holds no picture, so an update that wrote Size and Image from it would wipe
    // the stored ones. The checks below expect the original numbers, for example size 300 with 100
    // bytes.
    t->SetLongName("Changed");
    ASSERT_TRUE(t->UpdateWithPoints()) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(StoredNumber("SELECT Size FROM mechtemplates WHERE ID = ?", id), static_cast<long>(c.size));
    EXPECT_EQ(StoredNumber("SELECT LENGTH(Image) FROM mechtemplates WHERE ID = ?", id),
              static_cast<long>(c.bytes));
    EXPECT_EQ(StoredPointIds(id), (std::vector<wxString>{"A1"}));
}

// One picture is too large for the buffer; the other would fit, but its Size claims 200 bytes more
// than are stored.
const StoredPictureCase kStoredPictureCases[] = {
    {"AboveTheBuffer", 70000, 70000, "70000 bytes"},
    {"SizeAboveItsData", 300, 100, "its size is 300 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Rows, StoredPictureTest, ::testing::ValuesIn(kStoredPictureCases),
                         [](const ::testing::TestParamInfo<StoredPictureCase>& info)
                         { return info.param.name; });

TEST_F(MechTemplateTest, DeletingATemplateDeletesItsPointsOnly)
{
    const auto t = std::make_unique<wxDbMechTemplate>(db, true);
    SetPoints(*t, {"A", "B"});
    ASSERT_EQ(t->InsertWithPoints(), wxDB_SUCCESS);
    // The same object inserts the second template and takes on its ID, so the first one is saved
    // here.
    const SQLUINTEGER first = t->ID;
    SetPoints(*t, {"C"});
    ASSERT_EQ(t->InsertWithPoints(), wxDB_SUCCESS);
    const SQLUINTEGER second = t->ID;
    ASSERT_TRUE(db->CommitTrans());

    // The buffer holds the second template at this point; a delete that went by the buffer instead
    // of the ID passed would fail the checks below.
    ASSERT_TRUE(t->DeleteWithPoints(first));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_TRUE(StoredPointIds(first).empty());
    EXPECT_EQ(StoredNumber("SELECT COUNT(*) FROM mechtemplates WHERE ID = ?", first), 0);
    EXPECT_EQ(StoredPointIds(second), (std::vector<wxString>{"C"}));
}
} // namespace
