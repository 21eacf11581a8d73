/*
 * Builds report files in memory for the readers' tests. ReportBytes appends the header in file
 * order, puts the settings at fixed offsets into a zero-filled block, and adds file.body
 * unchanged, so a test can pass a body that is too short. BalancingBody and the three value
 * helpers produce such bodies.
 */
#include "devices/devb_qt5810/tests/qt5810_reports.h"

#include "devices/devb_qt5810/tests/fixture_bytes.h"

#include <cstring>

namespace
{
template <class T>
void Put(std::string& bytes, std::size_t at, T value)
{
    // Overwrites bytes in place; the string must already reach at + sizeof value.
    std::memcpy(&bytes[at], &value, sizeof value);
}
} // namespace

std::string ReportBytes(const ReportFile& file)
{
    std::string bytes;
    AppendField(bytes, file.reportId, 12);
    AppendField(bytes, file.comment, 32);
    AppendField(bytes, file.date, 12);
    Append(bytes, file.variant);
    Append(bytes, file.minor);
    Append(bytes, file.major);
    Append(bytes, file.device);
    Append(bytes, file.kind);
    // The fields above take 63 bytes; this one completes the 64-byte header.
    bytes += '\0';

    // Offsets that no Put below reaches stay zero.
    std::string block(file.major <= 1 && file.minor < 16 ? 36 : 40, '\0');
    Put(block, 0, file.rate);
    Put(block, 4, file.mask);
    Put(block, 5, file.settings2);
    Put(block, 8, file.scale[0]);
    Put(block, 12, file.scale[1]);
    Put(block, 16, file.quantity);
    Put(block, 17, file.detector);
    Put(block, 18, file.units);
    Put(block, 19, file.band);
    Put(block, 20, file.averages);
    Put(block, 22, file.length);
    Put(block, 25, file.synchronous);
    Put(block, 29, file.window);
    Put(block, 34, file.harmonic);
    Put(block, 35, file.tacho);
    return bytes + block + file.body;
}

std::string BalancingBody(const BalancingJob& job)
{
    std::string bytes;
    Append(bytes, job.planes);
    Append(bytes, job.points);
    Append(bytes, job.rotation);
    Append(bytes, job.removal);
    Append(bytes, job.inversion);
    Append(bytes, job.fixedAngles);
    Append(bytes, job.fixedAngleCount);
    Append(bytes, job.speed);
    const int p = job.planes;
    const int r = job.points;
    // The length of each array in file order, for p planes and r points. With 2 planes and 3
    // points, arrays 7 and 8 hold 6 values each and array 9 holds 24.
    const int counts[26] = {p, p, r, r, p, p, p * r, p * r, 4 * p * r, 2 * r, p, p, r,
                            r, p, p, r, r, p, p,     r,     r,         p,     p, r, r};
    for (int array = 1; array <= 26; ++array)
    {
        for (int index = 0; index < counts[array - 1]; ++index)
        {
            const float value = job.value(array, index);
            // Array 2 is written as integers of the same four bytes as a float, so its type does
            // not shift the later arrays. With the default value function its second entry is 21.
            if (array == 2)
                Append(bytes, static_cast<std::int32_t>(value));
            else
                Append(bytes, value);
        }
    }
    return bytes;
}

std::string Int16Bytes(const std::vector<std::int16_t>& values)
{
    std::string bytes;
    for (std::int16_t value : values)
        Append(bytes, value);
    return bytes;
}

std::string FloatBytes(const std::vector<float>& values)
{
    std::string bytes;
    for (float value : values)
        Append(bytes, value);
    return bytes;
}

std::string Int32Bytes(std::int32_t value)
{
    std::string bytes;
    Append(bytes, value);
    return bytes;
}
