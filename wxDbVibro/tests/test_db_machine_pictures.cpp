// The pictures of machines and bearing types as bitmaps: decoded at their own size or rescaled, and what
// is shown when the stored bytes are no picture.

#include "platform/odbc/connection.h"
#include "testsupport/log_capture.h"
#include "testsupport/picture_bytes.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/plant/db_bearings.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>

namespace
{
// Pictures reach the records in two ways here: bytes set directly on a machine, and rows of
// bearntypes read with their image. A machine without a decodable picture gives a null bitmap,
// whereas a bearing type gives a blank, so callers of the two must handle that case differently.
class MachinePictures : public VibroTestCase
{
protected:
    MachinePictures() : VibroTestCase({"bearntypes"}) {}
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }
};
} // namespace

TEST_F(MachinePictures, AMachinePictureDecodesAtItsSizeOrTheOneAsked)
{
    wxDbMechanism machine(db, "machinery", false);
    const std::vector<unsigned char> bmp = MakeBmp(40, 30, 200, 10, 10);
    wxMemoryBuffer bytes;
    bytes.AppendData(bmp.data(), bmp.size());
    ASSERT_TRUE(machine.SetImage(bytes));
    const struct
    {
        int width, height;
        wxSize size;
    } cases[] = {{0, 0, {40, 30}}, {-1, 30, {40, 30}}, {80, 60, {80, 60}}, {20, 0, {20, 30}}};
    for (const auto& c : cases)
    {
        const std::unique_ptr<wxBitmap> bitmap = machine.GetImage(c.width, c.height);
        ASSERT_TRUE(bitmap && bitmap->IsOk()) << c.width << "x" << c.height;
        EXPECT_EQ(bitmap->GetSize(), c.size) << c.width << "x" << c.height;
    }

    wxMemoryBuffer garbage;
    garbage.AppendData("not a picture", 13);
    machine.SetImage(garbage);
    LogCapture log;
    EXPECT_EQ(machine.GetImage(0, 0), nullptr);
    machine.SetImage(wxMemoryBuffer());
    EXPECT_EQ(machine.GetImage(0, 0), nullptr);
}

TEST_F(MachinePictures, ABearingTypeWithoutAPictureShowsABlankOfItsSize)
{
    const std::vector<unsigned char> bmp = MakeBmp(60, 40, 10, 200, 10);
    Sql("INSERT INTO bearntypes (ID, ShortName, Size, Image) VALUES (1, 'ball', ?, ?), (2, 'none', 0, NULL), "
        "(3, 'broken', 3, 'abc')",
        wxDbParams().AddULong(static_cast<SQLUINTEGER>(bmp.size())).AddBlob(bmp.data(), bmp.size()));
    wxDbVibroBearnT types(db, false);
    types.SetOrderByClause("ID");
    ASSERT_TRUE(types.Query());
    // Row 1 shows its own 60 x 40. Row 2 has no bytes, and row 3 has three bytes that match its
    // Size but decode to nothing; both get the 180 x 120 blank. The small form is 30 x 20 for all
    // three.
    const wxSize large[] = {{60, 40}, {180, 120}, {180, 120}};
    for (const wxSize& size : large)
    {
        ASSERT_TRUE(types.GetNextWithImage());
        EXPECT_EQ(types.GetBitmap(false)->GetSize(), size) << types.ID;
        EXPECT_EQ(types.GetBitmap(true)->GetSize(), wxSize(30, 20)) << types.ID;
    }
    db->RollbackTrans();
}
