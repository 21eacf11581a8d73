// The report tables over the private server: a report with its photo stored and read back in tables of 6,
// 8 and 10 columns, photos scaled or kept byte for byte, damaged rows that never pass for a report, and the
// classes against the schema.

#include "RotorNode/records/offroute_table.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"

#include "testsupport/demo_plant.h"
#include "testsupport/log_capture.h"
#include "testsupport/schema_widths.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The columns of the report tables, in the order of the schema.
const char* const kColumns[] = {"ID INT UNSIGNED NOT NULL PRIMARY KEY",
                                "MechID INT UNSIGNED NOT NULL DEFAULT 0",
                                "Time DATETIME(3) NOT NULL",
                                "master VARCHAR(238) NOT NULL DEFAULT ''",
                                "size INT UNSIGNED NOT NULL DEFAULT 0",
                                "data LONGBLOB NULL",
                                "image_size INT UNSIGNED NOT NULL DEFAULT 0",
                                "image LONGBLOB NULL",
                                "ShortName VARCHAR(62) NOT NULL DEFAULT ''",
                                "LongName VARCHAR(62) NOT NULL DEFAULT ''"};

// A waveform of inputs 1 and 2 with points values each, counting up from first.
void Waveform(cOffrouteData& record, int points, double first)
{
    // The record may still hold an earlier report: the damaged-rows test fills one record four
    // times in a loop. Everything is reset first, then every field the tests check is set anew.
    record.Clear();
    record.device = "QT-5810";
    record.deviceId = 17;
    record.version = "2.05";
    record.reportId = "W17";
    record.comment = "Pump bearing";
    record.time = wxDateTime(wxLongLong(1709647629000LL));
    record.kind = OFFROUTE_WAVEFORM;
    record.recordType = 2;
    record.quantity = 'A';
    record.channelMask = 3;
    record.points = points;
    record.sampleRate = 25600;
    // The count comes from the channel mask and the points, so both must be set before this line.
    // Mask 3 has two bits set: 16 points give 2 * 16 = 32 values.
    const int count = record.GetValueCount();
    // The array is handed to the record as a raw pointer and is not deleted here.
    record.data = new double[count];
    for (int i = 0; i < count; ++i)
        record.data[i] = first + i;
}

// Encodes a picture of one colour in memory and returns the bytes of the file. The image handlers
// must be registered first, which SetUpTestSuite does. A failed save is only an EXPECT, since
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<unsigned char> PictureFile(int width, int height, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 90, 160);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::vector<unsigned char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The format is found from the bytes themselves, so PNG and JPEG both decode. The stream reads the
// caller's buffer without copying it, which is enough because decoding ends before the function
// returns. Bytes that are no picture give an image whose IsOk is false.
wxImage Decoded(const std::vector<unsigned char>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return wxImage(in, wxBITMAP_TYPE_ANY);
}

// Fixture for tests that work on the three report tables of the schema and, where needed, on
// narrower copies made during the test. It keeps the names of those copies so that they are
// dropped even when an assertion ends the test early.
class ReportTables : public VibroTestCase
{
protected:
    ReportTables() : VibroTestCase({"offroutedata", "balancingdata", "centeringdata"}) {}

    // Runs once before the first test of the suite; PictureFile and Decoded both depend on it.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    void TearDown() override
    {
        // The drops need the connection, so they come before the base class's TearDown and are
        // skipped when db is null.
        if (db)
        {
            for (const wxString& table : m_narrow)
                db->ExecSql("DROP TABLE IF EXISTS " + table);
        }
        VibroTestCase::TearDown();
    }

    // A report table of an older schema: the first columns of the present one, empty.
    wxString NarrowTable(int columns)
    {
        const wxString name = wxString::Format("offroute%d", columns);
        // Takes the first entries of kColumns, so columns may be 10 at the most. Six end with the
        // report's blob, eight add the photo and its size, ten add the two names.
        wxString sql = "CREATE TABLE " + name + " (";
        for (int c = 0; c < columns; ++c)
            sql += (c ? ", " : "") + wxString(kColumns[c]);
        // A table left behind by an interrupted run would make the CREATE fail.
        Sql("DROP TABLE IF EXISTS " + name);
        Sql(sql + ")");
        // From here on TearDown knows the table and will drop it.
        m_narrow.push_back(name);
        return name;
    }

