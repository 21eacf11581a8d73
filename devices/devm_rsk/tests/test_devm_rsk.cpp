// The QT-5800 collector module through the plug-in loader, on a pseudo-terminal with the instrument's
// simulator: what it sends for each step of a transfer, byte for byte, what the list and the sample blocks
// become, and how it meets an instrument that answers late, in pieces, otherwise or not at all.

#include "devices/devm_rsk/tests/rsk_on_pty.h"

#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Tests that need one simulator use the member rsk; the table tests build a RskOnPty of their own
// for each row, because the options are fixed when the simulator starts. The fixture starts
// nothing itself, so a test must call Open or Start first.
class RskCollector : public ::testing::Test
{
protected:
    // The simulator with options, the collector's port open on it.
    void Open(const std::vector<std::string>& options = {})
    {
        ASSERT_TRUE(rsk.Start(options))
            << "the simulator " << RSK_SIMULATOR << " did not start, or " << rsk.collector->GetError();
        ASSERT_TRUE(rsk.Collector().Open());
    }

    // rpm is in revolutions per minute, while the point line carries revolutions per second with
    // one decimal: 1480 / 60 is sent as 24.7.
    sRoutePointData Point(const char* machine, const char* point, double rpm)
    {
        sRoutePointData record;
        record.MachineText = machine;
        record.PointText = point;
        record.RotFreq = rpm;
        return record;
    }

    RskOnPty rsk;
};

TEST_F(RskCollector, WhatItIs)
{
    ASSERT_TRUE(rsk.Start());
    wxDeviceMBase& collector = rsk.Collector();
    EXPECT_EQ(collector.GetName(), "RSK");
    EXPECT_EQ(collector.GetTitle(), "KESTRON QT-5800");
    EXPECT_EQ(collector.GetDescription(), "KESTRON QT-5800 - vibrometer-balancer");
    EXPECT_EQ(collector.GetLocation(), rsk.pty.SlavePath() + ",19200,None,8,0");
    EXPECT_EQ(collector.GetDeviceId(), 0);
    EXPECT_FALSE(collector.SupportsMultipleRoutes());
    EXPECT_FALSE(collector.HasEnvelope());
    EXPECT_EQ(collector.GetMaxMachinePoints(), 200);
    EXPECT_EQ(collector.GetMaxPoints(), 200);
    EXPECT_TRUE(collector.GetHelpText().Contains("2. Baude rate of the port"));
    // Nothing is asked of a port that is not open.
    EXPECT_FALSE(collector.CheckReady());
    EXPECT_FALSE(collector.BeforePut(0));
    EXPECT_FALSE(collector.BeforeGet());
    EXPECT_EQ(rsk.Commands(), "");

    // The settings are read relative to the current config group. The changer enters the part
    // before the last slash, so the closing slash of "/RSK/" is needed, and the old path comes
    // back at the end of the scope.
    wxConfigBase::Get()->Write("/RSK/Port", "/dev/kestron-no-such-port");
    {
        const wxConfigPathChanger inGroup(wxConfigBase::Get(), "/RSK/");
        collector.LoadSettings();
    }
    EXPECT_FALSE(collector.Open());
    EXPECT_FALSE(collector.CheckReady());
    EXPECT_TRUE(collector.Close());
}

// One run of the handshake: "#9988" asks for the identification, "#9904" for the ready mark, and
// then the identification goes back for the confirmation. The field commands shows how far it
// came, since a step that fails ends it and nothing later is sent.
struct ReadyCase
{
    const char* name;
    std::vector<std::string> options;
    bool ready;
    // What the instrument received.
    const char* commands;
};

