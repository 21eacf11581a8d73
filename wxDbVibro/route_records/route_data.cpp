/*
 * Moves a point record by copying its plain values and handing over its two sample buffers;
 * construction and assignment share one routine.
 */
#include "wxDbVibro/route_records/route_data.h"

sRoutePointData::sRoutePointData(sRoutePointData&& other) noexcept
{
    TakeFrom(other);
}

sRoutePointData& sRoutePointData::operator=(sRoutePointData&& other) noexcept
{
    if (this != &other)
        TakeFrom(other);
    return *this;
}

// The members are listed by hand, so a new field must be added here or a move silently loses it.
void sRoutePointData::TakeFrom(sRoutePointData& other)
{
    MachineText = other.MachineText;
    PointText = other.PointText;
    Time = other.Time;
    Overall = other.Overall;
    RotFreq = other.RotFreq;
    RangeUse = other.RangeUse;
    Unit = other.Unit;
    SubType = other.SubType;
    Flags = other.Flags;
    Length = other.Length;
    Dt = other.Dt;
    Df = other.Df;
    Status = other.Status;
    Averages = other.Averages;
    // The target's own buffers are released by the transfer.
    Waveform = std::move(other.Waveform);
    // Leaves the source pointer null, while its Length and Averages stay.
    Spectrum = std::move(other.Spectrum);
}
