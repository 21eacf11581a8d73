// The unload of the QT-5800 collector: the list of measured points as one route, and the sample block of
// each measured point.

#include "devices/devm_rsk/devmrsk.h"
#include "devices/devm_rsk/rsk_protocol.h"

#include <cstdio>
#include <vector>

namespace
{
// The window of the downloaded points' spectra: the list carries none, and raw samples want one.
constexpr std::uint8_t kUnloadWindow = 1;
// The most reads of one sample block.
constexpr int kBlockReads = 5;

// A list line as a point record, not measured yet.
sRoutePointData ListedPoint(const RskListEntry& entry)
{
    sRoutePointData point;
    point.Overall = entry.overall;
    point.RotFreq = entry.rotation;
    point.MachineText = entry.machine;
    point.PointText = entry.point;
    point.Time = wxDateTime::Now();
    point.Unit = 'V';
    point.SubType = 'R';
    point.Flags = kUnloadWindow;
    point.Length = 0;
    point.Status = routePointNotMeasured;
    point.Averages = 0;
    return point;
}
} // namespace

bool wxDeviceMRSK::BeforeGet()
{
    if (!m_port)
        return false;
    // Each unload run stands alone: what an earlier run held would be stored again.
    Routes.clear();
    if (!Send("#9906\r\n"))
        return false;
    sRouteData route;
    route.ID = -1;
    char line[kRskListLineSize];
    for (;;)
    {
        const int size = m_port->ReadUntil(line, kRskListLineSize, '\n');
        // An empty line, or nothing in time, ends the list.
        if (size <= 2)
            break;
        if (line[size - 1] != '\n')
        {
            // A line too long for the instrument is passed over up to its line feed.
            int rest = size;
            while (rest == kRskListLineSize && line[rest - 1] != '\n')
                rest = m_port->ReadUntil(line, kRskListLineSize, '\n');
            if (rest == 0)
                break;
            continue;
        }
        RskListEntry entry;
        if (!ParseRskListLine(line, static_cast<std::size_t>(size), entry))
            continue;
        // A line of route -1 is none of the route's points, and names no route.
        if (entry.route == -1)
            continue;
        route.ID = static_cast<std::int32_t>(entry.route);
        route.Points.push_back(ListedPoint(entry));
    }
    AddRoute(route);
    return !Routes.empty();
}

bool wxDeviceMRSK::Get(int route, int point)
{
    if (!m_port || route < 0 || route >= static_cast<int>(Routes.size()) || point < 0 ||
        point >= static_cast<int>(Routes[route].Points.size()))
        return false;
    sRoutePointData& record = Routes[route].Points[point];
    if (record.Overall < 0)
        return true;
    char command[32];
    std::snprintf(command, sizeof command, "#9909%d\r\n", point + 1);
    if (!Send(command))
        return false;
    std::vector<char> block(kRskBlockSize);
    std::size_t size = 0;
    for (int read = 0; read < kBlockReads && size < block.size(); ++read)
    {
        const int got = m_port->Read(block.data() + size, static_cast<int>(block.size() - size));
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
        // The instrument sends nothing after the samples it announced.
        const std::size_t whole = RskBlockLength(block.data(), size);
        if (whole > 0 && size >= whole)
            break;
    }
    return ReadRskBlock(block.data(), size, record);
}
