// Reading the QT-5810's replies. They are outside input: every length is checked against what came, and a
// number that is missing, out of range or not finite is refused rather than used.
#pragma once

#include <cstdint>
#include <string>

// Samples of one input per block that the instrument can hold, and of all inputs together.
constexpr int kMaxBlockSamples = 32768;

// The bytes after the three-byte echo up to a NUL or the end of what came; empty when fewer than 4 came.
std::string ReplyText(const char* reply, int count);

// The decimal integer right after the echo ("%d": leading blanks, an optional sign, digits); false when
// fewer than 4 bytes came or no number stands there.
bool ReplyNumber(const char* reply, int count, long& value);

// A sensor reply: at least 6 bytes beginning with echo ("$a#"); text is what follows the first blank, up to
// a NUL or the end of what came. False when the reply is too short, echoes another command or has no blank.
bool SensorReplyText(const char* reply, int count, const char* echo, std::string& text);
// A decimal number (C locale, whatever the program's language) at the start of text; false when none
// stands there or it is not finite.
bool ParseSensorNumber(const std::string& text, double& value);

// The reply to "$A#": 11 bytes, the echo and two little-endian single-precision scale factors, one per
// input. False when fewer came or the factor of an input of mask (bit n for input n) is NaN or infinite;
// the factor of an input outside the set is taken as it came and never used.
bool ScaleFactors(const unsigned char* reply, int count, int mask, float scale[2]);

// A block length that the instrument answered for a block of channels inputs: 1 to kMaxBlockSamples samples
// of all inputs together.
bool IsValidBlockLength(long length, int channels);
// Whether the instrument samples at the rate in the mode: raw signals at any whole rate from 1000 to
// 64000 Hz, envelopes only at 512, 1280 and 2560 Hz.
bool IsModeFrequency(bool envelope, long frequency);

// The signed 16-bit little-endian samples of a block.
void DecodeSamples(const unsigned char* bytes, int samples, std::int16_t* out);
