// wxRouteTransfer: the point records of the routes handed to a collector, and the routes taken back.
#include "main/route_transfer.h"

#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_acqset.h"
#include "wxDbVibro/routes/db_resource.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// What the collector takes when no acquisition set says otherwise: 4096 samples at 4000 per second.
constexpr std::int32_t kDefaultSamples = 4096;
// One divided by 4000; 4096 such steps make a record of 1.024 seconds.
constexpr double kDefaultTimeStep = 0.00025;

// The texts and numbers of a request; a request carries no buffers.
sRoutePointData CopyRequest(const sRoutePointData& from)
{
    // Fields not listed here keep their defaults, so a new request field in sRoutePointData must
    // be added to this list to reach the collector.
    sRoutePointData to;
    to.MachineText = from.MachineText;
    to.PointText = from.PointText;
    to.Time = from.Time;
    to.Overall = from.Overall;
    to.RotFreq = from.RotFreq;
    to.RangeUse = from.RangeUse;
    to.Unit = from.Unit;
    to.SubType = from.SubType;
    to.Flags = from.Flags;
    to.Length = from.Length;
    to.Dt = from.Dt;
    to.Df = from.Df;
    to.Status = from.Status;
    to.Averages = from.Averages;
    return to;
}

// The acquisition sets, each read once per hand-over.
class AcquisitionSets
{
public:
    explicit AcquisitionSets(wxDb* db) : m_table(db, false) {}

    // Puts set id into record; a set that is not stored leaves the record as it is, and so does one without
    // a sampling frequency, whose time step would be infinite.
    void Apply(SQLUINTEGER id, sRoutePointData& record, bool envelope)
    {
        // Each call runs the query again on the one shared table object.
        m_table.SetWhereClause("ID=?", wxDbParams().AddULong(id));
        if (!m_table.Query() || !m_table.GetNext())
            return;
        if (m_table.Freq1 <= 0)
        {
            wxLogWarning(_("The acquisition set \"%s\" has no sampling frequency and is not used."),
                         m_table.GetShortName());
            return;
        }
        record.Length = m_table.Length;
        record.Averages = static_cast<std::int16_t>(m_table.AvgNum & 0xFFFF);
        // A Freq1 of 2560 gives a step of 0.000390625.
        record.Dt = 1.0 / static_cast<double>(m_table.Freq1);
        // Replaces the template's flags as a whole: the low byte of window, with the synchronous
        // start bit added when Sync is set.
        record.Flags = static_cast<std::uint8_t>((m_table.Sync != 0 ? routeSynchronousStart : 0) |
                                                 (m_table.window & 0xFF));
        // Only an envelope record takes its RotFreq from the set; a raw one keeps the machine's
        // rot_speed.
        if (envelope)
            record.RotFreq = m_table.Freq2;
    }

private:
    wxDbVibroAcqset m_table;
};

// The two templates of a machine's records, raw signal and envelope, from the machine and its sets.
void FillTemplates(const wxDbMechanism& machine, AcquisitionSets& sets, sRoutePointData& raw,
                   sRoutePointData& envelope)
{
    // Both records are reset first, because HandOver reuses them and values of the previous
    // machine would otherwise remain.
    for (sRoutePointData* record : {&raw, &envelope})
    {
        *record = sRoutePointData();
        record->MachineText = machine.GetTextID();
        record->RotFreq = machine.rot_speed;
        record->Length = kDefaultSamples;
        record->Dt = kDefaultTimeStep;
        record->Averages = 1;
        record->Flags = 3;
    }
    // AVS 1 gives A, 3 gives S and any other value V; the envelope is A whatever AVS says.
    raw.Unit = machine.AVS == 1 ? 'A' : (machine.AVS == 3 ? 'S' : 'V');
    raw.SubType = 'R';
    envelope.Unit = 'A';
    envelope.SubType = 'E';
    // The sets come after the defaults, so a set that Apply rejects leaves the defaults standing.
    // HandOver may later override the result for a single point.
    if (machine.raw_acq_set_id > 0)
        sets.Apply(machine.raw_acq_set_id, raw, false);
    if (machine.env_acq_set_id > 0)
        sets.Apply(machine.env_acq_set_id, envelope, true);
}
} // namespace

wxRouteTransfer::wxRouteTransfer(wxDbVibro* connection) : m_connection(connection), m_db(connection->GetDb())
{
}

