// The plant table classes on the private server: archived vectors with their ZIP blobs, documents with
// the open action, tags with their equipment, decibel references, and rows whose stored data is damaged.

#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "testsupport/db_environment.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxDbVibro/plant/db_colors.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/plant/db_units.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <vector>

namespace
{
// Writes plant rows through the table classes or plain SQL, reads them back and compares,
// including rows whose stored length and data disagree. Writing and reading mostly use separate
// objects, the writer opened with true and the reader with false. Readers are driven in a fixed
// order: set a condition or the key, query, then fetch. Tests that rename a table or drop columns
// put them back at their end, because the tables are shared with the tests that follow.
class PlantTables : public VibroTestCase
{
protected:
    PlantTables() : VibroTestCase({"archivevector", "docs", "equipments", "vibrodbell"}) {}
};

// Unpacks with wxWidgets alone, so that the blob is checked independently of the class that wrote
// it. Only the first entry is read, and it must be named Data.
std::vector<unsigned char> Unzip(const unsigned char* archive, size_t size)
{
    wxMemoryInputStream memory(archive, size);
    wxZipInputStream zip(memory);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    EXPECT_TRUE(entry && entry->GetName() == "Data");
    std::vector<unsigned char> bytes;
    char part[4096];
    // A read may deliver less than the buffer holds, so just the LastRead bytes are appended; 0
    // ends the loop.
    while (zip.Read(part, sizeof(part)).LastRead() > 0)
        bytes.insert(bytes.end(), part, part + zip.LastRead());
    return bytes;
}

// Gives the same bytes on every run. The shifted index keeps the pattern from repeating every 256
// bytes, so a lost or misplaced part shows. For seed 7, byte 100 is 700 ^ 3 = 703, cut to 191.
std::vector<unsigned char> Pattern(size_t size, unsigned seed)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * seed) ^ (i >> 5));
    return bytes;
}
} // namespace

TEST_F(PlantTables, ArchiveVectorRoundTripsThroughItsZipBlob)
{
    const std::vector<unsigned char> record = Pattern(300000, 7);
    wxDbVibroAv writer(db, true);
    wxMemoryInputStream in(record.data(), record.size());
    const wxDateTime when(3, wxDateTime::Feb, 2026, 8, 30, 15, 125);
    ASSERT_EQ(writer.InsertZipped(42, when, 3, in, "Route"), wxDB_SUCCESS) << vibro->GetLastError();
    // Asked for before the commit, while the insert is still the latest statement of this writer.
    const SQLUINTEGER id = GetLastInsertedId(&writer);
    ASSERT_TRUE(db->CommitTrans());
    ASSERT_NE(id, 0u);

    wxDbVibroAv reader(db, false);
    reader.SetWhereClause("TAGID = ?", wxDbParams().AddULong(42));
    ASSERT_TRUE(reader.Query());
    ASSERT_TRUE(reader.GetNext());
    EXPECT_EQ(reader.ID, id);
    EXPECT_EQ(reader.StateID, 3u);
    // The fraction holds the milliseconds as given, whereas a plain ODBC timestamp counts
    // billionths of a second.
    EXPECT_EQ(reader.Time.fraction, 125u);
    EXPECT_EQ(reader.GetReason(), "Route");
    EXPECT_GE(reader.GetValueCapacity(), reader.Size) << "the buffer grew past its first 131072 bytes";
    EXPECT_TRUE(Unzip(reader.GetValue(), reader.Size) == record);
    EXPECT_FALSE(reader.GetNext());

    // A new record into the same row.
    const std::vector<unsigned char> changed = Pattern(1000, 11);
    wxMemoryInputStream changedIn(changed.data(), changed.size());
    wxDbVibroAv editor(db, true);
    editor.ClearMemberVars();
    editor.ID = id;
    // The row is fetched before the update, so the editor holds its other fields when the new
    // record replaces the old one.
    ASSERT_TRUE(editor.QueryOnKeyFields() && editor.GetNext());
    ASSERT_TRUE(editor.UpdateZipped(changedIn));
    ASSERT_TRUE(db->CommitTrans());
    // The reader still carries the ID from its earlier fetch, which is all the key query needs.
    ASSERT_TRUE(reader.QueryOnKeyFields() && reader.GetNext());
    // The record is now far smaller than the one before, so Size and not the buffer's capacity
    // marks where the blob ends.
    EXPECT_TRUE(Unzip(reader.GetValue(), reader.Size) == changed);
}