    // Positions table on its row id.
    static bool ReadRow(OffrouteDbBase& table, SQLUINTEGER id)
    {
        // True means that a row was fetched, not that its report could be read: a damaged row also
        // gives true, and IsReadable tells the two apart.
        table.SetWhereClause("ID=?", wxDbParams().AddULong(id));
        return table.Query() && table.GetNext();
    }

    // The stored bytes of a blob column of row id.
    std::string Stored(const wxString& table, const char* column, SQLUINTEGER id)
    {
        // Reads the column past the report classes, as hex text, so that zero bytes inside a blob
        // do not end the string. The results "no row" and "NULL" contain letters that are no hex
        // digits and cannot be mistaken for stored bytes.
        std::string bytes;
        if (!db->ExecSql(wxString("SELECT HEX(") + column + ") FROM " + table + " WHERE ID=?",
                         wxDbParams().AddULong(id)) ||
            !db->GetNext())
            return "no row";
        // Each byte takes two digits and the text a closing zero, so this holds blobs of up to
        // 2,097,151 bytes.
        std::vector<char> hex(4 * 1024 * 1024);
        SQLLEN length = 0;
        db->GetData(1, SQL_C_CHAR, hex.data(), static_cast<SQLLEN>(hex.size()), &length);
        // The value is already copied into hex. The rollback also discards whatever the caller has
        // not committed on this connection, so inserts must be committed before Stored is called.
        db->RollbackTrans();
        // A column that is NULL is told apart from an empty blob, which would give an empty
        // string.
        return length == SQL_NULL_DATA ? "NULL" : std::string(hex.data());
    }

    TempFolder folder{"reports"};

private:
    // Tables made by NarrowTable in the current test.
    std::vector<wxString> m_narrow;
};

