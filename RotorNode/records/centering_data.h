// The raw alignment record: how two coupled machines, or the machines of a train, stood to each other
// when a shaft-alignment instrument measured them, with the values it computed for their feet or flange
// bolts. The mounting selects which payload the record carries.
#pragma once

#include "RotorNode/records/offroute_raw_base.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

enum
{
    CENTERING_RIM_FACE = 0,
    CENTERING_REVERSE = 1
};

enum
{
    MOUNTING_FOOT = 0,
    MOUNTING_FLANGE = 1,
    MOUNTING_TRAIN = 2,
    MOUNTING_SOFT_FOOT = 3
};

// Lengths are in the instrument's length unit; angles are slopes (a gap per unit of length).

// The four values recorded at one clock position; measured when m1 is at most 4.
struct sClockPosition
{
    double m1 = 0;
    double m2 = 0;
    double a1 = 0;
    double a2 = 0;
};

struct sAlignmentResult
{
    double hAngle = 0;
    double vAngle = 0;
    double hOffset = 0;
    double vOffset = 0;
};

// The values at the first and second foot pair for moving the machine.
struct sFootCorrection
{
    double hFoot1 = 0;
    double vFoot1 = 0;
    double hFoot2 = 0;
    double vFoot2 = 0;
};

// What the Foot and Flange payloads share (their first 376 bytes).
struct sCoupledPayload
{
    std::uint16_t sizeA = 0;
    // Foot: distance B; Flange: the number of bolts (at most 9).
    std::uint16_t sizeB = 0;
    std::uint16_t sizeC = 0;
    std::uint16_t sizeD = 0;
    std::uint8_t reserved[4] = {};
    std::int32_t frot = 0;
    // An offset below offsetGood is good, one at or above offsetBad bad; the same for angles.
    double offsetGood = 0;
    double offsetBad = 0;
    double angleGood = 0;
    double angleBad = 0;
    // The coupling diameter the angles are shown across; 100 when the instrument gives none.
    double couplingSize = 0;
    // At the clock positions 0, 3, 6 and 9.
    sClockPosition positions1[4];
    sClockPosition positions2[4];
    sAlignmentResult result1;
    sAlignmentResult result2;
};

struct sFootPayload : sCoupledPayload
{
    sFootCorrection feet1;
    sFootCorrection feet2;
};

constexpr int kMaxFlangeBolts = 9;

struct sFlangePayload : sCoupledPayload
{
    // One value per bolt, bolt 1 first.
    double bolts1[kMaxFlangeBolts] = {};
    double bolts2[kMaxFlangeBolts] = {};
};

// Per machine of a train: a from its first to its second foot, b from its second foot to the coupling
// after it, c and d further distances of the scheme, e from that coupling to the next machine's first foot.
struct sTrainSize
{
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::uint16_t d = 0;
    std::uint16_t e = 0;
    std::uint8_t reserved[2] = {};
};

constexpr int kMaxTrainCouplings = 31;

struct sTrainPayload
{
    std::int32_t frot = 0;
    double offsetGood = 0;
    double offsetBad = 0;
    double angleGood = 0;
    double angleBad = 0;
    double couplingSize = 0;
    // n, 0 to 31: the train has n + 1 machines.
    std::int32_t couplingCount = 0;
    // Not 0: the train pictures' reference is the best-fit line; 0: the line through the two feet below.
    std::int32_t referenceMode = 0;
    // Feet count from 0 along the train: foot j is the first foot of machine j / 2 + 1 when j is even, its
    // second foot when j is odd.
    std::int32_t referenceFootA = 0;
    std::int32_t referenceFootB = 0;
    sTrainSize sizes[kMaxTrainCouplings + 1];
    sFootCorrection moves[kMaxTrainCouplings + 1];
    // Coupling 1, between machines 1 and 2, first.
    sAlignmentResult couplings[kMaxTrainCouplings];
};

struct sSoftFootPayload
{
    std::uint16_t sizeA = 0;
    std::uint16_t sizeB = 0;
    std::uint16_t sizeC = 0;
    std::uint16_t sizeD = 0;
    std::uint8_t reserved[4] = {};
    // Feet 1 to 4.
    sClockPosition softFeet[4];
};

struct sCenteringData : OffrouteRawDataBase
{
    sCenteringData() = default;
    // Copies take the head and only the payload of the source's mounting (none for a mounting outside 0
    // to 3); an assignment leaves the destination's other payloads as they were.
    sCenteringData(const sCenteringData& other);
    sCenteringData& operator=(const sCenteringData& other);

    // Translated: "Rim and Face", "Reverse indicators", else "Invalid".
    wxString GetMethodName() const;
    // Translated: "Foot", "Flange", "Machine Train", "Soft Foot", else "Invalid".
    wxString GetMountingName() const;

    // Empties every field: texts empty, time invalid, numbers 0.
    void Clear();

    wxString device;
    std::int32_t deviceId = 0;
    wxString version;
    wxString reportId;
    wxString comment;
    wxDateTime time;
    std::int32_t method = 0;
    std::int32_t mounting = 0;
    // 2 in alignment records; stored and restored.
    std::int32_t recordType = 0;

    // The payload of the mounting: foot, flange, train or softFoot.
    sFootPayload foot;
    sFlangePayload flange;
    sTrainPayload train;
    sSoftFootPayload softFoot;

private:
    void CopyPayload(const sCenteringData& other);
};
