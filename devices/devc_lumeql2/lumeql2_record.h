// The LUMEQ-L-II's serial protocol: its commands, and the 200-byte report records of its answer to
// "#9902" turned into alignment records. The records come from the instrument: every field is read as it
// stands and a count the record cannot hold is cut to what it can.
#pragma once

#include "RotorNode/records/centering_data.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// Five ASCII bytes each, sent without a line end.
constexpr const char kLumeqLReadReports[] = "#9902";
constexpr const char kLumeqLReadPicture[] = "#9903";
constexpr const char kLumeqLClearReports[] = "#9904";
// Its last character becomes the digit of the slot to delete.
constexpr const char kLumeqLDeleteReport[] = "#9910";

// The answer to "#9902": a little-endian version word, one byte not used, then one record per slot.
constexpr int kLumeqLVersionSize = 2;
constexpr int kLumeqLRecordSize = 200;
// The instrument keeps ten reports; the slots it can be asked to delete are 0 to 9.
constexpr int kLumeqLMaxReports = 10;
// "#9903": a 160 x 160 picture, one bit per pixel.
constexpr int kLumeqLPictureSide = 160;
constexpr int kLumeqLPictureSize = kLumeqLPictureSide * kLumeqLPictureSide / 8;
// The answers to deletes are read up to this length and not looked at.
constexpr int kLumeqLAckSize = 16;

// "2.0" for version words from 216 on, else "1.8".
wxString LumeqLVersionText(std::uint16_t versionWord);

// Whether a record's slot holds no report (its first byte 0xFF).
bool IsEmptyLumeqLSlot(const std::uint8_t* record);

// The report of one record of kLumeqLRecordSize bytes, as a freshly made record: method and mounting
// from the flags (bit 6 set: rim and face; low four bits 1: foot, else flange), the name in code page
// 1251 (at most 8 bytes, up to a zero byte), the distances, both results, the foot corrections (foot) or
// the bolt values (flange, sizeB of them: a count above 9 is cut to 9, a negative one gives none), and
// the head as the instrument gives it: device, the version word as id and its version text, recordType
// 2, couplingSize 100. The time is left to the caller (the instrument keeps none).
sCenteringData DecodeLumeqLRecord(const std::uint8_t* record, std::uint16_t versionWord,
                                  const wxString& device);