TEST_F(ReportTables, WaveformWithPhotoInTablesOfEachWidth)
{
    // Scaled to a width of 640 the height becomes 500 * 640 / 1000 = 320.
    const std::vector<unsigned char> wide = PictureFile(1000, 500, wxBITMAP_TYPE_PNG);
    // The sides do not divide evenly: the stored photo is expected at 639 by 178, one column short
    // of 640, which ties down the rounding as well as the limit.
    const std::vector<unsigned char> odd = PictureFile(1077, 300, wxBITMAP_TYPE_PNG);
    // Exactly at the limit of 640, so it must be kept as it is and not encoded again.
    const std::vector<unsigned char> fits = PictureFile(640, 200, wxBITMAP_TYPE_PNG);
    // Bytes that no image handler can decode, with a zero among them, so that a copy made as text
    // would be cut short.
    const std::vector<unsigned char> noPicture = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', 0, 1, 2};
    const struct
    {
        const char* name;
        // Only a reference, so the vectors above must outlive this array.
        const std::vector<unsigned char>& file;
        // The stored photo's width; 0: the file's bytes as they are.
        int width;
        int height;
    } photos[] = {
        {"wide", wide, 640, 320}, {"odd", odd, 639, 178}, {"fits", fits, 0, 0}, {"none", noPicture, 0, 0}};

    for (int columns : {6, 8, 10})
    {
        // The full width is the schema's own table; the narrower ones are created for this test.
        const wxString name = columns == 10 ? wxString("offroutedata") : NarrowTable(columns);
        // Numbering starts again for each table. The id is also the first value of the waveform,
        // so a row mixed up with another shows in its data.
        SQLUINTEGER id = 0;
        for (const auto& photo : photos)
        {
            SCOPED_TRACE(wxString::Format("%d columns, photo %s", columns, photo.name).utf8_string());
            // The names carry no extension, so the kind of file can be told only from its content.
            // The same four names are used in each round, which is why the folder is expected to
            // hold four files at the end.
            const std::string path =
                folder.Write(photo.name, std::string(photo.file.begin(), photo.file.end()));
            {
                OffrouteDbOf<cOffrouteData> table(db, name, true);
                ASSERT_TRUE(table.IsOpen());
                // The class takes its column count from the table it finds. The branches on
                // columns further down rely on this, so a mismatch stops the test.
                ASSERT_EQ(table.GetNumberOfColumns(), static_cast<unsigned>(columns));
                Waveform(table.GetReport(), 16, ++id);
                table.ID = id;
                table.MechID = 5;
                table.SetTime(wxDateTime(12, wxDateTime::Mar, 2026, 10, 30, 15, 250));
                table.SetMaster("Ivanov");
                // Must follow Waveform, which puts "Pump bearing" into the record. Where this
                // second comment ends up depends on the width and is checked after the row is read
                // back.
                table.SetComment("Stored comment");
                // Succeeds for the table of six columns too, although that one has no column to
                // store the photo in.
                ASSERT_TRUE(table.SetPhoto(wxString::FromUTF8(path)));
                ASSERT_EQ(table.Insert(), wxDB_SUCCESS);
                ASSERT_TRUE(db->CommitTrans());
            }
            // A table of its own, so that nothing of the insert is left in the buffers.
            OffrouteDbOf<cOffrouteData> table(db, name, true);
            ASSERT_TRUE(ReadRow(table, id));
            EXPECT_TRUE(table.IsReadable());
            const cOffrouteData& report = table.GetReport();
            EXPECT_EQ(report.device, "QT-5810");
            EXPECT_EQ(report.deviceId, 17);
            EXPECT_EQ(report.reportId, "W17");
            EXPECT_EQ(report.kind, OFFROUTE_WAVEFORM);
            // Both this and the pointer check are ASSERTs because data[31] is read next. With 16
            // points the values run from id to id + 31.
            ASSERT_EQ(report.GetValueCount(), 32);
            ASSERT_NE(report.data, nullptr);
            EXPECT_EQ(report.data[0], id);
            EXPECT_EQ(report.data[31], id + 31);
            EXPECT_EQ(table.MechID, 5u);
            EXPECT_EQ(table.GetMaster(), "Ivanov");
            EXPECT_EQ(table.GetTime(), wxDateTime(12, wxDateTime::Mar, 2026, 10, 30, 15, 250));
            EXPECT_EQ(table.GetComment(), "Stored comment");
            EXPECT_EQ(table.size, static_cast<SQLUINTEGER>(report.GetSize()));
            if (columns == 6)
            {
                // The comment went into the blob; there is nowhere to keep a photo.
                EXPECT_EQ(report.comment, "Stored comment");
                EXPECT_TRUE(table.GetPhotoBytes().empty());
                EXPECT_EQ(table.image_size, 0u);
                continue;
            }
            if (columns == 10)
            {
                // The column holds the comment; the blob keeps the instrument's.
                EXPECT_EQ(DbCharToString(table, table.LongName), "Stored comment");
                EXPECT_NE(Stored(name, "data", id).find("50756D70206265617269"), std::string::npos);
            }
            else
            {
                // Eight columns have room for a photo but none for the comment, so it goes into
                // the blob as with six.
                EXPECT_EQ(report.comment, "Stored comment");
            }
            const std::vector<unsigned char>& stored = table.GetPhotoBytes();
            EXPECT_EQ(table.image_size, stored.size());
            if (photo.width == 0)
            {
                // Covers both the picture that needs no scaling and the file that is no picture;
                // the latter could not be decoded below.
                EXPECT_EQ(stored, photo.file);
                continue;
            }
            const wxImage image = Decoded(stored);
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(image.GetWidth(), photo.width);
            EXPECT_EQ(image.GetHeight(), photo.height);
            EXPECT_EQ(stored[0], 0xff); // a JPEG file
            EXPECT_EQ(stored[1], 0xd8);
        }
    }
    // Choosing the photo writes nothing beside the chosen files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              4);
}

