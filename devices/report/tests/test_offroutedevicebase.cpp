// The report reader interface through the plug-in loader: each of the three exports makes a reader of its
// kind, records cross into records of the host, which owns what they hold once the module is gone, and
// the interface's own bodies answer where a reader keeps them.

#include "devices/report/tests/fixtures/fixture_reader.h"
#include "testsupport/reader_loader.h"

#include "RotorNode/records/balancing_data.h"
#include "RotorNode/records/centering_data.h"
#include "RotorNode/records/offroute_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
template <class Factory, class Interface, class Record>
void ReadsItsKind(const char* kind)
{
    SCOPED_TRACE(kind);
    LoadedReader<Factory, Interface> loaded(KESTRON_TEST_PLUGIN_DIR, kFixtureReaderBase);
    ASSERT_TRUE(loaded.reader) << loaded.loader->GetError();
    OffrouteDeviceBase& reader = *loaded.reader;
    EXPECT_EQ(reader.GetName(), kFixtureReaderName);
    EXPECT_EQ(reader.GetCount(), 0);
    Record record;
    EXPECT_FALSE(reader.GetRecord(0, record));
    ASSERT_TRUE(reader.Load(nullptr));
    ASSERT_EQ(reader.GetCount(), 2);
    wxString name;
    EXPECT_TRUE(reader.GetRecordName(1, name));
    EXPECT_EQ(name, "R2");
    EXPECT_FALSE(reader.GetRecordName(2, name));
    EXPECT_FALSE(reader.GetRecordName(-1, name));
    ASSERT_TRUE(reader.GetRecord(1, record));
    EXPECT_EQ(record.reportId, "R2");
    EXPECT_EQ(record.deviceId, 102);
    // Out of range: the record stays as it is.
    EXPECT_FALSE(reader.GetRecord(2, record));
    EXPECT_EQ(record.reportId, "R2");
}
} // namespace

TEST(ReportReaderInterface, EachExportMakesAReaderOfItsKind)
{
    ReadsItsKind<wxDeviceOffrouteBaseFactory, wxDeviceOffrouteBase, sOffrouteData>("off-route");
    ReadsItsKind<wxDeviceBalancingBaseFactory, wxDeviceBalancingBase, sBalancingData>("balancing");
    ReadsItsKind<wxDeviceCenteringBaseFactory, wxDeviceCenteringBase, sCenteringData>("alignment");
}

TEST(ReportReaderInterface, OffrouteValuesStayWithTheHostAfterTheModuleIsGone)
{
    sOffrouteData record;
    {
        LoadedOffrouteReader loaded(KESTRON_TEST_PLUGIN_DIR, kFixtureReaderBase);
        ASSERT_TRUE(loaded.reader) << loaded.loader->GetError();
        ASSERT_TRUE(loaded.reader->Load(nullptr));
        ASSERT_TRUE(loaded.reader->GetRecord(1, record));
        // A record of another kind is refused.
        sBalancingData other;
        EXPECT_FALSE(loaded.reader->GetRecord(0, other));
        // A second hand-over replaces the first array, which the record frees.
        ASSERT_TRUE(loaded.reader->GetRecord(0, record));
    }
    EXPECT_EQ(record.sourceFile, "/fixture/1.off");
    ASSERT_NE(record.data, nullptr);
    EXPECT_EQ(record.data[0], 1);
    EXPECT_EQ(record.data[3], 4);
}

TEST(ReportReaderInterface, OwnBodies)
{
    LoadedBalancingReader balancing(KESTRON_TEST_PLUGIN_DIR, kFixtureReaderBase);
    ASSERT_TRUE(balancing.reader) << balancing.loader->GetError();
    ASSERT_TRUE(balancing.reader->Load(nullptr));
    EXPECT_EQ(balancing.reader->GetRecordText(0), "");
    void* buffer = &balancing;
    int width = 7;
    int height = 9;
    EXPECT_FALSE(balancing.reader->GetImage(&buffer, &width, &height));
    EXPECT_EQ(buffer, &balancing);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);

    // A reader that keeps texts answers through the same slot.
    LoadedCenteringReader centering(KESTRON_TEST_PLUGIN_DIR, kFixtureReaderBase);
    ASSERT_TRUE(centering.reader) << centering.loader->GetError();
    ASSERT_TRUE(centering.reader->Load(nullptr));
    EXPECT_EQ(centering.reader->GetRecordText(1), "Text 2");
}
