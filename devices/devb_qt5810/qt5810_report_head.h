// What both report readers take from a QT-5810 report file before its body: the common head from the
// 64-byte header, the measuring codes and parameters from the settings block, and a bounded cursor over
// the bytes that follow.
#pragma once

#include "RotorNode/records/offroute_raw_base.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Little-endian values taken one after another from a buffer, never past its end.
class ReportCursor
{
public:
    ReportCursor(const std::uint8_t* bytes, std::size_t size) : m_at(bytes), m_left(size) {}

    // The next value; false, nothing taken, when fewer bytes than it needs are left.
    template <class T>
    bool Take(T& value)
    {
        if (m_left < sizeof value)
            return false;
        // The instrument writes little-endian, as this platform is.
        std::memcpy(&value, m_at, sizeof value);
        Skip(sizeof value);
        return true;
    }
    // Passes over count bytes; false when fewer are left.
    bool Skip(std::size_t count)
    {
        if (m_left < count)
            return false;
        m_at += count;
        m_left -= count;
        return true;
    }
    std::size_t Left() const { return m_left; }

private:
    const std::uint8_t* m_at;
    std::size_t m_left;
};

// The settings block's fields that the readers use.
struct ReportSettings
{
    std::int32_t sampleRate = 0;
    std::uint8_t channelMask = 0;
    std::uint8_t settings2 = 0;
    float scale[2] = {};
    char quantity = 'A';
    char detector = 'R';
    char units = 'M';
    std::uint8_t bandCode = 0;
    std::int16_t averages = 0;
    std::uint16_t length = 0;
    std::uint8_t synchronous = 0;
    std::uint8_t windowCode = 0;
    std::uint8_t harmonic = 0;
    char tacho = 'T';
};

// The header and settings block at the start of bytes: the common head into head (device name title,
// with "-Ex" for the Ex variant), the settings into settings, and the cursor left on the body. False when
// the file is shorter than both.
bool ReadReportHead(const std::uint8_t* bytes, std::size_t size, const wxString& title,
                    sOffrouteRawHead& head, ReportSettings& settings, ReportCursor& body);

// The measuring codes of the settings block into a record of either reader.
template <class Record>
void TakeMeasuringCodes(const ReportSettings& settings, Record& record)
{
    record.quantity = settings.quantity;
    record.detector = settings.detector;
    record.units = settings.units;
    record.tacho = settings.tacho;
}