// One table object goes through the life of a photo: chosen, kept after a failed choice, stored,
// then removed by an empty path and an update.
TEST_F(ReportTables, PhotoIsKeptWhenItsFileCannotBeReadAndGoesWithAnEmptyPath)
{
    const std::vector<unsigned char> fits = PictureFile(320, 200, wxBITMAP_TYPE_PNG);
    OffrouteDbOff table(db, true);
    ASSERT_TRUE(
        table.SetPhoto(wxString::FromUTF8(folder.Write("p.png", std::string(fits.begin(), fits.end())))));
    // A failed call must leave the earlier choice untouched, which the next line checks byte for
    // byte.
    EXPECT_FALSE(table.SetPhoto(wxString::FromUTF8(folder.File("missing.png"))));
    EXPECT_EQ(table.GetPhotoBytes(), fits);
    // Clears and refills the report but not the photo: the one chosen above must still go into the
    // insert.
    Waveform(table.GetReport(), 4, 1);
    table.ID = 1;
    table.SetTime(wxDateTime::Now());
    ASSERT_EQ(table.Insert(), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());

    ASSERT_TRUE(ReadRow(table, 1));
    EXPECT_EQ(table.GetPhotoBytes(), fits);
    // An empty path is a request to remove the photo and succeeds, unlike the path of a missing
    // file.
    ASSERT_TRUE(table.SetPhoto(wxString()));
    ASSERT_TRUE(table.Update());
    ASSERT_TRUE(db->CommitTrans());
    // The column must become NULL; an empty blob would give an empty string here.
    EXPECT_EQ(Stored("offroutedata", "image", 1), "NULL");
    ASSERT_TRUE(ReadRow(table, 1));
    EXPECT_EQ(table.image_size, 0u);
    EXPECT_TRUE(table.GetPhotoBytes().empty());
}

TEST_F(ReportTables, DamagedRowsReadEmptyAndAreNeverWrittenOver)
{
    {
        OffrouteDbOff table(db, true);
        for (SQLUINTEGER id = 1; id <= 4; ++id)
        {
            Waveform(table.GetReport(), 8, 100.0 * id);
            table.ID = id;
            table.MechID = 3;
            // The minute is the id, so ordering by Time returns the rows as 1, 2, 3, 4 and the
            // damaged ones follow the sound one.
            table.SetTime(wxDateTime(1, wxDateTime::Apr, 2026, 8, static_cast<wxDateTime::wxDateTime_t>(id)));
            ASSERT_EQ(table.Insert(), wxDB_SUCCESS);
        }
        ASSERT_TRUE(db->CommitTrans());
    }
    // Row 2 claims more than its blob holds, row 3's blob is cut short, row 4's size is beyond any blob.
    Sql("UPDATE offroutedata SET size=size+10 WHERE ID=2");
    // The size column agrees with the shortened blob, so comparing the two finds nothing wrong.
    // The 200 bytes still include the kind at offset 168, yet the record must come out with kind
    // 0.
    Sql("UPDATE offroutedata SET data=LEFT(data, 200), size=200 WHERE ID=3");
    // The largest value an INT UNSIGNED column can hold, 2^32 - 1.
    Sql("UPDATE offroutedata SET size=4294967295 WHERE ID=4");
    // Taken after the damage and before any read, to be compared once the updates have been
    // refused.
    const std::string damaged[] = {Stored("offroutedata", "data", 2), Stored("offroutedata", "data", 3),
                                   Stored("offroutedata", "data", 4)};

    LogCapture log;
    OffrouteDbOff table(db, true);
    table.SetWhereClause("MechID=?", wxDbParams().AddULong(3));
    table.SetOrderByClause("Time");
    ASSERT_TRUE(table.Query());
    // Row 1 leaves a good report in the record, so anything kept from it would show when row 2 is
    // read.
    ASSERT_TRUE(table.GetNext());
    EXPECT_TRUE(table.IsReadable());
    EXPECT_EQ(table.GetReport().data[0], 100);
    for (SQLUINTEGER id = 2; id <= 4; ++id)
    {
        SCOPED_TRACE(id);
        // A damaged row does not end the result: GetNext still returns true and the plain columns,
        // such as ID, are filled.
        ASSERT_TRUE(table.GetNext());
        EXPECT_EQ(table.ID, id);
        EXPECT_FALSE(table.IsReadable());
        // Nothing of the row before passes for this one's report.
        EXPECT_EQ(table.GetReport().data, nullptr);
        EXPECT_EQ(table.GetReport().kind, 0);
        EXPECT_EQ(table.GetReportId(), "");
    }
    EXPECT_FALSE(table.GetNext());
    EXPECT_FALSE(log.Errors().empty());

    for (SQLUINTEGER id = 2; id <= 4; ++id)
    {
        ASSERT_TRUE(ReadRow(table, id));
        // Only a plain column is changed, yet the update must fail as a whole: the record was
        // emptied by the read and no longer matches the blob.
        table.SetMaster("Changed");
        EXPECT_FALSE(table.Update());
        db->RollbackTrans();
        // Row 2 is at index 0. The hex must be the same as before the attempt.
        EXPECT_EQ(Stored("offroutedata", "data", id), damaged[id - 2]);
    }
    // A report put into the record after a damaged row is read is inserted as usual.
    Waveform(table.GetReport(), 8, 500);
    // Rows 1 to 4 are taken, and ID is the primary key.
    table.ID = 5;
    table.SetTime(wxDateTime::Now());
    EXPECT_EQ(table.Insert(), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());
    ASSERT_TRUE(ReadRow(table, 5));
    EXPECT_TRUE(table.IsReadable());
}

