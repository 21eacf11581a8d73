// The route collector interface's own operations, on the fixture collector loaded through the plug-in
// loader: routes handed over with their buffers, handed back once, and counted.

#include "devices/route/tests/fixtures/fixture_collector.h"
#include "testsupport/collector_loader.h"

#include "testsupport/memory_config.h"

#include <gtest/gtest.h>

namespace
{
// Fills Status, Length and the texts of one four-sample point. make_unique zeroes both buffers, so
// Waveform[2] = 7.5 is the one sample that stands out and proves later that the data itself
// travelled.
sRoutePointData Point(const char* machine, std::int16_t status, bool withData)
{
    sRoutePointData point;
    point.MachineText = machine;
    point.PointText = "P";
    point.Status = status;
    point.Length = 4;
    if (withData)
    {
        point.Waveform = std::make_unique<double[]>(4);
        point.Waveform[2] = 7.5;
        point.Spectrum = std::make_unique<double[]>(2);
    }
    return point;
}

// One point on machine M1 for each status, in list order and always with buffers. The points own
// their buffers through unique_ptr, so a route can be moved but not copied.
sRouteData Route(int id, std::initializer_list<std::int16_t> statuses)
{
    sRouteData route;
    route.ID = id;
    route.ShortName = "Short";
    route.LongName = "Long";
    for (std::int16_t status : statuses)
        route.Points.push_back(Point("M1", status, true));
    return route;
}

class RouteCollectorInterface : public ::testing::Test
{
protected:
    // Declared before the collector on purpose: members are built in order and destroyed in
    // reverse, so the configuration is there before the plug-in loads and outlives it.
    MemoryConfig config;
    LoadedCollector collector{KESTRON_TEST_PLUGIN_DIR, kFixtureCollectorBase};
};

TEST_F(RouteCollectorInterface, AddRouteTakesTheBuffersAndGetRouteHandsThemOverOnce)
{
    ASSERT_TRUE(collector);
    sRouteData route = Route(12, {routePointMeasured, routePointReadFailed});
    EXPECT_EQ(collector->AddRoute(route), 1);
    // The caller's record keeps its texts and numbers, not its buffers.
    ASSERT_EQ(route.Points.size(), 2u);
    EXPECT_EQ(route.Points[0].MachineText, "M1");
    EXPECT_EQ(route.Points[0].Waveform, nullptr);
    EXPECT_EQ(collector->Routes.size(), 1u);

    sRouteData out;
    ASSERT_TRUE(collector->GetRoute(0, out));
    EXPECT_EQ(out.ID, 12);
    EXPECT_EQ(out.ShortName, "Short");
    EXPECT_EQ(out.LongName, "Long");
    ASSERT_EQ(out.Points.size(), 2u);
    ASSERT_NE(out.Points[0].Waveform, nullptr);
    EXPECT_EQ(out.Points[0].Waveform[2], 7.5);
    EXPECT_NE(out.Points[1].Spectrum, nullptr);

    // Still held and counted, without data: a second hand-over brings none.
    int all = -1, ok = -1, failed = -1;
    // One measured and one failed point give 2, 1 and 1. The start value -1 shows that each count
    // was really written.
    EXPECT_TRUE(collector->GetCounts(&all, &ok, &failed));
    EXPECT_EQ(all, 2);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 1);
    sRouteData again;
    ASSERT_TRUE(collector->GetRoute(0, again));
    ASSERT_EQ(again.Points.size(), 2u);
    EXPECT_EQ(again.Points[0].Waveform, nullptr);
    EXPECT_EQ(again.Points[0].Status, routePointMeasured);
}

TEST_F(RouteCollectorInterface, OutOfRangeAndEmpty)
{
    ASSERT_TRUE(collector);
    int all = -1, ok = -1, failed = -1;
    EXPECT_TRUE(collector->GetCounts(&all, &ok, &failed));
    EXPECT_EQ(all, 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(failed, 0);

    sRouteData route = Route(5, {routePointNotMeasured});
    collector->AddRoute(route);
    sRouteData out;
    // 77 is a marker: a refused index must leave the caller's record as it was. With one route
    // held only index 0 is valid, so both 1 and -1 are refused.
    out.ID = 77;
    EXPECT_FALSE(collector->GetRoute(1, out));
    EXPECT_FALSE(collector->GetRoute(-1, out));
    EXPECT_EQ(out.ID, 77);
    EXPECT_TRUE(out.Points.empty());
    EXPECT_TRUE(collector->GetCounts(&all, &ok, &failed));
    // A point not measured yet counts in the total but neither as good nor as failed, hence 1, 0
    // and 0.
    EXPECT_EQ(all, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(failed, 0);
}

TEST_F(RouteCollectorInterface, FixtureClaimsComeFromTheConfiguration)
{
    {
        MemoryConfig merged("[FixtureCollector]\nMultipleRoutes=0\nEnvelope=1\nMaxMachinePoints=3\n"
                            "MaxPoints=5\n");
        // Declared after its configuration, so it is destroyed first when the block ends.
        LoadedCollector other(KESTRON_TEST_PLUGIN_DIR, kFixtureCollectorBase);
        ASSERT_TRUE(other);
        EXPECT_FALSE(other->SupportsMultipleRoutes());
        EXPECT_TRUE(other->HasEnvelope());
        EXPECT_EQ(other->GetMaxMachinePoints(), 3);
        EXPECT_EQ(other->GetMaxPoints(), 5);
        EXPECT_EQ(other->GetName(), kFixtureCollectorName);
    }
    ASSERT_TRUE(collector);
    // The fixture's own collector got no settings text and reports 40 and 1600, not the 3 and 5 of
    // the block above.
    EXPECT_TRUE(collector->SupportsMultipleRoutes());
    EXPECT_FALSE(collector->HasEnvelope());
    EXPECT_EQ(collector->GetMaxMachinePoints(), 40);
    EXPECT_EQ(collector->GetMaxPoints(), 1600);
}

TEST_F(RouteCollectorInterface, StoreOnlyThroughTheHostsHandler)
{
    ASSERT_TRUE(collector);
    // Without a handler the call reports failure, so a caller cannot take unsaved routes for
    // stored ones.
    EXPECT_FALSE(collector->StoreRoutes());
    int stored = 0;
    // The handler's return value becomes the result of StoreRoutes. It writes to stored by
    // reference, so that variable has to live as long as the handler can be called.
    collector->SetRouteStore(
        [&stored](wxDeviceMBase& device)
        {
            stored = static_cast<int>(device.Routes.size());
            return true;
        });
    sRouteData route = Route(1, {routePointMeasured});
    collector->AddRoute(route);
    EXPECT_TRUE(collector->StoreRoutes());
    EXPECT_EQ(stored, 1);
}
} // namespace
