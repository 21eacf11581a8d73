// The binary report files of the MX-6300 and MX-6400 alignment instruments: a 68-byte head, then the
// block of the report's mounting (foot, flange, machine train with its lists, soft foot), turned into an
// alignment record.
#pragma once

#include "RotorNode/records/centering_data.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t kLumeqL3HeadSize = 68;
// The longest report: a machine train of 31 couplings.
constexpr std::size_t kMaxLumeqL3ReportSize = kLumeqL3HeadSize + 28 + 32 * 16 + 32 * 12 + 31 * 16;

// The instrument's name for its model code (translated); empty for a code no instrument writes.
wxString LumeqL3Model(std::uint16_t code);

// The report of a file of size bytes into record, which is freshly constructed: the head texts in code
// page 1251, the date digits YYMMDDhhmm (an invalid time when they do not read), the model, "major.minor"
// version, serial number, method and mounting, then the mounting's block. False, the record then half
// filled, when the file is shorter than its head, block or lists, names no known model, is of a kind
// above 3, or holds more than 9 bolts or 31 couplings.
bool ParseLumeqL3Report(const std::uint8_t* bytes, std::size_t size, sCenteringData& record);
