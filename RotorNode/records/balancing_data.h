// The raw balancing record: one field-balancing job as a portable vibrometer-balancer keeps it, with its
// planes, measuring points, trial runs and up to four sets of correction weights.
#pragma once

#include "RotorNode/records/offroute_raw_base.h"

#include <wx/string.h>

#include <cstdint>

// Kinds of balancing records.
enum
{
    BALANCING_GENERAL = 1,
    BALANCING_ICM = 8
};

constexpr int kMaxBalancingPlanes = 4;
constexpr int kMaxBalancingPoints = 16;

// One set of correction weights with the vibration that belongs to it; angles and phases in radians.
struct BalancingResultSet
{
    double mass[kMaxBalancingPlanes] = {};
    // Counted from the plane's trial weight position.
    double angle[kMaxBalancingPlanes] = {};
    double amplitude[kMaxBalancingPoints] = {};
    double phase[kMaxBalancingPoints] = {};
};

// Only the first P entries of a per-plane array, the first R of a per-point array and the first P x R of
// the trial arrays mean anything. Amplitudes are linear values in the unit of quantity.
struct sBalancingData : sOffrouteRawHead
{
    // 1 "General Balancing", 8 "ICM", "Invalid" for any other kind; translated.
    wxString GetKindName() const;

    // Empties every field but sourceFile: texts empty, time invalid, numbers 0.
    void Clear();

    // 'A' acceleration, 'V' velocity, 'S' displacement.
    char quantity = 0;
    // 'R' RMS, 'A' amplitude, 'P' peak-peak.
    char detector = 0;
    // The unit wanted in the report: 'M' the quantity's own, 'D' decibels, 'G' multiples of g.
    char units = 0;
    // 'T' tachometer, 'S' stroboscope, 'H' by hand.
    char tacho = 0;
    // Stored and restored verbatim.
    std::uint8_t reserved[4] = {};
    // The plug-in's own: stored, not used.
    bool deviceFlag = false;
    // Correction angles count with the direction of rotation.
    bool byRotation = false;
    bool removeTrialWeights = false;
    // Above 0: corrections go onto fixedAngleCount equally spaced positions.
    std::int32_t fixedAngles = 0;
    std::int32_t fixedAngleCount = 0;
    // P, 0 to 4.
    std::int32_t planeCount = 0;
    // R, 0 to 16.
    std::int32_t pointCount = 0;
    // The rotation speed as the instrument reported it.
    std::int32_t frot = 0;
    double planeValueA[kMaxBalancingPlanes] = {};
    double planeValueB[kMaxBalancingPlanes] = {};
    double trialMass[kMaxBalancingPlanes] = {};
    // Radians.
    double trialAngle[kMaxBalancingPlanes] = {};
    double pointAmplitude[kMaxBalancingPoints] = {};
    // Radians.
    double pointPhase[kMaxBalancingPoints] = {};
    // Point k for the trial run of plane i at k x P + i (stride P, not 4).
    double trialAmplitude[kMaxBalancingPlanes * kMaxBalancingPoints] = {};
    double trialPhase[kMaxBalancingPlanes * kMaxBalancingPoints] = {};
    BalancingResultSet resultSet[4];
};