// The identification goes back without its last two bytes, whatever they are: "QT5800 v2.1 abc"
// returns as "QT5800 v2.1 a" and CR LF. A reply of two bytes or none stops the handshake at once,
// and one of 22 bytes stops it after "#9904".
TEST_F(RskCollector, CheckReady)
{
    // Each byte of the identification is waited for 51 ms, so a reply in pieces or late is taken.
    const ReadyCase cases[] = {
        {"answers", {}, true, "#9988\r\n#9904\r\nQT5800 v2.1\r\n"},
        {"identification_in_pieces",
         {"--fault-command", "#9988", "--piece", "3", "--gap", "10"},
         true,
         "#9988\r\n#9904\r\nQT5800 v2.1\r\n"},
        {"identification_late",
         {"--fault-command", "#9988", "--delay", "10"},
         true,
         "#9988\r\n#9904\r\nQT5800 v2.1\r\n"},
        {"only_cr_lf", {"--ident", "\r\n"}, false, "#9988\r\n"},
        {"silent", {"--ident", ""}, false, "#9988\r\n"},
        {"short_identification", {"--ident", "Q\n"}, false, "#9988\r\n"},
        {"identification_without_line_end",
         {"--ident", "QT5800 v2.1 abc"},
         true,
         "#9988\r\n#9904\r\nQT5800 v2.1 a\r\n"},
        {"identification_too_long", {"--ident", "QT5800 v2.1 and more\r\n"}, false, "#9988\r\n#9904\r\n"},
        {"not_ready", {"--ready-ack", "x"}, false, "#9988\r\n#9904\r\n"},
        {"no_ready_mark", {"--ready-ack", ""}, false, "#9988\r\n#9904\r\n"},
        {"refused", {"--confirm", "0"}, false, "#9988\r\n#9904\r\nQT5800 v2.1\r\n"},
        {"not_confirmed", {"--confirm", ""}, false, "#9988\r\n#9904\r\nQT5800 v2.1\r\n"},
    };
    for (const ReadyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RskOnPty instrument;
        ASSERT_TRUE(instrument.Start(c.options));
        ASSERT_TRUE(instrument.Collector().Open());
        EXPECT_EQ(instrument.Collector().CheckReady(), c.ready);
        // Read before the port closes: closing drops what the simulator has not taken yet.
        EXPECT_EQ(instrument.Commands(c.commands), c.commands);
        instrument.Collector().Close();
    }
}

// BeforePut sends "#9905", each Put one line of 6 columns for the route, 5 for the machine, 3 for
// the point and 4 for the speed, and AfterPut the "$". "P101234" and "1VXY" are therefore cut to
// "P1012" and "1VX" and touch each other in the line.
TEST_F(RskCollector, RouteLoadByteForByte)
{
    Open();
    sRouteData route;
    route.ID = 12;
    route.Points.push_back(Point("P101", "1V", 1480));
    route.Points.push_back(Point("P101234", "1VXY", 0));
    rsk.Collector().AddRoute(route);
    {
        // The speed keeps its decimal point under a decimal comma.
        const ScopedLocale comma("de_DE.UTF-8");
        ASSERT_TRUE(rsk.Collector().BeforePut(0));
        ASSERT_TRUE(rsk.Collector().Put(0, 0));
        ASSERT_TRUE(rsk.Collector().Put(0, 1));
    }
    EXPECT_FALSE(rsk.Collector().Put(0, 2));
    EXPECT_TRUE(rsk.Collector().AfterPut(0));
    const std::string sent = "#9905\r\n    12P101 1V 24.7\r\n    12P10121VX 0.0\r\n$\r\n";
    EXPECT_EQ(rsk.Commands(sent), sent);
}

TEST_F(RskCollector, RouteLoadRefused)
{
    Open({"--ack", "x"});
    sRouteData route;
    route.ID = 12;
    route.Points.push_back(Point("P101", "1V", 1480));
    rsk.Collector().AddRoute(route);
    EXPECT_FALSE(rsk.Collector().BeforePut(0));
    // Put sends its line even after a refused BeforePut and fails on its own answer, so stopping
    // the load is up to the caller.
    EXPECT_FALSE(rsk.Collector().Put(0, 0));
    // Clearing is an upload without points, ended only when the instrument took its start.
    EXPECT_FALSE(rsk.Collector().DeleteRoutes(0));
    // No "$" follows the second "#9905": DeleteRoutes gives up as soon as its start is refused.
    const std::string sent = "#9905\r\n    12P101 1V 24.7\r\n#9905\r\n";
    EXPECT_EQ(rsk.Commands(sent), sent);
}

TEST_F(RskCollector, DeleteRoutesLeavesTheInstrumentEmpty)
{
    Open();
    // The argument 7 leaves no trace in the bytes, which are those of a load with no point lines
    // between its start and its end.
    EXPECT_TRUE(rsk.Collector().DeleteRoutes(7));
    EXPECT_EQ(rsk.Commands("#9905\r\n$\r\n"), "#9905\r\n$\r\n");
}