// Builds the requests route by route, machine by machine and point by point. The result is the
// size of collector.Routes afterwards, so routes already there would count too; DoLoadDevice
// passes a newly made collector and takes 0 to mean that there was nothing to load.
int wxRouteTransfer::HandOver(wxDeviceMBase& collector, const std::vector<SQLUINTEGER>& routeIds,
                              SQLUINTEGER deviceId)
{
    wxDbRoutes routes(m_db, false);
    wxDbRouteMechs routeMachines(m_db, false);
    wxDbMechanism machine(m_db, "machinery", false);
    AcquisitionSets sets(m_db);
    const bool envelopes = collector.HasEnvelope();
    const bool perRoute = collector.SupportsMultipleRoutes();

    sRoutePointData raw;
    sRoutePointData envelope;
    sRouteData route;
    std::vector<sRoutePointData> points;
    for (SQLUINTEGER routeId : routeIds)
    {
        routes.SetWhereClause("ID=?", wxDbParams().AddULong(routeId));
        // One collector serves one device: DoLoadDevice passes the device of the first selected
        // route, so with routes of devices 4, 4 and 7 the third is passed over without a message.
        if (!routes.Query() || !routes.GetNext() || routes.dev_id != deviceId)
            continue;
        const wxString shortName = routes.GetShortName();
        const wxString longName = routes.GetLongName();
        // The IDs are gathered first, so the route's machine list is read to its end before the
        // machine queries start.
        std::vector<SQLUINTEGER> machineIds;
        routeMachines.SetWhereClause("rout_id=?", wxDbParams().AddULong(routeId));
        if (routeMachines.Query())
        {
            while (routeMachines.GetNext())
                machineIds.push_back(routeMachines.mech_id);
        }
        const size_t before = points.size();
        for (SQLUINTEGER machineId : machineIds)
        {
            machine.SetWhereClause("ID=?", wxDbParams().AddULong(machineId));
            if (!machine.Query() || !machine.GetNext())
                continue;
            FillTemplates(machine, sets, raw, envelope);
            for (size_t i = 0; i < machine.GetPointCount(); ++i)
            {
                const sMechPoint& point = machine.GetPoint(i);
                // A copy, so that the point's own acquisition set changes this record and not the
                // template for the points after it. The order of precedence is point, machine,
                // defaults.
                sRoutePointData record = CopyRequest(raw);
                record.PointText = point.textId;
                if (point.rawAcqSetId > 0)
                    sets.Apply(point.rawAcqSetId, record, false);
                points.push_back(std::move(record));
                // The envelope record directly follows the raw one of its point. A machine with 3
                // points, 2 of them with an envelope tag, yields 5 records on a collector that
                // takes envelopes and 3 on another.
                if (envelopes && (point.espTagId != 0 || point.etrTagId != 0))
                {
                    // The record was moved from above, so it is assigned anew before it is used
                    // again.
                    record = CopyRequest(envelope);
                    record.PointText = point.textId;
                    if (point.envAcqSetId > 0)
                        sets.Apply(point.envAcqSetId, record, true);
                    points.push_back(std::move(record));
                }
            }
        }
        // A merged record bears the names of the last route that brought points.
        if (points.size() > before)
        {
            route.ID = static_cast<std::int32_t>(routeId);
            route.ShortName = shortName;
            route.LongName = longName;
        }
        // Without support for several routes the points stay in the vector and pile up across the
        // loop, to be added once after it.
        if (perRoute && !points.empty())
        {
            route.Points = std::move(points);
            // A moved-from vector has no guaranteed content; clearing it makes the next route
            // start from zero points.
            points.clear();
            collector.AddRoute(route);
        }
    }
    // Reached with points only when merging, since the branch in the loop leaves the vector empty.
    if (!points.empty())
    {
        route.Points = std::move(points);
        collector.AddRoute(route);
    }
    return static_cast<int>(collector.Routes.size());
}

// Flattens the collector's routes into one list of records, in the order of the routes and of the
// points within each.
sRouteUnload wxRouteTransfer::TakeRoutes(wxDeviceMBase& collector)
{
    sRouteUnload unload;
    wxDbRoutes routes(m_db, false);
    for (int k = 0; k < static_cast<int>(collector.Routes.size()); ++k)
    {
        sRouteData route;
        if (!collector.GetRoute(k, route))
            continue;
        // The lookup serves only the names, joined as in "North, South". A route no longer in the
        // table adds no name, but its records are still taken.
        routes.SetWhereClause("ID=?", wxDbParams().AddULong(static_cast<SQLUINTEGER>(route.ID)));
        if (routes.Query() && routes.GetNext())
        {
            if (!unload.names.empty())
                unload.names += ", ";
            unload.names += routes.GetShortName();
        }
        for (sRoutePointData& record : route.Points)
        {
            // The first measured record with a valid time dates the whole unload. If there is
            // none, the time stays invalid, which wxRouteGetDlg shows as the present moment. The
            // test must precede the move below, which empties the record.
            if (!unload.time.IsValid() && record.Status == routePointMeasured)
                unload.time = record.Time;
            unload.records.push_back(std::move(record));
        }
    }
    return unload;
}
