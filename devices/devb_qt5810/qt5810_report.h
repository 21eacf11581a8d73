// The QT-5810's report files: a 64-byte header and a settings block that every report shares, then the
// body of its kind, a balancing job or an off-route measurement, read into the raw report records.
#pragma once

#include "RotorNode/records/balancing_data.h"
#include "RotorNode/records/offroute_data.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

constexpr std::size_t kReportFileHeaderSize = 64;
// Bytes worth reading of one report file: the header, the larger settings block and the largest body (a
// two-channel waveform of 65,535 samples each).
constexpr std::size_t kMaxReportFileSize = kReportFileHeaderSize + 40 + 2 * 2 * 65535;

// The balancing report of size bytes into record, its device name title (with "-Ex" for the instrument's
// Ex variant); false, the record then undefined, for a kind other than 1 or 8, a plane count outside 0 to
// 4, a point count outside 0 to 16 or a file that ends before its last array.
bool ReadBalancingReport(const std::uint8_t* bytes, std::size_t size, const wxString& title,
                         sBalancingData& record);

// The off-route report of size bytes into record, which gets values of its own (new[]); false, the record
// then undefined but owning whatever it holds, for a kind outside 2 to 7, a channel mask other than 1, 2
// or 3, or a file that ends before its data.
bool ReadOffrouteReport(const std::uint8_t* bytes, std::size_t size, const wxString& title,
                        sOffrouteData& record);

// The number of values a record that ReadOffrouteReport filled holds: 2 for an overall value, 5 for peak
// and phase, C x N for waveforms and C x (L - 1) for spectra with L = N / 2.56 + 1 (truncated).
int StoredValueCount(const sOffrouteData& record);

// The host's copy of a listed record: the head and parameters, and a new array (new[]) of the record's
// value count, filled from the stored values and with 0 past them where the count is larger (a
// two-channel spectrum whose N / 2.56 is not whole). to's own values are freed first; from keeps its own.
void CopyOffrouteRecord(const sOffrouteData& from, sOffrouteData& to);
