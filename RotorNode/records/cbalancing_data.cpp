/*
 * Stores a balancing record as a blob, reads it back and turns it into the values of an HTML
 * report. Write and Read run the same two field templates, one with an encoder and the other with
 * a decoder, so both follow one order: a fixed block, then the arrays cut to the plane and point
 * counts held in that block. Both check the counts before they touch an array, because the counts
 * set the array lengths and the blob size. FillReport gathers single values and list groups and
 * leaves the merging with the template to RunTemplate.
 */
#include "RotorNode/records/cbalancing_data.h"

#include "RotorNode/records/report_blob.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// 176 header bytes, 4 one-byte codes, 4 reserved bytes, 3 flags and 5 numbers of 4 bytes make 207.
// It must change together with BalancingFixedFields.
constexpr std::size_t kBalancingFixedSize = 207;
// The arrays at their largest: 12 P + 10 R + 2 P R doubles.
constexpr std::size_t kMaxArrayBytes =
    8 * (12 * kMaxBalancingPlanes + 10 * kMaxBalancingPoints + 2 * kMaxBalancingPlanes * kMaxBalancingPoints);

// Record is const when writing and changeable when reading. The order of the calls is the stored
// layout, so moving one makes existing blobs unreadable.
template <class Io, class Record>
void BalancingFixedFields(Io& io, Record& r)
{
    OffrouteHeadFields(io, r);
    io(r.quantity);
    io(r.detector);
    io(r.units);
    io(r.tacho);
    io(r.reserved);
    io(r.deviceFlag);
    io(r.byRotation);
    io(r.removeTrialWeights);
    io(r.fixedAngles);
    io(r.fixedAngleCount);
    io(r.planeCount);
    io(r.pointCount);
    io(r.frot);
}

// Each array cut to its used length, in the record's order.
template <class Io, class Record>
void BalancingArrays(Io& io, Record& r)
{
    // The counts must already be decoded and checked, since they decide how far each array is read
    // or written.
    const std::size_t planes = r.planeCount;
    const std::size_t points = r.pointCount;
    io.Array(r.planeValueA, planes);
    io.Array(r.planeValueB, planes);
    io.Array(r.trialMass, planes);
    io.Array(r.trialAngle, planes);
    io.Array(r.pointAmplitude, points);
    io.Array(r.pointPhase, points);
    // One run of P x R values covers the used part because the points follow each other at stride
    // P, not at the array's maximum.
    io.Array(r.trialAmplitude, planes * points);
    io.Array(r.trialPhase, planes * points);
    for (auto& set : r.resultSet)
    {
        io.Array(set.mass, planes);
        io.Array(set.angle, planes);
        io.Array(set.amplitude, points);
        io.Array(set.phase, points);
    }
}

bool CountsFit(int planes, int points)
{
    return planes >= 0 && planes <= kMaxBalancingPlanes && points >= 0 && points <= kMaxBalancingPoints;
}

std::size_t ArrayBytes(int planes, int points)
{
    // Four plane arrays and two in each of four sets give 12 P; two point arrays and two in each
    // set give 10 R. With P = 2 and R = 2 that is 24 + 20 + 8 = 52 doubles, or 416 bytes.
    return 8 * static_cast<std::size_t>(12 * planes + 10 * points + 2 * planes * points);
}

// Degrees in [0, 360).
double Degrees(double radians)
{
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    double degrees = std::fmod(radians * 180 / kPi, 360.0);
    if (degrees < 0)
        degrees += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
    if (degrees >= 360)
        degrees -= 360;
    // No "-0": a position k = 0 reached from below is shown as 0.
    return degrees == 0 ? 0.0 : degrees;
}

wxString Phase(double radians)
{
    return wxString::Format("%.0f", Degrees(radians));
}

wxString Number(int value)
{
    return wxString::Format("%d", value);
}
} // namespace

