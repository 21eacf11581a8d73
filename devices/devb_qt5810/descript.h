// The description file "descript.ini" of a route folder on the QT-5810's disk: the route's names and, from
// revision 0002, its machines, as the collector writes them; the instrument adds its own number.
#pragma once

#include "wxDbVibro/route_records/route_data.h"

#include <wx/string.h>

#include <cstddef>
#include <string>

// The position of each point's machine text among the route's distinct machine texts, in order of first
// appearance: the machine number of its folder and description line.
std::vector<int> MachineNumbers(const sRouteData& route);

// The file's bytes for route (code page 1251, CR LF line ends).
std::string EncodeDescription(const sRouteData& route, const wxString& firmware);

struct sRouteDescription
{
    // The first line, followed by " (" + second line + ")" when that is not empty.
    wxString DisplayName;
    // From the first line beginning "DeviceID" whose text after its last "=" is a decimal number.
    bool HasDeviceId = false;
    int DeviceId = 0;
};

// The description in the file's bytes; lines of more than 255 characters continue on the next line.
sRouteDescription DecodeDescription(const char* bytes, std::size_t size);
