// The route records that the main program and the route collectors exchange: one route with its point
// records, each point a request on the way to the collector and a measurement on the way back.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

// Bits of sRoutePointData::Flags beyond the window code in bits 0 to 3.
constexpr std::uint8_t routeWindowMask = 0x0F;
constexpr std::uint8_t routeRotationMeasured = 0x40;
constexpr std::uint8_t routeSynchronousStart = 0x80;

// Status of a point record.
enum
{
    routePointMeasured = 0,
    routePointReadFailed = 1,
    routePointNotMeasured = 2
};

// Each of the two buffers has one owner at a time: a record can be moved, never copied, and a move takes
// the buffers from the source while the source keeps its texts and numbers.
struct sRoutePointData
{
    sRoutePointData() = default;
    ~sRoutePointData() = default;
    sRoutePointData(sRoutePointData&& other) noexcept;
    sRoutePointData& operator=(sRoutePointData&& other) noexcept;
    sRoutePointData(const sRoutePointData&) = delete;
    sRoutePointData& operator=(const sRoutePointData&) = delete;

    // Text ids of the machine and the point (TextID of machinery and mechpoints).
    wxString MachineText;
    wxString PointText;
    // Invalid until the collector has measured.
    wxDateTime Time;
    // In the record's unit; 0 when the collector supplied none.
    double Overall = 0;
    // To the collector: rot_speed (rpm) of a raw-signal point, the band-pass upper frequency (Hz) of an
    // envelope point. Back: the rotation frequency in Hz when routeRotationMeasured is set.
    double RotFreq = 0;
    // Share of the input range the largest sample used, in percent.
    std::uint8_t RangeUse = 0;
    // 'A' acceleration, 'V' velocity, 'S' displacement.
    char Unit = 0;
    // 'R' raw signal, 'E' envelope.
    char SubType = 0;
    std::uint8_t Flags = 0;
    // Samples per instance.
    std::int32_t Length = 0;
    // Seconds between two samples.
    double Dt = 0;
    // Averages x Length samples, one instance after the other; null when none.
    std::unique_ptr<double[]> Waveform;
    // Hz between two spectrum lines.
    double Df = 0;
    // Averages x (Length / 2) lines; null when none.
    std::unique_ptr<double[]> Spectrum;
    std::int16_t Status = routePointNotMeasured;
    std::int16_t Averages = 0;

private:
    void TakeFrom(sRoutePointData& other);
};

struct sRouteData
{
    sRouteData() = default;
    sRouteData(sRouteData&&) noexcept = default;
    sRouteData& operator=(sRouteData&&) noexcept = default;
    sRouteData(const sRouteData&) = delete;
    sRouteData& operator=(const sRouteData&) = delete;

    // ID of the route's row in table routs.
    std::int32_t ID = 0;
    wxString ShortName;
    wxString LongName;
    // One machine's records are consecutive, in the order of routmechs, its points in the order of
    // mechpoints, an envelope record right after the raw-signal record of its point.
    std::vector<sRoutePointData> Points;
};