TEST_F(ReportTables, ClassesMatchTheSchema)
{
    OffrouteDbOff offroute(db, false);
    OffrouteDbBal balancing(db, false);
    OffrouteDbCent centering(db, false);
    for (wxDbTable* table : std::vector<wxDbTable*>{&offroute, &balancing, &centering})
    {
        EXPECT_EQ(table->GetNumberOfColumns(), 10u) << table->GetTableName();
        // Each difference is a failure of its own and none stops the loop, so one run lists them
        // for all three classes.
        for (const wxString& difference : CompareWithSchema(*table))
            ADD_FAILURE() << difference;
    }
}

// The demo plant writes its reports' blobs by a script of its own: they must read as the records do, the
// pump P-102's waveform with its photo, its balancing job and its alignment among them.
TEST_F(ReportTables, DemoPlantReportsRead)
{
    for (const wxString& statement : Demo().statements)
    {
        for (const char* table : {"offroutedata", "balancingdata", "centeringdata"})
        {
            // The space after the table name keeps a longer name with the same beginning from
            // matching. Statements for other tables are passed over, as the fixture is set up for
            // these three alone.
            if (statement.StartsWith(wxString("INSERT INTO ") + table + " "))
                Sql(statement);
        }
    }
    // Leaves the table before its first row; the caller steps through the reports in order of time
    // with GetNext.
    const auto query = [](OffrouteDbBase& table, SQLUINTEGER machine)
    {
        table.SetWhereClause("MechID=?", wxDbParams().AddULong(machine));
        table.SetOrderByClause("Time");
        return table.Query();
    };
    // The machine's first report, read whole.
    const auto readFirst = [&query](OffrouteDbBase& table, SQLUINTEGER machine)
    { return query(table, machine) && table.GetNext() && table.IsReadable(); };

    OffrouteDbOff offroute(db, false);
    ASSERT_TRUE(query(offroute, 3));
    ASSERT_TRUE(offroute.GetNext());
    EXPECT_TRUE(offroute.IsReadable());
    EXPECT_EQ(offroute.GetReport().kind, OFFROUTE_OVERALL);
    EXPECT_EQ(offroute.GetReport().device, "QT-5810");
    EXPECT_EQ(offroute.GetReport().data[1], 3.4);
    // The blob keeps whole seconds only, so this holds just for a Time without a fraction.
    EXPECT_EQ(offroute.GetReport().time, offroute.GetTime());
    ASSERT_TRUE(offroute.GetNext());
    EXPECT_TRUE(offroute.IsReadable());
    EXPECT_EQ(offroute.GetReport().kind, OFFROUTE_WAVEFORM);
    EXPECT_EQ(offroute.GetReport().GetValueCount(), 512);
    EXPECT_EQ(offroute.GetReportId(), "Vertical");
    EXPECT_EQ(offroute.GetComment(), "Pump drive end, vertical");
    EXPECT_FALSE(offroute.GetNext());

    // P-102: a waveform of both inputs, 1024 samples each, with a photo that decodes.
    ASSERT_TRUE(readFirst(offroute, 4));
    // Refers to the table's own record, so the checks on it must come before the next GetNext.
    const cOffrouteData& waveform = offroute.GetReport();
    EXPECT_EQ(waveform.kind, OFFROUTE_WAVEFORM);
    EXPECT_EQ(waveform.GetChannelCount(), 2);
    EXPECT_EQ(waveform.points, 1024);
    EXPECT_EQ(waveform.sampleRate, 2560);
    EXPECT_EQ(waveform.time, offroute.GetTime());
    EXPECT_EQ(offroute.GetReportId(), "WAV-0002");
    wxVectorData second;
    int input = 0;
    // The channel is an index from zero while the input is its number on the instrument: index 1
    // gives input 2.
    EXPECT_TRUE(waveform.ToVectorData(1, second, input));
    EXPECT_EQ(input, 2);
    // The caller owns the bitmap, and a null pointer would mean no photo, hence the ASSERT before
    // its size is read.
    const std::unique_ptr<wxBitmap> photo = offroute.GetPhoto(0, 0);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->GetSize(), wxSize(160, 120));
    EXPECT_FALSE(offroute.GetNext());

    OffrouteDbBal balancing(db, false);
    ASSERT_TRUE(readFirst(balancing, 4));
    const cBalancingData& job = balancing.GetReport();
    EXPECT_EQ(job.kind, BALANCING_GENERAL);
    EXPECT_EQ(job.planeCount, 2);
    EXPECT_EQ(job.pointCount, 3);
    EXPECT_EQ(job.frot, 1480);
    // The masses are compared as floats, since 15.2 has no exact binary form.
    EXPECT_FLOAT_EQ(job.trialMass[1], 10);
    EXPECT_FLOAT_EQ(job.resultSet[1].mass[0], 15.2f);
    EXPECT_EQ(balancing.GetReportId(), "BAL-0001");
    EXPECT_FALSE(balancing.GetNext());

    OffrouteDbCent alignment(db, false);
    ASSERT_TRUE(readFirst(alignment, 4));
    const cCenteringData& foot = alignment.GetReport();
    EXPECT_EQ(foot.GetMountingName(), "Foot");
    EXPECT_EQ(foot.method, CENTERING_RIM_FACE);
    EXPECT_EQ(foot.foot.sizeB, 480);
    EXPECT_DOUBLE_EQ(foot.foot.positions2[2].m1, 0.057);
    EXPECT_EQ(foot.foot.feet1.vFoot2, -0.52);
    EXPECT_EQ(alignment.GetReportId(), "ALN-0007");
    EXPECT_FALSE(alignment.GetNext());
    db->RollbackTrans();
}

TEST_F(ReportTables, MissingTableIsReported)
{
    // Must exist before the table, whose constructor tries to open it and logs the error.
    LogCapture log;
    OffrouteDbOf<cOffrouteData> table(db, "no_such_reports", true);
    EXPECT_FALSE(table.IsOpen());
    EXPECT_TRUE(log.HasErrorContaining("OPEN TABLE ERROR: Cannot open OffrouteData table"));
    // After a failed open the object can still be called: reading gives no row and inserting
    // reports failure.
    EXPECT_FALSE(table.GetNext());
    EXPECT_EQ(table.Insert(), wxDB_FAILURE);
}
} // namespace
