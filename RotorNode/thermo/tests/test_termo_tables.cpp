// The thermography tables on the private server: zones, thermograms with their camera files, photos and
// markers written and read back; rows whose stored data disagrees with their size; keys that a deleted
// thermogram never hands on; and the classes' columns against the schema.
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/db_termophoto.h"
#include "RotorNode/thermo/db_termopoints.h"
#include "RotorNode/thermo/tests/termo_rows.h"
#include "testsupport/camera_files.h"
#include "testsupport/log_capture.h"
#include "testsupport/schema_widths.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <fstream>

namespace
{
// The fixture hands VibroTestCase the four table names, with termopoints and termophoto ahead of
// termodata, whose rows they depend on. Some tests count whole tables or select on mech_id=7
// alone, so they hold only while no rows from another test are present.
class TermoTables : public VibroTestCase
{
protected:
    TermoTables() : VibroTestCase({"termopoints", "termophoto", "termodata", "termoconf"}) {}

    // The JPEG handler must be registered before a picture can be encoded or decoded. Once per
    // suite is enough, because the handlers are global to wxImage.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    // Takes the first column of the first row as the result. When the query or the fetch fails, n
    // stays 0, which a caller expecting 0 would accept, so the EXPECT_TRUE is what reports the
    // failure, along with the SQL.
    SQLUINTEGER Count(const wxString& sql)
    {
        SQLUINTEGER n = 0;
        SQLLEN got = 0;
        EXPECT_TRUE(db->ExecSql(sql) && db->GetNext()) << sql;
        db->GetData(1, SQL_C_ULONG, &n, sizeof(n), &got);
        return n;
    }

