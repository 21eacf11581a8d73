/*
 * Builds the blank point lists of a channel check and turns filled-in points into texts for the
 * certificate's value lists. The two Make functions set the nominal values and leave the readings
 * at zero. Once readings are stored, AddCertificateRows hands each point to AddRow, which scales
 * the readings and raises the running error maxima.
 */
#include "realtime/calibration/checkpoints.h"

#include <algorithm>
#include <cmath>

std::vector<sCheckFreqPoint> MakeFrequencyPoints()
{
    std::vector<sCheckFreqPoint> points;
    for (const auto& [frequency, nominal] : std::vector<std::pair<double, double>>{
             {10, 1}, {20, 5}, {40, 10}, {80, 10}, {160, 10}, {315, 10}, {630, 10}, {1000, 10}})
    {
        sCheckFreqPoint point;
        point.frequency = frequency;
        point.nominal = nominal;
        points.push_back(point);
    }
    return points;
}

std::vector<sCheckAmplPoint> MakeAmplitudePoints()
{
    std::vector<sCheckAmplPoint> points;
    for (double nominal : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 40.0})
    {
        sCheckAmplPoint point;
        point.nominal = nominal;
        points.push_back(point);
    }
    return points;
}

namespace
{
wxString Value(double value)
{
    // The "#" keeps trailing zeros, so three significant digits show: 1 gives "1.00" and 10 gives
    // "10.0".
    return wxString::Format("%#.3g", value);
}

// |reference - test| / reference; 0 for a reference not above 0.
double Error(double reference, double test)
{
    return reference > 0 ? std::fabs(reference - test) / reference : 0.0;
}

void AddRow(wxHTMLMaps& maps, const wxString& group, const sCheckAmplPoint& point, double errors[2])
{
    double k[2];
    // One factor per input scales reference and test alike, so their ratio is kept: nominal 10,
    // reference 9.8 and test 10.1 give a factor of 1.0204 and the texts "10.0" and "10.3". A
    // reference acceleration of 0 gives factor 0, and that input's values show as zero.
    for (int input = 0; input < 2; ++input)
        k[input] = point.reference[input][0] > 0 ? point.nominal / point.reference[input][0] : 0.0;
    const char* real[] = {"REAL_ACC", "REAL_VEL", "REAL_DIS"};
    const char* first[] = {"CH1_ACC", "CH1_VEL", "CH1_DIS"};
    const char* second[] = {"CH2_ACC", "CH2_VEL", "CH2_DIS"};
    for (int q = 0; q < 3; ++q)
    {
        maps.AddListValue(group, real[q], Value(k[0] * point.reference[0][q]));
        maps.AddListValue(group, first[q], Value(k[0] * point.test[0][q]));
        // Unscaled readings suffice, as the factor would cancel out. The error is a fraction, not
        // a percentage: 9.8 against 10.1 gives 0.0306.
        errors[0] = std::max(errors[0], Error(point.reference[0][q], point.test[0][q]));
    }
    // Input 2's own reference is not listed, but it sets k[1] and the error.
    for (int q = 0; q < 3; ++q)
    {
        maps.AddListValue(group, second[q], Value(k[1] * point.test[1][q]));
        errors[1] = std::max(errors[1], Error(point.reference[1][q], point.test[1][q]));
    }
}
} // namespace

void AddCertificateRows(wxHTMLMaps& maps, const wxString& group, const std::vector<sCheckFreqPoint>& points,
                        double errors[2])
{
    // AddRow only raises the maxima, so they must start at 0; an empty list leaves them there.
    errors[0] = errors[1] = 0.0;
    for (const sCheckFreqPoint& point : points)
    {
        maps.AddListValue(group, "REF_FRQ", wxString::Format("%.0f", point.frequency));
        AddRow(maps, group, point, errors);
    }
}

void AddCertificateRows(wxHTMLMaps& maps, const wxString& group, const std::vector<sCheckAmplPoint>& points,
                        double errors[2])
{
    errors[0] = errors[1] = 0.0;
    for (const sCheckAmplPoint& point : points)
        AddRow(maps, group, point, errors);
}
