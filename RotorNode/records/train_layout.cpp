/*
 * Turns a train record's distances and coupling values into pixel positions for the horizontal and
 * vertical pictures. TrainGeometry first chains the machines from left to right, then LayoutTrain
 * picks a reference line per plane, by BestFit or ThroughFeet, and measures the machine ends as
 * residuals from it. The largest residual of both planes sets one vertical scale and one tick
 * step, so the two pictures can be compared directly. Pixels are computed only after every check
 * has passed; an early return leaves the layout undefined and its pictures empty.
 */
#include "RotorNode/records/train_layout.h"

#include <algorithm>
#include <cmath>

namespace
{
// The heights of a coupling's plane: its angle and its offset.
double CouplingAngle(const sAlignmentResult& c, int plane)
{
    return plane == TRAIN_PLANE_H ? c.hAngle : c.vAngle;
}

double CouplingOffset(const sAlignmentResult& c, int plane)
{
    return plane == TRAIN_PLANE_H ? c.hOffset : c.vOffset;
}

struct Line
{
    double slope = 0;
    double intercept = 0;
};

// Extends the machine's line to any x, so it serves for feet as well as ends.
double Height(const sTrainMachine& m, int plane, double x)
{
    return double(m.slope[plane]) * x + m.intercept[plane];
}

// The least-squares line through the feet of all machines; false when they stand at one x.
bool BestFit(const std::vector<sTrainMachine>& machines, int plane, Line& line)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const sTrainMachine& m : machines)
        for (const double x : {double(m.f1), double(m.f2)})
        {
            const double y = Height(m, plane, x);
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
    const double count = 2.0 * machines.size();
    // This is zero when all feet share one x, where no slope exists; the finite check also stops
    // overflowed or NaN distances before the division.
    const double denominator = count * sxx - sx * sx;
    if (denominator == 0 || !std::isfinite(denominator))
        return false;
    line.slope = (count * sxy - sx * sy) / denominator;
    line.intercept = (sy - line.slope * sx) / count;
    return true;
}

// Foot j: the first foot of machine j / 2 when j is even, its second when odd.
double FootX(const std::vector<sTrainMachine>& machines, int foot)
{
    const sTrainMachine& m = machines[foot / 2];
    return foot % 2 == 0 ? m.f1 : m.f2;
}

// The line through the two chosen feet; false when one is no foot of the train or both stand at one x.
bool ThroughFeet(const std::vector<sTrainMachine>& machines, const sTrainPayload& train, int plane,
                 Line& line)
{
    // Feet are numbered through the train, so foot 3 is the second foot of machine 1. Both numbers
    // must be checked before FootX indexes the vector with them.
    const int feet = 2 * static_cast<int>(machines.size());
    const int a = train.referenceFootA;
    const int b = train.referenceFootB;
    if (a < 0 || a >= feet || b < 0 || b >= feet)
        return false;
    const double xa = FootX(machines, a);
    const double xb = FootX(machines, b);
    if (xa == xb)
        return false;
    const double ya = Height(machines[a / 2], plane, xa);
    const double yb = Height(machines[b / 2], plane, xb);
    line.slope = (yb - ya) / (xb - xa);
    line.intercept = ya - line.slope * xa;
    return true;
}

// Positive above the reference line, measured along y and not at right angles to the line.
double Residual(const Line& line, double x, double y)
{
    return y - line.slope * x - line.intercept;
}
} // namespace

std::vector<sTrainMachine> TrainGeometry(const sTrainPayload& train)
{
    const int n = train.couplingCount;
    // The count must be checked before it sizes the vector. Zero couplings is valid and gives one
    // machine.
    if (n < 0 || n > kMaxTrainCouplings)
        return {};
    std::vector<sTrainMachine> machines(n + 1);
    const sTrainSize& first = train.sizes[0];
    machines[0].f2 = first.a;
    machines[0].x1 = float(first.a) + float(first.b);
    // Running sum of the coupling angles per plane: each angle is relative to the machine before,
    // so a machine's slope is the sum of all angles up to it.
    float sums[2] = {};
    for (int i = 0; i < n; ++i)
    {
        const sTrainMachine& before = machines[i];
        sTrainMachine& m = machines[i + 1];
        const sTrainSize& di = train.sizes[i];
        const sTrainSize& dk = train.sizes[i + 1];
        const sAlignmentResult& coupling = train.couplings[i];
        // With a 100, b 50, e 40 and then a 100, b 30, the second machine starts at x 150, has
        // feet at 190 and 290, and ends at 320, so g is 170.
        const float g = float(di.e) + float(dk.a) + float(dk.b);
        m.x0 = before.x1;
        m.f1 = m.x0 + di.e;
        m.f2 = m.f1 + dk.a;
        m.x1 = m.x0 + g;
        for (int plane : {TRAIN_PLANE_H, TRAIN_PLANE_V})
        {
            sums[plane] += float(CouplingAngle(coupling, plane));
            // The offset is a step at the coupling, added to the height where the previous machine
            // ended. Offset 0.2 and angle 0.001 over a g of 170 give y0 0.2 and y1 0.37.
            m.y0[plane] = before.y1[plane] + float(CouplingOffset(coupling, plane));
            m.y1[plane] = g * sums[plane] + m.y0[plane];
            m.slope[plane] = m.x1 == m.x0 ? 0.0f : (m.y1[plane] - m.y0[plane]) / (m.x1 - m.x0);
            m.intercept[plane] = m.y0[plane] - m.slope[plane] * m.x0;
        }
    }
    return machines;
}