TEST_F(RskCollector, UnloadOfTheListedPoints)
{
    Open();
    wxDeviceMBase& collector = rsk.Collector();
    ASSERT_TRUE(collector.BeforeGet());
    ASSERT_EQ(collector.Routes.size(), 1u);
    const sRouteData& route = collector.Routes[0];
    EXPECT_EQ(route.ID, 12);
    EXPECT_EQ(route.ShortName, "");
    ASSERT_EQ(route.Points.size(), 3u);
    // This reference is kept across Get, so Get has to fill the record in place and leave the
    // Points vector where it is. After the second BeforeGet the route is looked up afresh.
    const sRoutePointData& listed = route.Points[2];
    EXPECT_EQ(listed.MachineText, "P102");
    EXPECT_EQ(listed.PointText, "3V");
    EXPECT_EQ(listed.Overall, 2.5);
    EXPECT_EQ(listed.RotFreq, 24.7);
    EXPECT_EQ(listed.Unit, 'V');
    EXPECT_EQ(listed.SubType, 'R');
    EXPECT_EQ(listed.Status, routePointNotMeasured);
    EXPECT_TRUE(listed.Time.IsValid());
    EXPECT_FALSE(listed.Waveform);

    // The third point is asked for as "#99093"; its block is that point's.
    ASSERT_TRUE(collector.Get(0, 2));
    EXPECT_EQ(rsk.Commands("#9906\r\n#99093\r\n"), "#9906\r\n#99093\r\n");
    EXPECT_EQ(listed.Status, routePointMeasured);
    EXPECT_EQ(listed.Length, 4096);
    // 250 us are 0.00025 s, and the line spacing is 1 / (4096 * 0.00025) = 0.9765625 Hz.
    EXPECT_DOUBLE_EQ(listed.Dt, 0.00025);
    EXPECT_DOUBLE_EQ(listed.Df, 0.9765625);
    EXPECT_EQ(listed.Flags & routeRotationMeasured, routeRotationMeasured);
    ASSERT_TRUE(listed.Waveform && listed.Spectrum);
    // The waveform is scaled until its standard deviation, with n - 1 = 4095 as divisor, equals
    // the listed overall value. The raw sine of amplitude 1000 has one near 707, so unscaled
    // samples would fail here.
    double mean = 0;
    for (int i = 0; i < 4096; ++i)
        mean += listed.Waveform[i] / 4096;
    double squares = 0;
    for (int i = 0; i < 4096; ++i)
        squares += (listed.Waveform[i] - mean) * (listed.Waveform[i] - mean);
    EXPECT_NEAR(std::sqrt(squares / 4095), 2.5, 1e-9);
    // 24 periods in the block: the window spreads the line over its neighbours only.
    EXPECT_GT(listed.Spectrum[24], 1.5 * listed.Spectrum[23]);
    EXPECT_GT(listed.Spectrum[24], 1.5 * listed.Spectrum[25]);
    EXPECT_GT(listed.Spectrum[24], 100 * listed.Spectrum[20]);

    // A point or route index past the end fails without counting as a failed read: the counts stay
    // at 3 listed, 1 read and 0 failed.
    EXPECT_FALSE(collector.Get(0, 3));
    EXPECT_FALSE(collector.Get(1, 0));
    int all = 0;
    int ok = 0;
    int failed = 0;
    collector.GetCounts(&all, &ok, &failed);
    EXPECT_EQ(all, 3);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 0);

    // A second run replaces the first: its points are not those of the first run stored again.
    ASSERT_TRUE(collector.BeforeGet());
    ASSERT_EQ(collector.Routes.size(), 1u);
    EXPECT_EQ(collector.Routes[0].Points[2].Status, routePointNotMeasured);
}

struct ListCase
{
    const char* name;
    std::string list;
    // The ID the route ends with: that of the last line accepted as a point, or -1 when there was
    // none.
    int route;
    // The points' texts, one after another.
    std::string points;
};

// Seven rows put a rejected line before a good one, which must still be read. Two accepted lines
// of different routes end up in one route with the later ID, 14, while a last line short of fields
// does not change the 12.
TEST_F(RskCollector, ListsAndTheirHostileLines)
{
    const std::string line = "1.5 0 0 0 24.7 0 12 P101 1V\r\n";
    const ListCase cases[] = {
        {"empty", "", -1, ""},
        {"route_minus_1", "1 0 0 0 0 0 -1 P101 9V\r\n" + line + "1 0 0 0 0 0 -1 P101 8V\r\n", 12, "P101/1V "},
        {"only_route_minus_1", "1 0 0 0 0 0 -1 P101 9V\r\n", -1, ""},
        // The rest of a line too long would read as a point of its own.
        {"line_of_128_without_line_feed", std::string(128, '7') + " 1 0 0 0 0 0 12 P1 2V\r\n" + line, 12,
         "P101/1V "},
        {"line_of_300", std::string(300, '7') + " 1 0 0 0 0 0 12 P1 2V\r\n" + line, 12, "P101/1V "},
        {"machine_too_long", "1 0 0 0 0 0 12 P1012345 2V\r\n" + line, 12, "P101/1V "},
        {"point_too_long", "1 0 0 0 0 0 12 P101 2VXY\r\n" + line, 12, "P101/1V "},
        {"eight_fields", "1 0 0 0 0 0 12 P101\r\n" + line, 12, "P101/1V "},
        {"decimal_comma", "1,5 0 0 0 24,7 0 12 P101 2V\r\n" + line, 12, "P101/1V "},
        {"route_of_the_last_line", line + "1 0 0 0 0 0 14 K1 1A\r\n", 14, "P101/1V K1/1A "},
        {"last_line_short_of_fields", line + "1 0 0 0 0 0 14 K1", 12, "P101/1V "},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RskOnPty instrument;
        ASSERT_TRUE(instrument.Start({"--list", c.list}));
        ASSERT_TRUE(instrument.Collector().Open());
        ASSERT_TRUE(instrument.Collector().BeforeGet());
        ASSERT_EQ(instrument.Collector().Routes.size(), 1u);
        const sRouteData& route = instrument.Collector().Routes[0];
        EXPECT_EQ(route.ID, c.route);
        std::string points;
        for (const sRoutePointData& point : route.Points)
            points += (point.MachineText + "/" + point.PointText + " ").utf8_string();
        EXPECT_EQ(points, c.points);
        // Starting at -1 keeps a count that was never written from passing for the 0 of an empty
        // list. Counts that are not wanted may be null.
        int all = -1;
        instrument.Collector().GetCounts(&all, nullptr, nullptr);
        EXPECT_EQ(all, static_cast<int>(route.Points.size()));
    }
}

