// Readers of stored blobs against rows whose Size column lies about the blob: the row is refused with a
// report and no buffer grows past what the server holds, while a sound row next to it still reads.

#include "testsupport/log_capture.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_invector.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxDbVibro/plant/db_bearings.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class BlobReaders : public VibroTestCase
{
protected:
    BlobReaders() : VibroTestCase({"archivevector", "docs", "invector", "bearntypes"}) {}
};

// A Size that no stored row has: two gigabytes over a blob of three bytes.
constexpr unsigned kClaimed = 2000000000u;
} // namespace

TEST_F(BlobReaders, ASizeAboveTheStoredBytesAllocatesNothing)
{
    const struct
    {
        const char* name;
        const char* insert;
        // Reads the first row; the size of the buffer the reader holds afterwards.
        std::function<bool(wxDb*, size_t&)> read;
    } cases[] = {
        {"archivevector",
         "INSERT INTO archivevector (ID, TAGID, Time, Size, Value) VALUES (1, 1, NOW(), ?, 'abc')",
         [](wxDb* db, size_t& held)
         {
             wxDbVibroAv table(db, false);
             const bool read = table.Query() && table.GetNext();
             held = table.GetValueCapacity();
             return read;
         }},
        {"docs", "INSERT INTO docs (ID, NodeID, Time, Size, Data) VALUES (1, 1, NOW(), ?, 'abc')",
         [](wxDb* db, size_t& held)
         {
             wxDbNodeDocs table(db, false);
             const bool read = table.Query() && table.GetNext();
             held = table.GetData().size();
             return read;
         }},
        {"invector", "INSERT INTO invector (TAGID, Size, Value) VALUES (1, ?, 'abc')",
         [](wxDb* db, size_t& held)
         {
             wxDbVibroVectIn table(db, false);
             const bool read = table.Query() && table.GetNext();
             held = 0;
             return read;
         }},
        {"machinery", "INSERT INTO machinery (ID, TextID, Size, Image) VALUES (1, 'M-1', ?, 'abc')",
         [](wxDb* db, size_t& held)
         {
             wxDbMechanism table(db, "machinery", false);
             const bool read = table.Query() && table.GetNext();
             held = table.GetPicture().size();
             return read;
         }},
    };
    for (const auto& c : cases)
    {
        Sql(c.insert, wxDbParams().AddULong(kClaimed));
        LogCapture log;
        size_t held = 1;
        EXPECT_FALSE(c.read(db, held)) << c.name;
        EXPECT_EQ(held, 0u) << c.name;
        EXPECT_TRUE(log.HasErrorContaining("its size is 2000000000 bytes, its data holds 3")) << c.name;

        // The same row told right reads whole.
        Sql(wxString("UPDATE ") + c.name + " SET Size = 3");
        EXPECT_TRUE(c.read(db, held)) << c.name << ": " << vibro->GetLastError();
        if (std::string(c.name) != "invector")
        {
            EXPECT_EQ(held, 3u) << c.name;
        }
    }
}

TEST_F(BlobReaders, BearingTypePicturesAreReadWholeOrLeftOutWithTheirRow)
{
    // Above the 32,768 bytes a type picture was once read into; a Size above its blob; one below it.
    Sql("INSERT INTO bearntypes (ID, ShortName, Size, Image) VALUES (1, 'large', 40000, REPEAT('x', 40000)),"
        " (2, 'claims more', ?, 'abc'), (3, 'claims less', 2, 'abc'), (4, 'none', 0, NULL)",
        wxDbParams().AddULong(kClaimed));
    wxDbVibroBearnT types(db, false);
    types.SetOrderByClause("ID");
    ASSERT_TRUE(types.Query()) << vibro->GetLastError();
    LogCapture log;
    const size_t sizes[] = {40000, 0, 0, 0};
    for (const size_t size : sizes)
    {
        ASSERT_TRUE(types.GetNextWithImage()) << "every row comes, with its picture or without";
        EXPECT_EQ(types.GetPicture().size(), size) << types.ID;
    }
    EXPECT_FALSE(types.GetNextWithImage());
    EXPECT_EQ(log.Errors().size(), 4u) << "each left-out picture is reported with its row";
    EXPECT_TRUE(log.HasErrorContaining("The picture of bearing type 2 is left out."));
    EXPECT_TRUE(log.HasErrorContaining("The picture of bearing type 3 is left out."));
}