void TrainTicks(float m, double& step, int& count)
{
    // The f suffix matters: a float 0.1 widened to double is slightly above 0.1 and would wrongly
    // pass a comparison with the double constant.
    step = m > 10 ? 10 : m > 1 ? 1 : m > 0.1f ? 0.1 : 0.01;
    count = static_cast<int>(double(m) / step);
    // For m = 0.95 the 9 ticks of 0.1 become 3 of 0.3; for m = 7 the 7 ticks of 1 become 3 of 2.
    // Below 0.01 no tick remains.
    if (count > 8)
    {
        step *= 3;
        count /= 3;
    }
    else if (count > 4)
    {
        step *= 2;
        count /= 2;
    }
}

sTrainLayout LayoutTrain(const sTrainPayload& train)
{
    sTrainLayout layout;
    const std::vector<sTrainMachine> machines = TrainGeometry(train);
    if (machines.empty())
        return layout;

    Line lines[2];
    for (int plane : {TRAIN_PLANE_H, TRAIN_PLANE_V})
    {
        const bool found = train.referenceMode != 0 ? BestFit(machines, plane, lines[plane])
                                                    : ThroughFeet(machines, train, plane, lines[plane]);
        if (!found)
            return layout;
    }
    double length = 0;
    for (std::size_t k = 0; k < machines.size(); ++k)
        length += double(train.sizes[k].a) + train.sizes[k].b + train.sizes[k].e;
    if (length == 0)
        return layout;

    double largest = 0;
    for (int plane : {TRAIN_PLANE_H, TRAIN_PLANE_V})
        for (const sTrainMachine& m : machines)
            largest = std::max({largest, std::fabs(Residual(lines[plane], m.x0, m.y0[plane])),
                                std::fabs(Residual(lines[plane], m.x1, m.y1[plane]))});
    // A finite double can still overflow to infinity in the float that the layout stores, so both
    // are tested.
    if (!std::isfinite(largest) || !std::isfinite(float(largest)))
        return layout;

    layout.defined = true;
    layout.largest = float(largest);
    // The train's length spans 580 columns, from the origin at 55 to 635, inside the 640 of the
    // picture.
    const double w = length / 580;
    // The largest residual reaches 70 rows from the zero row, to row 0 or 140. The floor of 0.001
    // avoids division by zero when all machines lie on the line, and keeps tiny residuals from
    // filling the picture.
    const double u = std::max(0.001, double(layout.largest) / 70);
    layout.unitsPerColumn = w;
    layout.unitsPerRow = u;
    int tickCount = 0;
    TrainTicks(layout.largest, layout.tickStep, tickCount);

    const auto column = [w](double x) { return static_cast<int>(x / w + kTrainOriginColumn); };
    const auto row = [u](double r) { return static_cast<int>(kTrainZeroRow - r / u); };
    for (int plane : {TRAIN_PLANE_H, TRAIN_PLANE_V})
    {
        sTrainPicture& picture = layout.planes[plane];
        int start = kTrainOriginColumn;
        for (int i = 0; i < train.couplingCount; ++i)
        {
            const sTrainSize& di = train.sizes[i];
            // Each step starts from the truncated column before it, and the label is computed back
            // from that column. With w = 2, a distance of 151 lands in column 130 and is labelled
            // 150.
            const int at = static_cast<int>((double(di.a) + di.b) / w + start);
            picture.couplings.push_back(
                {{at, kTrainPictureHeight}, wxString::Format("%.0f", (at - kTrainOriginColumn) * w)});
            start = static_cast<int>(di.e / w + at);
        }
        for (int j = 1; j <= tickCount; ++j)
        {
            const double v = j * layout.tickStep;
            picture.ticks.push_back({{kTrainAxisColumn, row(v)}, wxString::Format("%.2f", v)});
            picture.ticks.push_back({{kTrainAxisColumn, row(-v)}, wxString::Format("-%.2f", v)});
        }
        const Line& line = lines[plane];
        for (const sTrainMachine& m : machines)
        {
            picture.machines.push_back({column(m.x0), row(Residual(line, m.x0, m.y0[plane])), column(m.x1),
                                        row(Residual(line, m.x1, m.y1[plane]))});
            for (const double f : {double(m.f1), double(m.f2)})
            {
                // The foot's residual, taken as the difference of the two lines at f; the 2 added
                // below sets the foot's centre two rows under the shaft line.
                const double rf = (m.slope[plane] - line.slope) * f + (m.intercept[plane] - line.intercept);
                picture.feet.push_back({column(f), static_cast<int>(kTrainZeroRow - rf / u + 2)});
            }
        }
    }
    return layout;
}
