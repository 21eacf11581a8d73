/*
 * Turns a route's names and machines into the text of its description file and reads such a text
 * back. Encoding numbers the machine lines with MachineNumbers; decoding takes the first two lines
 * as the display name and searches the rest for the device number, passing over the machine lines.
 * NextLine moves one shared position through the bytes, so its calls have to follow the order of
 * the lines.
 */
#include "devices/devb_qt5810/descript.h"

#include "devices/devb_qt5810/pnt_file.h"
#include "devices/disk/disk_text.h"

#include <algorithm>

namespace
{
// The longest line the instrument's reader takes; the rest of a longer line reads as the next line.
constexpr std::size_t kMaxLine = 255;

// The next line from at, without its line end; at moves past it. Empty at the end.
std::string NextLine(const char* bytes, std::size_t size, std::size_t& at)
{
    const std::size_t start = at;
    const std::size_t stop = std::min(size, start + kMaxLine);
    while (at < stop && bytes[at] != '\n')
        ++at;
    std::string line(bytes + start, at - start);
    // After a full 255 characters the line end is left in place, so the next call returns an empty
    // line. Every call before the end moves at forward, which lets the caller's loop finish.
    if (at < size && bytes[at] == '\n' && at < start + kMaxLine)
        ++at;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// A decimal number of int range, nothing else.
bool DecimalNumber(const wxString& text, int& value)
{
    // Nine digits, at most 999999999, fit an int. On false, value is left as it was.
    if (text.empty() || text.length() > 9 ||
        !std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
        return false;
    long number = 0;
    text.ToLong(&number);
    value = static_cast<int>(number);
    return true;
}
} // namespace

std::vector<int> MachineNumbers(const sRouteData& route)
{
    std::vector<wxString> machines;
    std::vector<int> numbers;
    for (const sRoutePointData& point : route.Points)
    {
        auto found = std::find(machines.begin(), machines.end(), point.MachineText);
        // The insertion may move the vector's storage, so found is taken anew from its result.
        if (found == machines.end())
            found = machines.insert(machines.end(), point.MachineText);
        numbers.push_back(static_cast<int>(found - machines.begin()));
    }
    return numbers;
}

std::string EncodeDescription(const sRouteData& route, const wxString& firmware)
{
    std::string text = ToDiskText(route.ShortName) + kDiskLineEnd + ToDiskText(route.LongName) + kDiskLineEnd;
    if (!FirmwareAtLeast(firmware, "0002"))
        return text;
    const std::vector<int> numbers = MachineNumbers(route);
    wxString previous;
    for (size_t i = 0; i < route.Points.size(); ++i)
    {
        const wxString& machine = route.Points[i].MachineText;
        if (machine == previous)
            continue;
        text += std::to_string(numbers[i]) + " " + ToDiskText(machine) + kDiskLineEnd;
        previous = machine;
    }
    return text;
}

sRouteDescription DecodeDescription(const char* bytes, std::size_t size)
{
    sRouteDescription description;
    std::size_t at = 0;
    const std::string first = NextLine(bytes, size, at);
    const std::string second = NextLine(bytes, size, at);
    description.DisplayName = FromDiskText(first.data(), first.size());
    if (!second.empty())
        description.DisplayName += " (" + FromDiskText(second.data(), second.size()) + ")";
    while (at < size)
    {
        const std::string line = NextLine(bytes, size, at);
        if (line.compare(0, 8, "DeviceID") != 0)
            continue;
        // Without "=" AfterLast returns the whole line, which is no number, so the search goes on.
        wxString text = FromDiskText(line.data(), line.size()).AfterLast('=');
        text.Trim(false).Trim(true);
        if (DecimalNumber(text, description.DeviceId))
        {
            description.HasDeviceId = true;
            break;
        }
    }
    return description;
}