// Solves the two component equations for m1 and m2 by eliminating m1. With a = 10, theta = 30,
// alpha = 0 and beta = 90 degrees, x is 8.66 and y is 5, so m2 = 5 and m1 = 8.66.
int SplitCorrectionVector(double a, double theta, double alpha, double beta, double& m1, double& m2)
{
    const double x = a * std::cos(theta);
    const double y = a * std::sin(theta);
    // With alpha at 90 or 270 degrees the tangent below has no usable value. There m1 adds nothing
    // to x, so x alone gives m2.
    if (std::fabs(std::cos(alpha)) < 1e-5)
    {
        if (std::fabs(std::cos(beta)) < 1e-5)
            return -1;
        m2 = x / std::cos(beta);
        m1 = (y - m2 * std::sin(beta)) / std::sin(alpha);
        return 0;
    }
    // Equals sin(beta - alpha) / cos(alpha), so it vanishes for equal and for opposite directions.
    const double d = std::sin(beta) - std::tan(alpha) * std::cos(beta);
    if (std::fabs(d) < 1e-5)
        return -1;
    m2 = (y - std::tan(alpha) * x) / d;
    m1 = (x - m2 * std::cos(beta)) / std::cos(alpha);
    return 0;
}

int cBalancingData::GetSize() const
{
    if (!CountsFit(planeCount, pointCount))
        return 0;
    return static_cast<int>(kBalancingFixedSize + ArrayBytes(planeCount, pointCount));
}

wxString cBalancingData::GetTypeName() const
{
    return GetKindName();
}

bool cBalancingData::Write(wxOutputStream& out) const
{
    if (!CountsFit(planeCount, pointCount))
        return false;
    unsigned char fixed[kBalancingFixedSize];
    BlobEncoder fixedEncoder(fixed);
    BalancingFixedFields(fixedEncoder, *this);
    unsigned char arrays[kMaxArrayBytes];
    BlobEncoder arrayEncoder(arrays);
    BalancingArrays(arrayEncoder, *this);
    // Only the used part of the array buffer goes out; the rest was never filled.
    return WriteExactly(out, fixed, sizeof(fixed)) &&
           WriteExactly(out, arrays, ArrayBytes(planeCount, pointCount));
}

bool cBalancingData::Read(wxInputStream& in)
{
    Clear();
    unsigned char fixed[kBalancingFixedSize];
    if (!ReadExactly(in, fixed, sizeof(fixed)))
        return false;
    sBalancingData& record = *this;
    BlobDecoder fixedDecoder(fixed);
    BalancingFixedFields(fixedDecoder, record);
    unsigned char arrays[kMaxArrayBytes];
    // The counts come from the stream, so they are checked before they set a read length that has
    // to fit the buffer. On failure the fields decoded so far are cleared again.
    if (!CountsFit(planeCount, pointCount) || !ReadExactly(in, arrays, ArrayBytes(planeCount, pointCount)))
    {
        Clear();
        return false;
    }
    BlobDecoder arrayDecoder(arrays);
    BalancingArrays(arrayDecoder, record);
    return true;
}

void cBalancingData::AddCorrection(wxHTMLMaps& values, const wxString& group, int j,
                                   const BalancingResultSet& s) const
{
    // The stored angle starts at the trial weight, so the trial angle is added: 30 + 90 = 120
    // degrees. With byRotation the sign turns and 240 is shown.
    double theta = s.angle[j] + trialAngle[j];
    if (byRotation)
        theta = -theta;
    values.AddListValue(group, "PLAIN", Number(j + 1));
    // A count of 0 or less has no step between positions: the weight stays where it is.
    if (fixedAngles <= 0 || fixedAngleCount <= 0)
    {
        values.AddListValue(group, "WEIGHT", wxString::Format("%.2f", s.mass[j]));
        values.AddListValue(group, "ANGLE", wxString::Format("%.0f", Degrees(theta)));
        return;
    }
    // The neighbouring positions below and above theta, k truncated toward zero.
    const double step = 2 * kPi / fixedAngleCount;
    const double k = std::trunc(theta / step);
    const double lower = k * step;
    const double upper = (k + 1) * step;
    double mLower = 0;
    double mUpper = 0;
    // One or two positions are parallel: no split, the weight is shown whole.
    if (SplitCorrectionVector(s.mass[j], theta, lower, upper, mLower, mUpper) == 0)
        values.AddListValue(group, "WEIGHT", wxString::Format("%.2f____%.2f", mLower, mUpper));
    else
        values.AddListValue(group, "WEIGHT", wxString::Format("%.2f", s.mass[j]));
    // With 12 positions the step is 30 degrees. A weight of 10 at theta = 100 lies between 90 and
    // 120 and is shown as "6.84____3.47" at "90____120".
    values.AddListValue(group, "ANGLE", wxString::Format("%.0f____%.0f", Degrees(lower), Degrees(upper)));
}

