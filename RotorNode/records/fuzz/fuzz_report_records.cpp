// The readers of the report blobs on any bytes, as a damaged row or another client may hold them: each
// input goes to the off-route, balancing and alignment Read; a blob that reads is written again, reads
// back to the same blob, fills a report over every value and row, and gives its vectors.

#include "RotorNode/records/cbalancing_data.h"
#include "RotorNode/records/ccentering_data.h"
#include "RotorNode/records/coffroute_data.h"
#include "wxDbVibro/archive/wxvector.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Every key and row of the three kinds of report.
const std::string kTemplate =
    "$(DATE)$(DEVICE)$(DEVICE_ID)$(DEVICE_VER)$(REPORT_ID)$(COMMENT)$(LAYOUT)$(METHOD)$(SCHEME)"
    "$(NAVG)$(RPM)$(HARM)$(FMIN)$(FMAX)$(FRANGE)$(LENGTH)$(QUANTITY)$(UNITS)$(FIXED_ANGLES)"
    "$(BEGIN 1)$(POINT)$(AMP)$(PHS)$(N1)$(D1)$(END)$(BEGIN 2)$(POINT)$(BEGIN $PLANE_i)$(AMP)$(PHS)$(END)"
    "$(N2)$(D2)$(END)$(BEGIN PLANE2)$(WEIGHT)$(ANGLE)$(END)$(BEGIN 3)$(WEIGHT)$(ANGLE)$(END)"
    "$(BEGIN 7)$(WEIGHT)$(ANGLE)$(END)$(BEGIN 10)$(AMP)$(END)$(IS_BALANCING)$(IS_ADJUSTING)"
    "$(1_M1_0)$(2_A2_9)$(1_H_OFFSET_C)$(2_V_BREAK_C)$(1_H_1)$(1_M1_4)$(BEGIN SIZE)$(E_SIZE_VAL)$(END)"
    "$(BEGIN MOVE)$(H_1)$(END)$(BEGIN RES)$(OFFSET_C)$(BREAK)$(END)$(IS_GOOD_1)$(IS_GOOD_2)";

std::vector<char> Written(const OffrouteDataBase& record)
{
    wxMemoryOutputStream out;
    if (!record.Write(out) || out.GetLength() != static_cast<wxFileOffset>(record.GetSize()))
        __builtin_trap();
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

template <class Record>
void Check(const std::uint8_t* data, std::size_t size)
{
    Record record;
    wxMemoryInputStream in(data, size);
    if (!record.Read(in))
        return;
    const std::vector<char> blob = Written(record);
    Record back;
    wxMemoryInputStream again(blob.data(), blob.size());
    if (!back.Read(again) || Written(back) != blob)
        __builtin_trap();
    wxMemoryInputStream reportTemplate(kTemplate.data(), kTemplate.size());
    wxMemoryOutputStream report;
    if (!record.FillReport(reportTemplate, report))
        __builtin_trap();
}

void CheckVectors(const std::uint8_t* data, std::size_t size)
{
    cOffrouteData record;
    wxMemoryInputStream in(data, size);
    if (!record.Read(in))
        return;
    for (int channel = 0; channel < record.GetChannelCount(); ++channel)
    {
        wxVectorData vector;
        int input = 0;
        if (record.ToVectorData(channel, vector, input) && (input < 1 || input > 8 || !vector.HasData()))
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    // Texts are read in a multibyte locale, so a field cut inside a character is met too.
    std::setlocale(LC_ALL, "C.UTF-8");
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Check<cOffrouteData>(data, size);
    Check<cBalancingData>(data, size);
    Check<cCenteringData>(data, size);
    CheckVectors(data, size);
    return 0;
}
