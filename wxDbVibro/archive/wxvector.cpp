/*
 * Holds one waveform or spectrum as Len x Navg doubles, instance after instance, beside a block
 * that describes them, and moves it between callers, an archive stream and the computation
 * library. The block's data pointer aims into the record's own value array, so code that replaces
 * the array must also reset the pointer and the has-data flag. Read decodes the header, checks
 * what it promises and only then takes the values; Write emits the same layout. The unit
 * converters change whatever block they are given in place.
 */
#include "wxDbVibro/archive/wxvector.h"

#include "platform/comp_1/comp_units.h"
#include "wxDbVibro/archive/comp_library.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>

namespace
{
// The archive's byte order is fixed, so a big-endian host copies the bytes back to front: a
// two-byte 0x0102 is stored as 02 01 on either kind of host.
void PutLE(unsigned char* at, const void* value, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(value);
    for (size_t i = 0; i < size; ++i)
    {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        at[i] = bytes[size - 1 - i];
#else
        at[i] = bytes[i];
#endif
    }
}

void GetLE(const unsigned char* at, void* value, size_t size)
{
    unsigned char* bytes = static_cast<unsigned char*>(value);
    for (size_t i = 0; i < size; ++i)
    {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        bytes[size - 1 - i] = at[i];
#else
        bytes[i] = at[i];
#endif
    }
}

bool ReadAll(wxInputStream& in, void* buffer, size_t size)
{
    in.Read(buffer, size);
    return in.LastRead() == size;
}

// Values are read this many at a time, so a header that promises more than the stream holds never makes
// the whole promised array.
constexpr size_t readChunk = size_t(1) << 17;
} // namespace

// Fixed offsets keep struct padding out of the archive: 8 + 8 + 4 + 2 bytes and six single bytes
// make the 28. ReadVectorHeader mirrors them, so the two must change together.
void WriteVectorHeader(const sCompBlock& b, unsigned char header[compHeaderSize])
{
    PutLE(header + 0, &b.DX, 8);
    PutLE(header + 8, &b.F0, 8);
    PutLE(header + 16, &b.Len, 4);
    PutLE(header + 20, &b.Navg, 2);
    header[22] = b.reserved;
    header[23] = b.rangeUse;
    header[24] = static_cast<unsigned char>(b.unit);
    header[25] = static_cast<unsigned char>(b.subtype);
    header[26] = static_cast<unsigned char>(b.kind);
    header[27] = b.flags;
}

void ReadVectorHeader(const unsigned char header[compHeaderSize], sCompBlock& b)
{
    GetLE(header + 0, &b.DX, 8);
    GetLE(header + 8, &b.F0, 8);
    GetLE(header + 16, &b.Len, 4);
    GetLE(header + 20, &b.Navg, 2);
    b.reserved = header[22];
    b.rangeUse = header[23];
    b.unit = static_cast<char>(header[24]);
    b.subtype = static_cast<char>(header[25]);
    b.kind = static_cast<char>(header[26]);
    b.flags = header[27];
}

// The lower bounds come first, since a negative Len cast to unsigned would turn huge. The product
// of a four-byte Len and a two-byte Navg cannot overflow 64 bits. With a limit of 256 MiB, at most
// 268435456 / 8 = 33554432 values pass.
bool VectorHeaderFits(const sCompBlock& block, size_t maxBytes)
{
    return block.Len >= 1 && block.Navg >= 1 &&
           static_cast<unsigned long long>(block.Len) * static_cast<unsigned long long>(block.Navg) <=
               maxBytes / sizeof(double);
}

wxVectorData::wxVectorData() = default;

wxVectorData::~wxVectorData() = default;

wxVectorData::wxVectorData(const wxVectorData& other)
    : m_time(other.m_time), m_name(other.m_name), m_description(other.m_description),
      m_format(other.m_format), m_title(other.m_title), m_block(other.m_block), m_values(other.m_values),
      m_hasData(other.m_hasData)
{
    // The copied block still holds the other record's pointer, which would dangle once that record
    // is cleared or destroyed.
    m_block.data = m_hasData ? m_values.data() : nullptr;
}

wxVectorData& wxVectorData::operator=(const wxVectorData& other)
{
    if (this == &other)
        return *this;
    m_time = other.m_time;
    m_name = other.m_name;
    m_description = other.m_description;
    m_format = other.m_format;
    m_title = other.m_title;
    m_block = other.m_block;
    m_values = other.m_values;
    m_hasData = other.m_hasData;
    m_block.data = m_hasData ? m_values.data() : nullptr;
    return *this;
}