struct BlockCase
{
    const char* name;
    std::vector<std::string> options;
    // What Get returns, which is not the same as measured: a listed overall value of -1 gives true
    // with routePointNotMeasured and no buffers.
    bool read;
    int status;
};

TEST_F(RskCollector, SampleBlocksAndTheirHostileForms)
{
    // Level and amplitude 0 in the row without a line feed make every sample byte 0, since a
    // sample byte of 10 would pass for the missing line feed. The 5000 samples are sent in full,
    // 10000 bytes, and are still refused. 8191 bytes is one less than the 2 * 4096 announced.
    const BlockCase cases[] = {
        {"whole", {}, true, routePointMeasured},
        {"in_pieces", {"--fault-command", "#9909", "--piece", "700", "--gap", "5"}, true, routePointMeasured},
        {"late", {"--fault-command", "#9909", "--delay", "100"}, true, routePointMeasured},
        {"gaps_longer_than_the_interval",
         {"--fault-command", "#9909", "--piece", "2100", "--gap", "40"},
         true,
         routePointMeasured},
        {"8000_bytes_for_4096_samples", {"--block-bytes", "8000"}, false, routePointReadFailed},
        {"one_byte_short", {"--block-bytes", "8191"}, false, routePointReadFailed},
        {"first_line_without_line_feed",
         {"--head", "0 250 4096", "--level", "0", "--amplitude", "0"},
         false,
         routePointReadFailed},
        {"one_sample", {"--samples", "1"}, false, routePointReadFailed},
        {"no_samples", {"--samples", "0"}, false, routePointReadFailed},
        {"interval_0", {"--interval", "0"}, false, routePointReadFailed},
        {"more_than_the_block_holds", {"--samples", "5000"}, false, routePointReadFailed},
        {"not_measured", {"--list", "-1 0 0 0 24.7 0 12 P101 1V\r\n"}, true, routePointNotMeasured},
    };
    for (const BlockCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RskOnPty instrument;
        ASSERT_TRUE(instrument.Start(c.options));
        ASSERT_TRUE(instrument.Collector().Open());
        ASSERT_TRUE(instrument.Collector().BeforeGet());
        ASSERT_FALSE(instrument.Collector().Routes[0].Points.empty());
        EXPECT_EQ(instrument.Collector().Get(0, 0), c.read);
        const sRoutePointData& point = instrument.Collector().Routes[0].Points[0];
        EXPECT_EQ(point.Status, c.status);
        EXPECT_EQ(static_cast<bool>(point.Waveform), c.status == routePointMeasured);
        EXPECT_EQ(static_cast<bool>(point.Spectrum), c.status == routePointMeasured);
    }
}

TEST_F(RskCollector, NoMeasuredSpeedLeavesTheMachinesSpeed)
{
    // The two points are listed with different speeds: 0 leaves the rotation bit clear, 24.7 sets
    // it.
    Open({"--list", "1.5 0 0 0 0 0 12 P101 1V\r\n1.5 0 0 0 24.7 0 12 P101 2V\r\n"});
    ASSERT_TRUE(rsk.Collector().BeforeGet());
    ASSERT_TRUE(rsk.Collector().Get(0, 0));
    ASSERT_TRUE(rsk.Collector().Get(0, 1));
    EXPECT_EQ(rsk.Collector().Routes[0].Points[0].Flags & routeRotationMeasured, 0);
    EXPECT_EQ(rsk.Collector().Routes[0].Points[1].Flags & routeRotationMeasured, routeRotationMeasured);
}
} // namespace
