// The QT-5810's point files: the 56-byte header that a route load writes and the instrument fills in,
// followed, once measured, by the samples of every average and one speed value per average.
#pragma once

#include "wxDbVibro/route_records/route_data.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t kPointHeaderSize = 56;
using PointHeaderBytes = std::array<std::uint8_t, kPointHeaderSize>;

// Largest header the collector accepts: more samples than any instrument setting takes are refused
// before anything is allocated.
constexpr std::int32_t kMaxPointSamples = 65536;
constexpr std::int16_t kMaxPointAverages = 64;
constexpr std::int64_t kMaxPointTotalSamples = 1 << 20;
// Bytes worth reading of one point file: the header, the largest waveform and its speed values.
constexpr std::size_t kMaxPointFileSize =
    kPointHeaderSize + 2 * kMaxPointTotalSamples + 2 * kMaxPointAverages;

// Whether the product revision the disk reported is at least level ("0002", "0003"), compared as text.
bool FirmwareAtLeast(const wxString& revision, const char* level);

// The header of an upload of point, not measured yet; false when its time step gives no sampling rate.
bool EncodePointHeader(const sRoutePointData& point, const wxString& firmware, PointHeaderBytes& header);

// The point record of a point file of size bytes; false when the file is shorter than a header or the
// header is not one the instrument writes (sample count outside 1 to kMaxPointSamples, averages outside 0
// to kMaxPointAverages or too many samples in all, sampling rate not above 0, a measured point's scale
// not a number). A measured point (status 0) gets its time, waveform, signal level and rotation frequency;
// samples missing at the end give status 1 and a waveform of the samples present (none without any), and a
// sample count that is no power of two from 2 on gives status 1 without samples.
bool DecodePointFile(const std::uint8_t* bytes, std::size_t size, const wxString& firmware,
                     sRoutePointData& point);