void wxVectorData::SetTitle(const wxString& title)
{
    m_title = title;
}

char wxVectorData::GetUnit() const
{
    return m_block.unit;
}

bool wxVectorData::HasBands() const
{
    return false;
}

void wxVectorData::Clear()
{
    m_values.clear();
    m_values.shrink_to_fit();
    m_block = sCompBlock{};
    m_hasData = false;
}

// Clears first, so a refused block leaves the record empty, not unchanged. For the same reason
// block must not be this record's own or point at its values.
bool wxVectorData::SetData(const sCompBlock& block)
{
    Clear();
    if (!block.data || block.Len < 1 || block.Navg < 1)
        return false;
    std::memcpy(reinterpret_cast<char*>(&m_block) + compHeaderOffset,
                reinterpret_cast<const char*>(&block) + compHeaderOffset, compHeaderSize);
    m_values.assign(block.data, block.data + static_cast<size_t>(block.Len) * block.Navg);
    m_block.data = m_values.data();
    m_hasData = true;
    return true;
}

// Moves the array, so the caller's block gives up its pointer. The size is not compared with the
// header: non-empty values must hold Len x Navg doubles, because GetInstance and ComputeBandRms
// index by those fields.
void wxVectorData::AttachData(sCompBlock& block, std::vector<double>&& values)
{
    Clear();
    std::memcpy(reinterpret_cast<char*>(&m_block) + compHeaderOffset,
                reinterpret_cast<const char*>(&block) + compHeaderOffset, compHeaderSize);
    block.data = nullptr;
    m_values = std::move(values);
    m_hasData = !m_values.empty();
    m_block.data = m_hasData ? m_values.data() : nullptr;
}

// Fills a local block and array and commits them at the end, so an early return leaves the record
// as Clear made it.
bool wxVectorData::Read(wxInputStream& in, size_t maxBytes)
{
    Clear();
    unsigned char header[compHeaderSize];
    if (!ReadAll(in, header, sizeof(header)))
        return false;
    sCompBlock block{};
    ReadVectorHeader(header, block);
    if (!VectorHeaderFits(block, maxBytes))
        return false;
    const unsigned long long count = static_cast<unsigned long long>(block.Len) * block.Navg;
    std::vector<double> values;
    while (values.size() < count)
    {
        const size_t done = values.size();
        // For 300000 values the parts are 131072, 131072 and 37856; a stream that ends early fails
        // in the part where it ends.
        const size_t part = std::min<size_t>(readChunk, count - done);
        values.resize(done + part);
        unsigned char* bytes = reinterpret_cast<unsigned char*>(values.data() + done);
        if (!ReadAll(in, bytes, part * sizeof(double)))
            return false;
        for (size_t i = 0; i < part; ++i)
            GetLE(bytes + i * sizeof(double), &values[done + i], sizeof(double));
    }
    m_block = block;
    m_values = std::move(values);
    m_block.data = m_values.data();
    m_hasData = true;
    return true;
}

bool wxVectorData::Write(wxOutputStream& out) const
{
    unsigned char header[compHeaderSize];
    WriteVectorHeader(m_block, header);
    if (out.Write(header, sizeof(header)).LastWrite() != sizeof(header))
        return false;
    // The header says how many values follow.
    const size_t count = m_block.Len > 0 && m_block.Navg > 0
                             ? std::min(m_values.size(), static_cast<size_t>(m_block.Len) * m_block.Navg)
                             : 0;
    // count is capped by the values really held, so the loop cannot run past m_values even if the
    // header promises more.
    std::vector<unsigned char> bytes(count * sizeof(double));
    for (size_t i = 0; i < count; ++i)
        PutLE(bytes.data() + i * sizeof(double), &m_values[i], sizeof(double));
    return out.Write(bytes.data(), bytes.size()).LastWrite() == bytes.size();
}

