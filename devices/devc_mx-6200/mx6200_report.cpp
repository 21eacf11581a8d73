#include "devices/devc_mx-6200/mx6200_report.h"

#include "devices/disk/disk_date.h"
#include "devices/disk/disk_text.h"

#include <wx/convauto.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <vector>

namespace
{
// The software that writes the longer head from its version 4 on.
constexpr const char kLongHeadSoftware[] = "Fixturlaser NXA";

// The text by its byte-order mark, else as UTF-8, else in code page 1251, where wxWidgets' own conversion
// refuses the whole text for the one byte the code page leaves undefined.
wxString ReportText(const char* bytes, std::size_t size)
{
    wxConvAuto conversion(wxFONTENCODING_CP1251);
    const wxString text(bytes, conversion, size);
    return text.empty() && size > 0 ? FromDiskText(bytes, size) : text;
}

// The report's lines, read one after another; the line ends (CR LF, LF or CR) are removed.
class ReportLines
{
public:
    explicit ReportLines(const wxString& text)
    {
        wxString line;
        for (auto it = text.begin(); it != text.end(); ++it)
        {
            if (*it != '\n' && *it != '\r')
            {
                line += *it;
                continue;
            }
            if (*it == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
                ++it;
            m_lines.push_back(line);
            line.clear();
        }
        if (!line.empty())
            m_lines.push_back(line);
    }

    // Takes the next line; true with its value (the rest after the key, leading white space removed)
    // when it begins with key, false when it does not or the report has ended.
    bool Take(const wxString& key, wxString& value)
    {
        if (m_next >= m_lines.size())
            return false;
        const wxString& line = m_lines[m_next++];
        if (!line.StartsWith(key, &value))
            return false;
        value.Trim(false);
        return true;
    }

    void Skip(std::size_t count) { m_next += count; }

private:
    std::vector<wxString> m_lines;
    std::size_t m_next = 0;
};

std::int32_t ToInt32(long value)
{
    return static_cast<std::int32_t>(std::clamp<long>(value, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

// The C library's reading of the number the value begins with: a long in base 10, a double in the C locale.
long LeadingLong(const wxString& value)
{
    return std::strtol(value.utf8_string().c_str(), nullptr, 10);
}

double LeadingDouble(const wxString& value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(value.utf8_string().c_str(), nullptr, cLocale);
}

// The value of the line with key into one of the record's numbers.
bool TakeDouble(ReportLines& lines, const wxString& key, double& number)
{
    wxString value;
    if (!lines.Take(key, value))
        return false;
    number = LeadingDouble(value);
    return true;
}

bool TakeSize(ReportLines& lines, const wxString& key, std::uint16_t& size)
{
    wxString value;
    if (!lines.Take(key, value))
        return false;
    size = static_cast<std::uint16_t>(LeadingLong(value));
    return true;
}

wxDateTime ReadDate(const wxString& value)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (std::sscanf(value.utf8_string().c_str(), "%4d-%2d-%2d %2d:%2d", &year, &month, &day, &hour,
                    &minute) != 5)
        return wxDateTime();
    return DiskLocalTime(year, month, day, hour, minute);
}

// "1480-1500": the whole numbers before the first "-" and after the last, and their mean.
std::int32_t MeanSpeed(const wxString& value)
{
    const std::int64_t first = ToInt32(LeadingLong(value.BeforeFirst('-')));
    const std::int64_t second = ToInt32(LeadingLong(value.AfterLast('-')));
    return static_cast<std::int32_t>((first + second) / 2);
}

// The tolerances and, in the longer head, the speed line.
bool ReadTolerances(ReportLines& lines, bool longHead, sCoupledPayload& payload)
{
    double angle = 0;
    double offset = 0;
    if (!TakeDouble(lines, "Tolerance Angle:", angle) || !TakeDouble(lines, "Tolerance Offset:", offset))
        return false;
    payload.angleGood = angle;
    payload.angleBad = 2 * angle;
    payload.offsetGood = offset;
    payload.offsetBad = 2 * offset;
    payload.couplingSize = 100;
    payload.frot = 0;
    wxString speed;
    if (longHead && lines.Take("Rpm:", speed))
        payload.frot = MeanSpeed(speed);
    return true;
}

bool ReadHorizontal(ReportLines& lines, sFootPayload& foot)
{
    std::uint16_t distance = 0;
    if (!TakeSize(lines, "Dist S-M", foot.sizeC) || !TakeSize(lines, "Dist C-M", foot.sizeD) ||
        !TakeSize(lines, "Dist M-F", distance) || !TakeSize(lines, "Dist F-F", foot.sizeA))
        return false;
    // B runs from the coupling to the far foot.
    foot.sizeB = static_cast<std::uint16_t>(foot.sizeD + distance);
    wxString diameter;
    if (lines.Take("Diameter C", diameter))
    {
        foot.couplingSize = static_cast<double>(LeadingLong(diameter));
        lines.Skip(2);
    }
    else
    {
        lines.Skip(1);
    }
    foot.angleGood /= foot.couplingSize;
    foot.angleBad /= foot.couplingSize;
    double vAngle = 0;
    double hAngle = 0;
    if (!TakeDouble(lines, "Vertical Angle", vAngle) ||
        !TakeDouble(lines, "Vertical Offset", foot.result1.vOffset) ||
        !TakeDouble(lines, "Vertical Foot1", foot.feet1.vFoot1) ||
        !TakeDouble(lines, "Vertical Foot2", foot.feet1.vFoot2) ||
        !TakeDouble(lines, "Horizontal Angle", hAngle) ||
        !TakeDouble(lines, "Horizontal Offset", foot.result1.hOffset) ||
        !TakeDouble(lines, "Horizontal Foot1", foot.feet1.hFoot1) ||
        !TakeDouble(lines, "Horizontal Foot2", foot.feet1.hFoot2))
        return false;
    foot.result1.vAngle = vAngle / foot.couplingSize;
    foot.result1.hAngle = hAngle / foot.couplingSize;
    return true;
}

bool ReadVertical(ReportLines& lines, sFlangePayload& flange)
{
    wxString bolts;
    if (!TakeSize(lines, "Dist S-M", flange.sizeC) || !TakeSize(lines, "Dist C-M", flange.sizeD) ||
        !TakeSize(lines, "Dist B-B", flange.sizeA) || !lines.Take("Number of Bolts", bolts))
        return false;
    const long count = LeadingLong(bolts);
    if (count < 0 || count > kMaxFlangeBolts)
        return false;
    flange.sizeB = static_cast<std::uint16_t>(count);
    lines.Skip(2);
    flange.angleGood /= 100;
    flange.angleBad /= 100;
    double vAngle = 0;
    double hAngle = 0;
    if (!TakeDouble(lines, "Angle1", vAngle) || !TakeDouble(lines, "Offset1", flange.result1.vOffset) ||
        !TakeDouble(lines, "Angle2", hAngle) || !TakeDouble(lines, "Offset2", flange.result1.hOffset))
        return false;
    flange.result1.vAngle = vAngle / 100;
    flange.result1.hAngle = hAngle / 100;
    for (long k = 1; k <= count; ++k)
    {
        if (!TakeDouble(lines, wxString::Format("Bolt%ld", k), flange.bolts1[k - 1]))
            return false;
    }
    return true;
}

// The second measurement is not in the file: its clock positions 0 and 9 are marked not measured.
void MarkSecondAbsent(sCoupledPayload& payload)
{
    payload.positions2[0].m1 = 100;
    payload.positions2[3].m1 = 100;
}
} // namespace

bool ParseMX6200Report(const char* bytes, std::size_t size, sCenteringData& record)
{
    if (size > kMaxMX6200ReportSize)
        return false;
    ReportLines lines(ReportText(bytes, size));
    wxString application;
    wxString date;
    wxString serial;
    if (!lines.Take("Filename:", record.reportId) || !lines.Take("Application:", application) ||
        !lines.Take("Date:", date) || !lines.Take("DU serialno:", serial) ||
        !lines.Take("Software:", record.device) || !lines.Take("Version:", record.version))
        return false;
    record.time = ReadDate(date);
    record.deviceId = ToInt32(LeadingLong(serial));
    record.recordType = 2;
    const bool longHead =
        record.device == kLongHeadSoftware && !record.version.empty() && record.version[0] >= '4';
    lines.Skip(longHead ? 5 : 3);

    if (application == "Softfoot")
    {
        record.mounting = MOUNTING_SOFT_FOOT;
        return true;
    }
    record.method = CENTERING_REVERSE;
    if (application == "Horizontal")
    {
        record.mounting = MOUNTING_FOOT;
        if (!ReadTolerances(lines, longHead, record.foot))
            return false;
        lines.Skip(2);
        if (!ReadHorizontal(lines, record.foot))
            return false;
        MarkSecondAbsent(record.foot);
        return true;
    }
    if (application == "Vertical")
    {
        record.mounting = MOUNTING_FLANGE;
        if (!ReadTolerances(lines, longHead, record.flange))
            return false;
        lines.Skip(2);
        if (!ReadVertical(lines, record.flange))
            return false;
        MarkSecondAbsent(record.flange);
        return true;
    }
    return false;
}
