// The text reports that the MX-6200 alignment system exports, one file per report with a picture beside
// it: the head lines, then by the application the horizontal (foot), vertical (flange) or soft-foot
// measurement, turned into an alignment record.
#pragma once

#include "RotorNode/records/centering_data.h"

#include <cstddef>

// Larger files are no report of the system.
constexpr std::size_t kMaxMX6200ReportSize = 1 << 20;

// The report in size bytes of text into record, which is freshly constructed: decoded by its byte-order
// mark, else as UTF-8, else in code page 1251; numbers read in the C locale whatever the process locale.
// False when an expected line does not begin with its key, the application is none of "Horizontal",
// "Vertical" and "Softfoot", or a flange has more than 9 bolts; the record is then left half filled. A date
// that does not read gives an invalid time.
bool ParseMX6200Report(const char* bytes, std::size_t size, sCenteringData& record);