bool cBalancingData::FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                                const ExtraValues* extra) const
{
    if (!reportTemplate.IsOk() || !report.IsOk())
        return false;
    // A record made in memory may claim more than its arrays hold.
    const int planes = std::clamp(planeCount, 0, kMaxBalancingPlanes);
    const int points = std::clamp(pointCount, 0, kMaxBalancingPoints);

    wxHTMLMaps values;
    SetHeadValues(values);
    values.SetValue("LAYOUT", GetTypeName());
    values.SetValue("FROT", Number(frot));
    SetMeasurementValues(values, quantity, detector, units, tacho);
    values.SetValue("CLOCKWISE", byRotation ? _("By Rotation") : _("Counter Rotation"));
    values.SetValue("TRIALWEIGHTREMOVE", removeTrialWeights ? _("Remove weights") : _("No remove weights"));
    // The same condition as in AddCorrection, so the value is present just when corrections refer
    // to fixed positions.
    if (fixedAngles > 0 && fixedAngleCount > 0)
        values.SetValue("FIXED_ANGLES", Number(fixedAngleCount));
    values.SetValue("PLAINS", Number(planes));
    values.SetValue("POINTS", Number(points));

    // Both flags start true and are withdrawn when a needed weight or amplitude is missing.
    bool balancing = true;
    bool adjusting = true;
    // Decibels get one decimal, other units three significant digits: 0.01234 is shown as 0.0123.
    const char* amplitudeFormat = units == 'D' ? "%.1f" : "%.3g";
    const auto addVibration = [&](const wxString& group, const double* amplitude, const double* phase)
    {
        // Each pass adds one entry to every list of the group, which keeps point, amplitude and
        // phase of a row together.
        for (int k = 0; k < points; ++k)
        {
            values.AddListValue(group, "POINT", Number(k + 1));
            values.AddListValue(group, "AMP", wxString::Format(amplitudeFormat, amplitude[k]));
            values.AddListValue(group, "PHS", Phase(phase[k]));
        }
    };
    const auto addResultSet = [&](const wxString& corrections, const wxString& vibration, int set)
    {
        for (int j = 0; j < planes; ++j)
            AddCorrection(values, corrections, j, resultSet[set]);
        addVibration(vibration, resultSet[set].amplitude, resultSet[set].phase);
    };

    if (kind == BALANCING_GENERAL)
    {
        addVibration("1", pointAmplitude, pointPhase);
        for (int i = 0; i < planes; ++i)
        {
            values.AddListValue("PLANE1", "PLANE", Number(i + 1));
            values.AddListValue("PLANE2", "WEIGHT", wxString::Format("M=%.2f", trialMass[i]));
            values.AddListValue("PLANE2", "ANGLE", wxString::Format("A=%.0f", Degrees(trialAngle[i])));
            // One plane without a positive trial weight is enough to leave IS_BALANCING empty.
            if (trialMass[i] <= 0)
                balancing = false;
        }
        for (int k = 0; k < points; ++k)
        {
            // A nested list: the row of a point carries the name of another group, "PLANE_0" for
            // the first point, which holds that point's values for each trial run.
            const wxString run = "PLANE_" + Number(k);
            values.AddListValue("2", "POINT", Number(k + 1));
            values.AddListValue("2", "PLANE_i", run);
            for (int i = 0; i < planes; ++i)
            {
                values.AddListValue(run, "AMP",
                                    wxString::Format(amplitudeFormat, trialAmplitude[k * planes + i]));
                values.AddListValue(run, "PHS", Phase(trialPhase[k * planes + i]));
            }
        }
        addResultSet("3", "4", 0);
        addResultSet("5", "6", 1);
    }
    else
    {
        // Other kinds take the starting vibration from the second result set, and groups "2" to
        // "6" stay unfilled.
        addVibration("1", resultSet[1].amplitude, resultSet[1].phase);
        balancing = false;
    }
    addResultSet("7", "8", 2);
    addResultSet("9", "10", 3);
    // IS_ADJUSTING needs a positive weight on each plane in the third set, and a positive
    // amplitude at each point in both the third and the fourth.
    for (int j = 0; j < planes; ++j)
        if (resultSet[2].mass[j] <= 0)
            adjusting = false;
    for (int k = 0; k < points; ++k)
        if (resultSet[2].amplitude[k] <= 0 || resultSet[3].amplitude[k] <= 0)
            adjusting = false;

    values.SetValue("IS_BALANCING", balancing ? "yes" : "");
    values.SetValue("IS_ADJUSTING", adjusting ? "yes" : "");
    return RunTemplate(reportTemplate, report, values, extra);
}
