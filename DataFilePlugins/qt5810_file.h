// The measurement file of the QT-5810 vibration collector: two headers and the values of one waveform or one
// spectrum of one or two inputs, decoded from the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sQT5810File
{
    // Bytes in the collector's code page, 1251.
    std::string text1;
    std::string text2;
    int year = 0; // 2000 + the two digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    std::uint16_t serial = 0;
    int kind = 0;   // 3 waveform, 4 spectrum, 5 envelope waveform, 6 envelope spectrum
    int fs = 0;     // sampling frequency, Hz
    int inputs = 0; // 1 input 1, 2 input 2, 3 both
    float factor[2] = {0.0f, 0.0f};
    int quantity = 0; // 0 acceleration, 1 velocity, else displacement
    unsigned n = 0;   // samples of a waveform, transform size of a spectrum
    int band = 0;     // envelope band byte: 0 512 Hz, 1 1280 Hz, else 2560 Hz
    // Per channel, channel after channel: count values each, calibrated waveform samples or spectrum lines
    // padded with 1e-10.
    std::vector<double> values;

    bool IsSpectrum() const { return kind == 4 || kind == 6; }
    int Channels() const { return inputs == 3 ? 2 : 1; }
    // Records per channel.
    unsigned Count() const { return IsSpectrum() ? n / 2 : n; }
    int BandFrequency() const { return band == 0 ? 512 : band == 1 ? 1280 : 2560; }
    // Seconds between samples, or hertz between lines.
    double Step() const;
};

// Length of header 2 for the revision bytes A and B: 40, or 36 for B at most 1 and A below 16.
std::size_t QT5810Header2Size(unsigned char revisionA, unsigned char revisionB);

// Decodes a whole file. False for a file the reader refuses: headers cut short, a kind outside 3 to 6, N of
// 0, Fs not above 0 for the kinds that use it, an inputs byte other than 1 to 3, a date with other characters
// than digits or an impossible date, fewer values than N asks for. A text ends at a zero byte or at the end
// of its field.
bool DecodeQT5810(const unsigned char* bytes, std::size_t size, sQT5810File& file);
