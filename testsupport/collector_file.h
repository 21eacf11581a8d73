// The collector's own measurement files as the QT-5810 writes them, built field by field for the tests of
// the readers and of the programs that open such files.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

// Appends the little-endian bytes of value.
template <class T>
void PutCollectorValue(std::string& bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

// The fields of a collector file; Build lays them out as the collector does.
struct QtFile
{
    unsigned char revisionA = 20;
    unsigned char revisionB = 1;
    unsigned char kind = 3;
    int fs = 1000;
    unsigned char inputs = 1;
    float factor1 = 1.0f;
    float factor2 = 2.0f;
    unsigned char quantity = 0;
    unsigned short n = 4;
    unsigned char band = 0;
    unsigned short serial = 7;
    std::string date = "2008241530";
    std::string text1 = std::string("Pump 1\0", 7);
    std::string text2 = std::string("\0", 1);
    int missingBytes = 0; // values cut short by this many bytes

    size_t Header2() const { return revisionB <= 1 && revisionA < 16 ? 36 : 40; }
    bool Spectrum() const { return kind == 4 || kind == 6; }
    unsigned Stored() const { return Spectrum() ? static_cast<unsigned>(n / 2.56 + 1) : n; }

    // Input c's value k: waveforms the integer 100 * (c + 1) + k, spectra the float 0.5 * k + c.
    std::string Build() const
    {
        std::string bytes(64, '\0');
        bytes.replace(0, std::min<size_t>(text1.size(), 12), text1.substr(0, 12));
        bytes.replace(12, std::min<size_t>(text2.size(), 32), text2.substr(0, 32));
        bytes.replace(44, 10, date);
        bytes[58] = static_cast<char>(revisionA);
        bytes[59] = static_cast<char>(revisionB);
        bytes[60] = static_cast<char>(serial & 0xFF);
        bytes[61] = static_cast<char>(serial >> 8);
        bytes[62] = static_cast<char>(kind);
        std::string h2(Header2(), '\0');
        std::memcpy(&h2[0], &fs, 4);
        h2[4] = static_cast<char>(inputs);
        std::memcpy(&h2[8], &factor1, 4);
        std::memcpy(&h2[12], &factor2, 4);
        h2[16] = static_cast<char>(quantity);
        std::memcpy(&h2[22], &n, 2);
        h2[33] = static_cast<char>(band);
        bytes += h2;
        const int channels = inputs == 3 ? 2 : 1;
        for (int c = 0; c < channels; ++c)
        {
            for (unsigned k = 0; k < Stored(); ++k)
            {
                if (Spectrum())
                    PutCollectorValue<float>(bytes, 0.5f * k + c);
                else
                    PutCollectorValue<short>(bytes, static_cast<short>(100 * (c + 1) + k));
            }
        }
        bytes.resize(bytes.size() - missingBytes);
        return bytes;
    }
};