TEST_F(PlantTables, ArchiveVectorReadersReportDamagedRowsAndKeepThem)
{
    // Size disagreeing with the blob (both ways), a NULL blob, an empty blob, and a row without data.
    Sql("INSERT INTO archivevector (ID, TAGID, Time, Size, Value) VALUES "
        "(1, 7, '2026-01-01 00:00:00', 10, x'0102'), (2, 7, '2026-01-01 00:00:01', 2, x'010203040506'),"
        "(3, 7, '2026-01-01 00:00:02', 4, NULL), (4, 7, '2026-01-01 00:00:03', 4, ''),"
        "(5, 7, '2026-01-01 00:00:04', 0, NULL), (6, 7, '2026-01-01 00:00:05', 3, x'0A0B0C')");
    LogCapture log;
    wxDbVibroAv reader(db, false);
    // Read one by one through the key, because a failed fetch ends a loop and would hide the rows
    // behind it.
    for (SQLUINTEGER id = 1; id <= 4; ++id)
    {
        reader.ClearMemberVars();
        reader.ID = id;
        ASSERT_TRUE(reader.QueryOnKeyFields());
        EXPECT_FALSE(reader.GetNext()) << "row " << id;
    }
    // One error for each damaged row, no more.
    EXPECT_EQ(log.Errors().size(), 4u);
    reader.SetWhereClause("ID >= ?", wxDbParams().AddULong(5));
    // The order matters: row 5 must come first to show that it stops the loop before the intact
    // row 6.
    reader.SetOrderByClause("ID");
    ASSERT_TRUE(reader.Query());
    EXPECT_FALSE(reader.GetNext()) << "a row without data ends the loop";
    reader.ClearMemberVars();
    // Row 6 was not reached by the loop, so it is read by its key to show that it is still usable.
    reader.ID = 6;
    ASSERT_TRUE(reader.QueryOnKeyFields() && reader.GetNext());
    EXPECT_EQ(reader.GetValue()[2], 0x0C);
    EXPECT_EQ(reader.Count(), 6u) << "reading changed nothing stored";
}

TEST_F(PlantTables, DocumentReadersReportDamagedRowsAndKeepThem)
{
    // Row 1 claims ten bytes and has two, row 2 claims three and has none, and row 3 is
    // consistent.
    Sql("INSERT INTO docs (ID, NodeID, Time, File, Size, Data) VALUES "
        "(1, 8, NOW(), 'a.txt', 10, x'0102'), (2, 8, NOW(), 'b.txt', 3, NULL), (3, 8, NOW(), 'c.txt', 2, "
        "x'4142')");
    LogCapture log;
    wxDbNodeDocs reader(db, false);
    for (SQLUINTEGER id = 1; id <= 3; ++id)
    {
        reader.ClearMemberVars();
        reader.ID = id;
        ASSERT_TRUE(reader.QueryOnKeyFields());
        EXPECT_EQ(reader.GetNext(), id == 3) << "row " << id;
        // A damaged row leaves no data behind, not even the two bytes that row 1 really has.
        EXPECT_EQ(reader.GetData().size(), id == 3 ? 2u : 0u);
        // Accepts every path, so a false from Open can only come from the reader and not from the
        // launcher.
        const wxDocLauncher accept = [](const wxString&) { return true; };
        if (id != 3)
        {
            EXPECT_FALSE(reader.Open(accept)) << "nothing to open without the data";
        }
    }
    // One error for each damaged row; the refused Open calls and the intact row add none.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(reader.Count("Size > 0"), 3u);
}