    // The file is named by its width alone, so two pictures of one width in the same folder
    // overwrite each other. The stream is a temporary that closes at the end of its statement, so
    // the file is complete on disk before the path is returned.
    std::string WritePicture(const TempFolder& folder, int width, int height)
    {
        const std::string path = folder.File(std::to_string(width) + ".jpg");
        std::ofstream(path, std::ios::binary) << PictureFile(width, height, *wxBLUE, wxBITMAP_TYPE_JPEG);
        return path;
    }
};

TEST_F(TermoTables, ClassesMatchTheSchema)
{
    wxDbMechTermoConf conf(db, false);
    wxDbMechTermoData data(db, false);
    wxDbMechTermoPhoto photo(db, false);
    wxDbMechTermoPoints points(db, false);
    // The element type has to be spelled out, because the four addresses have different types and
    // no common one would be deduced.
    for (wxDbTable* table : std::initializer_list<wxDbTable*>{&conf, &data, &photo, &points})
    {
        EXPECT_TRUE(table->IsOpen()) << table->GetTableName();
        // Each difference becomes its own failure, so one run lists every mismatch in all four
        // tables.
        for (const wxString& difference : CompareWithSchema(*table))
            ADD_FAILURE() << difference.utf8_string();
    }
}

TEST_F(TermoTables, ZoneRoundTrip)
{
    wxDbMechTermoConf conf(db, true);
    conf.mech_id = 7;
    conf.SetLocation("Motor drive end");
    conf.SetDescription("bearing housing");
    conf.Tmin = 20;
    conf.Tmax = 120;
    conf.HiHi = 100;
    // The low byte is red and the high byte blue: 0x0000FF has to read back as red and 0xFF0000 as
    // blue.
    conf.IsotermColor = 0x0000FF;
    conf.DewpointColor = 0xFF0000;
    conf.tmean_id = 55;
    ASSERT_TRUE(conf.InsertNew());
    // InsertNew puts the new key into conf.ID, so the first key is copied before the second insert
    // replaces it. That second insert reuses the object unchanged and must still get a key of its
    // own.
    const SQLUINTEGER first = conf.ID;
    ASSERT_TRUE(conf.InsertNew());
    EXPECT_NE(conf.ID, first);
    ASSERT_TRUE(db->CommitTrans());

    wxDbMechTermoConf read(db, false);
    read.SetWhereClause(wxString::Format("ID=%u", static_cast<unsigned>(first)));
    ASSERT_TRUE(read.Query());
    ASSERT_TRUE(read.GetNext());
    EXPECT_EQ(read.GetLocation(), "Motor drive end");
    EXPECT_EQ(read.GetDescription(), "bearing housing");
    EXPECT_EQ(read.mech_id, 7u);
    EXPECT_DOUBLE_EQ(read.HiHi, 100);
    EXPECT_EQ(read.tmean_id, 55u);
    EXPECT_EQ(read.GetIsotermColor(), *wxRED);
    EXPECT_EQ(read.GetDewpointColor(), *wxBLUE);
}

TEST_F(TermoTables, CameraFileOfTwoMegabytes)
{
    std::vector<unsigned char> bytes(2 * 1024 * 1024);
    // The second term shifts the pattern by one every 4096 bytes, so neighbouring blocks differ
    // and a swapped or repeated one shows up. Byte 0 is 0; byte 4096 is 4096 * 131 + 1, which ends
    // in 1, where the product alone would give 0 again.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + (i >> 12));
    const wxDateTime date(14, wxDateTime::May, 2024, 10, 21, 5);
    const SQLUINTEGER id = StoreThermogram(db, bytes, date);
    ASSERT_NE(id, 0u);

    wxDbMechTermoData data(db, false);
    data.SetWhereClause("mech_id=7");
    data.SetOrderByClause("date");
    ASSERT_TRUE(data.Query());
    ASSERT_TRUE(data.FetchNext());
    EXPECT_EQ(data.ID, id);
    EXPECT_EQ(data.size, bytes.size());
    EXPECT_TRUE(data.GetImage() == bytes);
    EXPECT_EQ(data.GetDate(), date);
    // Only the bytes and the date come from this test. The device, file name, comment, offsets and
    // colour are values StoreThermogram fills in, so a change there has to be matched here.
    EXPECT_EQ(data.GetDevice(), "KESTRON HX-320");
    EXPECT_EQ(data.GetFileName(), "IR_0001.jpg");
    EXPECT_EQ(data.GetComment(), "drive end");
    EXPECT_EQ(data.DX, -4);
    EXPECT_EQ(data.DY, 9);
    EXPECT_EQ(data.GetIsotermColor(), *wxGREEN);
    EXPECT_FALSE(data.FetchNext());
    // Once the rows run out, the object must not go on offering the image of the last row it read.
    EXPECT_TRUE(data.GetImage().empty());
}

// An update of the values never rewrites the camera file.
TEST_F(TermoTables, UpdateKeepsTheCameraFile)
{
    const std::vector<unsigned char> bytes(1000, 7);
    const SQLUINTEGER id = StoreThermogram(db, bytes, wxDateTime::Now());
    wxDbMechTermoData data(db, true);
    data.SetWhereClause(wxString::Format("ID=%u", static_cast<unsigned>(id)));
    ASSERT_TRUE(data.Query());
    ASSERT_TRUE(data.FetchNext());
    // The replacement has the same length as the stored file, so the size could not give away an
    // overwrite; only comparing the content can.
    const std::vector<unsigned char> other(1000, 9);
    data.BindImage(other.data(), 1000);
    data.emission = 0.8;
    ASSERT_TRUE(data.Update());
    ASSERT_TRUE(db->CommitTrans());
    // The row is queried again so that both checks look at what the server holds and not at the
    // values just set in the object.
    ASSERT_TRUE(data.Query());
    ASSERT_TRUE(data.FetchNext());
    EXPECT_DOUBLE_EQ(data.emission, 0.8);
    EXPECT_TRUE(data.GetImage() == bytes);
}

TEST_F(TermoTables, RowWhoseSizeIsDamagedComesWithoutItsFile)
{
    // The three dates ascend in order of insertion, so sorting by date returns the damaged row,
    // then the missing one, then the whole one.
    const SQLUINTEGER damaged =
        StoreThermogram(db, std::vector<unsigned char>(64, 1), wxDateTime(1, wxDateTime::Jan, 2024));
    const SQLUINTEGER missing =
        StoreThermogram(db, std::vector<unsigned char>(64, 2), wxDateTime(2, wxDateTime::Jan, 2024));
    const SQLUINTEGER whole =
        StoreThermogram(db, std::vector<unsigned char>(64, 3), wxDateTime(3, wxDateTime::Jan, 2024));
    // Two kinds of disagreement: a size of 2000000000 over 64 stored bytes, and a size of 64 with
    // no image at all.
    Sql(wxString::Format("UPDATE termodata SET size=2000000000 WHERE ID=%u", static_cast<unsigned>(damaged)));
    Sql(wxString::Format("UPDATE termodata SET image=NULL WHERE ID=%u", static_cast<unsigned>(missing)));

    LogCapture log;
    wxDbMechTermoData data(db, false);
    data.SetWhereClause("mech_id=7");
    data.SetOrderByClause("date");
    ASSERT_TRUE(data.Query());
    for (const SQLUINTEGER id : {damaged, missing})
    {
        ASSERT_TRUE(data.FetchNext());
        EXPECT_EQ(data.ID, id);
        // The object reports 0 for both rows, although the columns still hold 2000000000 and 64,
        // so callers see size and image agree.
        EXPECT_EQ(data.size, 0u);
        EXPECT_TRUE(data.GetImage().empty());
        EXPECT_FALSE(data.GetImageBitmap(320).IsOk());
    }
    // A bad row must neither end the fetch nor affect the next one, which still arrives with all
    // its 64 bytes.
    ASSERT_TRUE(data.FetchNext());
    EXPECT_EQ(data.ID, whole);
    EXPECT_EQ(data.GetImage(), std::vector<unsigned char>(64, 3));
    EXPECT_TRUE(log.HasErrorContaining("Thermogram"));
}

TEST_F(TermoTables, DeletedThermogramTakesPhotoAndMarkersAndKeepsItsId)
{
    const SQLUINTEGER id = StoreThermogram(db, std::vector<unsigned char>(10, 1), wxDateTime::Now());
    const TempFolder folder;
    wxDbMechTermoPhoto photo(db, true);
    ASSERT_TRUE(photo.LoadFile(WritePicture(folder, 64, 48)));
    // A photo has no key of its own: it takes the thermogram's ID, hence Insert and not InsertNew.
    // A marker gets its own key and points to the thermogram through data_id.
    photo.ID = id;
    ASSERT_EQ(photo.Insert(), wxDB_SUCCESS);
    wxDbMechTermoPoints points(db, true);
    points.FromMarker(sIRMarker(TERMO_MARKER_POINT, 3, 4, "P1", 0, "", *wxBLACK));
    points.data_id = id;
    ASSERT_TRUE(points.InsertNew());
    ASSERT_TRUE(db->CommitTrans());

    // The statement names termodata only, so the photo and marker rows have to be removed by the
    // database itself.
    Sql(wxString::Format("DELETE FROM termodata WHERE ID=%u", static_cast<unsigned>(id)));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termophoto"), 0u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM termopoints"), 0u);
    const SQLUINTEGER next = StoreThermogram(db, std::vector<unsigned char>(10, 2), wxDateTime::Now());
    // The deleted row had the newest key. A server that chose the highest remaining key plus one
    // would hand out the same ID again, so the next one must be greater, not merely valid.
    EXPECT_GT(next, id);
}

