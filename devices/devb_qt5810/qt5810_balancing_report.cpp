// The body of a balancing report: the job's counts and flags in a 20-byte block, then 26 arrays of 4-byte
// values sized by the plane count P and the point count R.

#include "devices/devb_qt5810/qt5810_report.h"
#include "devices/devb_qt5810/qt5810_report_head.h"

#include <cmath>
#include <vector>

namespace
{
// The arrays of a body, each count values of 4 bytes, float unless the instrument writes integers.
class BodyArrays
{
public:
    BodyArrays(ReportCursor& body, int planes, int points) : m_body(body), m_planes(planes), m_points(points)
    {
    }

    // The next array of count floats (or int32 with integers) into values; false when the file ends first.
    bool Next(int count, double* values, bool integers = false)
    {
        for (int i = 0; i < count; ++i)
        {
            if (integers)
            {
                std::int32_t value = 0;
                if (!m_body.Take(value))
                    return false;
                values[i] = value;
            }
            else
            {
                float value = 0;
                if (!m_body.Take(value))
                    return false;
                values[i] = value;
            }
        }
        return true;
    }
    bool Planes(double* values, bool integers = false) { return Next(m_planes, values, integers); }
    bool Points(double* values) { return Next(m_points, values); }
    bool Skip(int count) { return m_body.Skip(static_cast<std::size_t>(count) * 4); }

    // A table of magnitudes and angles from the pairs (x, y) of the next two arrays of count values each;
    // inverted: the magnitudes negated and the angles turned by half a turn.
    bool Pairs(int count, double* magnitude, double* angle, bool inverted = false)
    {
        std::vector<double> x(static_cast<std::size_t>(count));
        std::vector<double> y(static_cast<std::size_t>(count));
        if (!Next(count, x.data()) || !Next(count, y.data()))
            return false;
        for (int i = 0; i < count; ++i)
        {
            // The instrument's own arithmetic is single precision.
            const auto fx = static_cast<float>(x[i]);
            const auto fy = static_cast<float>(y[i]);
            magnitude[i] = std::hypot(fx, fy);
            angle[i] = static_cast<float>(std::atan2(static_cast<double>(fy), static_cast<double>(fx)));
            if (inverted)
            {
                magnitude[i] = -magnitude[i];
                angle[i] += 3.141592653589793;
            }
        }
        return true;
    }
    bool PlanePairs(double* magnitude, double* angle, bool inverted)
    {
        return Pairs(m_planes, magnitude, angle, inverted);
    }
    bool PointPairs(double* magnitude, double* angle) { return Pairs(m_points, magnitude, angle); }

private:
    ReportCursor& m_body;
    int m_planes;
    int m_points;
};

// Arrays 11 to 26 of the body: four result sets, the plane tables of the first and third inverted with
// the instrument.
bool ReadResultSets(BodyArrays& arrays, sBalancingData& record)
{
    for (int set = 0; set < 4; ++set)
    {
        BalancingResultSet& result = record.resultSet[set];
        // Sets 1 and 3 hold pairs, sets 2 and 4 the values themselves.
        const bool pairs = set % 2 == 0;
        if (pairs ? !arrays.PlanePairs(result.mass, result.angle, record.deviceFlag) ||
                        !arrays.PointPairs(result.amplitude, result.phase)
                  : !arrays.Planes(result.mass) || !arrays.Planes(result.angle) ||
                        !arrays.Points(result.amplitude) || !arrays.Points(result.phase))
            return false;
    }
    return true;
}
} // namespace

bool ReadBalancingReport(const std::uint8_t* bytes, std::size_t size, const wxString& title,
                         sBalancingData& record)
{
    ReportSettings settings;
    ReportCursor body(bytes, 0);
    if (!ReadReportHead(bytes, size, title, record, settings, body) ||
        (record.kind != BALANCING_GENERAL && record.kind != BALANCING_ICM))
        return false;
    record.recordType = 1;
    TakeMeasuringCodes(settings, record);

    std::uint8_t flags[3] = {};
    std::int8_t fixedAngles = 0;
    if (!body.Take(record.planeCount) || !body.Take(record.pointCount) || !body.Take(flags) ||
        !body.Take(fixedAngles) || !body.Take(record.fixedAngleCount) || !body.Take(record.frot))
        return false;
    const int planes = record.planeCount;
    const int points = record.pointCount;
    if (planes < 0 || planes > kMaxBalancingPlanes || points < 0 || points > kMaxBalancingPoints)
        return false;
    record.byRotation = flags[0] != 0;
    record.removeTrialWeights = flags[1] != 0;
    record.deviceFlag = flags[2] != 0;
    record.fixedAngles = fixedAngles;
    if (record.frot < 0)
        record.frot = 0;

    BodyArrays arrays(body, planes, points);
    return arrays.Planes(record.planeValueA) && arrays.Planes(record.planeValueB, true) &&
           arrays.Points(record.pointAmplitude) && arrays.Points(record.pointPhase) &&
           arrays.Planes(record.trialMass) && arrays.Planes(record.trialAngle) &&
           arrays.Next(planes * points, record.trialAmplitude) &&
           arrays.Next(planes * points, record.trialPhase) && arrays.Skip(4 * planes * points) &&
           arrays.Skip(2 * points) && ReadResultSets(arrays, record);
}