TEST_F(PlantTables, StoredDocumentOpensThroughATemporaryCopyNamedByItsBaseName)
{
    const TempFolder folder("kestron-doc");
    const wxString source = folder.Write("report", "report body");
    wxDbNodeDocs docs(db, true);
    docs.ClearMemberVars();
    // With false the content is stored, here 11 bytes, and the name is reduced to its last part.
    // With true, further down, only the full path is kept.
    ASSERT_TRUE(docs.LoadFile(source, false));
    EXPECT_EQ(docs.Size, 11u);
    EXPECT_EQ(docs.GetFile(), wxFileName(source).GetFullName());
    // A name written by another workstation, with folders and a hostile extension.
    docs.SetFile(wxString::FromUTF8("..\\..\\etc/../x/Отчёт; rm -rf ~.pdf"));
    docs.NodeID = 5;
    ASSERT_EQ(docs.Insert(), wxDB_SUCCESS);
    // A linked document keeps its full path and no data.
    ASSERT_TRUE(docs.LoadFile(source, true));
    EXPECT_EQ(docs.Size, 0u);
    ASSERT_EQ(docs.Insert(), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());

    wxDbNodeDocs reader(db, false);
    reader.SetWhereClause("NodeID = ?", wxDbParams().AddULong(5));
    // Guarantees that the stored document is fetched before the linked one; the checks on opened
    // rely on that order.
    reader.SetOrderByClause("ID");
    ASSERT_TRUE(reader.Query());
    std::vector<wxString> opened;
    // Notes the path instead of starting a program. It captures opened by reference, so the vector
    // has to outlive it.
    const wxDocLauncher record = [&opened](const wxString& path)
    {
        opened.push_back(path);
        return true;
    };
    ASSERT_TRUE(reader.GetNext());
    ASSERT_EQ(reader.GetData().size(), 11u);
    ASSERT_TRUE(reader.Open(record));
    // Unlike an archived vector, a document of Size 0 is a valid row: it is a link.
    ASSERT_TRUE(reader.GetNext()) << "a document without data does not end the loop";
    EXPECT_EQ(reader.Size, 0u);
    ASSERT_TRUE(reader.Open(record));
    EXPECT_FALSE(reader.GetNext());

    ASSERT_EQ(opened.size(), 2u);
    const wxFileName copy(opened[0]);
    // DirName and GetPath bring the temporary folder into the same form, without a trailing
    // separator, before the comparison.
    EXPECT_EQ(copy.GetPath(), wxFileName::DirName(wxFileName::GetTempDir()).GetPath());
    // The folders are gone, and the semicolon and the tilde have become underscores; letters,
    // spaces and hyphens stay. Only the start is compared because the copy's name goes on after
    // it.
    EXPECT_TRUE(copy.GetName().StartsWith(wxString::FromUTF8("Отчёт_ rm -rf _"))) << copy.GetName();
    EXPECT_EQ(copy.GetExt(), "pdf");
    struct stat status;
    ASSERT_EQ(stat(opened[0].utf8_str(), &status), 0);
    // The mask removes the file type bits. 0400 lets the owner read and nobody write.
    EXPECT_EQ(status.st_mode & 0777, 0400u) << "the copy is read-only";
    wxFFile written(opened[0], "rb");
    wxString body;
    ASSERT_TRUE(written.ReadAll(&body));
    EXPECT_EQ(body, "report body");
    // A linked document is opened at its own path, without a copy.
    EXPECT_EQ(opened[1], source);
    // The copy lies in the system's temporary folder, outside the test's own, so it is removed
    // here.
    wxRemoveFile(opened[0]);
}

TEST_F(PlantTables, DocumentWithAnExtensionOfOtherCharactersGetsNone)
{
    // The dollar sign is not replaced: the whole extension is dropped. The name itself gets a
    // suffix after a hyphen.
    const wxString path = WriteDocumentCopy("/var/x/name.p$f", "ab", 2);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(wxFileName(path).GetExt(), "");
    EXPECT_TRUE(wxFileName(path).GetName().StartsWith("name-")) << path;
    wxRemoveFile(path);
}