TEST_F(TermoTables, PhotoWiderThan640IsStoredAsJpegOf640)
{
    const TempFolder folder;
    struct Case
    {
        int width, height;
        int storedWidth, storedHeight;
        bool asIs;
    };
    // The first picture is scaled by 640 / 1000, which turns a height of 750 into 480. The second
    // is exactly at the limit and must be stored byte for byte.
    for (const Case& c : {Case{1000, 750, 640, 480, false}, Case{640, 300, 640, 300, true}})
    {
        const std::string path = WritePicture(folder, c.width, c.height);
        const SQLUINTEGER id = StoreThermogram(db, std::vector<unsigned char>(10, 1), wxDateTime::Now());
        wxDbMechTermoPhoto photo(db, true);
        ASSERT_TRUE(photo.LoadFile(path));
        photo.ID = id;
        ASSERT_EQ(photo.Insert(), wxDB_SUCCESS);
        ASSERT_TRUE(db->CommitTrans());
        // Nothing is left beside the user's file.
        EXPECT_FALSE(wxFileExists(path + ".tmp"));

        wxDbMechTermoPhoto read(db, false);
        read.SetWhereClause(wxString::Format("ID=%u", static_cast<unsigned>(id)));
        ASSERT_TRUE(read.Query());
        ASSERT_TRUE(read.FetchNext());
        wxMemoryInputStream stream(read.GetImage().data(), read.GetImage().size());
        wxImage image;
        ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_JPEG)) << c.width;
        EXPECT_EQ(image.GetWidth(), c.storedWidth);
        EXPECT_EQ(image.GetHeight(), c.storedHeight);
        // Encoding the same picture again gives the bytes WritePicture put in the file, so
        // equality means the photo was stored without being encoded anew.
        const std::string original = PictureFile(c.width, c.height, *wxBLUE, wxBITMAP_TYPE_JPEG);
        EXPECT_EQ(std::string(read.GetImage().begin(), read.GetImage().end()) == original, c.asIs) << c.width;
    }
    wxDbMechTermoPhoto photo(db, true);
    EXPECT_FALSE(photo.LoadFile(folder.File("none.jpg")));
}

