// The serial protocol of the KESTRON QT-5800 route collector as bytes: the point line of a route load,
// the lines of the list of measured points and the sample block of one point that an unload reads. Texts
// travel in code page 1251 and numbers in the C notation, whatever the user's locale.
#pragma once

#include "wxDbVibro/route_records/route_data.h"

#include <wx/string.h>

#include <cstddef>
#include <string>

// Longest list line the collector reads at once, its line feed included.
constexpr int kRskListLineSize = 128;
// Room for a block of the most samples the instrument takes and its first line.
constexpr int kRskMaxSamples = 4096;
constexpr int kRskBlockSize = 2 * kRskMaxSamples + 128;

// "%6d%-5.5s%-3.3s%4.1f\r\n": the route id, the machine text cut or padded with blanks to 5 bytes, the
// point text to 3, and the speed rpm / 60 with one decimal in at least 4 columns, with a decimal point.
std::string RskPointLine(int routeId, const wxString& machine, const wxString& point, double rpm);

// One line of the list: nine fields, the overall value, three unused, the rotation frequency (Hz), one
// unused, the route number, the machine text and the point text.
struct RskListEntry
{
    double overall = 0;
    double rotation = 0;
    long route = -1;
    wxString machine;
    wxString point;
};

// The line of size bytes; false, entry undefined, for fewer than nine blank-separated fields, a number
// field that is no number in the C notation, an overall value or rotation frequency that is not finite,
// a route number beyond int, a machine text longer than 7 bytes or a point text longer than 3.
bool ParseRskListLine(const char* bytes, std::size_t size, RskListEntry& entry);

// The bytes a whole block takes, its first line "unused interval n" and line feed with the 2 n sample
// bytes after it (none for n below 1), once the first line is there; 0 while it is not.
std::size_t RskBlockLength(const char* bytes, std::size_t size);

// The block of size bytes into point: the n samples less 2048, scaled so that their standard deviation is
// point.Overall (unscaled when they are constant), their amplitude spectrum with the window of the low
// four bits of point.Flags, time step interval us and frequency step 1 / (n dt), signal level 50, one
// average, the rotation bit set when point.RotFreq is above 0, status 0. A block without its first line,
// with n below 2, with fewer than 2 n bytes after the line, or an interval not above 0 gives status 1 and
// false, and so does a spectrum that cannot be made; the point then holds no buffers.
bool ReadRskBlock(const char* bytes, std::size_t size, sRoutePointData& point);