TEST_F(PlantTables, TagsJoinTheirEquipmentForFullNameAndPath)
{
    // Equipment 2 has neither name nor path, so tag 2 must appear without a leading colon or dot.
    Sql("INSERT INTO equipments (ID, ShortName, Path) VALUES (1, 'Pump1', 'Plant.Hall'), (2, '', '')");
    Sql("INSERT INTO tags (ID, EquipmentID, ShortName, Path) VALUES (1, 1, 'T1', 'Bearing'), (2, 2, 'T2', "
        "'X'),"
        " (3, 1, 'T3', '')");
    wxDbVibroTg tags(db, false);
    tags.SetOrderByClause("ID");
    ASSERT_TRUE(tags.Query());
    ASSERT_TRUE(tags.GetNext());
    EXPECT_EQ(tags.GetFullName(), "Pump1:T1");
    EXPECT_EQ(tags.GetFullPath(), "Plant.Hall.Bearing");
    // The insert left this column out, so 1 is its default.
    EXPECT_EQ(tags.IsArchive, 1);
    ASSERT_TRUE(tags.GetNext());
    EXPECT_EQ(tags.GetFullName(), "T2");
    EXPECT_EQ(tags.GetFullPath(), "X");
    ASSERT_TRUE(tags.GetNext());
    // A tag without a path of its own has no full path, even though its equipment has one.
    EXPECT_EQ(tags.GetFullPath(), "");

    // Without table equipments the tag's own name.
    Sql("RENAME TABLE equipments TO equipments_away");
    LogCapture log;
    // The tag reader is still on row 3. It falls back quietly to the short name, while opening the
    // equipment table directly reports an error.
    EXPECT_EQ(tags.GetFullName(), "T3");
    EXPECT_TRUE(log.Errors().empty());
    {
        wxDbVibroEq missing(db, false);
        EXPECT_TRUE(log.HasErrorContaining("OPEN TABLE ERROR: Cannot open Equipments table"));
    }
    // No ASSERT stands between the two renames, so a failed check cannot skip this one.
    Sql("RENAME TABLE equipments_away TO equipments");
}

TEST_F(PlantTables, TagsOfAnOlderSchemaReadWithoutTheirTrailingColumns)
{
    // IsArchive is stored as 0, so the 1 read after the column is dropped must be the class's own
    // default.
    Sql("INSERT INTO tags (ID, ShortName, Formula, IsArchive) VALUES (1, 'T1', 'a+b', 0)");
    Sql("ALTER TABLE tags DROP COLUMN IsArchive");
    {
        wxDbVibroTg eight(db, false);
        EXPECT_EQ(eight.GetNumberOfColumns(), 8u);
        ASSERT_TRUE(eight.Query() && eight.GetNext());
        EXPECT_EQ(eight.GetFormula(), "a+b");
        EXPECT_EQ(eight.IsArchive, 1);
    }
    // Columns go from the end backwards, leaving eight and then seven. A missing Formula reads as
    // empty.
    Sql("ALTER TABLE tags DROP COLUMN Formula");
    {
        wxDbVibroTg seven(db, false);
        ASSERT_TRUE(seven.Query() && seven.GetNext());
        EXPECT_EQ(seven.GetShortName(), "T1");
        EXPECT_EQ(seven.GetFormula(), "");
        EXPECT_EQ(seven.IsArchive, 1);
    }
    // AFTER puts both columns back in their former order, Formula following Mask and IsArchive
    // last.
    Sql("ALTER TABLE tags ADD COLUMN Formula VARCHAR(1022) NOT NULL DEFAULT '' AFTER Mask, "
        "ADD COLUMN IsArchive TINYINT UNSIGNED NOT NULL DEFAULT 1 AFTER Formula");
}