TEST_F(TermoTables, MarkersRoundTrip)
{
    const SQLUINTEGER id = StoreThermogram(db, std::vector<unsigned char>(10, 1), wxDateTime::Now());
    // The name has eight characters and comes back as "Polygo", since only the first six survive
    // storage.
    sIRMarker polygon(wxPoint(0, 0), "Polygon1", 0, "hot flange", wxColour(10, 20, 30));
    polygon.count = maxMarkerVertices;
    // The y values alternate between -3 and 100, so negative coordinates are covered while every
    // available vertex is in use.
    for (int i = 0; i < maxMarkerVertices; ++i)
        polygon.vertices[i] = wxPoint(i * 5, i % 2 ? 100 : -3);
    polygon.emissivity = 0.5;
    sIRMarker line(TERMO_MARKER_LINE, 4, 5, "L1", 0, "", *wxRED);
    line.w = -3;
    line.h = 7;
    wxDbMechTermoPoints points(db, true);
    for (const sIRMarker& marker : {polygon, line})
    {
        // One object writes both rows, so FromMarker has to replace what the polygon left behind
        // before the line is inserted. Ordering by ID later returns them in this sequence.
        points.FromMarker(marker);
        points.data_id = id;
        ASSERT_TRUE(points.InsertNew());
    }
    ASSERT_TRUE(db->CommitTrans());

    wxDbMechTermoPoints read(db, false);
    read.SetWhereClause(wxString::Format("data_id=%u", static_cast<unsigned>(id)));
    read.SetOrderByClause("ID");
    ASSERT_TRUE(read.Query());
    ASSERT_TRUE(read.FetchNext());
    sIRMarker got;
    read.ToMarker(got);
    EXPECT_EQ(got.name, "Polygo");
    EXPECT_EQ(got.type, TERMO_MARKER_POLYGON);
    ASSERT_EQ(got.count, maxMarkerVertices);
    EXPECT_TRUE(got.vertices == polygon.vertices);
    EXPECT_EQ(got.comment, "hot flange");
    EXPECT_EQ(got.colour, wxColour(10, 20, 30));
    EXPECT_DOUBLE_EQ(got.emissivity, 0.5);
    ASSERT_TRUE(read.FetchNext());
    read.ToMarker(got);
    EXPECT_EQ(got.type, TERMO_MARKER_LINE);
    EXPECT_EQ(got.x, 4);
    EXPECT_EQ(got.w, -3);
    EXPECT_EQ(got.h, 7);
    EXPECT_FALSE(read.FetchNext());
}

TEST_F(TermoTables, PolygonCounts)
{
    wxDbMechTermoPoints points(db, false);
    points.type = TERMO_MARKER_POLYGON;
    std::vector<wxPoint> many(30, wxPoint(1, 2));
    // 24 points are the most a row takes. A list of 25 is refused as a whole, not cut short, and
    // leaves a stored count of 0.
    EXPECT_EQ(points.SetPolygon(many.data(), 25), 0);
    EXPECT_EQ(points.polygon[0], 0);
    EXPECT_EQ(points.SetPolygon(many.data(), 0), 0);

    struct Case
    {
        const char* name;
        int stored;
        int read;
        int markerCount;
    };
    // When the stored count exceeds the room offered, GetPolygon returns it negated, so 30 gives
    // -30; a negative stored count gives 0. ToMarker turns both into a marker without vertices. A
    // count of exactly 24 still fits.
    for (const Case& c :
         {Case{"30 read with room for 24", 30, -30, 0}, Case{"negative", -3, 0, 0}, Case{"24", 24, 24, 24}})
    {
        // The count sits in the first two bytes of the buffer, low byte first: 30 becomes 30 and
        // 0, -3 becomes 253 and 255.
        points.polygon[0] = static_cast<unsigned char>(c.stored & 0xFF);
        points.polygon[1] = static_cast<unsigned char>((c.stored >> 8) & 0xFF);
        std::vector<wxPoint> out(24);
        EXPECT_EQ(points.GetPolygon(out.data(), 24), c.read) << c.name;
        sIRMarker marker;
        points.ToMarker(marker);
        EXPECT_EQ(marker.count, c.markerCount) << c.name;
    }
    // The buffer still holds the count of 24 from the last case, so the 0 below comes from the
    // type alone: only a polygon has vertices to give.
    points.type = TERMO_MARKER_RECT;
    std::vector<wxPoint> out(24);
    EXPECT_EQ(points.GetPolygon(out.data(), 24), 0);
}
} // namespace