// Conversion happens in out, so the record keeps its values and unit. A negative instance of a
// single-instance record means that instance.
int wxVectorData::GetInstance(char unit, std::vector<double>& out, int instance) const
{
    out.clear();
    const int len = m_block.Len;
    const int navg = m_block.Navg;
    if (len <= 0 || m_values.empty())
        return 0;
    if (navg > 1 && instance < 0)
    {
        out.assign(len, 0.0);
        for (int i = 0; i < navg; ++i)
            for (int j = 0; j < len; ++j)
                out[j] += m_values[static_cast<size_t>(i) * len + j];
        for (double& v : out)
            v /= navg;
    }
    else
    {
        // Navg needs its own test: with 0 instances, instance -1 would pass the first comparison.
        if (instance >= navg || navg < 1)
            return 0;
        // With Len 4, instance 2 starts at index 8 and covers values 8 to 11.
        const size_t first = static_cast<size_t>(std::max(instance, 0)) * len;
        out.assign(m_values.begin() + first, m_values.begin() + first + len);
    }
    // This copy points at out and states one instance, so the converters touch just those len
    // values. They also return false when the unit already fits, so their result is not an error
    // sign here.
    sCompBlock copy = m_block;
    copy.data = out.data();
    copy.Navg = 1;
    copy.outUnit = unit;
    if (m_block.kind == 'S')
        ConvertSpectrumUnit(copy);
    else
        ConvertWaveUnit(copy);
    return len;
}

// edges and out both need n + 1 elements. The output unit, source kind, parameter count and last
// band limits stay in m_block after the call, and later callers see them.
bool wxVectorData::ComputeBandRms(const double* edges, int n, double* out, char unit)
{
    if (!edges || !out || n < 1)
        return false;
    if (unit == 0)
    {
        // A waveform is converted as a waveform: scaling its samples line by line would make noise.
        if (m_block.kind == 'S')
            ConvertSpectrumUnit(m_block);
        else if (ConvertWaveUnit(m_block))
            m_block.unit = m_block.outUnit;
        // From here on unit is the record's output unit. If that is 0 as well, wanted below falls
        // back to the unit the values are in.
        unit = m_block.outUnit;
    }
    m_block.outUnit = unit;
    m_block.sourceKind = m_block.kind;
    m_block.paramCount = 2;
    // Every band asks for the same spectrum: it is averaged and converted to the wanted unit once here, as
    // the library would do in each call, and the library then reads the lines as they are.
    sCompBlock block = m_block;
    // Must outlive the band loop, because block.data may point into it; averaging here spares the
    // record's own values.
    std::vector<double> lines;
    const char wanted = unit ? unit : block.unit;
    if (block.kind == 'S' && block.data && block.Len > 0 && block.Navg > 0 &&
        (block.Navg > 1 || UnitOrder(block.unit) != UnitOrder(wanted)))
    {
        lines.assign(static_cast<size_t>(block.Len), 0.0);
        for (int i = 0; i < block.Navg; ++i)
            for (int j = 0; j < block.Len; ++j)
                lines[j] += block.data[static_cast<long>(i) * block.Len + j] / block.Navg;
        ConvertSpectrum(lines.data(), block.Len, 1, block.DX, block.unit, wanted);
        block.data = lines.data();
        block.Navg = 1;
        block.unit = wanted;
    }
    // The entry is looked up once for the whole set, not once a band.
    const CompFunction rms = GetCompFunction("comp_1", "CompRMS_F1_F2");
    // Without the entry the loop is skipped and the result is false; out[0] to out[n - 1] then
    // keep what the caller had there.
    bool ok = rms != nullptr;
    for (int k = 0; k < n && rms; ++k)
    {
        block.params[0] = edges[k];
        block.params[1] = edges[k + 1];
        // The call stands before ok, so the remaining bands are still computed after one has
        // failed.
        ok = rms(&block, out + k) && ok;
    }
    m_block.params[0] = block.params[0];
    m_block.params[1] = block.params[1];
    out[n] = out[n - 1];
    return ok;
}

// m edges bound m - 1 bands: 5 edges fill out[0] to out[3], and out[4] repeats out[3]. Fewer than
// 2 edges give false.
bool wxVectorData::ComputeOverall(const double* edges, int m, double* out, char unit)
{
    return ComputeBandRms(edges, m - 1, out, unit);
}

// params must hold compParamSize bytes; they replace the output unit and parameters in the
// record's block and stay there after the call.
bool wxVectorData::CallCompute(const wxString& library, const wxString& function, const void* params,
                               double* result)
{
    if (!params)
        return false;
    std::memcpy(reinterpret_cast<char*>(&m_block) + compParamOffset, params, compParamSize);
    return Compute(library, function, &m_block, result);
}

