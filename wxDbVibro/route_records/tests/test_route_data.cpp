// The route records: each waveform and spectrum buffer has one owner through moves, self-moves and the
// growth of vectors (run under AddressSanitizer, which reports a buffer freed twice or lost).

#include "wxDbVibro/route_records/route_data.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace
{
// A measured record of the given size, its samples numbered from first.
sRoutePointData Measured(int length, int averages, double first = 0)
{
    sRoutePointData point;
    point.MachineText = "M1";
    point.PointText = "P1";
    point.Time = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 0);
    point.Unit = 'V';
    point.SubType = 'R';
    point.Flags = 1 | routeRotationMeasured;
    point.Length = length;
    point.Averages = static_cast<std::int16_t>(averages);
    point.Status = routePointMeasured;
    // The cast makes the multiplication run in size_t. make_unique zeroes the array, so Spectrum,
    // which is not filled below, holds zeros; 4096 samples and 4 averages give 16384 and 8192
    // elements.
    point.Waveform = std::make_unique<double[]>(static_cast<size_t>(length) * averages);
    point.Spectrum = std::make_unique<double[]>(static_cast<size_t>(length / 2) * averages);
    for (int i = 0; i < length * averages; ++i)
        point.Waveform[i] = first + i;
    return point;
}

static_assert(!std::is_copy_constructible_v<sRoutePointData> && !std::is_copy_assignable_v<sRoutePointData>,
              "a copy would give a buffer two owners");
// For a type that cannot be copied, a vector would use even a throwing move, and an exception
// halfway through growth could then lose elements; noexcept rules that out.
static_assert(std::is_nothrow_move_constructible_v<sRoutePointData>, "vectors move their elements on growth");
// std::vector declares a copy constructor whatever its elements allow, so a vector member alone
// would not make this trait false; sRouteData itself has to refuse copies.
static_assert(!std::is_copy_constructible_v<sRouteData>, "routes hold point records");

TEST(sRoutePointData, ANewRecordIsNotMeasuredAndHoldsNothing)
{
    const sRoutePointData point;
    EXPECT_EQ(point.Status, routePointNotMeasured);
    EXPECT_EQ(point.Averages, 0);
    EXPECT_FALSE(point.Time.IsValid());
    EXPECT_EQ(point.Waveform, nullptr);
    EXPECT_EQ(point.Spectrum, nullptr);
}

TEST(sRoutePointData, AMoveTransfersBothBuffersAndLeavesTheSourceItsTexts)
{
    sRoutePointData source = Measured(4096, 4);
    const double* waveform = source.Waveform.get();
    const double* spectrum = source.Spectrum.get();
    sRoutePointData target(std::move(source));
    EXPECT_EQ(target.Waveform.get(), waveform);
    EXPECT_EQ(target.Spectrum.get(), spectrum);
    // The last of 4096 x 4 samples, numbered from 0, shows that the whole buffer came across.
    EXPECT_EQ(target.Waveform[16383], 16383.0);
    EXPECT_EQ(target.Length * target.Averages, 16384);
    EXPECT_EQ(source.Waveform, nullptr);
    EXPECT_EQ(source.Spectrum, nullptr);
    EXPECT_EQ(source.MachineText, "M1");
    EXPECT_EQ(source.Length, 4096);
    EXPECT_EQ(target.Flags & routeWindowMask, 1);
    EXPECT_TRUE(target.Time.IsValid());
}

TEST(sRoutePointData, AssignmentReleasesTheTargetsBuffersAndASelfMoveKeepsThem)
{
    sRoutePointData target = Measured(8, 1, 100);
    sRoutePointData source = Measured(16, 2, 200);
    target = std::move(source);
    EXPECT_EQ(target.Waveform[0], 200.0);
    EXPECT_EQ(target.Length, 16);
    EXPECT_EQ(source.Waveform, nullptr);

    // The reference makes the next line a self-move without naming one variable on both sides,
    // which compilers warn about.
    sRoutePointData& alias = target;
    target = std::move(alias);
    // ASSERT stops the test here if the buffer is gone, because the next line reads through it: 16
    // x 2 samples from 200 end at index 31 with 231.
    ASSERT_NE(target.Waveform, nullptr);
    EXPECT_EQ(target.Waveform[31], 231.0);
    ASSERT_NE(target.Spectrum, nullptr);
}

TEST(sRouteData, PointsKeepOneOwnerThroughVectorGrowthAndMoves)
{
    sRouteData route;
    route.ID = 3;
    route.ShortName = "Route 3";
    // Starting values 1000 apart exceed the 128 samples of a record, so each value identifies its
    // record.
    for (int i = 0; i < 100; ++i)
        route.Points.push_back(Measured(64, 2, i * 1000));
    route.Points.insert(route.Points.begin(), sRoutePointData());
    // Starts at 1 because the record inserted at the front has no waveform to read; record i was
    // pushed as number i - 1.
    for (size_t i = 1; i < route.Points.size(); ++i)
        ASSERT_EQ(route.Points[i].Waveform[0], (i - 1) * 1000.0);

    // The host hands its collected points to a route record by moving them.
    sRouteData returned;
    returned.Points = std::move(route.Points);
    EXPECT_EQ(returned.Points.size(), 101u);
    std::vector<sRoutePointData> points = std::move(returned.Points);
    returned.Points = std::move(points);
    EXPECT_EQ(returned.Points.back().Waveform[127], 99127.0);

    sRouteData kept(std::move(returned));
    EXPECT_EQ(kept.Points.size(), 101u);
    kept.Points.erase(kept.Points.begin() + 10, kept.Points.begin() + 20);
    // Index k held (k - 1) x 1000. Erasing indexes 10 to 19 brings old index 20 down to 10, hence
    // 19000.
    EXPECT_EQ(kept.Points[10].Waveform[0], 19000.0);
}
} // namespace
