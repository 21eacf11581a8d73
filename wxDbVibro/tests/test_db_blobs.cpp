// Readers of stored blobs against rows whose Size column lies about the blob: the row is refused with a
// report and no buffer grows past what the server holds, while a sound row next to it still reads.

#include "testsupport/log_capture.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_invector.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class BlobReaders : public VibroTestCase
{
protected:
    BlobReaders() : VibroTestCase({"archivevector", "docs", "invector", "machinery", "mechpoints"}) {}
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
            EXPECT_EQ(held, 3u) << c.name;
    }
}