TEST_F(PlantTables, DecibelsAgainstTheZeroLevelOfTheQuantity)
{
    Sql("INSERT INTO vibrodbell (ID, ZeroLevel) VALUES (1, 0.001), (2, 0.01), (3, 0)");
    wxDbVibroDb dbell(db, false);
    // The letter selects the row in either case: A is 1, V is 2 and S is 3.
    EXPECT_DOUBLE_EQ(dbell.GetZeroLevel('a'), 0.001);
    EXPECT_DOUBLE_EQ(dbell.GetZeroLevel('v'), 0.01);
    EXPECT_DOUBLE_EQ(dbell.GetZeroLevel('S'), 0.000001) << "a level not above 0 falls back";
    const double in[] = {0.01, 0.005, 0.1};
    double out[3] = {};
    ASSERT_TRUE(dbell.ToDecibels(in, 3, 'V', out));
    EXPECT_DOUBLE_EQ(out[0], 0);
    // 0.005 against 0.01 would be about -6 dB, but values below the zero level are held at 0. The
    // third value is ten times the level and gives 20 dB.
    EXPECT_DOUBLE_EQ(out[1], 0);
    EXPECT_NEAR(out[2], 20, 1e-12);
    Sql("DELETE FROM vibrodbell WHERE ID = 1");
    // The same object answered 0.001 before, so the level is read from the table again, and a
    // missing row falls back like a level of 0.
    EXPECT_DOUBLE_EQ(dbell.GetZeroLevel('A'), 0.000001);
}

TEST_F(PlantTables, EveryTableOpensAndKeepsItsColumns)
{
    LogCapture log;
    wxDbVibroAs scalars(db, true);
    wxDbVibroCl colors(db, true);
    wxDbVibroUn units(db, true);
    EXPECT_TRUE(log.Errors().empty());
    scalars.ClearMemberVars();
    // The reason is 200 characters long on purpose: it is cut to 126 on its way into the table
    // instead of failing the insert.
    ASSERT_TRUE(scalars.AddValue(9, DateTimeToColumn(wxDateTime(1, wxDateTime::Jan, 2026, 12, 0, 0, 250)), 2,
                                 1.5, wxString('r', 200)));
    const SQLUINTEGER id = GetLastInsertedId(&scalars);
    ASSERT_TRUE(db->CommitTrans());
    scalars.ClearMemberVars();
    scalars.ID = id;
    ASSERT_TRUE(scalars.QueryOnKeyFields() && scalars.GetNext());
    EXPECT_EQ(scalars.TAGID, 9u);
    EXPECT_EQ(scalars.StateID, 2u);
    EXPECT_EQ(scalars.Value, 1.5);
    EXPECT_EQ(scalars.Time.fraction, 250u);
    EXPECT_EQ(scalars.GetReason(), wxString('r', 126));
    // The last argument leaves the reason out of the columns read, so it stays empty while the
    // other fields arrive as stored.
    wxDbVibroAs values(db, false, false);
    values.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
    ASSERT_TRUE(values.QueryInBlocks() && values.GetNext()) << "the row read without its reason";
    EXPECT_EQ(values.TAGID, 9u);
    EXPECT_EQ(values.StateID, 2u);
    EXPECT_EQ(values.Value, 1.5);
    EXPECT_EQ(values.Time.fraction, 250u);
    EXPECT_EQ(values.GetReason(), wxString());
    // The fixture does not name the table of scalars, so the committed row is deleted here.
    ASSERT_TRUE(scalars.Delete() && db->CommitTrans());

    units.ClearMemberVars();
    units.SetShortName(wxString::FromUTF8("мм/с"));
    ASSERT_EQ(units.Insert(), wxDB_SUCCESS);
    // The key query works from the ID member, so the new ID has to be put there first.
    units.ID = GetLastInsertedId(&units);
    ASSERT_TRUE(units.QueryOnKeyFields() && units.GetNext());
    EXPECT_EQ(units.GetShortName(), wxString::FromUTF8("мм/с"));
    // The unit was never committed. It could be read inside its own transaction, and the rollback
    // removes it.
    ASSERT_TRUE(db->RollbackTrans());
}
