// The pictures of stored thermography rows on the display: a camera file that is a picture file, scaled for
// the page's preview so its larger side is exactly the limit; and a thermogram's photo at its stored size or
// scaled.
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/tests/termo_rows.h"

#include "testsupport/camera_files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <vector>

namespace
{
class TermoPictures : public VibroTestCase
{
protected:
    TermoPictures() : VibroTestCase({"termopoints", "termophoto", "termodata", "termoconf"}) {}

    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    // The thermogram of ID read back with its camera file.
    void Fetch(wxDbMechTermoData& data, SQLUINTEGER id)
    {
        data.SetWhereClause(wxString::Format("ID=%u", static_cast<unsigned>(id)));
        ASSERT_TRUE(data.Query());
        ASSERT_TRUE(data.FetchNext());
    }

    // A photo of a new thermogram from the file of bytes, read back.
    void StorePhoto(wxDbMechTermoPhoto& read, const std::string& bytes)
    {
        const TempFolder folder;
        wxDbMechTermoPhoto photo(db, true);
        ASSERT_TRUE(photo.LoadFile(folder.Write("photo", bytes)));
        photo.ID = StoreThermogram(db, {1, 2, 3}, wxDateTime::Now());
        ASSERT_EQ(photo.Insert(), wxDB_SUCCESS);
        ASSERT_TRUE(db->CommitTrans());
        read.SetWhereClause(wxString::Format("ID=%u", static_cast<unsigned>(photo.ID)));
        ASSERT_TRUE(read.Query());
        ASSERT_TRUE(read.FetchNext());
    }
};

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// An HX camera file is the camera's JPEG with its block behind it.
TEST_F(TermoPictures, CameraFileScaledToItsLargerSide)
{
    struct Case
    {
        const char* name;
        int width, height, maxSide;
        int shownWidth, shownHeight;
    };
    const std::vector<Case> cases = {
        {"581 wide: 320 / 581 in floating point gives 319", 581, 436, 320, 320, 240},
        {"portrait", 300, 606, 320, 158, 320},
        {"a strip keeps a row", 2000, 3, 320, 320, 1},
        {"as large as the limit", 320, 100, 320, 320, 100},
        {"no limit", 581, 436, 0, 581, 436},
    };
    for (const Case& c : cases)
    {
        HxCameraFile file;
        file.picture = PictureFile(c.width, c.height, *wxRED, wxBITMAP_TYPE_JPEG);
        wxDbMechTermoData data(db, false);
        Fetch(data, StoreThermogram(db, Bytes(file.Bytes()), wxDateTime::Now()));
        const wxBitmap shown = data.GetImageBitmap(c.maxSide);
        ASSERT_TRUE(shown.IsOk()) << c.name;
        EXPECT_EQ(shown.GetWidth(), c.shownWidth) << c.name;
        EXPECT_EQ(shown.GetHeight(), c.shownHeight) << c.name;
    }

    // The block alone is no picture.
    wxDbMechTermoData data(db, false);
    Fetch(data, StoreThermogram(db, Bytes(HxCameraFile().Bytes()), wxDateTime::Now()));
    EXPECT_FALSE(data.GetImageBitmap(320).IsOk());
}

TEST_F(TermoPictures, PhotoAtItsStoredSizeOrScaled)
{
    wxDbMechTermoPhoto photo(db, false);
    StorePhoto(photo, PictureFile(200, 150, *wxGREEN, wxBITMAP_TYPE_PNG));
    const auto stored = photo.GetBitmap(-1, -1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetSize(), wxSize(200, 150));
    const wxImage pixels = stored->ConvertToImage();
    EXPECT_EQ(wxColour(pixels.GetRed(7, 9), pixels.GetGreen(7, 9), pixels.GetBlue(7, 9)), *wxGREEN);
    const auto scaled = photo.GetBitmap(100, 40);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->GetSize(), wxSize(100, 40));

    // A file that is no picture is stored as it is, and shows nothing; a row without a photo neither.
    wxDbMechTermoPhoto text(db, false);
    StorePhoto(text, "not a picture");
    EXPECT_EQ(text.size, 13u);
    EXPECT_EQ(text.GetBitmap(-1, -1), nullptr);
    EXPECT_EQ(wxDbMechTermoPhoto(db, false).GetBitmap(-1, -1), nullptr);
}
} // namespace
