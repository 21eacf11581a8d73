/*
 * Stores, restores and reports an off-route record, kept as a fixed-size part followed by an array
 * of doubles. Write and Read share one field list, so the two directions cannot drift apart. The
 * number of values is not read as such but derived from the fields, so the fixed part must be
 * decoded before the values. A negative count marks fields that do not fit together: storing and
 * restoring fail on it, while the report treats it as no values.
 */
#include "RotorNode/records/coffroute_data.h"

#include "RotorNode/records/report_blob.h"

#include <wx/intl.h>

#include <algorithm>
#include <vector>

namespace
{
// The header and the parameter block.
constexpr std::size_t kOffrouteFixedSize = kReportHeaderSize + 56;

// The order of the calls is the stored format; changing it would make existing blobs decode
// wrongly.
template <class Io, class Record>
void OffrouteFields(Io& io, Record& r)
{
    OffrouteHeadFields(io, r);
    io(r.quantity);
    io(r.detector);
    io(r.units);
    io(r.tacho);
    io(r.points);
    io(r.sampleRate);
    io(r.channelMask);
    io(r.settings2);
    io(r.reserved1);
    io(r.fMin);
    io(r.fMax);
    io(r.averages);
    io(r.window);
    io(r.reserved2);
    io(r.harmonic);
    io(r.windowFlag);
}

bool IsVectorKind(int kind)
{
    return kind >= OFFROUTE_WAVEFORM && kind <= OFFROUTE_ENVELOPE_SPECTRUM;
}

wxString Amplitude(double value, char units)
{
    // Units 'D' get one decimal. Others get three significant digits from 1 up and two below:
    // 12.345 gives 12.3, 0.01234 gives 0.012.
    if (units == 'D')
        return wxString::Format("%.1f", value);
    return wxString::Format(value >= 1 ? "%.3g" : "%.2g", value);
}
} // namespace

int cOffrouteData::GetSize() const
{
    const int count = GetValueCount();
    // Ten values give 232 + 80 = 312 bytes.
    return count < 0 ? 0 : static_cast<int>(kOffrouteFixedSize) + 8 * count;
}

wxString cOffrouteData::GetTypeName() const
{
    return GetKindName();
}

bool cOffrouteData::Write(wxOutputStream& out) const
{
    const int count = GetValueCount();
    // A count of 0 needs no array, so missing data is an error only when values are expected.
    if (count < 0 || (count > 0 && data == nullptr))
        return false;
    unsigned char fixed[kOffrouteFixedSize];
    BlobEncoder encoder(fixed);
    OffrouteFields(encoder, *this);
    return WriteExactly(out, fixed, sizeof(fixed)) && WriteDoubles(out, data, count);
}

bool cOffrouteData::Read(wxInputStream& in)
{
    Clear();
    unsigned char fixed[kOffrouteFixedSize];
    if (!ReadExactly(in, fixed, sizeof(fixed)))
        return false;
    BlobDecoder decoder(fixed);
    OffrouteFields(decoder, static_cast<sOffrouteData&>(*this));
    const int count = GetValueCount();
    std::vector<double> values;
    // The values go into a vector first, so data is allocated only once all of them have arrived.
    if (count < 0 || !ReadDoubles(in, count, values))
    {
        // The fields are already decoded here; clearing keeps a failed read from leaving half a
        // record.
        Clear();
        return false;
    }
    if (count > 0)
    {
        data = new double[count];
        std::copy(values.begin(), values.end(), data);
    }
    return true;
}

bool cOffrouteData::FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                               const ExtraValues* extra) const
{
    if (!reportTemplate.IsOk() || !report.IsOk())
        return false;
    wxHTMLMaps values;
    SetHeadValues(values);
    values.SetValue("NAVG", wxString::Format("%d", static_cast<int>(averages)));

    const int count = std::max(GetValueCount(), 0);
    // Index i of the values, when the record holds it.
    const auto valueAt = [&](int i) { return data != nullptr && i < count ? &data[i] : nullptr; };
    if (kind == OFFROUTE_PEAK_PHASE)
    {
        values.SetValue("IS_PHASE", "yes");
        // A peak-and-phase record holds the amplitudes at 0 and 1, their phases in radians at 2
        // and 3, and the speed at 4.
        if (const double* rpm = valueAt(4))
            values.SetValue("RPM", wxString::Format("%.0f", *rpm));
        values.SetValue("HARM", wxString::Format("%d", static_cast<int>(harmonic)));
    }
    if (kind == OFFROUTE_OVERALL)
    {
        values.SetValue("IS_OVERALL", "yes");
        values.SetValue("FMIN", wxString::Format("%.0f", fMin));
        values.SetValue("FMAX", wxString::Format("%.0f", fMax));
    }
    if (IsVectorKind(kind))
    {
        const int channels = GetChannelCount();
        // The usual ratio of sampling rate to analysed range: 2560 gives 1000.
        values.SetValue("FRANGE", wxString::Format("%.0f", sampleRate / 2.56));
        values.SetValue("LENGTH_NAME", kind == OFFROUTE_SPECTRUM || kind == OFFROUTE_ENVELOPE_SPECTRUM
                                           ? _("Lines number")
                                           : _("Sampling length"));
        // The length is per channel: 3200 values in 2 channels show 1600. No channels give 0
        // instead of a division by zero.
        values.SetValue("LENGTH", wxString::Format("%d", channels > 0 ? count / channels : 0));
    }
    values.SetValue("LAYOUT", GetTypeName());
    SetMeasurementValues(values, quantity, detector, units, tacho);

    if (!IsVectorKind(kind))
    {
        // Overall and peak-and-phase records hold the inputs of bits 0 and 1 only.
        const int lastBit = kind == OFFROUTE_OVERALL || kind == OFFROUTE_PEAK_PHASE ? 1 : 7;
        for (int bit = 0; bit <= lastBit; ++bit)
        {
            const double* amplitude = valueAt(bit);
            // Bit 0 is input 1: a mask of 2 lists only point 2, with the value at index 1.
            if (!(channelMask >> bit & 1) || amplitude == nullptr)
                continue;
            values.AddListValue("1", "POINT", wxString::Format("%d", bit + 1));
            values.AddListValue("1", "AMP", Amplitude(*amplitude, units));
            if (kind == OFFROUTE_PEAK_PHASE)
            {
                values.AddListValue("1", "IS_PHASE", "yes");
                values.AddListValue("1", "PHS",
                                    wxString::Format("%.0f", *valueAt(bit + 2) * 180 / 3.1415926));
            }
        }
    }
    return RunTemplate(reportTemplate, report, values, extra);
}
