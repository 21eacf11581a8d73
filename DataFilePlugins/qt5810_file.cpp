/*
 * Turns the raw bytes of a measurement file into an sQT5810File, refusing them at the first check
 * that fails. DecodeQT5810 reads header 1, whose revision bytes give the length of header 2, then
 * header 2, whose fields give the number and width of the values behind it. Each size is checked
 * before the bytes it covers are read. After a refusal the result may be partly filled, so the
 * return value decides whether it can be used.
 */
#include "DataFilePlugins/qt5810_file.h"

#include <cstring>

namespace
{
constexpr std::size_t kHeader1 = 64;

std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t I32(const unsigned char* p)
{
    // Copied bytewise because p need not be aligned for a 32-bit access.
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
}

float F32(const unsigned char* p)
{
    float v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

// A text field: up to its first zero byte, or the whole field when it has none.
std::string Text(const unsigned char* p, std::size_t field)
{
    const void* end = std::memchr(p, 0, field);
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - p) : field;
    return std::string(reinterpret_cast<const char*>(p), length);
}

int DaysInMonth(int month, int year)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool TwoDigits(const unsigned char* p, int& value)
{
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return false;
    value = (p[0] - '0') * 10 + (p[1] - '0');
    return true;
}
} // namespace

double sQT5810File::Step() const
{
    switch (kind)
    {
        case 3:
            return 1.0 / fs;
        case 4:
            return static_cast<double>(fs) / n;
        case 5:
            return 1.0 / BandFrequency();
        default:
            return static_cast<double>(BandFrequency()) / n;
    }
}

std::size_t QT5810Header2Size(unsigned char revisionA, unsigned char revisionB)
{
    return revisionB <= 1 && revisionA < 16 ? 36 : 40;
}

bool DecodeQT5810(const unsigned char* bytes, std::size_t size, sQT5810File& file)
{
    file = sQT5810File();
    if (!bytes || size < kHeader1)
        return false;
    const std::size_t header2 = QT5810Header2Size(bytes[58], bytes[59]);
    if (size < kHeader1 + header2)
        return false;
    file.text1 = Text(bytes, 12);
    file.text2 = Text(bytes + 12, 32);
    const unsigned char* date = bytes + 44;
    int year = 0;
    if (!TwoDigits(date, year) || !TwoDigits(date + 2, file.month) || !TwoDigits(date + 4, file.day) ||
        !TwoDigits(date + 6, file.hour) || !TwoDigits(date + 8, file.minute))
        return false;
    file.year = 2000 + year;
    // The month is checked before DaysInMonth uses it as a table index, so the order of these
    // tests matters. Hour and minute need no lower bound, since two digits can't be negative.
    if (file.month < 1 || file.month > 12 || file.day < 1 || file.day > DaysInMonth(file.month, file.year) ||
        file.hour > 23 || file.minute > 59)
        return false;
    file.serial = U16(bytes + 60);
    file.kind = bytes[62];
    if (file.kind < 3 || file.kind > 6)
        return false;

    const unsigned char* h2 = bytes + kHeader1;
    file.fs = I32(h2);
    file.inputs = h2[4];
    file.factor[0] = F32(h2 + 8);
    file.factor[1] = F32(h2 + 12);
    file.quantity = h2[16];
    file.n = U16(h2 + 22);
    file.band = h2[33];
    // Step divides by n for spectra and by fs for kind 3, so zeros have to be refused here.
    if (file.inputs < 1 || file.inputs > 3 || file.n == 0 ||
        ((file.kind == 3 || file.kind == 4) && file.fs <= 0))
        return false;

    const int channels = file.Channels();
    const unsigned count = file.Count();
    // A spectrum with N of 1 passes the checks above but has 1 / 2 = 0 records.
    if (count == 0)
        return false;
    // Lines stored per input of a spectrum: N / 2.56 + 1, truncated.
    const unsigned stored = file.IsSpectrum() ? static_cast<unsigned>(file.n / 2.56 + 1) : file.n;
    const std::size_t valueSize = file.IsSpectrum() ? 4 : 2;
    const unsigned char* values = h2 + header2;
    // The subtraction can't wrap, because size was found to cover both headers.
    if (size - kHeader1 - header2 < static_cast<std::size_t>(channels) * stored * valueSize)
        return false;

    // Lines that the file doesn't store keep 1e-10: N of 1000 gives 500 records but 391 stored
    // lines, so 391 to 499 stay at the filler.
    file.values.assign(static_cast<std::size_t>(channels) * count, 1e-10);
    for (int c = 0; c < channels; ++c)
    {
        // The input side steps by the stored lines and the output side by count; the two differ
        // for spectra.
        const unsigned char* input = values + static_cast<std::size_t>(c) * stored * valueSize;
        // A single input recorded on input 2 carries the factor of input 2.
        const float factor = file.inputs == 2 ? file.factor[1] : file.factor[c];
        double* out = file.values.data() + static_cast<std::size_t>(c) * count;
        // Both bounds are needed: N of 3 stores 2 lines for 1 record, while N of 1000 stores fewer
        // lines than records.
        for (unsigned k = 0; k < count && k < stored; ++k)
        {
            if (file.IsSpectrum())
                out[k] = F32(input + 4 * k);
            else
                // In single precision, as the collector computes it: 100 at 0.01 is 1.0.
                out[k] = static_cast<double>(static_cast<std::int16_t>(U16(input + 2 * k)) * factor);
        }
    }
    return true;
}
