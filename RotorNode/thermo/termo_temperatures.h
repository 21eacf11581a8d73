// The pixel temperatures of the thermogram open in a camera, each asked of the camera once and kept, so that
// the statistics and histograms a viewer computes again and again read a matrix instead of asking the camera
// pixel by pixel. Kept temperatures are forgotten when a value they depend on changes.
#pragma once

#include "devices/camera/ir_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class wxDeviceIRBase;

// User-interface thread only, as the camera. A thermogram opened anew in the same camera needs a new object
// unless its size or values differ.
class TermoTemperatures
{
public:
    // The temperatures of one requested emissivity, asked as they are first read.
    class Layer
    {
    public:
        // The camera's GetTemperature (column, row, emissivity) of the layer; 0 <= column < width and
        // 0 <= row < height as the last Refresh gave them.
        float At(std::int32_t column, std::int32_t row)
        {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                                  static_cast<std::size_t>(column);
            if (!m_known[i])
            {
                m_values[i] = Ask(column, row);
                m_known[i] = 1;
            }
            return m_values[i];
        }

    private:
        friend class TermoTemperatures;
        float Ask(std::int32_t column, std::int32_t row) const;

        wxDeviceIRBase* m_device = nullptr;
        double m_emissivity = 0;
        std::int32_t m_width = 0;
        std::vector<float> m_values;
        std::vector<unsigned char> m_known;
    };

    explicit TermoTemperatures(wxDeviceIRBase* device) : m_device(device) {}

    // The camera's values (GetInfo; width and height 0 without an open thermogram). Every kept temperature
    // is forgotten when the size, emissivity, distance, humidity or ambient temperature differ from those
    // they were asked with.
    const sIRInfo& Refresh();
    // The layer of temperatures asked with emissivity (not above 0: the thermogram's own), within the size
    // of the last Refresh. A reference valid until the next Refresh or Of.
    Layer& Of(double emissivity);
    // The camera's temperature of any pixel, kept when it lies within the thermogram.
    float At(std::int32_t column, std::int32_t row, double emissivity);
    wxDeviceIRBase* Device() const { return m_device; }

private:
    wxDeviceIRBase* m_device;
    sIRInfo m_info;
    // A few emissivities are kept at once (the thermogram's and those of its markers); past them the oldest
    // layer is asked again.
    std::array<Layer, 4> m_layers;
    std::size_t m_used = 0;
    std::size_t m_next = 0;
};