bool wxVectorData::Compute(const wxString& library, const wxString& function, const sCompBlock* block,
                           double* result)
{
    const CompFunction entry = GetCompFunction(library, function);
    return entry && block && result && entry(block, result);
}

wxString wxVectorData::GetWindowName(int code)
{
    switch (code)
    {
        case 1:
            return _("Hanning");
        case 2:
            return _("Hamming");
        case 3:
            return _("Blackman-Harris");
        case 4:
            return _("Exact Blackman");
        case 5:
            return _("Blackman");
        case 6:
            return _("Flattop");
        case 7:
            return _("Four term Blackman-Harris");
        case 8:
            return _("Seven term Blackman-Harris");
        default:
            return _("Uniform");
    }
}

int wxVectorData::GetWindowCount()
{
    // The eight cases of GetWindowName plus code 0, which takes its default; a new window must
    // change both.
    return 9;
}

wxString wxVectorData::GetQuantityName(char unit, char subtype)
{
    if (subtype == 'A' || subtype == 'C')
        return _("Correlation");
    if (subtype == 'P')
        return _("Cepstrum");
    // Unit letters other than V and S count as acceleration. GetUnitName has the same fallback, so
    // quantity and unit agree.
    const wxString quantity = unit == 'V'   ? _("Velocity")
                              : unit == 'S' ? _("Displacement")
                                            : _("Acceleration");
    return subtype == 'E' ? _("Envelope, ") + quantity : quantity;
}

wxString wxVectorData::GetUnitName(char unit, char subtype)
{
    if (subtype == 'A' || subtype == 'C')
        return _("Rel");
    return unit == 'V' ? _("mm/sec") : unit == 'S' ? _("mkm") : _("m/sec^2");
}

// Subtypes A, C and P are known just for kind T, so a pair such as S with A passes both branches
// and ends at the last return.
wxString wxVectorData::GetTypeName(char kind, char subtype)
{
    if (kind == 'S')
    {
        if (subtype == 'R')
            return _("Spectrum");
        if (subtype == 'E')
            return _("Envelope spectrum");
    }
    else if (kind == 'T')
    {
        switch (subtype)
        {
            case 'R':
                return _("Waveform");
            case 'E':
                return _("Envelope waveform");
            case 'A':
                return _("Autocorrelation");
            case 'C':
                return _("Crosscorrelation");
            case 'P':
                return _("Cepstrum");
            default:
                break;
        }
    }
    return _("Invalid");
}

wxString wxVectorData::GetArgumentName(char kind, char subtype)
{
    if (kind == 'S')
        return _("Frequency");
    return subtype == 'P' ? _("Quefrency") : _("Time");
}

wxString wxVectorData::GetArgumentUnit(char kind)
{
    return kind == 'S' ? _("Hz") : _("Sec");
}

wxString wxVectorData::GetTypeName() const
{
    return GetTypeName(m_block.kind, m_block.subtype);
}

wxString wxVectorData::GetArgumentName() const
{
    return GetArgumentName(m_block.kind, m_block.subtype);
}

wxString wxVectorData::GetArgumentUnit() const
{
    return GetArgumentUnit(m_block.kind);
}

wxString wxVectorData::GetWindowName() const
{
    return GetWindowName(m_block.flags & compWindowMask);
}

wxString wxVectorData::GetQuantityName() const
{
    return GetQuantityName(m_block.unit, m_block.subtype);
}

wxString wxVectorData::GetUnitName() const
{
    return GetUnitName(m_block.unit, m_block.subtype);
}

bool wxVectorData::ConvertSpectrumUnit(sCompBlock& block)
{
    if (!block.data ||
        !ConvertSpectrum(block.data, block.Len, block.Navg, block.DX, block.unit, block.outUnit))
        return false;
    // Set only after a successful conversion, so a second call finds equal units and does not
    // scale the values again.
    block.unit = block.outUnit;
    return true;
}

// Unlike ConvertSpectrumUnit, this leaves block.unit alone. A caller that keeps the block sets it
// itself, as ComputeBandRms does.
bool wxVectorData::ConvertWaveUnit(sCompBlock& block)
{
    return block.data && ConvertWave(block.data, block.Len, block.Navg, block.DX, block.unit, block.outUnit);
}
