/*
 * Builds a point file's bytes field by field in file order, so the sequence of appends is the
 * layout, and writes byte strings to disk.
 */
#include "devices/devb_qt5810/tests/qt5810_disk.h"

#include "devices/devb_qt5810/tests/fixture_bytes.h"

#include <fstream>

std::string PointFileBytes(const MeasuredPoint& point)
{
    std::string bytes;
    AppendField(bytes, point.machine, 16);
    AppendField(bytes, point.point, 8);
    AppendField(bytes, point.date, 12);
    Append(bytes, point.flags);
    // The texts and flags take 16 + 8 + 12 + 2 = 38 bytes; these two zero bytes put length at
    // offset 40.
    Append(bytes, std::int16_t{0});
    Append(bytes, point.length);
    Append(bytes, point.rate);
    Append(bytes, point.status);
    Append(bytes, point.averages);
    Append(bytes, point.scale);
    for (std::int16_t sample : point.samples)
        Append(bytes, sample);
    for (std::uint16_t speed : point.speeds)
        Append(bytes, speed);
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
