// The points of a channel check and the certificate's values made of them: eight points by frequency and
// seven by amplitude, each with the reference and test readings of acceleration, velocity and displacement
// recorded for both inputs.
#pragma once

#include "wxUtils/htmlmaps.h"

#include <vector>

// The amplitude record is the frequency record without its first field.
struct sCheckAmplPoint
{
    double nominal = 0.0; // RMS acceleration, m/s^2
    double spare[2] = {};
    // [input][A, V, D]: m/s^2, mm/s, um.
    double reference[2][3] = {};
    double test[2][3] = {};
};

struct sCheckFreqPoint : sCheckAmplPoint
{
    double frequency = 0.0; // Hz
};

// (10, 1), (20, 5), (40, 10), (80, 10), (160, 10), (315, 10), (630, 10), (1000, 10).
std::vector<sCheckFreqPoint> MakeFrequencyPoints();
// 0.5, 1, 2, 5, 10, 20, 40 m/s^2.
std::vector<sCheckAmplPoint> MakeAmplitudePoints();

// Adds one row per point to group (with "REF_FRQ" for points by frequency), each input's values scaled so
// that its reference acceleration equals the nominal value; the largest relative errors of input 1 and 2.
void AddCertificateRows(wxHTMLMaps& maps, const wxString& group, const std::vector<sCheckFreqPoint>& points,
                        double errors[2]);
void AddCertificateRows(wxHTMLMaps& maps, const wxString& group, const std::vector<sCheckAmplPoint>& points,
                        double errors[2]);
